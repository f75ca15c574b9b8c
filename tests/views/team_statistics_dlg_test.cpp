/*
 * Drives the team statistics window end to end. Each test's SetUp fills the global configuration,
 * teams and matches. Open then registers the view commands and runs the main command that creates
 * the window. The tests read the window back through its two combo boxes, its list and a CSV
 * export into the fixture's temporary folder. Choices are switched by calling the selection
 * handlers directly, with indexes into the alphabetically ordered team list and the statistic
 * list. TearDown closes the windows and empties the globals, so the next test starts again from
 * what SetUp writes.
 */
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "statistics_fixtures.h"
#include "statistics_window_fixtures.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "views/team_statistics_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

namespace {

// Gamma-Alpha 1:2 (Ann Lo twice for Alpha, once as a penalty; Cy Po),
// Beta-Gamma 0:0; the team choice orders the names.
class TeamStatisticsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Defaults are set first, so the assignments below override them rather than being
        // overwritten.
        SetDefaultConfiguration();
        // The data directory points at the fixture's own temporary folder, so each test works in
        // its own files.
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        // Goal details are switched on; without them the window shows only the single "No
        // statistics available" row, as a later test checks.
        g_bGoalDetails = 1;
        // Team indexes follow this order (0 Gamma, 1 Alpha, 2 Beta), which the matches below refer
        // to, while the choice lists the names alphabetically.
        g_arrTeams = MakeStatisticsTeams({"Gamma", "Alpha", "Beta"});
        g_arrMatches = MakeStatisticsMatches({
            {0, 1, {{40, "Cy Po"}}, {{10, "Ann Lo"}, {75, "ANN LO (pen)"}}},
            {2, 0, {}, {}},
        });
    }
    void TearDown() override
    {
        // Windows are closed first, while the teams and matches they were built from still exist.
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_bGoalDetails = 0;
    }

    static CTeamStatisticsDlg& Open()
    {
        // Commands are registered on every opening, before the availability check and the opener
        // look the command up.
        RegisterViewCommands();
        EXPECT_TRUE(IsMainCommandAvailable(MainCommand::TeamStatistics));
        RunMainCommandOpener(MainCommand::TeamStatistics);
        // The window is looked up by its kind after the opener runs; a missing or differently
        // typed window throws, so the test fails rather than going on.
        auto* window = dynamic_cast<CTeamStatisticsDlg*>(GetViewWindow(kTeamStatisticsWindow));
        if (!window)
            throw std::runtime_error("no team statistics");
        return *window;
    }
    static QComboBox& Choice(CTeamStatisticsDlg& window, const char* name)
    {
        // The name must match the combo box's object name exactly; the result is dereferenced as
        // found.
        return *window.findChild<QComboBox*>(QLatin1String(name));
    }
    // Every export goes to the same team.csv in the temporary folder and returns its text.
    std::string ExportCsv(CTeamStatisticsDlg& window) { return ExportStatisticsCsv(window, m_folder.File("team.csv")); }

    CTempFolder m_folder;
};

} // namespace

