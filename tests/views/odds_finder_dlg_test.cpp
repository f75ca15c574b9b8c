/*
 * Drives the odds finder dialog on the fixtures that OddsFinderDlgTest puts in g_arrFixtures, and
 * reads back its list columns, combo boxes, buttons and CSV text. Controls are found by object
 * name and changed through Choose, which also emits activated as a user's pick would. A running
 * search is watched from inside through m_messages.onPump, which is called while the search lets
 * input through. After each test, OddsFinderFolder's TearDown checks that no competition file or
 * open-competition global changed.
 */
#include "odds_finder_dlg_fixtures.h"
#include "ui/color_list_ctrl.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/fixtures_dlg.h"
#include "views/odds_finder_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Splits a CSV line at each ';' and keeps the text before it, so every cell must end with ';':
// "a;b;" gives {"a", "b"}, and any text after the last ';' is dropped.
std::vector<std::string> FinderCells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t end = line.find(';'); end != std::string::npos; end = line.find(';', start)) {
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return cells;
}

} // namespace

TEST_F(OddsFinderDlgTest, OpensWithAllFixturesAndWritesTheListAsCsv)
{
    COddsFinderDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "All competitions fixtures overview");
    EXPECT_EQ(ListColumn(dialog.GetList(), 2),
              (QStringList {"alpha", "A1", "A2", "beta", "B1", "gamma", "G1"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 10), (QStringList {"", "---", "---", "", "---", "", "---"}));
    // A1-A2's bookmakers offer home odds 1.80 and 2.20, so column "1" shows their average 2.00,
    // and the best 2.20 over 2.00 gives 1.100.
    EXPECT_EQ(ListColumn(dialog.GetList(), 9)[1], "1.100");
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());

    const std::string csv = dialog.FormatCsv();
    std::vector<std::string> lines;
    // Only text that ends in '\n' becomes a line; the expected count is three heading lines
    // (title, blank, column names) plus the seven list rows.
    for (size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(csv.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u + 7u);
    EXPECT_EQ(lines[0], "All competitions fixtures overview");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(FinderCells(lines[2]), (std::vector<std::string> {"Date", "Time", "Home Team", "Away Team", "", "1", "X", "2",
                                                          "", "Odd diff.", "Serie"}));
    // Data rows put a space before every cell; a separator row fills only the home-team cell, with
    // the competition name.
    EXPECT_EQ(FinderCells(lines[3]), (std::vector<std::string> {" ", " ", " alpha", " ", " ", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(FinderCells(lines[4]), (std::vector<std::string> {" 01-Sep-2024", " 15:00", " A1", " A2", " ", " 2.00",
                                                          " 3.40", " 3.80", " ", " 1.100", " ---"}));
    ExpectUnwritableCsvReported(dialog, m_folder);

    // Nothing in the open competition's set: one column, one row.
    Choose(dialog, "fixtureSet", "Opened competition fixtures");
    // No fixture in g_arrFixtures belongs to open.qr, so the CSV holds the title, a blank line, an
    // empty column-heading line and the single message cell.
    EXPECT_EQ(dialog.windowTitle(), "Fixtures overview (Open League)");
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), (QStringList {"No fixtures available"}));
    EXPECT_EQ(dialog.FormatCsv(), "Fixtures overview (Open League)\n\n\n No fixtures available;\n");
}

TEST_F(OddsFinderDlgTest, AppliedSeriesFilterListsTheWholeRun)
{
    COddsFinderDlg dialog;
    Choose(dialog, "seriesTeam", "Home team");
    Choose(dialog, "seriesKind", "Home wins");
    Choose(dialog, "seriesLength", "3");
    // A filter control alone changes nothing.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 7);
    Button(dialog, "applyFilterButton").click();
    // A1 (5 home wins), B1 (5) and G1 (3) pass, while A2, with only its latest 2, drops out;
    // column 10 shows each team's whole run, not the chosen 3.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "beta", "B1", "gamma", "G1"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 10), (QStringList {"", "5", "", "5", "", "3"}));
    // Applying stores the combo choices in these globals; the chosen length "3" is stored as 0,
    // not as the count itself.
    EXPECT_EQ(g_nFinderSeriesKind1, 1);
    EXPECT_EQ(g_nFinderSeriesKind2, 7);
    EXPECT_EQ(g_nFinderSeriesLength, 0);

    // The threshold works on top of the series filter: of A1, B1 and G1, only A1 has two
    // bookmakers, and its ratio 1.100 reaches 1.10.
    Choose(dialog, "ratioThreshold", "1.10");
    Button(dialog, "applyFilterButton").click();
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1"}));
    // Show all drops both filters and brings back all seven rows.
    Button(dialog, "showAllButton").click();
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 7);
}

