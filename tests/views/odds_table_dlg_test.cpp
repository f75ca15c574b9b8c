/*
 * Drives the bookmakers odds window the way a user would, on the fixture season of three teams and
 * four matches with odds. Each test opens the window through the same opener as the toolbar
 * button. It then works the mode combo, team selection, colour commands, column sorting, CSV
 * export and the menus, reading results back from the list model's texts and cell colours. SetUp
 * makes the open competition a league before building the season, so Open with no argument expects
 * the league table. Cases that open several windows call Reopen in between, so each case opens and
 * checks its own window.
 */
#include "model/competition_list.h"
#include "model/globals.h"
#include "odds_table_fixtures.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_window_fixtures.h"
#include "views/odds_table_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

class OddsTableDlgTest : public CViewWindowTest
{
protected:
    void SetUp() override
    {
        CViewWindowTest::SetUp();
        // The competition kind is global; TearDown sets it back to 0 after the base teardown so
        // later suites do not start as a league.
        g_nCompetitionKind = kKindLeague;
        MakeOddsSeason();
    }
    void TearDown() override
    {
        CViewWindowTest::TearDown();
        g_nCompetitionKind = 0;
    }

    // The window of the open competition's kind, through the button's opener.
    static CBookmakersOddsTableDlg& Open(int competitionKind = kKindLeague)
    {
        // IsCupCompetition reads the kind just set, so cup kinds expect the team table slot and
        // every other kind the league odds slot, with OpenOddsTable passed as the opener.
        g_nCompetitionKind = competitionKind;
        const int kind = IsCupCompetition() ? kOddsTeamTableWindow : kOddsTableWindow;
        return OpenViewWindowOf<CBookmakersOddsTableDlg>(kind, OpenOddsTable);
    }
    static void ChooseMode(CBookmakersOddsTableDlg& window, int mode)
    {
        // Setting the index alone does not emit activated, so the signal is sent by hand as a user
        // pick would; emitting it for the index already current still rebuilds the table.
        window.GetModeCombo().setCurrentIndex(mode);
        emit window.GetModeCombo().activated(mode);
    }
    static void Reopen()
    {
        // Closes the view windows and lets the queued close events run, so the next Open is not
        // handed the previous case's window.
        CloseOtherWindows(-1);
        QApplication::processEvents();
    }
    static int RowOf(CColorListCtrl& list, const QString& team)
    {
        // Looks the team up in column 0 and throws when it is absent, so a test fails at once
        // instead of reading row -1.
        const int row = static_cast<int>(ListColumn(list, 0).indexOf(team));
        if (row < 0)
            throw std::runtime_error("no row of " + team.toStdString());
        return row;
    }
    static ColorRef Back(CColorListCtrl& list, int row, int column) { return list.GetModel().GetCell(row, column)->crBack; }
};

} // namespace

TEST_F(OddsTableDlgTest, TheButtonOpensTheLeagueOrTheCupTable)
{
    struct Case
    {
        int competitionKind;
        int windowKind;
        int columns;
        const char* averageEntry;
    } const cases[] = {{kKindLeague, kOddsTableWindow, 12, "Average (all) bookmakers odds"},
                       {kKindCup, kOddsTeamTableWindow, 4, "Average bookmakers odds"},
                       {kKindCupOvertime, kOddsTeamTableWindow, 4, "Average bookmakers odds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competitionKind);
        CBookmakersOddsTableDlg& window = Open(c.competitionKind);
        EXPECT_EQ(&window, GetViewWindow(c.windowKind));
        EXPECT_EQ(dynamic_cast<CBookmakersOddsTeamTableDlg*>(&window) != nullptr, c.windowKind == kOddsTeamTableWindow);
        EXPECT_EQ(window.windowTitle(), "Bookmakers odds (Test League)");
        EXPECT_EQ(window.GetList().GetHeaderColumnCount(), c.columns);
        EXPECT_EQ(ListColumn(window.GetList(), 0), (QStringList {"Alpha", "Beta", "Gamma"}));
        const QComboBox& combo = window.GetModeCombo();
        ASSERT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.itemText(0), c.averageEntry);
        EXPECT_EQ(combo.itemText(1), "Bet Ratios (betting only given team matches)");
        EXPECT_EQ(combo.currentIndex(), 0);
        Reopen();
    }
}

