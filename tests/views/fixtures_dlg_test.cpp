#include "app/main_commands.h"
#include "app/quorlin_dlg.h"
#include "model/competition_list.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/fixtures_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>

namespace {

// Answers the dialogs and lets a test act while a pass lets input through:
// onPump runs at each pump with the pump's number (1 before the first fixture).
class CPassMessages : public CScriptedDialogs
{
public:
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    bool IsQuitRequested() const override { return quitAtPump > 0 && pumps >= quitAtPump; }

    int pumps = 0;
    int quitAtPump = 0;
    std::function<void(int)> onPump;
};

CFixtureData Fixture(const std::string& competition, int home, int away, const std::string& homeName,
                     const std::string& awayName, int date)
{
    CFixtureEntry entry;
    entry.Set(home, away, homeName, awayName, date, "18:30", 0);
    entry.AppendOdds(99, 2.1, 3.3, 3.6, 2.1, 3.3, 3.6, 1, true);
    CFixtureData fixture;
    fixture.SetFromEntry(competition, entry);
    return fixture;
}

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

// Two leagues used for calculations ("alpha.qr", "beta.qr") and a cup
// ("gamma.qr") in the data folder; the fixtures of all competitions:
//   0 alpha A1-A2, 1 alpha A3-A4, 2 beta B1-B2, 3 beta B1 against team 9
//   (no such team), 4 gamma G1-G2, 5 "missing.qr" (no file), 6 alpha A2-A1.
class FixturesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        g_nStartMode = 0;
        g_nPredictView = 0;
        g_nPredictionType = 0;
        WriteCompetition("alpha.qr", "A", kKindLeague, 1);
        WriteCompetition("beta.qr", "B", kKindLeague, 1);
        WriteCompetition("gamma.qr", "G", kKindCup, 0);
        ClearOpenCompetition();
        g_arrFixtures = {Fixture("alpha.qr", 0, 1, "A1", "A2", 20240901), Fixture("alpha.qr", 2, 3, "A3", "A4", 20240901),
                         Fixture("beta.qr", 0, 1, "B1", "B2", 20240902), Fixture("beta.qr", 0, 9, "B1", "B9", 20240902),
                         Fixture("gamma.qr", 0, 1, "G1", "G2", 20240903),
                         Fixture("missing.qr", 0, 1, "M1", "M2", 20240903),
                         Fixture("alpha.qr", 1, 0, "A2", "A1", 20240908)};
    }
    void TearDown() override
    {
        g_arrForecastArchive = m_forecastArchive;
        g_arrFactorNames = m_factorNames;
        SetMainWindow(nullptr);
        ReleaseFieldCipher();
        ClearOpenCompetition();
        g_arrFixtures.clear();
        g_nStartMode = 0;
    }

    static void ClearOpenCompetition()
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_strCompetitionFile.clear();
        g_strCompetitionName.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        g_nHomeTeam = g_nAwayTeam = -1;
        g_nCompetitionKind = 0;
        g_bUseForCalculations = 0;
    }

    // Four teams, every pair twice: six matches each, three at home.
    static void WriteCompetition(const std::string& file, const std::string& prefix, int kind, int calculated)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= 4; ++i)
            names.push_back(prefix + std::to_string(i));
        std::vector<CHandResult> results;
        for (int home = 0; home < 4; ++home) {
            for (int away = 0; away < 4; ++away) {
                if (home != away)
                    results.push_back({home, away, (home + away) % 3, away % 2, 0});
            }
        }
        MakeOpenSeason(names, results);
        CCompetitionHeader header;
        header.strDisplayName = prefix + " Competition";
        header.nKind = kind;
        header.bUseForCalculations = calculated;
        ASSERT_TRUE(WriteCompetitionFile(file, header, g_arrTeams, g_arrMatches));
    }

    // Every prediction 50 %, 25 %, 25 % (the archive is restored after the test).
    static void PredictEveryFixtureEvenly()
    {
        g_arrFactorNames = {CFactorNameData("_AF_")};
        g_nPredictionsRange = 50;
        CForecastData entry;
        entry.Set("ZZ", 0, 0, 0, 0, 0, 2, 1, 1, {});
        g_arrForecastArchive.assign(60, entry);
    }

    static void OpenAlpha()
    {
        g_strCompetitionFile = "alpha.qr";
        g_strCompetitionName = "A Competition";
        g_nCompetitionKind = kKindLeague;
        g_bUseForCalculations = 1;
    }

    static void ChooseSet(CFixturesDlg& dialog, int set)
    {
        auto* combo = dialog.findChild<QComboBox*>("fixtureSet");
        combo->setCurrentIndex(set);
        dialog.OnFixtureSet(set);
    }

    static QPushButton& Button(CFixturesDlg& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    std::map<std::string, std::string> ReadAllFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            files[entry.path().string()] = ReadWholeFile(entry.path().string());
        return files;
    }

    CTempFolder m_folder;
    CPassMessages m_messages;
    const std::vector<CForecastData> m_forecastArchive = g_arrForecastArchive;
    const std::vector<CFactorNameData> m_factorNames = g_arrFactorNames;
};

} // namespace

