/*
 * Drives the league statistics dialog end to end. SetUp fills the globals the dialog reads: two
 * teams, two matches with goal details, and one match in each of four earlier seasons. Open
 * registers the view commands and runs the main command that creates the window, and the tests
 * then read back the combo boxes, list rows, summary boxes and CSV export. Tests that need another
 * setup change the globals before calling Open, so the window is built from them. TearDown closes
 * the windows and resets the globals the tests change.
 */
#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "statistics_fixtures.h"
#include "statistics_window_fixtures.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "views/league_statistics_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

// Alpha-Beta 2:1 (Ann Lo, then her penalty; Bo Ek), Beta-Alpha 0:0; four
// earlier seasons, one match each, as the chain of previous seasons loads them.
class LeagueStatisticsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Defaults are applied first so the assignments below are not overwritten by them.
        SetDefaultConfiguration();
        // Points the data folder at the per-test temporary folder, which is also where ExportCsv
        // writes.
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_nCompetitionKind = 1;
        // Goal details stay on for every test except the one that clears this flag before Open and
        // expects the single "No statistics available" row.
        g_bGoalDetails = 1;
        g_arrTeams = MakeStatisticsTeams({"Alpha", "Beta"});
        // Indices 0 and 1 are Alpha and Beta in the order given to MakeStatisticsTeams, home team
        // first.
        g_arrMatches = MakeStatisticsMatches({
            {0, 1, {{10, "Ann Lo"}, {50, "Ann Lo (pen)"}}, {{30, "Bo Ek"}}},
            {1, 0, {}, {}},
        });
        g_arrHistorySeasons.clear();
        // One score per level, home goals first. With the default depth of three, levels 1 to 3
        // give 1-0, 0-0 and 0-1: three matches, one of each result and one goal a side. Adding
        // level 4's 3-3 makes four matches with two draws and four goals a side.
        const int scores[4][2] = {{1, 0}, {0, 0}, {0, 1}, {3, 3}};
        for (int level = 1; level <= 4; ++level) {
            CSeasonData season;
            season.Set(level, "s.qr", "s",
                       {MakeScoreOnlyMatch(0, 1, scores[level - 1][0], scores[level - 1][1])}, {});
            g_arrHistorySeasons.push_back(season);
        }
    }
    void TearDown() override
    {
        // Runs before the globals are cleared, so no window stays open over the data it was built
        // from.
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_bGoalDetails = 0;
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }

    // Throws rather than using ASSERT_*, since gtest's fatal assertions only work in functions
    // returning void; the EXPECT above still records an unavailable command without stopping.
    static CLeagueStatisticsDlg& Open()
    {
        RegisterViewCommands();
        EXPECT_TRUE(IsMainCommandAvailable(MainCommand::LeagueStatistics));
        RunMainCommandOpener(MainCommand::LeagueStatistics);
        auto* window = dynamic_cast<CLeagueStatisticsDlg*>(GetViewWindow(kLeagueStatisticsWindow));
        if (!window)
            throw std::runtime_error("no league statistics");
        return *window;
    }
    // Reads the five summary boxes named by the prefix ("actual" or "previous") plus the box name:
    // home-win, draw and away-win percentages, then home and away goals per match.
    static QStringList Boxes(CLeagueStatisticsDlg& window, const char* prefix)
    {
        QStringList texts;
        for (const char* box : {"HomeWinPercent", "DrawPercent", "AwayWinPercent", "HomeGoals", "AwayGoals"})
            texts << window.findChild<QLineEdit*>(QLatin1String(prefix) + QLatin1String(box))->text();
        return texts;
    }
    static QStringList Row(CColorListCtrl& list, int row)
    {
        QStringList texts;
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            texts << list.GetItemText(row, column);
        return texts;
    }
    // Writes the export into the temporary folder and returns its text for comparison.
    std::string ExportCsv(CLeagueStatisticsDlg& window) { return ExportStatisticsCsv(window, m_folder.File("statistics.csv")); }

    CTempFolder m_folder;
};

} // namespace

