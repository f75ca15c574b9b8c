/*
 * Tests the power table window on a three-team season of four matches, opened through
 * OpenPowerTable. It covers the title and column count, a CSV export checked against the list's
 * own texts, recolouring for the chosen teams, and sort clicks with the sort pair saved in
 * globals. It also checks the default order, closing with Escape, and the menu entries. Open
 * throws when the window slot is empty, so a failed open stops the test instead of going on with a
 * null window.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/power_table_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>

namespace {

class PowerTableDlgTest : public CViewWindowTest
{
protected:
    void SetUp() override
    {
        CViewWindowTest::SetUp();
        MakeOpenSeason({"Alpha", "Beta", "Gamma"}, {{0, 1, 2, 0, 0}, {1, 2, 1, 1, 0}, {2, 0, 0, 3, 0}, {1, 0, 2, 2, 0}});
    }

    static CPowerTableDlg& Open()
    {
        OpenPowerTable();
        auto* window = dynamic_cast<CPowerTableDlg*>(GetViewWindow(kPowerTableWindow));
        if (!window)
            throw std::runtime_error("no power table");
        return *window;
    }
    static QStringList Column(CColorListCtrl& list, int column) { return ListColumn(list, column); }
};

} // namespace

TEST_F(PowerTableDlgTest, TitleColumnsAndCsv)
{
    CPowerTableDlg& window = Open();
    EXPECT_EQ(window.windowTitle(), "Power table (Test League)");
    CColorListCtrl& list = window.GetList();
    EXPECT_EQ(list.GetHeaderColumnCount(), 13);
    ASSERT_EQ(list.GetItemCount(), 3);

    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("power.csv");
    window.OnExportCsv();
    // The expected rows are built from the list's own texts, so this checks the file's layout and
    // separators rather than the power values.
    std::string expected = "Power table (Test League)\n\n;Powers;;;;Home matches;;;;Away matches\n"
                           "Team;Current;Overall;Home;Away;Wins;Draws;Defeats;%;Wins;Draws;Defeats;%;\n";
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < 13; ++column)
            expected += ToStdString(list.GetItemText(row, column)) + ";";
        expected += "\n";
    }
    EXPECT_EQ(ReadWholeFile(dialogs.answer), expected);
    EXPECT_TRUE(dialogs.messages.empty());

    ExpectUnwritableCsvReported(window, m_folder);
}

TEST_F(PowerTableDlgTest, ATeamChoiceRecoloursWithoutChangingTheTexts)
{
    CPowerTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const QStringList before = Column(list, 0);
    g_strHomeTeam = "Beta";
    g_strAwayTeam = "Beta"; // both: the away team's colours win
    UpdateSelectionInWindows(true);
    EXPECT_EQ(Column(list, 0), before);
    const int row = static_cast<int>(before.indexOf("Beta"));
    ASSERT_GE(row, 0);
    // Columns 0, 6 and 12 are the name and one cell of each match group; all of them take the
    // chosen team's colour and bold text.
    for (int column : {0, 6, 12}) {
        EXPECT_EQ(list.GetModel().GetCell(row, column)->crBack, g_clrAwayTeamBack) << column;
        EXPECT_TRUE(list.GetModel().GetCell(row, column)->bBold) << column;
    }
    const int other = row == 0 ? 1 : 0;
    // A row not chosen keeps its home matches colour in column 6 and the default look in the name
    // column.
    EXPECT_EQ(list.GetModel().GetCell(other, 6)->crBack, g_clrPowerHomeColumns);
    EXPECT_EQ(list.GetModel().GetCell(other, 0)->crBack, kDefaultColor);
    EXPECT_FALSE(list.GetModel().GetCell(other, 0)->bBold);

    // Nobody chosen: no row is marked, not even one without a name.
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    UpdateSelectionInWindows(true);
    for (int r = 0; r < list.GetItemCount(); ++r)
        EXPECT_FALSE(list.GetModel().GetCell(r, 0)->bBold) << r;
}

TEST_F(PowerTableDlgTest, SortClicksDefaultOrderAndTheSavedPair)
{
    CPowerTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const QStringList byPower = Column(list, 0);
    window.OnColumnClick(0);
    // Ordering by the name column, the first click sorts descending and stores order 0; the second
    // click sorts ascending and stores 1.
    EXPECT_EQ(Column(list, 0), (QStringList {"Gamma", "Beta", "Alpha"})) << "first click: descending";
    EXPECT_EQ(g_nPowerTableSortColumn, 0);
    EXPECT_EQ(g_nPowerTableSortOrder, 0);
    window.OnColumnClick(0);
    EXPECT_EQ(Column(list, 0), (QStringList {"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(g_nPowerTableSortOrder, 1);

    // Closed and opened again: the saved pair orders the new build.
    window.close();
    QApplication::processEvents();
    CPowerTableDlg& reopened = Open();
    // The pair is kept in globals, so a window opened again is built in the last order chosen.
    EXPECT_EQ(Column(reopened.GetList(), 0), (QStringList {"Alpha", "Beta", "Gamma"}));

    reopened.OnDefaultSortOrdering();
    // Default sort-ordering brings back the order the table was built in and sets both saved
    // values to -1.
    EXPECT_EQ(Column(reopened.GetList(), 0), byPower);
    EXPECT_EQ(g_nPowerTableSortColumn, -1);
    EXPECT_EQ(g_nPowerTableSortOrder, -1);

    // Escape closes the window and empties its slot.
    QTest::keyClick(&reopened, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(GetViewWindow(kPowerTableWindow), nullptr);
}

TEST_F(PowerTableDlgTest, TheMenuOffersTheColoursPrintOrderAndExport)
{
    CPowerTableDlg& window = Open();
    std::unique_ptr<QMenu> menu(window.CreateMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList {"Home team row selection", "Home team text", "Away team row selection",
                                   "Away team text", "Home matches columns", "Away matches columns",
                                   "Print power table", "Default sort-ordering", "Export power table"}));
}
