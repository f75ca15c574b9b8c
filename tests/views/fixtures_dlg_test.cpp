/*
 * Exercises the fixtures overview dialog on the data folder and fixtures that FixturesDlgTest sets
 * up. Each test builds a CFixturesDlg, usually switches it to all competitions through ChooseSet,
 * then reads the list's columns, the buttons' states and the window title. Prediction passes run
 * through OnCreatePredictions. CPassMessages calls onPump at every pump, so a test can press
 * buttons, change the date filter or ask to quit in the middle of a pass, and the messages it
 * records show how the pass ended. Other checks confirm that a pass leaves the open competition's
 * globals and the folder's files as they were, and that the help page describes what the filter
 * does.
 */
#include "fixtures_dlg_fixtures.h"
#include "support/help_page_text.h"
#include "views/bookmakers_odds_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Splits a CSV line at each ';' and keeps only the text before each one, so a last cell with no
// ';' after it is dropped: "a;b;" gives {"a", "b"}, while "a;b" gives only {"a"}. The 18-cell
// checks below therefore also require every row to end with ';'.
std::vector<std::string> Cells(const std::string& line)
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

TEST_F(FixturesDlgTest, NoCompetitionOpen)
{
    CFixturesDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Fixtures overview ()");
    // With no competition open, the opened-competition set has nothing to list: one placeholder
    // row, and neither a pass nor the filter can be started.
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), QStringList {"No fixtures available"});
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(dialog.findChild<QWidget*>("filterGroup")->isEnabled());

    // All competitions: a header row at each change of competition.
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(dialog.windowTitle(), "All competitions fixtures overview");
    // Column 2 holds the home team on fixture rows and, on header rows, the competition's file
    // name without ".qr". The seven fixtures plus five headers (alpha, beta, gamma, missing, then
    // alpha again) make twelve rows. Fixture 3, whose away team does not exist, and fixture 5,
    // whose file does not exist, are still listed.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "A3", "beta", "B1", "B1", "gamma", "G1",
                                                             "missing", "M1", "alpha", "A2"}));
    // Nothing is predicted yet, so a pass is offered.
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
}

TEST_F(FixturesDlgTest, ThreeHeaderRowsForCompetitionsABA)
{
    // Keeps alpha, beta, alpha. Alpha's two fixtures are not adjacent, so a header row at each
    // change of competition gives three headers, where one per distinct competition would give
    // two.
    g_arrFixtures = {g_arrFixtures[0], g_arrFixtures[2], g_arrFixtures[6]};
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "beta", "B1", "alpha", "A2"}));
    // Header rows leave the date column empty, so the three empty cells in column 0 are the three
    // headers.
    EXPECT_EQ(ListColumn(dialog.GetList(), 0).count(QString()), 3);
}