// "From" 2.00 while "To" is 2.00 leaves "To" without 2.00: it takes 20.00 and
// shows it, in the finder as in the fixtures overview; so does a stale
// setting when the dialog opens.
TEST_F(OddsFinderDlgTest, AStaleBoundTakesTheOpenEndInBothDialogs)
{
    // Each factory builds a fresh dialog, so the same checks run on the finder and on the fixtures
    // overview.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"finder", [] { return std::make_unique<COddsFinderDlg>(); }},
        {"fixtures", [] { return std::make_unique<CFixturesDlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        // Set before construction: a From of 3.00 above a To of 2.00 is stale, so the dialog
        // replaces From with the open end 1.05 and writes that back to the global.
        g_dFilterOddsFrom = 3.0;
        g_dFilterOddsTo = 2.0;
        const std::unique_ptr<QDialog> dialog = make();
        EXPECT_EQ(Shown(*dialog, "oddsFrom"), "1.05");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "2.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsFrom, 1.05);

        Choose(*dialog, "oddsFrom", "2.00");
        // To's list now starts above From, at 2.05, so the To of 2.00 has no item and falls to the
        // open end 20.00, in g_dFilterOddsTo as well.
        EXPECT_EQ(dialog->findChild<QComboBox*>("oddsTo")->itemText(0), "2.05");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "20.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsTo, 20.0);
        EXPECT_DOUBLE_EQ(g_dFilterOddsFrom, 2.0);

        // A choice still offered stays.
        Choose(*dialog, "oddsTo", "3.00");
        EXPECT_EQ(Shown(*dialog, "oddsFrom"), "2.00");
        // From 1.50 still lets To offer 3.00, so To keeps both its choice and its global.
        Choose(*dialog, "oddsFrom", "1.50");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "3.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsTo, 3.0);
    }
}

TEST_F(OddsFinderDlgTest, WhileSearchingNothingClosesTheDialog)
{
    COddsFinderDlg dialog;
    dialog.show();
    bool acted = false;
    // Runs inside the search's message pumping; acted limits the checks to the first pump, so
    // later pumps of the same search do nothing.
    m_messages.onPump = [&] {
        if (acted)
            return;
        acted = true;
        EXPECT_TRUE(dialog.IsSearching());
        EXPECT_FALSE(Button(dialog, "closeButton").isEnabled());
        EXPECT_FALSE(Button(dialog, "applyFilterButton").isEnabled());
        EXPECT_FALSE(Button(dialog, "favoriteBookmakersButton").isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>("seriesKind")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>("fixtureSet")->isEnabled());
        // close(), Escape, OnClose and the double click must all be refused while searching; the
        // checks after the search show that none of them took effect.
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OnClose();
        dialog.GetList().selectRow(1);
        dialog.OnRowDoubleClicked(1);
    };
    Button(dialog, "applyFilterButton").click();
    // Cleared so that no later pump calls the lambda once the locals it captures are gone.
    m_messages.onPump = nullptr;
    EXPECT_TRUE(acted);
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 and a home team of -1 show that neither the Escape nor the double click ended
    // the dialog with a choice.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
    EXPECT_TRUE(Button(dialog, "closeButton").isEnabled());
    EXPECT_TRUE(dialog.findChild<QComboBox*>("seriesKind")->isEnabled());

    // Idle, Esc ends the dialog with OK.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No row was chosen, so accepting still reports no home team.
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
}

TEST_F(OddsFinderDlgTest, OddsPreviewShowsTheRowsFixture)
{
    COddsFinderDlg dialog;
    // The rows are alpha, A1, A2, beta, B1 and so on, so row 3 is beta's separator and row 4 its
    // B1-B2 fixture.
    dialog.GetList().selectRow(3);
    dialog.OnListClicked();
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled()); // a separator
    dialog.GetList().selectRow(4);
    dialog.OnListClicked();
    ASSERT_TRUE(Button(dialog, "oddsPreviewButton").isEnabled());
    QString home;
    // The zero timer fires inside the modal loop that the preview click starts; it reads the odds
    // dialog's home team and rejects the dialog so that click() returns.
    QTimer::singleShot(0, [&] {
        auto* odds = qobject_cast<CBookmakersOddsDlg*>(QApplication::activeModalWidget());
        if (!odds)
            return;
        home = odds->findChild<QLabel*>("homeTeam")->text();
        odds->reject();
    });
    Button(dialog, "oddsPreviewButton").click();
    EXPECT_EQ(home, "B1");
    // After the preview closes, the button stays off until a row is clicked again.
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());
}