TEST_F(OddsTableDlgTest, BetRatiosAreColouredByProfitOrLoss)
{
    CBookmakersOddsTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const int beta = RowOf(list, "Beta");
    // Beta has no counted home match, yet in average mode its "---" home cell keeps the home group
    // colour.
    EXPECT_EQ(Back(list, beta, 5), g_clrAvgOddsHomeMatches) << "average mode: \"---\" in its group's colour";

    ChooseMode(window, 1);
    EXPECT_EQ(window.windowTitle(), "Bet ratios (Test League)");
    const int alpha = RowOf(list, "Alpha");
    // Backing Alpha in both of its matches: 2.50 won and 1.50 lost, 2.50 returned of 2 staked,
    // 125.00 per 100.
    EXPECT_EQ(list.GetItemText(alpha, 1), "125.00");
    EXPECT_EQ(Back(list, alpha, 1), g_clrBetRatioProfit);
    EXPECT_EQ(list.GetItemText(alpha, 2), "0.00");
    EXPECT_EQ(Back(list, alpha, 2), g_clrBetRatioLoss);
    EXPECT_EQ(list.GetItemText(beta, 5), "---");
    EXPECT_EQ(Back(list, beta, 5), kDefaultColor);
    // Column 4 is the empty gap between the all-matches and the home groups.
    EXPECT_EQ(Back(list, beta, 4), kDefaultColor) << "a gap";

    // The same mode chosen again builds the table anew from the data.
    g_arrMatches[0].SetAverageOdds(3.50, 3.20, 2.80);
    ChooseMode(window, 1);
    // With Alpha's home odds raised to 3.50: 3.50 returned of 2 staked gives 175.00.
    EXPECT_EQ(list.GetItemText(RowOf(list, "Alpha"), 1), "175.00");
}

TEST_F(OddsTableDlgTest, ATeamChoiceRecoloursOnly)
{
    CBookmakersOddsTableDlg& window = Open();
    ChooseMode(window, 1);
    CColorListCtrl& list = window.GetList();
    // Changed data show only after a rebuild.
    g_arrMatches[0].SetAverageOdds(3.50, 3.20, 2.80);
    const QStringList texts = ListColumn(list, 1);

    g_strHomeTeam = "Alpha";
    UpdateSelectionInWindows(true);
    g_strHomeTeam = "Beta";
    UpdateSelectionInWindows(true);
    EXPECT_EQ(ListColumn(list, 1), texts);
    const int alpha = RowOf(list, "Alpha"), beta = RowOf(list, "Beta");
    // The chosen home team's cells, the name and the gap column included, all take the home team
    // background and bold text.
    for (int column : {0, 1, 4, 5}) {
        EXPECT_EQ(Back(list, beta, column), g_clrHomeTeamBack) << column;
        EXPECT_TRUE(list.GetModel().GetCell(beta, column)->bBold) << column;
    }
    // The former choice takes the colours of its cells' built roles again.
    EXPECT_EQ(Back(list, alpha, 1), g_clrBetRatioProfit);
    EXPECT_EQ(Back(list, alpha, 2), g_clrBetRatioLoss);
    EXPECT_EQ(Back(list, alpha, 0), kDefaultColor);
    EXPECT_FALSE(list.GetModel().GetCell(alpha, 1)->bBold);

    // A colour command repaints this window's cells of that role only.
    CScriptedDialogs dialogs;
    // The scripted dialog answers the colour picker with this value; only cells built with the
    // profit role change, so Alpha's loss cell keeps its colour.
    dialogs.colorAnswer = 0x123456;
    window.OnColorCommand(g_clrBetRatioProfit, ColorScope::ThisView);
    EXPECT_EQ(Back(list, alpha, 1), 0x123456u);
    EXPECT_EQ(Back(list, alpha, 2), g_clrBetRatioLoss);
    EXPECT_EQ(ListColumn(list, 1), texts);

    // Only the league tables asked: nothing; every table: the new data.
    RefreshTableWindows(true, true);
    EXPECT_EQ(ListColumn(list, 1), texts);
    RefreshTableWindows(true, false);
    EXPECT_EQ(list.GetItemText(RowOf(list, "Alpha"), 1), "175.00");
    EXPECT_EQ(window.windowTitle(), "Bet ratios (Test League)") << "the chosen mode stays";
}