TEST_F(FixturesDlgTest, FullPassPredictsAndLeavesEverythingElseAlone)
{
    // The open competition is beta, with its own teams and earlier seasons.
    MakeOpenSeason({"X1", "X2"}, {{0, 1, 1, 0, 0}});
    // The open competition names beta's file but holds two other teams, X1 and X2. A pass that
    // loaded beta's file into the globals would therefore change them and fail the comparisons at
    // the end.
    g_strCompetitionFile = "beta.qr";
    g_strCompetitionName = "Open";
    CSeasonData earlier;
    earlier.Set(1, "old.qr", "Old", g_arrMatches, g_arrTeams);
    g_arrHistorySeasons = {earlier};
    const CTeamArray teams = g_arrTeams;
    const CMatchArray matches = g_arrMatches;
    const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
    // Snapshots of the open competition and of every file's bytes, compared after the pass.
    const std::map<std::string, std::string> files = ReadAllFiles();

    // Every fixture that can be predicted then shows 50.0% in column 15, the first of the
    // predicted 1, X, 2 columns.
    PredictEveryFixtureEvenly();

    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // A large font, so that the predicted values cannot fit the columns as they were laid out.
    QFont large = dialog.GetList().font();
    large.setPointSize(30);
    dialog.GetList().setFont(large);
    dialog.OnCreatePredictions();
    // A pass that runs to its end reports exactly once.
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Operation finished !");
    EXPECT_EQ(m_messages.messages[0].caption, "Information");
    // Every fixture now has cached values, so there is nothing left to predict and the filter
    // becomes usable.
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "Create predictions");
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.findChild<QWidget*>("filterGroup")->isEnabled());

    // Leagues get powers; a cup, a missing file and a team that is not there get "---".
    CColorListCtrl& list = dialog.GetList();
    // Row numbers in the twelve-row list: 1 A1-A2, 2 A3-A4, 4 B1-B2, 5 B1 against the absent team
    // 9, 7 the cup's G1-G2, 9 the missing file's M1-M2, 11 A2-A1. Column 3 is the home team's
    // first power, column 15 the predicted home win.
    const struct
    {
        int row;
        bool predictable;
    } rows[] = {{1, true}, {2, true}, {4, true}, {5, false}, {7, false}, {9, false}, {11, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(list.GetItemText(r.row, 15) == "---", !r.predictable);
        EXPECT_EQ(list.GetItemText(r.row, 3) == "---", !r.predictable);
        EXPECT_FALSE(list.GetItemText(r.row, 3).isEmpty());
        // The predicted values are written into the drawn rows: their columns make room for them.
        if (r.predictable) {
            EXPECT_EQ(list.GetItemText(r.row, 15), "50.0%");
        }
        // Each column must be wider than its text in the 30-point font. That holds only if the
        // widths were measured again after the values were written.
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(list.GetItemText(r.row, column)))
                << column;
    }
    // Six matches each, three at home: too few, so the date cell is coloured.
    EXPECT_FALSE(g_arrFixtures[0].HasEnoughMatches());
    // Column 0 of row 1 carries the inaccurate-predictions colour. The cup's row 7 does not,
    // because a fixture that cannot be predicted is left marked as having enough matches, as the
    // list tests show for PredictFixture.
    EXPECT_EQ(list.GetModel().GetCell(1, 0)->crBack, g_clrInaccuratePredictions);
    EXPECT_NE(list.GetModel().GetCell(7, 0)->crBack, g_clrInaccuratePredictions);

    // The pass read the other competitions' files without replacing the open competition or
    // writing anything to the folder.
    EXPECT_EQ(g_arrTeams, teams);
    EXPECT_EQ(g_arrMatches, matches);
    EXPECT_EQ(g_arrHistorySeasons, seasons);
    EXPECT_EQ(g_strCompetitionFile, "beta.qr");
    EXPECT_EQ(ReadAllFiles(), files);
}

TEST_F(FixturesDlgTest, StopAfterTheFifthAndResumeAtTheSixth)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // The sixth pump of the pass comes before the sixth fixture.
    m_messages.pumps = 0;
    // ChooseSet already pumped while it built the list, so the count above is reset; this numbers
    // the prediction pass's pumps from 1.
    m_messages.onPump = [&dialog](int pump) {
        if (pump == 6) {
            EXPECT_TRUE(dialog.IsBusy());
            EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "STOP");
            // Pressing the button again while it reads STOP asks the pass to stop before the sixth
            // fixture, index 5.
            dialog.OnCreatePredictions();
        }
    };
    dialog.OnCreatePredictions();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Operation stopped !");
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(dialog.GetResumeIndex(), 5);
    // Exactly fixtures 0 to 4 were predicted before the stop.
    for (size_t i = 0; i < g_arrFixtures.size(); ++i)
        EXPECT_EQ(g_arrFixtures[i].AreValuesCached(), i < 5) << i;
    // Row 9 ("missing.qr") is not written yet.
    EXPECT_EQ(dialog.GetList().GetItemText(9, 3), "");

    // The next press goes on with the sixth: the five are not predicted again.
    g_arrFixtures[0].SetPredictedValue(0, 77.0);
    m_messages.onPump = nullptr;
    m_messages.pumps = 0;
    dialog.OnCreatePredictions();
    // Only fixtures 5 and 6 remain, with one pump before each.
    EXPECT_EQ(m_messages.pumps, 2);
    EXPECT_EQ(m_messages.messages.back().text, "Operation finished !");
    EXPECT_EQ(g_arrFixtures[0].GetPredictedValue(0), 77.0);
    EXPECT_EQ(dialog.GetList().GetItemText(9, 3), "---");
    // Row 11, A2-A1, is fixture 6, written by the resumed pass.
    EXPECT_EQ(dialog.GetList().GetItemText(11, 2), "A2");
    EXPECT_NE(dialog.GetList().GetItemText(11, 3), "");
}