TEST_F(FixturesDlgTest, NoCompetitionOpen)
{
    CFixturesDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Fixtures overview ()");
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), QStringList {"No fixtures available"});
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(dialog.findChild<QWidget*>("filterGroup")->isEnabled());

    // All competitions: a header row at each change of competition.
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(dialog.windowTitle(), "All competitions fixtures overview");
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "A3", "beta", "B1", "B1", "gamma", "G1",
                                                             "missing", "M1", "alpha", "A2"}));
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
}

TEST_F(FixturesDlgTest, ThreeHeaderRowsForCompetitionsABA)
{
    g_arrFixtures = {g_arrFixtures[0], g_arrFixtures[2], g_arrFixtures[6]};
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "beta", "B1", "alpha", "A2"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 0).count(QString()), 3);
}

TEST_F(FixturesDlgTest, FullPassPredictsAndLeavesEverythingElseAlone)
{
    // The open competition is beta, with its own teams and earlier seasons.
    MakeOpenSeason({"X1", "X2"}, {{0, 1, 1, 0, 0}});
    g_strCompetitionFile = "beta.qr";
    g_strCompetitionName = "Open";
    CSeasonData earlier;
    earlier.Set(1, "old.qr", "Old", g_arrMatches, g_arrTeams);
    g_arrHistorySeasons = {earlier};
    const CTeamArray teams = g_arrTeams;
    const CMatchArray matches = g_arrMatches;
    const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
    const std::map<std::string, std::string> files = ReadAllFiles();

    PredictEveryFixtureEvenly();

    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    // A large font, so that the predicted values cannot fit the columns as they were laid out.
    QFont large = dialog.GetList().font();
    large.setPointSize(30);
    dialog.GetList().setFont(large);
    dialog.OnCreatePredictions();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Operation finished !");
    EXPECT_EQ(m_messages.messages[0].caption, "Information");
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "Create predictions");
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.findChild<QWidget*>("filterGroup")->isEnabled());

    // Leagues get powers; a cup, a missing file and a team that is not there get "---".
    CColorListCtrl& list = dialog.GetList();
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
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(list.GetItemText(r.row, column)))
                << column;
    }
    // Six matches each, three at home: too few, so the date cell is coloured.
    EXPECT_FALSE(g_arrFixtures[0].HasEnoughMatches());
    EXPECT_EQ(list.GetModel().GetCell(1, 0)->crBack, g_clrInaccuratePredictions);
    EXPECT_NE(list.GetModel().GetCell(7, 0)->crBack, g_clrInaccuratePredictions);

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
    m_messages.onPump = [&dialog](int pump) {
        if (pump == 6) {
            EXPECT_TRUE(dialog.IsBusy());
            EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "STOP");
            dialog.OnCreatePredictions();
        }
    };
    dialog.OnCreatePredictions();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Operation stopped !");
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(dialog.GetResumeIndex(), 5);
    for (size_t i = 0; i < g_arrFixtures.size(); ++i)
        EXPECT_EQ(g_arrFixtures[i].AreValuesCached(), i < 5) << i;
    // Row 9 ("missing.qr") is not written yet.
    EXPECT_EQ(dialog.GetList().GetItemText(9, 3), "");

    // The next press goes on with the sixth: the five are not predicted again.
    g_arrFixtures[0].SetPredictedValue(0, 77.0);
    m_messages.onPump = nullptr;
    m_messages.pumps = 0;
    dialog.OnCreatePredictions();
    EXPECT_EQ(m_messages.pumps, 2);
    EXPECT_EQ(m_messages.messages.back().text, "Operation finished !");
    EXPECT_EQ(g_arrFixtures[0].GetPredictedValue(0), 77.0);
    EXPECT_EQ(dialog.GetList().GetItemText(9, 3), "---");
    EXPECT_EQ(dialog.GetList().GetItemText(11, 2), "A2");
    EXPECT_NE(dialog.GetList().GetItemText(11, 3), "");
}