TEST_F(LeagueStatisticsDlgTest, OpensOnTheScorersWithThreePreviousSeasons)
{
    CLeagueStatisticsDlg& window = Open();
    EXPECT_EQ(window.windowTitle(), "League statistics (Test League)");

    auto* depth = window.findChild<QComboBox*>(QStringLiteral("previousSeasonsChoice"));
    ASSERT_EQ(depth->count(), 4);
    EXPECT_EQ(depth->itemText(0), "1");
    // Four earlier seasons give the four depth choices "1" to "4", and the default picks "3", so
    // the previous block covers three seasons.
    EXPECT_EQ(depth->currentText(), "3");
    EXPECT_EQ(window.GetPreviousSeasons(), 3);
    auto* statistic = window.findChild<QComboBox*>(QStringLiteral("statisticChoice"));
    ASSERT_EQ(statistic->count(), 27);
    EXPECT_EQ(statistic->currentText(), "Scorers");

    // Actual season: two matches, one home win (2-1) and one draw (0-0), with two home goals and
    // one away goal. The boxes give these as 50.0, 50.0, 0.0, 1.00 and 0.50.
    EXPECT_EQ(Row(window.GetActualSeasonList(), 0), (QStringList{"2", "1", "1", "0", "2", "1"}));
    EXPECT_EQ(Boxes(window, "actual"), (QStringList{"50.0", "50.0", "0.0", "1.00", "0.50"}));
    EXPECT_EQ(Row(window.GetPreviousSeasonsList(), 0), (QStringList{"3", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(Boxes(window, "previous"), (QStringList{"33.3", "33.3", "33.3", "0.33", "0.33"}));
    // The fourth season back joins when chosen.
    window.OnSelEndOkPreviousSeasons(3);
    // Index 3 is the entry "4", since the entries start at "1".
    EXPECT_EQ(window.GetPreviousSeasons(), 4);
    EXPECT_EQ(Row(window.GetPreviousSeasonsList(), 0), (QStringList{"4", "1", "2", "1", "4", "4"}));

    CColorListCtrl& list = window.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Ann Lo's penalty counts together with her plain-name goal, giving 2 in one row.
    EXPECT_EQ(Row(list, 0), (QStringList{"", "Ann Lo", "Alpha", "2"}));
    // The export starts with the title and statistic name, then a blank line. The header row ends
    // each cell with ';', and data cells also get a leading blank.
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : Scorers\n\n"
                                 ";Player;Team;Goals;\n ; Ann Lo; Alpha; 2;\n ; Bo Ek; Beta; 1;\n");
}

TEST_F(LeagueStatisticsDlgTest, WithoutEarlierSeasonsTheDepthChoiceAndItsBlockStayEmpty)
{
    g_arrHistorySeasons.clear();
    CLeagueStatisticsDlg& window = Open();
    auto* depth = window.findChild<QComboBox*>(QStringLiteral("previousSeasonsChoice"));
    // No earlier season means no entry and no selection, and the previous block is left empty
    // rather than showing zeros.
    EXPECT_EQ(depth->count(), 0);
    EXPECT_EQ(depth->currentIndex(), -1);
    EXPECT_EQ(window.GetPreviousSeasonsList().GetItemCount(), 0);
    EXPECT_EQ(Boxes(window, "previous"), (QStringList{"", "", "", "", ""}));
}

TEST_F(LeagueStatisticsDlgTest, EachStatisticBringsItsColumnsAndTheCsvFollows)
{
    CLeagueStatisticsDlg& window = Open();
    window.OnSelEndOkStatistic(2);
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : Full time results\n\n"
                                 "FT Result;Count;%;\n 0-0; 1; 50.0;\n 2-1; 1; 50.0;\n");
    // Second halves: Alpha wins 1-0 after a 1-1 half time, then 0-0, so Alpha wins one of two and
    // Beta none.
    window.OnSelEndOkStatistic(9);
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : 2nd half wins (overall)\n\n"
                                 ";Team;Wins;All;%;\n ; Alpha; 1; 2; 50.0;\n ; Beta; 0; 2; 0.0;\n");

    ExpectOneCellPerColumnAfterSwitches(window, {5, 0, 4, 24, 1, 12, 3, 26}, m_folder.File("statistics.csv"));
}

TEST_F(LeagueStatisticsDlgTest, WithoutGoalDetailsTheListSaysSoWhateverIsChosen)
{
    g_bGoalDetails = 0;
    CLeagueStatisticsDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    ASSERT_EQ(list.GetHeaderColumnCount(), 1);
    EXPECT_EQ(ListColumn(list, 0), QStringList{"No statistics available"});
    // With goal details off, the list has one column and no header texts, so the CSV header line
    // is empty.
    EXPECT_TRUE(window.GetHeaderTexts().empty());
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : Scorers\n\n\n No statistics available;\n");
    // The summaries still stand.
    EXPECT_EQ(window.GetActualSeasonList().GetItemCount(), 1);

    window.OnSelEndOkStatistic(2);
    EXPECT_EQ(list.GetHeaderColumnCount(), 1);
    EXPECT_EQ(ListColumn(list, 0), QStringList{"No statistics available"});
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : Full time results\n\n\n No statistics available;\n");
}

TEST_F(LeagueStatisticsDlgTest, TheCsvKeepsDecimalPointsUnderACommaLocale)
{
    CLeagueStatisticsDlg& window = Open();
    // Lives to the end of the test, so both the export and the box check below run while it
    // exists.
    CCommaLocale locale;
    // Match totals 3 and 0 give rows 0 to 3, with 1 and 2 kept at zero.
    window.OnSelEndOkStatistic(24);
    EXPECT_EQ(ExportCsv(window), "League statistics (Test League) : Goals in match\n\n"
                                 ";Goals;Count;%;\n ; 0; 1; 50.0;\n ; 1; 0; 0.0;\n ; 2; 0; 0.0;\n ; 3; 1; 50.0;\n");
    // Index 0 is a depth of one season: level 1's 1-0 alone gives 100.0, 0.0, 0.0, 1.00 and 0.00.
    window.OnSelEndOkPreviousSeasons(0);
    EXPECT_EQ(Boxes(window, "previous"), (QStringList{"100.0", "0.0", "0.0", "1.00", "0.00"}));
}

TEST_F(LeagueStatisticsDlgTest, TheMainWindowsTeamChoiceMarksNoRow)
{
    g_strHomeTeam = "Alpha";
    g_strAwayTeam = "Beta";
    CLeagueStatisticsDlg& window = Open();
    // Even with Alpha and Beta set as the main window's home and away teams, every cell keeps the
    // default colours.
    window.OnSelEndOkStatistic(6);
    CColorListCtrl& list = window.GetList();
    ASSERT_EQ(ListColumn(list, 1), (QStringList{"Alpha", "Beta"}));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column) {
            const CListCellData* cell = list.GetModel().GetCell(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->crBack, kDefaultColor) << row << "," << column;
            EXPECT_EQ(cell->crText, kDefaultColor) << row << "," << column;
        }
    }
}
