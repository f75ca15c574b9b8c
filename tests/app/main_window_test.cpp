#include "app/common_matches.h"
#include "app/open_competition_dlg.h"
#include "app/prediction_row.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "app/team_settings_dlg.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The program started in a copy of the sample data directory.
class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error)) << error;
        s_pData = new CTempFolder;
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, s_pData->Path());
        ReleaseFieldCipher();
        // The version fetch of the start-up goes to a closed local port.
        WriteWholeFile(s_pData->File("Server.cfg"), "http://127.0.0.1:9\n");
    }
    static void TearDownTestSuite() { delete s_pData; }

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitializeApplication(s_pData->Path(), 0, error)) << error;
        m_pWindow = new CQuorlinDlg(0);
        m_pWindow->Initialize();
        m_pWindow->show();
        QApplication::setActiveWindow(m_pWindow);
    }
    void TearDown() override
    {
        delete m_pWindow;
        ShutdownApplication();
    }

    void Choose(QComboBox& combo, const QString& team)
    {
        const int index = combo.findText(team);
        ASSERT_GE(index, 0) << team.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }

    bool Enabled(const char* button) const { return m_pWindow->GetButton(button)->isEnabled(); }

    static CTempFolder* s_pData;
    CRecordingMessages m_messages;
    CQuorlinDlg* m_pWindow = nullptr;
};

CTempFolder* MainWindowTest::s_pData = nullptr;

} // namespace

TEST_F(MainWindowTest, OpenChooseAndReadThePredictionAndTheCommonMatches)
{
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_FALSE(m_pWindow->GetHomeCombo().isEnabled());

    // The Open competition dialog, answered as a user would.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<COpenCompetitionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        const auto items = list->findItems("England Premier League 2018-2019", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
        dialog->OnOK();
    });
    m_pWindow->GetButton("OPEN COMPETITION")->click();

    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin - England Premier League 2018-2019");
    EXPECT_EQ(g_strLeagueId, "ANG");
    EXPECT_EQ(m_pWindow->GetHomeCombo().count(), 20);
    EXPECT_TRUE(m_pWindow->GetHomeCombo().isEnabled());
    for (const char* available : {"OPEN COMPETITION", "HELP", "ABOUT", "SETTINGS", "TEAM SETTINGS"})
        EXPECT_TRUE(Enabled(available)) << available;
    // Their windows come later: they stay disabled.
    for (const char* later : {"OVERALL TABLE", "POWER TABLE", "CURRENT POWER", "IMPORT"})
        EXPECT_FALSE(Enabled(later)) << later;
    EXPECT_TRUE(m_pWindow->findChild<QWidget*>("matchDate")->isEnabled()) << "a league used for calculations";

    Choose(m_pWindow->GetHomeCombo(), "Man City");
    EXPECT_EQ(m_pWindow->GetAwayCombo().findText("Man City"), -1) << "a team cannot play itself";
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    EXPECT_EQ(g_strHomeTeam, "Man City");
    ASSERT_GE(g_nHomeTeam, 0);

    // The prediction row: the three differences and three percentages.
    CColorListCtrl& prediction = m_pWindow->GetPredictionList();
    ASSERT_EQ(prediction.GetItemCount(), 1);
    ASSERT_EQ(prediction.GetHeaderColumnCount(), 6);
    const CTeamData& city = g_arrTeams[static_cast<size_t>(g_nHomeTeam)];
    const CTeamData& liverpool = g_arrTeams[static_cast<size_t>(g_nAwayTeam)];
    EXPECT_EQ(prediction.GetItemText(0, 0), QString::number(city.GetOverallPower() - liverpool.GetOverallPower()));
    EXPECT_EQ(prediction.GetItemText(0, 2), QString::number(city.GetHomePower() - liverpool.GetAwayPower()));
    for (int column = 3; column < 6; ++column)
        EXPECT_TRUE(prediction.GetItemText(0, column).endsWith('%')) << prediction.GetItemText(0, column).toStdString();

    // The common matches: this season's, newest first, then the earlier seasons'.
    CColorListCtrl& common = m_pWindow->GetCommonMatchesList();
    ASSERT_EQ(common.GetItemCount(), 8) << "both teams played in four seasons of the chain";
    const QStringList first = {common.GetItemText(0, 0), common.GetItemText(0, 1), common.GetItemText(0, 2),
                               common.GetItemText(0, 3)};
    EXPECT_EQ(first, (QStringList {"03-Jan-2019", "Man City", "Liverpool", "2:1"}));
    EXPECT_EQ(common.GetItemText(1, 0), "07-Oct-2018");
    EXPECT_EQ(common.GetItemText(1, 3), "0:0");
    EXPECT_EQ(common.GetModel().GetCell(0, 0)->crBack, g_clrHomeTeamWin);
    EXPECT_EQ(common.GetModel().GetCell(1, 2)->crBack, g_clrCommonDraw);
    EXPECT_TRUE(common.GetItemText(2, 0).endsWith("2018")) << "then the season before";
    // Its CSV puts a blank before the first and the last cell of a row.
    const std::string csv = FormatCommonMatchesCsv(common);
    EXPECT_EQ(csv.substr(0, csv.find("07-Oct-2018")), "Common matches Man City - Liverpool\n\n"
                                                      "Date;Home team;Away team;Score\n"
                                                      " 03-Jan-2019;Man City;Liverpool;2:1;---;---; ---;\n ");
}