TEST_F(FixturesDlgTest, QuitDuringThePassEndsBusy)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    m_messages.pumps = 0;
    m_messages.quitAtPump = 3;
    dialog.OnCreatePredictions();
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(Button(dialog, "createPredictionsButton").text(), "Create predictions");
    EXPECT_TRUE(Button(dialog, "closeButton").isEnabled());
}

TEST_F(FixturesDlgTest, WhileBusyTheListIsNotRebuiltNorTheDialogClosed)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    const QStringList shown = ListColumn(dialog.GetList(), 2);
    ASSERT_TRUE(shown.isEmpty()); // the pickers hold today
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    const QStringList all = ListColumn(dialog.GetList(), 2);
    bool acted = false;
    m_messages.pumps = 0;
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
    m_messages.onPump = [&](int pump) {
        if (pump != 3)
            return;
        acted = true;
        dialog.findChild<QCheckBox*>("noDateFilter")->click();
        dialog.OnCreatePredictions();
    };
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_TRUE(acted);
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 12);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("noDateFilter")->isChecked());
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_FALSE(g_arrFixtures[0].AreValuesCached());
}

TEST_F(FixturesDlgTest, EveryDatePickerChangeRebuilds)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    dialog.findChild<QCheckBox*>("noDateFilter")->click();
    auto* from = dialog.findChild<QDateEdit*>("fromDate");
    auto* to = dialog.findChild<QDateEdit*>("toDate");
    to->setDate(QDate(2024, 9, 30));
    EXPECT_TRUE(ListColumn(dialog.GetList(), 2).isEmpty());
    from->setDate(QDate(2024, 9, 3));
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"gamma", "G1", "missing", "M1", "alpha", "A2"}));
    from->setDate(QDate(2024, 9, 1));
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 12);
}

TEST_F(FixturesDlgTest, CsvAndItsFailure)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    const std::string csv = dialog.FormatCsv();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(csv.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u + 12u);
    EXPECT_EQ(lines[0], "All competitions fixtures overview");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(Cells(lines[2]), (std::vector<std::string> {"Date", "Time", "Home Team", "OP", "CP", "HP", "Away Team",
                                                          "OP", "CP", "AP", "", "1", "X", "2", "", "1", "X", "2"}));
    for (size_t i = 3; i < lines.size(); ++i)
        EXPECT_EQ(Cells(lines[i]).size(), 18u) << lines[i];
    EXPECT_EQ(Cells(lines[4])[2], " A1");
    ExpectUnwritableCsvReported(dialog, m_folder);
}

TEST_F(FixturesDlgTest, DoubleClickChoosesAFixtureButNotAHeader)
{
    CFixturesDlg dialog;
    ChooseSet(dialog, kAllCompetitionsFixtures);
    dialog.GetList().selectRow(3);
    dialog.OnRowDoubleClicked(3);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
    dialog.GetList().selectRow(4);
    dialog.OnListClicked();
    EXPECT_TRUE(Button(dialog, "oddsPreviewButton").isEnabled());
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
    QTimer::singleShot(0, [&] {
        auto* odds = qobject_cast<CBookmakersOddsDlg*>(QApplication::activeModalWidget());
        if (!odds)
            return;
        home = odds->findChild<QLabel*>("homeTeam")->text();
        odds->reject();
    });
    Button(dialog, "oddsPreviewButton").click();
    EXPECT_EQ(home, "G1");
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());
}

