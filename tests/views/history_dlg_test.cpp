/*
 * Drives the history window end to end through shared globals. SetUp resets the configuration,
 * makes a temporary folder the data folder, names an overtime league, clears the saved sort and
 * the chosen teams, and builds two earlier seasons, the most recent first. Each test opens a
 * window through Open, then clicks the overtime check box, picks a year count, runs menu commands
 * or changes the chosen teams. It then compares the list, the CSV, heights or sort states. A case
 * closes its window and processes events before the next one opens, and TearDown closes any left
 * and clears the team globals.
 */
#include "history_fixtures.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_window_fixtures.h"
#include "views/history_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>

#include <memory>
#include <tuple>

namespace {

// Everything a list shows: headers, sort states, and each cell's text and look.
struct CListSnapshot
{
    QStringList headers;
    std::vector<int> sortStates;
    // One entry per cell, row by row: its text, text colour, background and bold flag.
    std::vector<std::tuple<QString, ColorRef, ColorRef, int>> cells;

    // Defaulted equality compares headers, sort states and every cell, so any single difference
    // fails the comparison.
    friend bool operator==(const CListSnapshot&, const CListSnapshot&) = default;
};

// Reads the header row first, then walks every row across the header column count; GetCell's
// result is read at once, so the model must hold a cell for each of those columns.
CListSnapshot Snapshot(CColorListCtrl& list)
{
    CListSnapshot snapshot;
    for (int column = 0; column < list.GetHeaderColumnCount(); ++column) {
        snapshot.headers << list.GetModel().GetHeaderText(column);
        snapshot.sortStates.push_back(list.GetSortState(column));
    }
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column) {
            const CListCellData* cell = list.GetModel().GetCell(row, column);
            snapshot.cells.emplace_back(list.GetItemText(row, column), cell->crText, cell->crBack, cell->bBold);
        }
    }
    return snapshot;
}

class HistoryDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals the windows read are set afresh before each test, so a test may change them
        // without affecting the next.
        SetDefaultConfiguration();
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_nCompetitionKind = kKindLeagueOvertime;
        g_arrPreviousSeasonFiles.clear();
        // -1 in both sort globals is the state OnDefaultSortOrdering leaves behind, with no saved
        // sort column.
        g_nHistorySortOrder = -1;
        g_nHistorySortColumn = -1;
        // Extra-time results start hidden, so overtime kinds open in the layout without overtime
        // columns and with the check box checked.
        g_bHideExtraTimeResults = 1;
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        // Alpha and Delta share only the older season, so Delta has a row only when both years are
        // counted; Alpha's away overtime win and Beta's home overtime win and defeat make the two
        // layouts differ.
        MakeHistorySeasons({
            {
                {"Alpha", {1, 0, 1, 0, 1}, {0, 1, 0, 0, 1}},
                {"Beta", {1, 1, 0, 1, 0}, {0, 1, 0, 0, 1}},
                {"Gamma", {2, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
            },
            {
                {"Alpha", {2, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
                {"Delta", {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}},
            },
        });
    }
    void TearDown() override
    {
        // Closes every window still open and processes the events that closing posted before the
        // globals they read are cleared.
        CloseOtherWindows(-1);
        QApplication::processEvents();
        g_arrHistoryTeams.clear();
        g_arrTeams.clear();
        g_nCompetitionKind = 0;
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }

    // The window of the open competition's kind, through its opener.
    static CHistoryDlg& Open(int competitionKind)
    {
        // The opener and IsCupCompetition both read g_nCompetitionKind, so it is set first; a cup
        // kind gives the competition history window, any other kind the plain history window.
        g_nCompetitionKind = competitionKind;
        OpenHistoryTable();
        const int kind = IsCupCompetition() ? kCompetitionHistoryWindow : kHistoryWindow;
        auto* window = dynamic_cast<CHistoryDlg*>(GetViewWindow(kind));
        // A missing window throws, which ends the test with an error instead of a null
        // dereference.
        if (!window)
            throw std::runtime_error("no history window");
        return *window;
    }
    static QCheckBox& HideCheck(CHistoryDlg& window)
    {
        // Looked up by object name and dereferenced, so the name must match the window's check
        // box.
        return *window.findChild<QCheckBox*>(QStringLiteral("hideExtraTimeCheck"));
    }
    static QComboBox& YearsCombo(CHistoryDlg& window)
    {
        return *window.findChild<QComboBox*>(QStringLiteral("historyYearsCombo"));
    }
    static void ChooseYears(CHistoryDlg& window, int years)
    {
        QComboBox& combo = YearsCombo(window);
        // Item 0 holds "1", so a year count N sits at index N - 1; activated is emitted by hand
        // because Qt emits it only for a user's choice, not for setCurrentIndex.
        combo.setCurrentIndex(years - 1);
        emit combo.activated(years - 1);
    }
    static QStringList MenuTexts(QMenu& menu)
    {
        QStringList texts;
        // Texts in menu order, submenu titles included.
        for (const QAction* action : menu.actions())
            texts << action->text();
        return texts;
    }

    // Temporary folder that serves as the data folder and receives exported CSV files.
    CTempFolder m_folder;
};

} // namespace

TEST_F(HistoryDlgTest, HidingExtraTimeTwiceRestoresColumnsRowsAndColours)
{
    // Column counts are team + blocks + separators: league layout A 1 + 4 x 4 + 3 = 20, layout B 1
    // + 4 x 6 + 3 = 28; the cup's two blocks give 1 + 2 x 4 + 1 = 10 and 1 + 2 x 6 + 1 = 14.
    const struct
    {
        int competitionKind;
        int hiddenColumns, shownColumns;
    } cases[] = {{kKindLeagueOvertime, 20, 28}, {kKindCupOvertime, 10, 14}};
    for (const auto& c : cases) {
        // Teams are chosen before opening, so the first snapshot already carries the selection
        // colours that must come back.
        g_strHomeTeam = "Beta";
        g_strAwayTeam = "Delta";
        CHistoryDlg& window = Open(c.competitionKind);
        CColorListCtrl& list = window.GetList();
        QCheckBox& check = HideCheck(window);
        // The overtime kinds enable the check box, and the SetUp setting leaves it checked.
        ASSERT_TRUE(check.isEnabled());
        ASSERT_TRUE(check.isChecked());
        // Taken in layout A, to be compared after switching to layout B and back.
        const CListSnapshot before = Snapshot(list);
        EXPECT_EQ(list.GetHeaderColumnCount(), c.hiddenColumns);
        EXPECT_EQ(list.GetColumnCount(), c.hiddenColumns);

        check.click();
        EXPECT_EQ(g_bHideExtraTimeResults, 0);
        EXPECT_EQ(list.GetHeaderColumnCount(), c.shownColumns);
        EXPECT_EQ(list.GetColumnCount(), c.shownColumns);
        // Column 2 is the second count of the first block, present only in layout B.
        EXPECT_EQ(list.GetModel().GetHeaderText(2), "wot");
        // Four rows: Alpha, Beta and Gamma from the last season and Delta from the older one,
        // since both years are reported by default.
        EXPECT_EQ(list.GetItemCount(), 4);

        check.click();
        EXPECT_EQ(g_bHideExtraTimeResults, 1);
        // A full snapshot match shows the rebuild restores texts, colours, bold flags and sort
        // states, not just the column count.
        EXPECT_EQ(Snapshot(list), before) << c.competitionKind;
        // Closed and its events processed so the next case's Open finds a fresh window of the
        // other kind.
        window.close();
        QApplication::processEvents();
    }
}

TEST_F(HistoryDlgTest, CsvOfBothWindowsInBothLayouts)
{
    // One season only, so the title reports one year and each summed block repeats the last
    // season's.
    MakeHistorySeasons({{
        {"Alpha", {1, 0, 1, 0, 1}, {0, 1, 0, 0, 1}},
        {"Beta", {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
    }});
    const std::string title = "History (Test League)\n\nReported years : 1\n";
    // Worked: Alpha home W1 D1 L1 scores 3 + 1 = 4 points, 400 / 9 = 44; away in layout B Wo1 L1
    // scores 2, 200 / 6 = 33. Beta has no home match, so its home cells are empty. The cup sums
    // both, so Alpha's W1 Wo1 D1 L2 scores 6 over 5 matches, 600 / 15 = 40.
    const struct
    {
        int competitionKind;
        int hide;
        std::string expected;
    } cases[] = {
        {kKindLeagueOvertime, 1,
         title + ";Last season;;;;;;;;;;All previous seasons\n"
                 ";Home matches;;;;;Away matches;;;;;Home matches;;;;;Away matches\n"
                 "Team;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;\n"
                 "Alpha;1;1;1;44;;0;0;1;0;;1;1;1;44;;0;0;1;0;\n"
                 "Beta;;;;;;1;0;0;100;;;;;;;1;0;0;100;\n"},
        {kKindLeagueOvertime, 0,
         title + ";Last season;;;;;;;;;;;;;;All previous seasons\n"
                 ";Home matches;;;;;;;Away matches;;;;;;;Home matches;;;;;;;Away matches\n"
                 "Team;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;"
                 "Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;\n"
                 "Alpha;1;0;1;0;1;44;;0;1;0;0;1;33;;1;0;1;0;1;44;;0;1;0;0;1;33;\n"
                 "Beta;;;;;;;;1;0;0;0;0;100;;;;;;;;;1;0;0;0;0;100;\n"},
        {kKindCupOvertime, 1,
         title + ";Last season/competition;;;;;;;All previous seasons/competitions\n"
                 "Team;Wins;Draws;Defeats;%;;Wins;Draws;Defeats;%;\n"
                 "Alpha;1;1;2;33;;1;1;2;33;\n"
                 "Beta;1;0;0;100;;1;0;0;100;\n"},
        {kKindCupOvertime, 0,
         title + ";Last season/competition;;;;;;;;;All previous seasons/competitions\n"
                 "Team;Wins;Wins OT;Draws;Defeats OT;Defeats;%;;Wins;Wins OT;Draws;Defeats OT;Defeats;%;\n"
                 "Alpha;1;1;1;0;2;40;;1;1;1;0;2;40;\n"
                 "Beta;1;0;0;0;0;100;;1;0;0;0;0;100;\n"},
    };
    for (const auto& c : cases) {
        // The layout is chosen when the window opens, so the setting is made first.
        g_bHideExtraTimeResults = c.hide;
        CHistoryDlg& window = Open(c.competitionKind);
        CScriptedDialogs dialogs;
        // The path the scripted dialogs give the export; the written file is read back from it.
        dialogs.answer = m_folder.File("history.csv");
        window.OnExportCsv();
        EXPECT_EQ(ReadWholeFile(dialogs.answer), c.expected) << c.competitionKind << " hide " << c.hide;
        // A successful export shows no message.
        EXPECT_TRUE(dialogs.messages.empty());
        window.close();
        QApplication::processEvents();
    }
}

TEST_F(HistoryDlgTest, ATeamChoiceRecoloursWholeRowsAndBlocksStay)
{
    // SetUp leaves extra-time hidden, so this overtime league opens in layout A with 20 columns.
    CHistoryDlg& window = Open(kKindLeagueOvertime);
    CColorListCtrl& list = window.GetList();
    // Rows sort by name, which puts Delta in row 2 and Gamma in row 3.
    ASSERT_EQ(ListColumn(list, 0), (QStringList {"Alpha", "Beta", "Delta", "Gamma"}));
    const int delta = 2;
    const auto back = [&](int row, int column) { return list.GetModel().GetCell(row, column)->crBack; };

    // Delta's last-season blocks are empty: chosen, its whole row takes the
    // home team's colours, empty cells and separators included.
    g_strHomeTeam = "Delta";
    g_strAwayTeam = "Gamma";
    // Applies the new home and away teams to the open windows.
    UpdateSelectionInWindows(true);
    for (int column = 0; column < 20; ++column) {
        EXPECT_EQ(back(delta, column), g_clrHomeTeamBack) << column;
        EXPECT_EQ(list.GetModel().GetCell(delta, column)->crText, g_clrHomeTeamText) << column;
        EXPECT_TRUE(list.GetModel().GetCell(delta, column)->bBold) << column;
        // Gamma, the away team, takes the away background across its row in the same pass.
        EXPECT_EQ(back(3, column), g_clrAwayTeamBack) << column;
    }

    // Another choice: Delta's empty cells get their block colours back, the
    // team cell and the separators the default one.
    g_strHomeTeam = "Alpha";
    UpdateSelectionInWindows(true);
    // Delta's first last-season cell stays empty once the choice moves away from it.
    EXPECT_EQ(list.GetItemText(delta, 1), "");
    EXPECT_EQ(back(delta, 0), kDefaultColor);
    EXPECT_FALSE(list.GetModel().GetCell(delta, 0)->bBold);
    // Columns 1, 6, 11 and 19 lie in the four blocks and 5, 10 and 15 are separators, so each
    // block's colour returns even on empty cells.
    const std::pair<int, ColorRef> looks[] = {
        {1, g_clrPrevSeasonHomeMatches}, {5, kDefaultColor},  {6, g_clrPrevSeasonAwayMatches},
        {10, kDefaultColor},             {11, g_clrAllHistoryHomeMatches}, {15, kDefaultColor},
        {19, g_clrAllHistoryAwayMatches},
    };
    for (const auto& [column, color] : looks)
        EXPECT_EQ(back(delta, column), color) << column;
    // Alpha, now the home team, carries the home background in all 20 columns.
    for (int column = 0; column < 20; ++column)
        EXPECT_EQ(back(0, column), g_clrHomeTeamBack) << column;

    // A block colour chosen from the menu repaints that block at once.
    CScriptedDialogs dialogs;
    // The colour the scripted dialogs answer to the colour command.
    dialogs.colorAnswer = 0x123456;
    window.OnColorCommand(g_clrAllHistoryAwayMatches, ColorScope::ThisView);
    // Delta's cell takes the new colour at once, while Alpha's selected row keeps the home
    // background over it.
    EXPECT_EQ(back(delta, 19), 0x123456u);
    EXPECT_EQ(back(0, 19), g_clrHomeTeamBack);
}

// The height of a list with room for that many rows whole.
int ListHeightFor(const CColorListCtrl& list, int rows)
{
    // Header height, plus one default row height per row, plus the frame on the top and bottom
    // edges.
    return list.horizontalHeader()->sizeHint().height() + rows * list.verticalHeader()->defaultSectionSize() +
           2 * list.frameWidth();
}

TEST_F(HistoryDlgTest, OnlyTheFirstBuildFitsTheWindow)
{
    // Twelve teams, each with one home win and one away defeat, all in one season.
    std::vector<CHandHistoryTeam> twelve;
    for (const char* name : {"T01", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "T09", "T10", "T11", "T12"})
        twelve.push_back({name, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}});
    MakeHistorySeasons({twelve});
    // A plain league: the list is sized for this first build's twelve rows and the window sits at
    // the origin.
    CHistoryDlg& fitted = Open(kKindLeague);
    EXPECT_EQ(fitted.GetList().GetItemCount(), 12);
    // Room for the twelve rows whole, in the list's own row height.
    EXPECT_EQ(fitted.GetList().height(), ListHeightFor(fitted.GetList(), 12));
    EXPECT_EQ(fitted.pos(), QPoint(0, 0));
    fitted.close();
    QApplication::processEvents();

    // Twenty teams over two years fit; one year's twelve and the other layout
    // keep that height.
    std::vector<CHandHistoryTeam> older = twelve;
    // Eight more teams, each with one home draw in the older season only, make twenty rows when
    // both years count.
    for (const char* name : {"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8"})
        older.push_back({name, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}});
    MakeHistorySeasons({twelve, older});
    CHistoryDlg& window = Open(kKindLeagueOvertime);
    EXPECT_EQ(window.GetYears(), 2);
    EXPECT_EQ(window.GetList().GetItemCount(), 20);
    EXPECT_EQ(window.GetList().height(), ListHeightFor(window.GetList(), 20));
    // Down to one year and twelve rows, the list still keeps the twenty-row height.
    ChooseYears(window, 1);
    EXPECT_EQ(window.GetYears(), 1);
    EXPECT_EQ(window.GetList().GetItemCount(), 12);
    // Switching to layout B and refreshing still does not refit the height, and the CSV shows the
    // one-year choice survived both.
    HideCheck(window).click();
    window.RefreshView(true);
    EXPECT_EQ(window.GetList().GetHeaderColumnCount(), 28);
    EXPECT_EQ(window.GetList().height(), ListHeightFor(window.GetList(), 20));
    EXPECT_NE(window.FormatCsv().find("\n\nReported years : 1\n"), std::string::npos);
}

TEST_F(HistoryDlgTest, YearsChoicesAndTheOvertimeCheckBox)
{
    // Two earlier seasons: both are reported at first.
    CHistoryDlg& window = Open(kKindLeague);
    QComboBox& combo = YearsCombo(window);
    // Two earlier seasons give the choices 1 and 2, and the default count is 2.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "1");
    EXPECT_EQ(combo.currentText(), "2");
    // No overtime results anywhere: the check box is disabled and layout A
    // stays, whatever the setting.
    EXPECT_FALSE(HideCheck(window).isEnabled());
    window.close();
    QApplication::processEvents();
    // With the box disabled, clearing the setting still opens layout A with the box unchecked.
    g_bHideExtraTimeResults = 0;
    CHistoryDlg& again = Open(kKindLeague);
    EXPECT_FALSE(HideCheck(again).isChecked());
    // 20 columns is the league's layout A.
    EXPECT_EQ(again.GetList().GetHeaderColumnCount(), 20);
    again.close();
    QApplication::processEvents();

    // No earlier season: an empty combo box and an empty list.
    g_arrHistoryTeams.clear();
    // With no seasons, the cup window has no year choice and no rows, yet keeps its layout A
    // header of 10 columns.
    CHistoryDlg& empty = Open(kKindCup);
    EXPECT_EQ(YearsCombo(empty).count(), 0);
    EXPECT_EQ(empty.GetList().GetItemCount(), 0);
    EXPECT_EQ(empty.GetList().GetHeaderColumnCount(), 10);
}

TEST_F(HistoryDlgTest, ASavedSortColumnOrdersOnlyTheLayoutThatHasIt)
{
    // Column 25 is "Lot" of the league's last block in layout B only; 13 the
    // cup's last "%" in its layout B only.
    MakeHistorySeasons({{
        {"Alpha", {1, 0, 0, 0, 0}, {0, 0, 0, 2, 0}},
        {"Beta", {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}},
        {"Gamma", {1, 0, 0, 0, 0}, {0, 0, 0, 3, 0}},
    }});
    // Alpha's away overtime defeats number 2, Beta's 1 and Gamma's 3, so saved order 0 on column
    // 25 gives Gamma, Alpha, Beta, highest first, as it does for the cup's percentages.
    const struct
    {
        int competitionKind, column;
        QStringList sortedNames;
    } cases[] = {
        {kKindLeagueOvertime, 25, {"Gamma", "Alpha", "Beta"}},
        // Cup "%": Alpha (3 + 2) x 100 / 9 = 55, Beta 400 / 6 = 66, Gamma 600 / 12 = 50.
        {kKindCupOvertime, 13, {"Beta", "Alpha", "Gamma"}},
    };
    for (const auto& c : cases) {
        // The saved pair is set before opening, because the window reads it when it builds the
        // list.
        g_nHistorySortOrder = 0;
        g_nHistorySortColumn = c.column;
        g_bHideExtraTimeResults = 1;
        CHistoryDlg& window = Open(c.competitionKind);
        CColorListCtrl& list = window.GetList();
        // Layout A lacks the saved column, so the rows keep name order and the team column is
        // marked 1.
        EXPECT_EQ(ListColumn(list, 0), (QStringList {"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(list.GetSortState(0), 1) << "team names ascending";
        // Showing the overtime columns brings the saved column into the layout; it then orders the
        // rows with sort state 0 while the team column drops to -1.
        HideCheck(window).click();
        EXPECT_EQ(ListColumn(list, 0), c.sortedNames);
        EXPECT_EQ(list.GetSortState(c.column), 0);
        EXPECT_EQ(list.GetSortState(0), -1);

        // Returns to name order and clears the saved pair to -1, the SetUp state.
        window.OnDefaultSortOrdering();
        EXPECT_EQ(ListColumn(list, 0), (QStringList {"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(g_nHistorySortColumn, -1);
        EXPECT_EQ(g_nHistorySortOrder, -1);
        window.close();
        QApplication::processEvents();
    }
}

TEST_F(HistoryDlgTest, EachWindowHasItsKindTitleAndMenu)
{
    // The cup has one block per period, so its colour menu lists two block colours where the
    // league lists four.
    const struct
    {
        int competitionKind, windowKind;
        QStringList colors;
    } cases[] = {
        {kKindLeague, kHistoryWindow,
         {"Home team row selection", "Home team text", "Away team row selection", "Away team text",
          "Previous season home matches", "Previous season away matches", "All history seasons home matches",
          "All history seasons away matches"}},
        {kKindCup, kCompetitionHistoryWindow,
         {"First team row selection", "First team text", "Second team row selection", "Second team text",
          "Previous competition matches", "All history competitions matches"}},
    };
    for (const auto& c : cases) {
        CHistoryDlg& window = Open(c.competitionKind);
        // A cup opens a CCompetitionHistoryDlg, which Open can cast to CHistoryDlg; the league
        // window is not one.
        EXPECT_EQ(window.GetKind(), c.windowKind);
        EXPECT_EQ(dynamic_cast<CCompetitionHistoryDlg*>(&window) != nullptr, c.windowKind == kCompetitionHistoryWindow);
        // Both titles take the competition name set in SetUp.
        EXPECT_EQ(window.windowTitle(), "History (Test League)");
        {
            // The menu is the window's child: gone before the window is.
            const std::unique_ptr<QMenu> menu(window.CreateMenu());
            EXPECT_EQ(MenuTexts(*menu),
                      (QStringList {"Colors", "Print history table", "Default sort-ordering", "Export history table"}));
            // Submenu 0 holds the colour entries and submenu 3 the export formats.
            EXPECT_EQ(MenuTexts(*menu->actions().at(0)->menu()), c.colors);
            EXPECT_EQ(MenuTexts(*menu->actions().at(3)->menu()), QStringList {"CSV format (Excel)"});
        }
        ExpectUnwritableCsvReported(window, m_folder);
        window.close();
        QApplication::processEvents();
    }
}

// The rows are the teams that played in the seasons counted, not the teams of
// the open season: one new to the competition has no row, one that has since
// left it keeps its row, and one without a match in them has none.
TEST_F(HistoryDlgTest, TheRowsAreTheTeamsThatPlayedInTheSeasonsCounted)
{
    // The help page's history section must state the rule this test checks, so the text and the
    // behaviour are tested together.
    const std::string section = HelpPageSectionText("history-table");
    for (const char* phrase : {"The rows are the teams of those seasons, not of the open one",
                               "every team with a match in the seasons counted has a row, whether or not it plays "
                               "this season, and a team new to the competition has none",
                               "A team whose \"Last season\" blocks are empty played only in older seasons"})
        EXPECT_NE(section.find(phrase), std::string::npos) << phrase;

    // The open season: Alpha and the newcomer Epsilon.
    for (const char* name : {"Alpha", "Epsilon"}) {
        CTeamData team;
        // Ids follow the array size, 0 then 1.
        team.SetNameAndId(static_cast<int>(g_arrTeams.size()), name);
        team.SetDisplayName(name);
        g_arrTeams.push_back(team);
    }
    // Zeta is listed but has no match, Beta has only a home defeat and Delta only the older
    // season; Epsilon, in the open season, is in neither.
    MakeHistorySeasons({
        {
            {"Alpha", {1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}},
            {"Beta", {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}},
            {"Zeta", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        },
        {
            {"Delta", {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}},
        },
    });
    // Beta's home defeat is a match, so its win cell reads "0"; Delta's last-season blocks hold no
    // match, so its cell is empty.
    const struct
    {
        int years;
        QStringList teams;
        QStringList lastSeasonWins; // the first "W" of each row
    } cases[] = {
        {1, {"Alpha", "Beta"}, {"1", "0"}},
        {2, {"Alpha", "Beta", "Delta"}, {"1", "0", ""}},
    };
    // One window serves both year counts, each choice rebuilding the rows.
    CHistoryDlg& window = Open(kKindLeague);
    for (const auto& c : cases) {
        ChooseYears(window, c.years);
        EXPECT_EQ(ListColumn(window.GetList(), 0), c.teams) << c.years;
        EXPECT_EQ(ListColumn(window.GetList(), 1), c.lastSeasonWins) << c.years;
    }
}
