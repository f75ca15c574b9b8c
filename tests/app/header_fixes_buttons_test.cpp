// The header fixes and odds checks as the maintenance strip runs them: the
// questions asked, what is closed, and what the user is told at the end.

#include "maintenance/header_fixes.h"
#include "maintenance/odds_checks.h"
#include "maintenance_window_fixture.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "ui/window_registry.h"

namespace {

// A maintenance-mode main window over two seasons with odds, the first one
// open with a view on show, and a damaged third season between them in the
// walk's order.
class HeaderFixesButtonsTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        WriteSeason("Alpha 2005.qr");
        WriteSeason("Beta 2005.qr");
        WriteSeason("Gamma 2005.qr");
        const std::string beta = ReadWholeFile(m_data.File("Beta 2005.qr"));
        // Beta is cut to half its bytes after being written whole, making it unreadable. Only
        // Alpha is in the competition list, yet the tools below also touch Gamma.
        WriteWholeFile(m_data.File("Beta 2005.qr"), beta.substr(0, beta.size() / 2));
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2005.qr", 1);
        g_arrActualCompetitions = {alpha};
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MaintenanceWindowFixture::SetUp());
        m_pWindow->OpenCompetition("Alpha 2005.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        m_messages.messages.clear();
        // The bytes of each file are kept after setup so the tests can tell which files a tool
        // rewrote.
        for (const char* name : {"Alpha 2005.qr", "Beta 2005.qr", "Gamma 2005.qr"})
            m_before.push_back(ReadWholeFile(m_data.File(name)));
    }

    void WriteSeason(const std::string& fileName)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName;
        header.nKind = 1;
        // Every season records the odds value 2. ClearAllOdds keeps it, while OddFix sets Alpha's
        // to the value in its list file.
        header.nOddsRecorded = 2;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches(1);
        matches[0].SetDate(20050301);
        matches[0].SetTeams(0, 1);
        matches[0].AppendOdds(3, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    std::string DamagedText() const
    {
        // The damaged season is named by its full path under the heading of files that were not
        // changed.
        return "Error: These files were not changed :\nArchive problem : " + m_data.File("Beta 2005.qr");
    }

    void ExpectNothingOpen() const
    {
        EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
        EXPECT_TRUE(g_strCompetitionFile.empty());
        EXPECT_TRUE(g_arrTeams.empty());
    }

    std::vector<std::string> m_before;
};

} // namespace

TEST_F(HeaderFixesButtonsTest, ClearAllOddsAnsweredNoChangesNothingAndYesKeepsTheOddsRecordedValue)
{
    const char* const question = "Fix DB: Do you really want to clear all odds ?\nIt will take some time ..";
    // No answer is queued for this click, and the tool asks its question and then stops: the files
    // are unchanged and the view is still shown.
    Click(MaintenanceCommand::ClearAllOdds);

    EXPECT_EQ(Texts(), (std::vector<std::string>{question}));
    EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(ReadWholeFile(m_data.File("Alpha 2005.qr")), m_before[0]);
    EXPECT_EQ(ReadWholeFile(m_data.File("Gamma 2005.qr")), m_before[2]);
    EXPECT_NE(GetViewWindow(kOverallTableWindow), nullptr) << "no ends the tool before anything is closed";

    m_messages.messages.clear();
    // This time the question is answered Yes.
    m_messages.answers = {MessageAnswer::Yes};
    Click(MaintenanceCommand::ClearAllOdds);

    // The damaged Beta is reported after the question and keeps its bytes, while Alpha and Gamma
    // lose all their odds.
    EXPECT_EQ(Texts(), (std::vector<std::string>{question, DamagedText()}));
    ExpectNothingOpen();
    EXPECT_EQ(ReadWholeFile(m_data.File("Beta 2005.qr")), m_before[1]);
    for (const char* name : {"Alpha 2005.qr", "Gamma 2005.qr"}) {
        CCompetition cleared;
        ASSERT_TRUE(ReadCompetitionFile(name, cleared));
        // Clearing the odds leaves the header's odds-recorded value as it was.
        EXPECT_EQ(cleared.header.nOddsRecorded, 2) << name;
        EXPECT_EQ(cleared.matches[0].GetOddsCount(), 0) << name;
    }
}

TEST_F(HeaderFixesButtonsTest, CheckOddsAsksFirstAndEndsWithTheFailuresAndItsMessage)
{
    // The first click has no answer queued, so no report file is created.
    Click(MaintenanceCommand::CheckOdds);
    EXPECT_FALSE(FileExists(m_data.File(kDifferentOddsReportName)));

    m_messages.messages.clear();
    m_messages.answers = {MessageAnswer::Yes};
    Click(MaintenanceCommand::CheckOdds);

    // The messages come in this order: the question, then the damaged-file list, then the closing
    // information.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Fix DB: Do you really want to check odds ?\nIt will take some time ..",
                                                 DamagedText(), "Info: Odds checked .."}));
    EXPECT_EQ(m_messages.messages.back().icon, MessageIcon::Information);
    ExpectNothingOpen();
    // Both report files are created and left empty for these seasons.
    EXPECT_EQ(ReadWholeFile(m_data.File(kDifferentOddsReportName)), "");
    EXPECT_EQ(ReadWholeFile(m_data.File(kMissingOddsReportName)), "");
    // Checking odds leaves Alpha's bytes unchanged.
    EXPECT_EQ(ReadWholeFile(m_data.File("Alpha 2005.qr")), m_before[0]);
}

TEST_F(HeaderFixesButtonsTest, TheListToolsCloseWhatIsOpenAndReportTheirListFile)
{
    // HistFiles closes everything before it finds that its list file is missing, then names that
    // file by its full path.
    Click(MaintenanceCommand::HistFiles);

    ExpectNothingOpen();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: File problem : " + m_data.File(kPreviousSeasonsFixName)}));

    m_messages.messages.clear();
    // The list names Alpha and the damaged Beta, each preceded by 0. Alpha's header takes that
    // value and Beta is reported as not changed.
    WriteWholeFile(m_data.File(kOddsCorrectionName), "0 Alpha 2005.qr\n0 Beta 2005.qr\n");
    Click(MaintenanceCommand::OddFix);

    EXPECT_EQ(Texts(), (std::vector<std::string>{DamagedText()}));
    CCompetition alpha;
    ASSERT_TRUE(ReadCompetitionFile("Alpha 2005.qr", alpha));
    EXPECT_EQ(alpha.header.nOddsRecorded, 0);
}
