// "SVK Book" and "SVK Finder" as the maintenance window runs them: the
// question first, the results file written, no competition left open, a file
// that cannot be read said once.

#include "maintenance/svk_data.h"
#include "maintenance_window_fixture.h"
#include "platform/directory_walk.h"
#include "ui/window_registry.h"

#include <filesystem>

namespace {

// Fixture data: saved bookmakers, a season, and one competition, "Alpha League", whose single part
// is stored in "Alpha 2005.qr".
class SvkButtonsTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        svk_data::SetBookmakers();
        // ASSERT_TRUE in a void helper only returns from WriteData on failure, so the test itself
        // still runs.
        ASSERT_TRUE(SaveBookmakers());
        svk_data::WriteSeason();
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2005.qr", 0);
        // Assigning replaces the whole global list, so only Alpha League is known to the tools.
        g_arrActualCompetitions = {alpha};
    }

    // Opens the competition with a view on it, as a tool finds the window.
    void OpenWithView()
    {
        m_pWindow->OpenCompetition("Alpha 2005.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);
    }

    void ExpectNothingOpen()
    {
        EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
        EXPECT_TRUE(g_strCompetitionFile.empty());
        EXPECT_TRUE(g_arrTeams.empty());
    }
};

// Compared whole against the shown texts, so any change in the tool's wording must be copied here.
const char kQuestion[] = "Fix DB: Do you really want to check SVK bookies probability ?\nIt will take some time ..";

} // namespace

TEST_F(SvkButtonsTest, SvkBookAsksThenListsEveryFileAndClosesTheCompetition)
{
    // Declining first shows that a No writes no results file; the same test then answers Yes with
    // a competition open.
    m_messages.answers = {MessageAnswer::No};
    Click(MaintenanceCommand::SvkBook);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kQuestion}));
    EXPECT_FALSE(FileExists(m_data.File(kSvkResultsFileName)));

    OpenWithView();
    m_messages.answers = {MessageAnswer::Yes};
    Click(MaintenanceCommand::SvkBook);

    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kQuestion, "Info: Odds SVK checked .."}));
    EXPECT_EQ(Bytes(kSvkResultsFileName), svk_data::BookResults());
    ExpectNothingOpen();
}

TEST_F(SvkButtonsTest, SvkFinderListsTheStoredFixturesAndClosesTheCompetition)
{
    // The Finder works from these stored fixtures and asks no question, so no text is expected.
    g_arrCompetitionFixtures = svk_data::MakeFixtures();
    OpenWithView();

    Click(MaintenanceCommand::SvkFinder);

    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Bytes(kSvkResultsFileName), svk_data::FinderResults());
    ExpectNothingOpen();
}

TEST_F(SvkButtonsTest, AFileThatCannotBeReadEndsEitherToolWithItsProblem)
{
    const std::string path = m_data.File("Alpha 2005.qr");
    const std::string bytes = Bytes("Alpha 2005.qr");
    // Keeping half the bytes (500 of 1000, say) leaves the competition file unreadable for the
    // Book tool.
    WriteWholeFile(path, bytes.substr(0, bytes.size() / 2));
    g_arrCompetitionFixtures = svk_data::MakeFixtures();

    m_messages.answers = {MessageAnswer::Yes};
    Click(MaintenanceCommand::SvkBook);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kQuestion, "Error: Archive problem : " + path}));
    ExpectNothingOpen();

    // Without the parameter file, the Finder stops on it and reports that path.
    std::filesystem::remove(m_data.File(kSvkParamFileName));
    Click(MaintenanceCommand::SvkFinder);
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"Error: File problem : " + m_data.File(kSvkParamFileName)}));
}

TEST_F(SvkButtonsTest, OutsideTheMaintenanceModeSvkBookDoesNothing)
{
    // A second window built with 0: even with a Yes ready, the button shows no question and writes
    // no file.
    CQuorlinDlg ordinary(0);
    m_messages.answers = {MessageAnswer::Yes};
    ordinary.GetMaintenanceButton(MaintenanceCommand::SvkBook).click();
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(FileExists(m_data.File(kSvkResultsFileName)));
}