TEST_F(FixturesDlgTest, QuitDuringThePassEndsBusy)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    m_messages.pumps = 0;
    // IsQuitRequested turns true from the third pump on.
    m_messages.quitAtPump = 3;
    dialog.OnCreatePredictions();
    EXPECT_FALSE(dialog.IsBusy());
    // A quit ends the pass silently, with no finished or stopped message, and leaves the dialog
    // idle and closable.
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "Create predictions");
    EXPECT_TRUE(Button(dialog, "closeButton").isEnabled());
}

TEST_F(FixturesDlgTest, WhileBusyTheListIsNotRebuiltNorTheDialogClosed)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // Unchecking the box applies the date pickers.
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    const QStringList shown = ListColumn(dialog.GetList(), 2);
    ASSERT_TRUE(shown.isEmpty()); // the pickers hold today
    // Checking it again brings back the full list, which the pass must leave unchanged.
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    const QStringList all = ListColumn(dialog.GetList(), 2);
    bool acted = false;
    m_messages.pumps = 0;
    // At the second pump of the pass, the test tries each way to change the list, choose a
    // fixture, close the dialog, change the colour or switch the prediction type. While the dialog
    // is busy, none of them may take effect.
    m_messages.onPump = [&](int pump) {
        if (pump != 2)
            return;
        acted = true;
        EXPECT_TRUE(dialog.IsBusy());
        dialog.findChild<QCheckBox*>("noDateFilter")->click();
        dialog.findChild<QDateEdit*>("fromDate")->setDate(QDate(2024, 9, 8));
        dialog.OnRowDoubleClicked(1);
        dialog.OnClose();
        static_cast<QDialog&>(dialog).reject();
        QTest::keyClick(&dialog.GetList(), Qt::Key_Escape);
        dialog.OnInaccurateColor();
        QTest::keyClick(&dialog.GetList(), Qt::Key_2, Qt::ControlModifier);
    };
    dialog.OnCreatePredictions();
    EXPECT_TRUE(acted);
    // The list is the one built before the pass, the checkbox ends checked as it was, no fixture
    // was chosen and the dialog was not closed.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), all);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("noDateFilter")->isChecked());
    EXPECT_EQ(g_nPredictionType, 0);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
}

TEST_F(FixturesDlgTest, ABuildPassIsNotRebuiltUnderItself)
{
    CFixturesDlg dialog;
    bool acted = false;
    m_messages.pumps = 0;
    // Set before ChooseSet, so pump 3 falls inside the pass that builds the list rather than
    // inside a prediction pass.
    m_messages.onPump = [&](int pump) {
        if (pump != 3)
            return;
        acted = true;
        dialog.findChild<QCheckBox*>("noDateFilter")->click();
        dialog.OnCreatePredictions();
    };
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_TRUE(acted);
    // The click and the press made during the build were ignored: the list has all twelve rows,
    // the box is still checked, no pass ran and fixture 0 has no cached values.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 12);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("noDateFilter")->isChecked());
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_FALSE(g_arrFixtures[0].AreValuesCached());
}

TEST_F(FixturesDlgTest, EveryDatePickerChangeRebuilds)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // Unchecks the no-date box, so the pickers, both holding today, take effect.
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    auto* from = dialog.findChild<QDateEdit*>("fromDate");
    auto* to = dialog.findChild<QDateEdit*>("toDate");
    // From is still today, so no fixture falls in the range.
    to->setDate(QDate(2024, 9, 30));
    EXPECT_TRUE(ListColumn(dialog.GetList(), 2).isEmpty());
    from->setDate(QDate(2024, 9, 3));
    // The From bound is inclusive: from 3 September takes the fixtures dated that day, so fixtures
    // 4, 5 and 6 appear under three headers.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"gamma", "G1", "missing", "M1", "alpha", "A2"}));
    from->setDate(QDate(2024, 9, 1));
    // From 1 September covers all seven fixtures again, twelve rows with their headers.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 12);
}