TEST_F(FixturesDlgTest, FavoriteCompetitionsFixtures)
{
    g_arrActualCompetitions = {CActualCompetition("Beta League")};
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

TEST_F(FixturesDlgTest, HandOverToTheMainWindow)
{
    ASSERT_TRUE(OpenCompetitionFile("alpha.qr", false));
    g_strCompetitionFile = "alpha.qr";
    CQuorlinDlg window(0);
    SetMainWindow(&window);
    RegisterViewCommands();

    // A double click on another competition's fixture.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CFixturesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ChooseSet(*dialog, kAllCompetitionsFixtures);
        DoubleClickCell(dialog->GetList(), 4, 2);
    });
    RunMainCommandOpener(MainCommand::Fixtures);
    EXPECT_EQ(g_strCompetitionFile, "beta.qr");
    EXPECT_EQ(g_nHomeTeam, 0);
    EXPECT_EQ(g_nAwayTeam, 1);
    EXPECT_EQ(g_strHomeTeam, "B1");
    EXPECT_EQ(g_strAwayTeam, "B2");
    EXPECT_EQ(g_nMatchDateLimit, 20240902);

    // Ctrl+2 switches both windows to "Home vs Away " and saves the choice;
    // 2 alone does nothing.
    std::filesystem::remove(m_folder.File("Quorlin.cfg"));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CFixturesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(&dialog->GetList(), Qt::Key_2);
        EXPECT_EQ(g_nPredictionType, 0);
        EXPECT_EQ(dialog->GetList().GetModel().GetHeaderText(15), "1");
        QTest::keyClick(&dialog->GetList(), Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(dialog->GetList().GetModel().GetHeaderText(15), "Home");
        dialog->OnClose();
    });
    RunMainCommandOpener(MainCommand::Fixtures);
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(window.GetPredictionList().GetModel().GetHeaderText(3), "Home");
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("Quorlin.cfg")));
    // Closed without a choice: the open competition and teams stay.
    EXPECT_EQ(g_strCompetitionFile, "beta.qr");
    EXPECT_EQ(g_nHomeTeam, 0);
}

TEST_F(FixturesDlgTest, TheFilterWaitsForEveryFixtureOfTheTable)
{
    // Alpha open: its three fixtures are listed and predicted; the others stay unpredicted.
    WriteCompetition("alpha.qr", "A", kKindLeague, 1);
    OpenAlpha();
    CFixturesDlg dialog;
    QWidget& filter = *dialog.findChild<QWidget*>("filterGroup");
    EXPECT_FALSE(filter.isEnabled());
    Button(dialog, "createPredictionsButton").click();
    EXPECT_FALSE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(filter.isEnabled());

    // All competitions: the rest wait for a pass, and the filter with them.
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_TRUE(Button(dialog, "createPredictionsButton").isEnabled());
    EXPECT_FALSE(filter.isEnabled());
    Button(dialog, "createPredictionsButton").click();
    EXPECT_TRUE(filter.isEnabled());
    ChooseSet(dialog, kOpenedCompetitionFixtures);
    EXPECT_TRUE(filter.isEnabled());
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
    Button(dialog, "applyFilterButton").click();
    ChooseSet(dialog, kAllCompetitionsFixtures);
    expectAllWithinReach();

    // Everything predicted and filtered: the filter stays applied in each set.
    Button(dialog, "createPredictionsButton").click();
    Button(dialog, "applyFilterButton").click();
    const QStringList filtered = {"alpha", "A1", "A3", "beta", "B1", "alpha", "A2"};
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), filtered);
    ChooseSet(dialog, kOpenedCompetitionFixtures);
    ChooseSet(dialog, kAllCompetitionsFixtures);
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), filtered);
    expectAllWithinReach();
}