TEST_F(MainWindowTest, ShortcutsChangeThePredictionTypeAndSaveIt)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "England Premier League 2018-2019", -1);
    Choose(m_pWindow->GetHomeCombo(), "Arsenal");
    Choose(m_pWindow->GetAwayCombo(), "Chelsea");

    QTest::keyClick(m_pWindow, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(m_pWindow->GetPredictionList().GetHeaderColumnCount(), 5) << "Home and Away";
    EXPECT_EQ(m_pWindow->GetPredictionList().GetModel().GetHeaderText(3), "Home");
    QTest::keyClick(m_pWindow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictView, 1);

    // Both were saved at once.
    g_nPredictionType = 0;
    g_nPredictView = 0;
    LoadConfiguration();
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(g_nPredictView, 1);

    QTest::keyClick(m_pWindow, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(m_pWindow, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictionType, 0);
    EXPECT_EQ(m_pWindow->GetPredictionList().GetHeaderColumnCount(), 6);
}

TEST_F(MainWindowTest, EscapeAsksBeforeLeaving)
{
    m_messages.answers = {MessageAnswer::No};
    QTest::keyClick(m_pWindow, Qt::Key_Escape);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Do you really want to exit ?");
    EXPECT_EQ(m_messages.messages[0].caption, "Exit application");
    EXPECT_TRUE(m_pWindow->isVisible());

    m_messages.answers = {MessageAnswer::Yes};
    QTest::keyClick(m_pWindow, Qt::Key_Escape);
    EXPECT_FALSE(m_pWindow->isVisible());
    EXPECT_TRUE(g_arrActualCompetitions.empty());
}

TEST_F(MainWindowTest, ACompetitionThatCannotBeReadLeavesNothingOpen)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "England Premier League 2018-2019", -1);
    ASSERT_FALSE(g_strCompetitionFile.empty());
    // A damaged copy of a season.
    const std::string bytes = ReadWholeFile(s_pData->File("England/England Premier League 2018-2019.qr"));
    WriteWholeFile(s_pData->File("Damaged.qr"), bytes.substr(0, bytes.size() / 2));
    m_pWindow->OpenCompetition("Damaged.qr", "", -1);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Archive problem : " + s_pData->File("Damaged.qr"));
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_TRUE(g_arrTeams.empty());
    EXPECT_TRUE(g_arrMatches.empty());
    EXPECT_FALSE(m_pWindow->GetHomeCombo().isEnabled());
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");

    m_pWindow->OpenCompetition("Missing.qr", "", -1);
    EXPECT_EQ(m_messages.messages.back().text, "File problem : Missing.qr");
    std::remove(s_pData->File("Damaged.qr").c_str());
}