TEST_F(FixturesDlgTest, CsvAndItsFailure)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    const std::string csv = dialog.FormatCsv();
    // Split at each newline below. Text after the last newline is dropped, so every counted line
    // ends with '\n'.
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(csv.substr(start, end - start));
    // A title line, an empty line, the column header line, then one line per list row.
    ASSERT_EQ(lines.size(), 3u + 12u);
    EXPECT_EQ(lines[0], "All competitions fixtures overview");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(Cells(lines[2]), (std::vector<std::string> {"Date", "Time", "Home Team", "OP", "CP", "HP", "Away Team",
                                                          "OP", "CP", "AP", "", "1", "X", "2", "", "1", "X", "2"}));
    for (size_t i = 3; i < lines.size(); ++i)
        EXPECT_EQ(Cells(lines[i]).size(), 18u) << lines[i];
    // lines[4] is the first fixture row after alpha's header, and its home-team cell is written
    // with a leading space.
    EXPECT_EQ(Cells(lines[4])[2], " A1");
    ExpectUnwritableCsvReported(dialog, m_folder);
}

TEST_F(FixturesDlgTest, DoubleClickChoosesAFixtureButNotAHeader)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // Row 3 is beta's header row, so double-clicking it neither accepts the dialog nor picks a
    // team.
    dialog.GetList().selectRow(3);
    dialog.OnRowDoubleClicked(3);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
    dialog.GetList().selectRow(4);
    // Clicking a fixture row enables the odds preview.
    dialog.OnListClicked();
    EXPECT_TRUE(Button(dialog, "oddsPreviewButton").isEnabled());
    // Row 4 is fixture 2, B1-B2. The dialog accepts and hands over that fixture's file name, team
    // ids and date.
    dialog.OnRowDoubleClicked(4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetCompetitionName(), "beta.qr");
    EXPECT_EQ(dialog.GetHomeTeam(), 0);
    EXPECT_EQ(dialog.GetAwayTeam(), 1);
    EXPECT_EQ(dialog.GetDate(), 20240902);
}

TEST_F(FixturesDlgTest, OddsPreviewShowsTheRowsFixture)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    dialog.GetList().selectRow(7);
    dialog.OnListClicked();
    ASSERT_TRUE(Button(dialog, "oddsPreviewButton").isEnabled());
    QString home;
    // The timer fires once the odds dialog's modal loop is running: it reads the home team shown
    // and closes the dialog. If no odds dialog is active, home stays empty and the check below
    // fails.
    QTimer::singleShot(0, [&] {
        auto* odds = qobject_cast<CBookmakersOddsDlg*>(QApplication::activeModalWidget());
        if (!odds)
            return;
        home = odds->findChild<QLabel*>("homeTeam")->text();
        odds->reject();
    });
    Button(dialog, "oddsPreviewButton").click();
    // Row 7 is the cup's fixture G1-G2. After the preview closes, the button is disabled again.
    EXPECT_EQ(home, "G1");
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());
}

TEST_F(FixturesDlgTest, FavoriteCompetitionsFixtures)
{
    g_arrActualCompetitions = {CActualCompetition("Beta League")};
    // Ties beta.qr to the competition named "Beta League", so making that name a favourite lists
    // beta's two fixtures under one header.
    g_arrActualCompetitions[0].AddPart("B", "beta.qr", 1);
    g_arrFavoriteCompetitions = {"Beta League"};
    CFixturesDlg dialog;
    ChooseSet(dialog, kFavoriteCompetitionsFixtures);
    EXPECT_EQ(dialog.windowTitle(), "Favorite competitions fixtures overview");
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"beta", "B1", "B1"}));
    // No favourite with fixtures: an empty list, nothing to predict.
    g_arrFavoriteCompetitions = {"Other League"};
    ChooseSet(dialog, kFavoriteCompetitionsFixtures);
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
}