TEST_F(OddsTableDlgTest, ASavedSortColumnOfSevenOrdersOnlyTheLeagueTable)
{
    g_nOddsTableSortColumn = 7;
    g_nOddsTableSortOrder = 0;
    // Home matches "Against": Alpha 2.80, Gamma 2.25, Beta "---".
    EXPECT_EQ(ListColumn(Open(kKindLeague).GetList(), 0), (QStringList {"Alpha", "Gamma", "Beta"}));
    Reopen();
    CBookmakersOddsTableDlg& cup = Open(kKindCup);
    // The cup table has only four columns, so the saved column 7 does not reorder it and stays
    // stored for the league table.
    EXPECT_EQ(ListColumn(cup.GetList(), 0), (QStringList {"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(g_nOddsTableSortColumn, 7) << "the shared pair stays for the league table";

    // A click orders by the column and saves it; the default order returns.
    cup.OnColumnClick(1);
    EXPECT_EQ(g_nOddsTableSortColumn, 1);
    EXPECT_EQ(g_nOddsTableSortOrder, 0);
    // A first click orders descending, which is order 0.
    EXPECT_EQ(ListColumn(cup.GetList(), 0), (QStringList {"Gamma", "Beta", "Alpha"})) << "4.00, 2.90, 2.00";
    cup.OnDefaultSortOrdering();
    EXPECT_EQ(ListColumn(cup.GetList(), 0), (QStringList {"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(g_nOddsTableSortColumn, -1);
    EXPECT_EQ(g_nOddsTableSortOrder, -1);
}

TEST_F(OddsTableDlgTest, TheListShowsRowsForTheNumberOfTeams)
{
    // Pairs of team count and rows the list is sized to show: 12 teams show all 12, 30 teams are
    // cut to a height of 25 rows while the list still holds 30 items.
    const std::pair<int, int> cases[] = {{12, 12}, {30, 25}};
    for (const auto& [teams, shown] : cases) {
        std::vector<std::string> names;
        for (int i = 0; i < teams; ++i)
            names.push_back("Team " + std::to_string(100 + i));
        MakeOpenSeason(names, {});
        CColorListCtrl& list = Open().GetList();
        // The height left for rows is the widget height less the header and the frame on both
        // sides.
        const int rowsHeight = list.height() - list.horizontalHeader()->sizeHint().height() - 2 * list.frameWidth();
        EXPECT_EQ(rowsHeight, shown * list.verticalHeader()->defaultSectionSize()) << teams << " teams";
        EXPECT_EQ(list.GetItemCount(), teams);
        Reopen();
    }
}

TEST_F(OddsTableDlgTest, CsvFilesOfBothTables)
{
    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("odds.csv");
    CBookmakersOddsTableDlg& league = Open(kKindLeague);
    league.OnExportCsv();
    // Semicolon-separated: title, blank line, group headers, column headers, then one line per
    // team with each value after a space, an empty field for each gap and a trailing separator.
    EXPECT_EQ(ReadWholeFile(dialogs.answer),
              "Bookmakers odds (Test League)\n\n"
              ";All team matches;;;;Team home matches;;;;Team away matches\n"
              ";On team;Draw;Against;;On team;Draw;Against;;On team;Draw;Against\n"
              "Alpha; 2.00; 3.60; 4.40; ; 2.50; 3.20; 2.80; ; 1.50; 4.00; 6.00;\n"
              "Beta; 2.90; 3.35; 2.25; ; ---; ---; ---; ; 2.90; 3.35; 2.25;\n"
              "Gamma; 4.00; 3.75; 2.25; ; 4.00; 3.75; 2.25; ; ---; ---; ---;\n");
    Reopen();

    CBookmakersOddsTableDlg& cup = Open(kKindCup);
    ChooseMode(cup, 1);
    dialogs.answer = m_folder.File("ratios.csv");
    cup.OnExportCsv();
    EXPECT_EQ(ReadWholeFile(dialogs.answer), "Bet ratios (Test League)\n\n"
                                             ";All team matches\n"
                                             ";On team;Draw;Against;\n"
                                             "Alpha; 125.00; 0.00; 300.00;\n"
                                             "Beta; 0.00; 175.00; 125.00;\n"
                                             "Gamma; 300.00; 175.00; 0.00;\n");
    // A successful export shows no message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OddsTableDlgTest, AnUnwritableCsvFileIsReported)
{
    ExpectUnwritableCsvReported(Open(), m_folder);
}

TEST_F(OddsTableDlgTest, TheMenusOfBothTables)
{
    // Separators are listed as "-" so the expected lists show where the menu is divided.
    const auto texts = [](const QMenu& menu) {
        QStringList list;
        for (const QAction* action : menu.actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    };
    struct Case
    {
        int competitionKind;
        QStringList colors;
    } const cases[] = {
        {kKindLeague,
         {"Avg.odds all matches", "Avg.odds home matches", "Avg.odds away matches", "-", "Bet ratio profit",
          "Bet ratio loss"}},
        {kKindCup, {"Avg.odds all matches", "-", "Bet ratio profit", "Bet ratio loss"}},
    };
    for (const Case& c : cases) {
        {
            // The menu belongs to the test through unique_ptr and is destroyed by the inner scope
            // before Reopen closes its window.
            const std::unique_ptr<QMenu> menu(Open(c.competitionKind).CreateMenu());
            EXPECT_EQ(texts(*menu),
                      (QStringList {"Colors", "Print odds table", "Default sort-ordering", "Export odds table"}));
            // The colours submenu hangs on the first action; the cup's has no home or away
            // entries, since its table has no such groups.
            const QMenu* colors = menu->actions().front()->menu();
            ASSERT_NE(colors, nullptr);
            EXPECT_EQ(texts(*colors), c.colors);
        }
        Reopen();
    }
}