TEST_F(MainWindowTest, TeamSettingsRenameAndReplayIntoTheEarlierSeasons)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "England Premier League 2018-2019", -1);
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    const int powerBefore = g_arrTeams[static_cast<size_t>(g_nHomeTeam)].GetOverallPower();

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CTeamSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* team = dialog->findChild<QComboBox*>("teamCombo");
        const int index = team->findText("Man City");
        ASSERT_GE(index, 0);
        team->setCurrentIndex(index);
        emit team->activated(index);
        dialog->findChild<QLineEdit*>("newTeamNameEdit")->setText("Manchester City");
        dialog->findChild<QPushButton*>("changeNameButton")->click();
        auto* overall = dialog->findChild<QComboBox*>("overallPowerCombo");
        const int power = overall->findText("1200");
        ASSERT_GE(power, 0);
        overall->setCurrentIndex(power);
        emit overall->activated(power);
        dialog->findChild<QPushButton*>("applyButton")->click();
    });
    m_messages.answers = {MessageAnswer::Yes};
    m_pWindow->GetButton("TEAM SETTINGS")->click();

    ASSERT_FALSE(m_messages.messages.empty());
    EXPECT_EQ(m_messages.messages.back().text, "Do you really want to change data ?");
    EXPECT_EQ(g_strHomeTeam, "Manchester City") << "the chosen team stays chosen under its new name";
    ASSERT_GE(g_nHomeTeam, 0);
    const CTeamData& city = g_arrTeams[static_cast<size_t>(g_nHomeTeam)];
    EXPECT_EQ(city.GetStartOverallPower(), 1200);
    EXPECT_NE(city.GetOverallPower(), powerBefore) << "the season was replayed from the new start power";
    EXPECT_EQ(m_pWindow->GetPredictionList().GetItemCount(), 1);

    // The file and an earlier season carry the new name.
    CCompetition saved, earlier;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", saved));
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2016-2017.qr", earlier));
    for (const CCompetition* competition : {&saved, &earlier}) {
        const auto found = std::find_if(competition->teams.begin(), competition->teams.end(),
                                        [](const CTeamData& t) { return t.GetName() == "Man City"; });
        ASSERT_NE(found, competition->teams.end());
        EXPECT_EQ(found->GetDisplayName(), "Manchester City");
    }
}

TEST_F(MainWindowTest, SettingsApplyToThePredictionRowAndPersist)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "England Premier League 2018-2019", -1);
    Choose(m_pWindow->GetHomeCombo(), "Arsenal");
    Choose(m_pWindow->GetAwayCombo(), "Chelsea");
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* odds = dialog->findChild<QAbstractButton*>("oddsRadio");
        ASSERT_NE(odds, nullptr);
        odds->click();
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    m_pWindow->GetButton("SETTINGS")->click();
    EXPECT_EQ(g_nPredictView, 1);
    const QString cell = m_pWindow->GetPredictionList().GetItemText(0, 3);
    EXPECT_FALSE(cell.endsWith('%')) << "odds now: " << cell.toStdString();
    EXPECT_FALSE(g_strCompetitionFile.empty()) << "no recalculation: the competition stays open";

    g_nPredictView = 0;
    LoadConfiguration();
    EXPECT_EQ(g_nPredictView, 1) << "saved at once";
}

TEST_F(MainWindowTest, ARecalculationClosesTheCompetitionHoweverTheDialogsEnd)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "England Premier League 2018-2019", -1);
    ASSERT_FALSE(g_strCompetitionFile.empty());
    const std::string before = ReadWholeFile(s_pData->File("Germany/German Bundesliga 1 2020-2021.qr"));
    m_messages.answers = {MessageAnswer::Yes};
    QTimer::singleShot(0, [] {
        QWidget* settings = QApplication::activeModalWidget();
        ASSERT_NE(settings, nullptr);
        QTimer::singleShot(0, [] {
            QWidget* predictions = QApplication::activeModalWidget();
            ASSERT_NE(predictions, nullptr);
            auto* type = predictions->findChild<QComboBox*>("powerCalculationType");
            type->setCurrentIndex(2);
            emit type->activated(2);
            predictions->findChild<QPushButton*>("recalculateButton")->click();
            // Left with Escape, not with OK.
            QTest::keyClick(predictions, Qt::Key_Escape);
        });
        settings->findChild<QPushButton*>("predictionsSettingsButton")->click();
        QTest::keyClick(settings, Qt::Key_Escape);
    });
    m_pWindow->GetButton("SETTINGS")->click();

    EXPECT_EQ(g_nPowerCalculationType, 2);
    EXPECT_EQ(m_messages.messages.back().text, "Powers succesfully recalculated");
    EXPECT_TRUE(g_strCompetitionFile.empty()) << "the recalculated competition is closed";
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_NE(ReadWholeFile(s_pData->File("Germany/German Bundesliga 1 2020-2021.qr")), before);
    g_nPowerCalculationType = 1;
    SetPowerChangeFactor();
}