TEST_F(TeamStatisticsDlgTest, OpensOnTheScorersOfTheAlphabeticallyFirstTeam)
{
    CTeamStatisticsDlg& window = Open();
    EXPECT_EQ(window.windowTitle(), "Team statistics");
    QComboBox& teams = Choice(window, "teamChoice");
    ASSERT_EQ(teams.count(), 3);
    EXPECT_EQ((QStringList{teams.itemText(0), teams.itemText(1), teams.itemText(2)}),
              (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(teams.currentText(), "Alpha");
    QComboBox& statistics = Choice(window, "statisticChoice");
    ASSERT_EQ(statistics.count(), 12);
    EXPECT_EQ(statistics.currentText(), "Scorers");
    // Only Alpha's scorer appears: Ann Lo's goal and the penalty written in capitals count as one
    // player with 2 goals, while Cy Po scored for Gamma.
    EXPECT_EQ(ExportCsv(window), "Team statistics : Alpha - Scorers\n\n;Player;Goals;\n ; Ann Lo; 2;\n");
    ExpectUnwritableCsvReported(window, m_folder);
}

// The reminder of the help key stands above each of the two choices, and the
// page's section says so.
TEST_F(TeamStatisticsDlgTest, ShowsF1HelpTwiceAsThePageSays)
{
    EXPECT_NE(HelpPageSectionText("team-statistics")
                  .find("The window shows \"F1 - Help\" twice, above each of its two choices."),
              std::string::npos);
    CTeamStatisticsDlg& window = Open();
    // The window is shown first, since isVisible is false for the labels of a hidden window.
    window.show();
    int shown = 0;
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown += label->text() == QStringLiteral("F1 - Help") && label->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST_F(TeamStatisticsDlgTest, EachChoiceRebuildsTheListWithItsColumns)
{
    CTeamStatisticsDlg& window = Open();
    // Statistic index 2 is full time results; Alpha's only match, the 1:2 at Gamma, is written
    // from Alpha's side as 2-1.
    window.OnSelEndOkStatistic(2);
    EXPECT_EQ(ExportCsv(window), "Team statistics : Alpha - Full time results\n\n"
                                 "FT Result;Count;%;\n 2-1; 1; 100.0;\n");
    // Team index 2 of the sorted list is Gamma: its 0-0 and its 1-2 loss make 50.0 % each.
    window.OnSelEndOkTeam(2); // Gamma
    EXPECT_EQ(ExportCsv(window), "Team statistics : Gamma - Full time results\n\n"
                                 "FT Result;Count;%;\n 0-0; 1; 50.0;\n 1-2; 1; 50.0;\n");
    // Statistic index 8 counts goals received by band: Gamma conceded in minutes 10 and 75, so
    // 01-15 and 61-75 each hold one goal of two.
    window.OnSelEndOkStatistic(8);
    EXPECT_EQ(ExportCsv(window), "Team statistics : Gamma - Goals receiving (min)\n\n"
                                 "From;To;Received;%;\n 01; 15; 1; 50.0;\n 16; 30; 0; 0.0;\n 31; HT; 0; 0.0;\n"
                                 " 1st Half; ; 1; 50.0;\n ; ; ; ;\n HT; 60; 0; 0.0;\n 61; 75; 1; 50.0;\n"
                                 " 76; FT; 0; 0.0;\n 2nd Half; ; 1; 50.0;\n");

    // The statistic is switched through these indexes in turn, and each list must have one cell
    // per header column.
    ExpectOneCellPerColumnAfterSwitches(window, {0, 7, 4, 9, 1, 3, 11, 5}, m_folder.File("team.csv"));
}

TEST_F(TeamStatisticsDlgTest, WithoutGoalDetailsOneEmptyHeaderAndTheChoicesChangeNothing)
{
    // Set before Open, so the window is built without goal details.
    g_bGoalDetails = 0;
    CTeamStatisticsDlg& window = Open();
    EXPECT_EQ(window.GetHeaderTexts(), std::vector<std::string>{""});
    EXPECT_EQ(ExportCsv(window), "Team statistics : Alpha - Scorers\n\n;\n No statistics available;\n");
    // Neither choice below changes the single empty column or its one row.
    window.OnSelEndOkStatistic(2);
    window.OnSelEndOkTeam(1);
    EXPECT_EQ(window.GetList().GetHeaderColumnCount(), 1);
    EXPECT_EQ(ListColumn(window.GetList(), 0), QStringList{"No statistics available"});
}

TEST_F(TeamStatisticsDlgTest, TwoTeamsOfOneNameBothStandForTheFirst)
{
    // Both teams share one name; choosing the second entry still shows the first team's data.
    g_arrTeams = MakeStatisticsTeams({"Twin", "Twin"});
    g_arrMatches = MakeStatisticsMatches({{0, 1, {{5, "First One"}}, {{6, "Second One"}}}});
    CTeamStatisticsDlg& window = Open();
    ASSERT_EQ(Choice(window, "teamChoice").count(), 2);
    window.OnSelEndOkTeam(1);
    // First One scored for team 0, the home side; team 1's Second One never appears.
    EXPECT_EQ(ListColumn(window.GetList(), 1), QStringList{"First One"});
}

TEST_F(TeamStatisticsDlgTest, WithoutTeamsTheWindowStaysEmpty)
{
    // Emptied after SetUp, so the window opens with no team to choose.
    g_arrTeams.clear();
    g_arrMatches.clear();
    CTeamStatisticsDlg& window = Open();
    EXPECT_EQ(Choice(window, "teamChoice").currentIndex(), -1);
    EXPECT_EQ(window.GetList().GetItemCount(), 0);
    // Changing the statistic with no team selected still leaves the list empty.
    window.OnSelEndOkStatistic(4);
    EXPECT_EQ(window.GetList().GetItemCount(), 0);
}