// The help page's section says what a reader meets at each step.
TEST_F(FixturesDlgTest, TheFilterWaitsForEveryFixtureOfTheTable)
{
    const std::string section = HelpPageSectionText("fixtures");
    // Each phrase must appear word for word in the help page's fixtures section.
    const auto expectSaid = [&section](const char* said) {
        EXPECT_NE(section.find(said), std::string::npos) << said;
    };
    // Alpha open: its three fixtures are listed and predicted; the others stay unpredicted.
    WriteCompetition("alpha.qr", "A", kKindLeague, 1);
    // WriteCompetition above also leaves alpha's teams and matches in the open-competition
    // globals. OpenAlpha completes them with the file, name and kind.
    OpenAlpha();
    CFixturesDlg dialog;
    EXPECT_EQ(dialog.findChild<QComboBox*>("fixtureSet")->currentText(), "Opened competition fixtures");
    expectSaid("\"Opened competition fixtures\" (the window opens with it)");
    QWidget& filter = *dialog.findChild<QWidget*>("filterGroup");
    EXPECT_FALSE(filter.isEnabled());
    // A pass over the opened set predicts only alpha's three fixtures.
    Button(dialog, "createPredictionsButton").click();
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(filter.isEnabled());
    expectSaid("A pass over \"Opened competition fixtures\" handles that competition's fixtures alone: after it, while "
               "another competition has a fixture left, the filter stays disabled, and so does Create predictions.");

    // All competitions: the rest wait for a pass, and the filter with them.
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(filter.isEnabled());
    // The pass over all competitions predicts the rest, after which the filter is usable.
    Button(dialog, "createPredictionsButton").click();
    EXPECT_TRUE(filter.isEnabled());
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    expectSaid("The way to a usable filter is to choose \"All competitions fixtures\" and press Create predictions;");
    expectSaid("a finished one says \"Operation finished !\" and leaves the button disabled");
    ChooseSet(dialog, kOpenedCompetitionFixtures);
    EXPECT_TRUE(filter.isEnabled());
    // A second dialog over the same fixtures, which are now predicted, starts with the filter
    // enabled.
    CFixturesDlg reopened;
    EXPECT_TRUE(reopened.findChild<QWidget*>("filterGroup")->isEnabled());
    expectSaid("the filter stays usable with every choice of Fixtures and when the window is opened again.");
}

TEST_F(FixturesDlgTest, AFilteredListCanAlwaysBeShownWhole)
{
    WriteCompetition("alpha.qr", "A", kKindLeague, 1);
    OpenAlpha();
    PredictEveryFixtureEvenly();
    g_bFixturesFirstRounds = 1; // six matches a team: too few for the filter otherwise
    const QStringList everything = {"alpha", "A1", "A3", "beta", "B1", "B1", "gamma", "G1", "missing", "M1",
                                    "alpha", "A2"};
    CFixturesDlg dialog;
    // Whatever the list shows, every fixture is one enabled click away.
    const auto expectAllWithinReach = [&dialog, &everything] {
        if (ListColumn(dialog.GetList(), 2) == everything)
            return;
        ASSERT_TRUE(Button(dialog, "showAllButton").isEnabled());
        Button(dialog, "showAllButton").click();
        EXPECT_EQ(ListColumn(dialog.GetList(), 2), everything);
    };

    // The open competition's fixtures predicted, and the filter tried there.
    Button(dialog, "createPredictionsButton").click();
    // Only alpha is predicted at this point, so the filter is tried while the other competitions
    // still wait for a pass.
    Button(dialog, "applyFilterButton").click();
    ChooseSet(dialog, kAllCompetitionsFixtures);
    expectAllWithinReach();

    // Everything predicted and filtered: the filter stays applied in each set.
    Button(dialog, "createPredictionsButton").click();
    Button(dialog, "applyFilterButton").click();
    // B1 against team 9, the cup and the missing file cannot be predicted. The filter drops them,
    // and with them the headers of gamma and missing.
    const QStringList filtered = {"alpha", "A1", "A3", "beta", "B1", "alpha", "A2"};
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), filtered);
    // Switching sets away and back keeps the filter applied.
    ChooseSet(dialog, kOpenedCompetitionFixtures);
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), filtered);
    expectAllWithinReach();
}
