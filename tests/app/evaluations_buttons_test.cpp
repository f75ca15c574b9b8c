// "UnOv" and "SeriesRes" as the maintenance strip runs them: what they leave
// open, write and say.

#include "maintenance/evaluations.h"
#include "maintenance_window_fixture.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "ui/window_registry.h"

#include <cstdio>

namespace {

// A maintenance-mode main window over two seasons, the first one open with a
// view on show. Each home win came at best odds of 2.80 against an average of
// 2.30 from six bookmakers.
class EvaluationsButtonsTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        // Both seasons are identical, but only Alpha is in the competition list. The SeriesRes
        // report still covers both, so its seasons do not come from this list.
        WriteSeason("Alpha 2024.qr");
        WriteSeason("Beta 2024.qr");
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        g_arrActualCompetitions = {alpha};
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MaintenanceWindowFixture::SetUp());
        // Alpha is opened and the overall table shown so each test can check whether a tool closes
        // them. The setup's messages are then cleared, so Texts() holds only the tool's messages.
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        m_messages.messages.clear();
    }

    void WriteSeason(const std::string& fileName)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName;
        header.nKind = 1;
        header.bUseForCalculations = 1;
        header.nOddsRecorded = 1;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches(1);
        matches[0].SetDate(20240901);
        matches[0].SetTeams(0, 1);
        // A 1-0 home win makes the home pick a correct bet.
        matches[0].SetGoals(1, 0, {}, {}, {}, {});
        // Bookmaker 1 offers 2.80 on the home side and bookmakers 2 to 6 offer 2.20. The best
        // price is 2.80 and the average is (2.80 + 5 × 2.20) / 6 = 13.80 / 6 = 2.30, the figures
        // kOneBet expects.
        matches[0].AppendOdds(1, 2.80, 3.2, 3.0, 2.80, 3.2, 3.0, 0, true);
        for (int id = 2; id <= 6; ++id)
            matches[0].AppendOdds(id, 2.20, 3.2, 3.0, 2.20, 3.2, 3.0, 0, true);
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    void DamageBeta()
    {
        const std::string beta = ReadWholeFile(m_data.File("Beta 2024.qr"));
        // Cutting the file in half makes it unreadable; the tools report it as an archive problem
        // naming its full path.
        WriteWholeFile(m_data.File("Beta 2024.qr"), beta.substr(0, beta.size() / 2));
    }

    std::string Heading(const std::string& name) const
    {
        // Each season's block starts with CRLF, the file's full path, CRLF, twenty dashes and
        // CRLF.
        return "\r\n" + m_data.File(name) + "\r\n--------------------\r\n";
    }
};

// One correct bet with a stake of 1.00 at best odds of 2.80 gives ClearWin 2.80. Koef equals
// ClearWin divided by Stake here and in the totals line, where 5.60 / 2.00 = 2.80.
const char* const kOneBet = "01-Sep-2024:Ash-Birch\r\n=================\r\n"
                            "All:1 Correct:1 (AvgOdd 2.30) Bad:0 (AvgOdd 0.00) Stake:1.00 ClearWin:2.80 Koef:2.80\r\n";

} // namespace

TEST_F(EvaluationsButtonsTest, UnOvNeedsItsThresholdFileAndLeavesTheOpenCompetitionOpen)
{
    const std::string open = g_strCompetitionFile;
    ASSERT_FALSE(open.empty());
    // With no threshold file, UnOv reports the missing file and stops before it writes a result
    // file.
    Click(MaintenanceCommand::UnOv);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: File problem : UnderOver.dat"}));
    EXPECT_FALSE(FileExists(m_data.File(kUnderOverResultName)));

    m_messages.messages.clear();
    WriteWholeFile(m_data.File(kUnderOverThresholdName), "60\n");
    Click(MaintenanceCommand::UnOv);

    EXPECT_TRUE(Texts().empty());
    // The data directory's archive is empty: no match gets a prediction.
    EXPECT_EQ(Bytes(kUnderOverResultName), "Celkove : 0\r\nUnder : 0\r\nPercentualne : ---\r\n");
    // Unlike SeriesRes, UnOv keeps the competition, its teams and the view that were open before
    // the click.
    EXPECT_EQ(g_strCompetitionFile, open);
    EXPECT_EQ(g_arrTeams.size(), 2u);
    EXPECT_NE(GetViewWindow(kOverallTableWindow), nullptr);

    DamageBeta();
    // The previous result is removed so that any result file found afterwards could only come from
    // the third click.
    std::remove(m_data.File(kUnderOverResultName).c_str());
    Click(MaintenanceCommand::UnOv);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: Archive problem : " + m_data.File("Beta 2024.qr")}));
    // An unreadable season stops UnOv before it writes anything, even though Alpha was readable.
    EXPECT_FALSE(FileExists(m_data.File(kUnderOverResultName)));
}

TEST_F(EvaluationsButtonsTest, SeriesResWritesItsReportAndEndsWithNothingOpen)
{
    Click(MaintenanceCommand::SeriesRes);

    EXPECT_TRUE(Texts().empty());
    // The two season blocks are followed by three CRLFs and a totals line summing both: two
    // correct bets, a stake of 2.00 and a ClearWin of 2 × 2.80 = 5.60.
    EXPECT_EQ(Bytes(kSeriesResultName),
              Heading("Alpha 2024.qr") + kOneBet + Heading("Beta 2024.qr") + kOneBet +
                  "\r\n\r\n\r\n"
                  "All:2 Correct:2 (AvgOdd 2.30) Bad:0 (AvgOdd 0.00) Stake:2.00 ClearWin:5.60 Koef:2.80\r\n");
    // SeriesRes closes the view, the competition and its teams.
    EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_TRUE(g_arrTeams.empty());
}

TEST_F(EvaluationsButtonsTest, SeriesResEndsAtAnUnreadableFileKeepingTheLinesWrittenBeforeIt)
{
    DamageBeta();
    Click(MaintenanceCommand::SeriesRes);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: Archive problem : " + m_data.File("Beta 2024.qr")}));
    // Alpha's block was written before Beta failed and stays in the file, with no totals line
    // after it.
    EXPECT_EQ(Bytes(kSeriesResultName), Heading("Alpha 2024.qr") + kOneBet);
    // Even after the failure, nothing is left open.
    EXPECT_TRUE(g_strCompetitionFile.empty());
}
