/*
 * Opens the series table window over a three-team season and checks its rows and exact CSV, and
 * the colours of the chosen home and away teams and of the three column groups. It also checks a
 * data notice, the sort order saved in g_nSeriesSortColumn and g_nSeriesSortOrder, the menu, and
 * the rows the list's height has room for. Closing a window and processing events lets the next
 * Open build a new one from the current season.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/series_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Oldest first: Beta 2:0 Alpha, Alpha 1:1 gamma, gamma 0:3 Beta.
class SeriesDlgTest : public CViewWindowTest
{
protected:
    void SetUp() override
    {
        CViewWindowTest::SetUp();
        MakeOpenSeason({"Beta", "Alpha", "gamma"}, {{0, 1, 2, 0, 0}, {1, 2, 1, 1, 0}, {2, 0, 0, 3, 0}});
    }

    static CSeriesDlg& Open() { return OpenViewWindowOf<CSeriesDlg>(kSeriesWindow, OpenSeriesTable); }
    static const CListCellData& Cell(CSeriesDlg& window, int row, int column)
    {
        return *window.GetList().GetModel().GetCell(row, column);
    }
};

} // namespace

TEST_F(SeriesDlgTest, RowsInNameOrderAndTheExactCsv)
{
    CSeriesDlg& window = Open();
    EXPECT_EQ(window.windowTitle(), "Series table (Test League)");
    CColorListCtrl& list = window.GetList();
    EXPECT_EQ(list.GetHeaderColumnCount(), 21);
    EXPECT_EQ(ListColumn(list, 0), (QStringList {"Alpha", "Beta", "gamma"}));

    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("series.csv");
    window.OnExportCsv();
    // Counts run from each team's newest match back. Alpha's newest is the 1:1 with gamma and its
    // older the 0:2 at Beta: wins 0, no defeats 1, draws 1, no draws 0, defeats 0, no wins 2. Home
    // holds only the draw, away only the defeat. Each row line ends with ";", and the empty
    // separator columns give the doubled ";;".
    EXPECT_EQ(ReadWholeFile(dialogs.answer),
              "Series table (Test League)\n\n"
              ";All matches;;;;;;;Home matches;;;;;;;Away matches\n"
              "Team;Wins;No defeats;Draws;No draws;Defeats;No wins;;Wins;No defeats;Draws;No draws;Defeats;No wins;;"
              "Wins;No defeats;Draws;No draws;Defeats;No wins;\n"
              "Alpha;0;1;1;0;0;2;;0;1;1;0;0;1;;0;0;0;1;1;1;\n"
              "Beta;2;2;0;2;0;0;;1;1;0;1;0;0;;1;1;0;1;0;0;\n"
              "gamma;0;0;0;1;1;2;;0;0;0;1;1;1;;0;1;1;0;0;1;\n");
    EXPECT_TRUE(dialogs.messages.empty());

    ExpectUnwritableCsvReported(window, m_folder);
}

TEST_F(SeriesDlgTest, ATeamChoiceAndAColumnColourRecolour)
{
    CSeriesDlg& window = Open();
    // In name order Beta is row 1 and gamma row 2.
    g_strHomeTeam = "Beta";
    g_strAwayTeam = "gamma";
    UpdateSelectionInWindows(true);
    // Columns 7 and 14 are the empty separator columns, so the chosen teams' colours and bold
    // cover the whole row.
    for (int column : {0, 3, 7, 10, 14, 20}) {
        EXPECT_EQ(Cell(window, 1, column).crBack, g_clrHomeTeamBack) << column;
        EXPECT_EQ(Cell(window, 1, column).crText, g_clrHomeTeamText) << column;
        EXPECT_TRUE(Cell(window, 1, column).bBold) << column;
        EXPECT_EQ(Cell(window, 2, column).crBack, g_clrAwayTeamBack) << column;
        EXPECT_EQ(Cell(window, 2, column).crText, g_clrAwayTeamText) << column;
        EXPECT_TRUE(Cell(window, 2, column).bBold) << column;
    }
    // Alpha, chosen by neither side, keeps the default colour on the team and separator columns
    // and each group's colour on columns 1–6, 8–13 and 15–20.
    const std::pair<int, ColorRef> alpha[] = {{0, kDefaultColor},          {1, g_clrAllSeriesColumns},
                                              {6, g_clrAllSeriesColumns},  {7, kDefaultColor},
                                              {8, g_clrHomeSeriesColumns}, {13, g_clrHomeSeriesColumns},
                                              {14, kDefaultColor},         {15, g_clrAwaySeriesColumns},
                                              {20, g_clrAwaySeriesColumns}};
    for (const auto& [column, back] : alpha) {
        EXPECT_EQ(Cell(window, 0, column).crBack, back) << column;
        EXPECT_FALSE(Cell(window, 0, column).bBold) << column;
    }

    // The home series' colour from the menu: this view recolours at once.
    CScriptedDialogs dialogs;
    // The menu action asks the scripted colour dialog, which answers with this value.
    dialogs.colorAnswer = 0x123456;
    std::unique_ptr<QMenu> menu(window.CreateMenu());
    for (QAction* action : menu->actions()) {
        if (action->text() == "Home matches serie-columns")
            action->trigger();
    }
    EXPECT_EQ(g_clrHomeSeriesColumns, 0x123456u);
    EXPECT_EQ(Cell(window, 0, 8).crBack, 0x123456u);
    EXPECT_EQ(Cell(window, 1, 8).crBack, g_clrHomeTeamBack) << "the chosen team's row keeps its colours";
}

TEST_F(SeriesDlgTest, ADataNoticeKeepsTheNumbersOfTheOpening)
{
    CSeriesDlg& window = Open();
    const QStringList wins = ListColumn(window.GetList(), 1);
    // A later win of Alpha's at home, then the notice that data changed.
    CMatchData match;
    match.SetDate(20240901);
    match.SetTeams(1, 0);
    match.SetGoals(4, 0, {}, {}, {}, {});
    g_arrMatches.push_back(match);
    g_strHomeTeam = "Alpha";
    // Wins stay as they were at opening, although Alpha's newest match is now a win; only the
    // colouring follows g_strHomeTeam.
    RefreshTableWindows(true, false);
    EXPECT_EQ(ListColumn(window.GetList(), 1), wins);
    EXPECT_TRUE(Cell(window, 0, 0).bBold) << "it recolours all the same";

    window.close();
    QApplication::processEvents();
    // Opened again, Alpha's newest match is the 4:0 home win, a series of 1. For Beta that match
    // is a defeat, and gamma's newest is the 0:3, so both show 0.
    EXPECT_EQ(ListColumn(Open().GetList(), 1), (QStringList {"1", "0", "0"})) << "opened again: the new numbers";
}

TEST_F(SeriesDlgTest, DefaultOrderIsByTeamAscending)
{
    CSeriesDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    // The first click on the team column turns its ascending order round.
    window.OnColumnClick(0);
    EXPECT_EQ(ListColumn(list, 0), (QStringList {"gamma", "Beta", "Alpha"}));
    // The turned order is saved as column 0 with order 0.
    EXPECT_EQ(g_nSeriesSortColumn, 0);
    EXPECT_EQ(g_nSeriesSortOrder, 0);
    window.OnColumnClick(1);
    EXPECT_EQ(ListColumn(list, 0).front(), "Beta") << "most wins first";

    // Closed and opened again: the saved pair orders the new build.
    window.close();
    QApplication::processEvents();
    // The reopened window is built anew and sorted by the saved pair, so Beta, with its two wins,
    // stays first.
    CSeriesDlg& reopened = Open();
    EXPECT_EQ(ListColumn(reopened.GetList(), 0).front(), "Beta");
    reopened.OnDefaultSortOrdering();
    EXPECT_EQ(ListColumn(reopened.GetList(), 0), (QStringList {"Alpha", "Beta", "gamma"}));
    // Default ordering restores names ascending and stores -1 in both globals.
    EXPECT_EQ(g_nSeriesSortColumn, -1);
    EXPECT_EQ(g_nSeriesSortOrder, -1);

    std::unique_ptr<QMenu> menu(reopened.CreateMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    // The menu holds exactly these ten actions, in this order.
    EXPECT_EQ(texts, (QStringList {"Home team row selection", "Home team text", "Away team row selection",
                                   "Away team text", "All matches serie-columns", "Home matches serie-columns",
                                   "Away matches serie-columns", "Print series table", "Default sort-ordering",
                                   "Export series table"}));
}

TEST_F(SeriesDlgTest, TheListShowsRowsForTheNumberOfTeams)
{
    // Up to 9 teams the list has room for 9 rows, then one per team, from 25 on 25.
    const std::pair<int, int> cases[] = {{3, 9}, {9, 9}, {12, 12}, {24, 24}, {25, 25}, {30, 25}};
    for (const auto& [teams, shown] : cases) {
        std::vector<std::string> names;
        for (int i = 0; i < teams; ++i)
            names.push_back("Team " + std::to_string(100 + i));
        MakeOpenSeason(names, {});
        CSeriesDlg& window = Open();
        CColorListCtrl& list = window.GetList();
        // The rows area is the list's height less the header and twice the frame. Three teams get
        // room for 9 rows, 12 teams for 12, and 30 teams for 25.
        const int rowsHeight = list.height() - list.horizontalHeader()->sizeHint().height() - 2 * list.frameWidth();
        EXPECT_EQ(rowsHeight, shown * list.verticalHeader()->defaultSectionSize()) << teams << " teams";
        EXPECT_EQ(list.GetItemCount(), teams);
        // Closing each pass lets the next Open build a window for the new season.
        window.close();
        QApplication::processEvents();
    }
}
