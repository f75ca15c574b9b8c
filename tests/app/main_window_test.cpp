/*
 * Drives the main window started on a per-test copy of the sample data: each test opens a
 * competition directly through OpenCompetition or through its dialog, picks teams with Choose,
 * clicks command buttons or sends keys, and then checks the globals, the view windows found by
 * GetViewWindow, the recorded message texts and the files on disk. A button that opens a modal
 * dialog blocks in click() until that dialog ends, so the dialog is answered by a
 * QTimer::singleShot(0) callback that runs inside the dialog's own event loop. m_messages.answers
 * supplies the Yes/No replies to the program's questions. StartAgain restarts the program on the
 * same directory to check what the next start says about runs left marked as unfinished.
 */
#include "app/common_matches.h"
#include "app/import_dlg.h"
#include "app/open_competition_dlg.h"
#include "app/predictions_settings_dlg.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "app/team_settings_dlg.h"
#include "loopback_http_server.h"
#include "main_window_fixture.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/kept_competition_files.h"
#include "storage/unfinished_runs.h"
#include "support/test_support.h"
#include "ui/prediction_row.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, OpenChooseAndReadThePredictionAndTheCommonMatches)
{
    // Before any competition is open, the title carries no competition name and the team lists are
    // disabled.
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_FALSE(m_pWindow->GetHomeCombo().isEnabled());

    // The Open competition dialog, answered as a user would.
    QTimer::singleShot(0, [] {
        // This callback fires inside the event loop of the modal Open competition dialog that the
        // click further down starts, so the active modal widget is that dialog.
        auto* dialog = qobject_cast<COpenCompetitionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // The list offers each league once, by its newest season.
        const auto items = list->findItems("England Premier League 2024-2025", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
        // OnOK accepts the selected item and ends the dialog, which lets the blocked click()
        // return with the competition loaded.
        dialog->OnOK();
    });
    m_pWindow->GetButton(MainCommand::OpenCompetition).click();

    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin - England Premier League 2024-2025");
    // The league id is set from the opened competition; it is compared as stored and not
    // interpreted.
    EXPECT_EQ(g_strLeagueId, "ANG");
    // Twenty teams in the home list means the whole league is offered before any team is chosen.
    EXPECT_EQ(m_pWindow->GetHomeCombo().count(), 20);
    EXPECT_TRUE(m_pWindow->GetHomeCombo().isEnabled());
    // Every command in the list must be enabled once a competition is open; a failure is labelled
    // with the command's caption, so the broken button is named.
    for (MainCommand available : {MainCommand::OpenCompetition, MainCommand::Help, MainCommand::About,
                                  MainCommand::Settings, MainCommand::TeamSettings, MainCommand::PowerTable,
                                  MainCommand::OverallTable, MainCommand::HomeTable, MainCommand::AwayTable,
                                  MainCommand::AllMatches, MainCommand::SeriesTable, MainCommand::HistoryTable,
                                  MainCommand::CompetitionArchive, MainCommand::LeagueStatistics,
                                  MainCommand::TeamStatistics, MainCommand::Import})
        EXPECT_TRUE(Enabled(available)) << GetMainCommandInfo(available).caption;
    EXPECT_TRUE(m_pWindow->findChild<QWidget*>("matchDate")->isEnabled()) << "a league used for calculations";
    m_pWindow->GetButton(MainCommand::PowerTable).click();
    ASSERT_NE(GetViewWindow(kPowerTableWindow), nullptr);
    // View titles take the form "<view name> (<competition name>)".
    EXPECT_EQ(GetViewWindow(kPowerTableWindow)->windowTitle(), "Power table (England Premier League 2024-2025)");
    m_pWindow->GetButton(MainCommand::AwayTable).click();
    ASSERT_NE(GetViewWindow(kAwayTableWindow), nullptr);
    EXPECT_EQ(GetViewWindow(kAwayTableWindow)->windowTitle(), "Away table (England Premier League 2024-2025)");
    m_pWindow->GetButton(MainCommand::AllMatches).click();
    ASSERT_NE(GetViewWindow(kAllMatchesWindow), nullptr);
    EXPECT_EQ(GetViewWindow(kAllMatchesWindow)->windowTitle(), "League matches (England Premier League 2024-2025)");

    // Choose sets the index and also emits activated(), because Qt emits activated() only for user
    // interaction; setCurrentIndex alone would not reach the window's handler.
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    // After the home team is chosen, the away list no longer contains it.
    EXPECT_EQ(m_pWindow->GetAwayCombo().findText("Man City"), -1) << "a team cannot play itself";
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    EXPECT_EQ(g_strHomeTeam, "Man City");
    ASSERT_GE(g_nHomeTeam, 0);
    // The away team's match view is titled after the away team alone.
    m_pWindow->GetButton(MainCommand::AwayTeamMatches).click();
    ASSERT_NE(GetViewWindow(kAwayTeamMatchesWindow), nullptr);
    EXPECT_EQ(GetViewWindow(kAwayTeamMatchesWindow)->windowTitle(), "Team matches - Liverpool");

    // The prediction row: the three differences and three percentages.
    CColorListCtrl& prediction = m_pWindow->GetPredictionList();
    // Prediction type 0 gives one row with six columns: three differences followed by three
    // percentages.
    ASSERT_EQ(prediction.GetItemCount(), 1);
    ASSERT_EQ(prediction.GetHeaderColumnCount(), 6);
    const CTeamData& city = g_arrTeams[static_cast<size_t>(g_nHomeTeam)];
    const CTeamData& liverpool = g_arrTeams[static_cast<size_t>(g_nAwayTeam)];
    // Column 0 is the overall power difference, home minus away: overall powers of 1500 and 1400
    // would show "100". Column 2 pairs the home team's home power with the away team's away power;
    // column 1 is not checked here.
    EXPECT_EQ(prediction.GetItemText(0, 0), QString::number(city.GetOverallPower() - liverpool.GetOverallPower()));
    EXPECT_EQ(prediction.GetItemText(0, 2), QString::number(city.GetHomePower() - liverpool.GetAwayPower()));
    // Columns 3 to 5 hold the percentages, each shown with a trailing '%'.
    for (int column = 3; column < 6; ++column)
        EXPECT_TRUE(prediction.GetItemText(0, column).endsWith('%')) << prediction.GetItemText(0, column).toStdString();

    // The common matches: this season's, newest first, then the earlier seasons'.
    CColorListCtrl& common = m_pWindow->GetCommonMatchesList();
    // Twenty rows means the list reaches back through the earlier seasons, not only the open one.
    ASSERT_EQ(common.GetItemCount(), 20) << "both teams played in all ten seasons of the chain";
    const QStringList first = {common.GetItemText(0, 0), common.GetItemText(0, 1), common.GetItemText(0, 2),
                               common.GetItemText(0, 3)};
    // A row is date, home team, away team and score in home:away order; "0:2" is a Liverpool win
    // at Man City.
    EXPECT_EQ(first, (QStringList {"23-Feb-2025", "Man City", "Liverpool", "0:2"}));
    EXPECT_EQ(common.GetItemText(1, 0), "01-Dec-2024");
    EXPECT_EQ(common.GetItemText(1, 3), "2:0");
    // The outcome color is checked on a cell model's background and in different columns of two
    // rows, so the color covers the row rather than one cell.
    EXPECT_EQ(common.GetModel().GetCell(0, 0)->crBack, g_clrAwayTeamWin);
    EXPECT_EQ(common.GetModel().GetCell(1, 2)->crBack, g_clrAwayTeamWin);
    EXPECT_EQ(common.GetItemText(2, 0), "10-Mar-2024") << "then the season before";
    // Row 2 comes from the season before and gets the draw color.
    EXPECT_EQ(common.GetModel().GetCell(2, 2)->crBack, g_clrCommonDraw);
    // Its CSV puts a blank before the first and the last cell of a row.
    const std::string csv = FormatCommonMatchesCsv(common);
    // The CSV is cut at the second row's date, so only the title, the blank line, the header and
    // the first row are compared. The trailing blank is the start of the second row.
    EXPECT_EQ(csv.substr(0, csv.find("01-Dec-2024")), "Common matches Man City - Liverpool\n\n"
                                                      "Date;Home team;Away team;Score\n"
                                                      " 23-Feb-2025;Man City;Liverpool;0:2;---;---; ---;\n ");
}

// Every view of a real league opens from its button once both teams are chosen.
TEST_F(MainWindowTest, TheViewsOfARealLeagueOpenFromTheirButtons)
{
    // The arguments are the file name, the name used in the title, and -1, which is passed as it
    // stands.
    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "England Premier League 2024-2025", -1);
    ASSERT_FALSE(g_arrMatches.empty());
    // Graph needs both teams, so it stays disabled until they are chosen.
    EXPECT_FALSE(Enabled(MainCommand::Graph)) << "no teams chosen yet";
    Choose(m_pWindow->GetHomeCombo(), "Arsenal");
    Choose(m_pWindow->GetAwayCombo(), "Chelsea");
    // Each command paired with the kind of window that its button opens.
    const std::pair<MainCommand, int> views[] = {
        {MainCommand::OverallTable, kOverallTableWindow},   {MainCommand::PowerTable, kPowerTableWindow},
        {MainCommand::SeriesTable, kSeriesWindow},          {MainCommand::HistoryTable, kHistoryWindow},
        {MainCommand::LeagueStatistics, kLeagueStatisticsWindow},
        {MainCommand::TeamStatistics, kTeamStatisticsWindow},
        {MainCommand::AllMatches, kAllMatchesWindow},       {MainCommand::HomeTeamMatches, kHomeTeamMatchesWindow},
        {MainCommand::AwayTeamMatches, kAwayTeamMatchesWindow},
        {MainCommand::CurrentPower, kCurrentPowerWindow},   {MainCommand::OverallPower, kOverallPowerWindow},
        {MainCommand::HomeAwayPower, kHomeAwayPowerWindow}, {MainCommand::Graph, kTeamGraphWindow},
    };
    // Each button must be enabled, and clicking it must leave a visible window of its kind;
    // SCOPED_TRACE labels a failure with the command's caption.
    for (const auto& [command, kind] : views) {
        SCOPED_TRACE(GetMainCommandInfo(command).caption);
        ASSERT_TRUE(Enabled(command));
        m_pWindow->GetButton(command).click();
        ASSERT_NE(GetViewWindow(kind), nullptr);
        EXPECT_TRUE(GetViewWindow(kind)->isVisible());
    }
    // The current power view is titled after the chosen home team.
    EXPECT_TRUE(GetViewWindow(kCurrentPowerWindow)->windowTitle().contains("Arsenal"));
    // Opening every view shows no message box.
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(MainWindowTest, ShortcutsChangeThePredictionTypeAndSaveIt)
{
    // An empty display name is passed here; only the file name matters to these checks.
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Arsenal");
    Choose(m_pWindow->GetAwayCombo(), "Chelsea");

    // Ctrl+2 selects type 1 because types count from zero; that type has five columns, and column
    // 3 is headed "Home".
    QTest::keyClick(m_pWindow, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(m_pWindow->GetPredictionList().GetHeaderColumnCount(), 5) << "Home and Away";
    EXPECT_EQ(m_pWindow->GetPredictionList().GetModel().GetHeaderText(3), "Home");
    // Ctrl+O switches the prediction view to 1.
    QTest::keyClick(m_pWindow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictView, 1);

    // Both were saved at once.
    g_nPredictionType = 0;
    g_nPredictView = 0;
    // Both globals were zeroed just before, so reading them back as 1 from the configuration file
    // proves each shortcut wrote the file at once.
    LoadConfiguration();
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(g_nPredictView, 1);

    // Ctrl+1 brings back type 0 with its six columns; Ctrl+P is sent as well but is not checked
    // afterwards.
    QTest::keyClick(m_pWindow, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(m_pWindow, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(g_nPredictionType, 0);
    EXPECT_EQ(m_pWindow->GetPredictionList().GetHeaderColumnCount(), 6);

    // The digits of the numeric pad choose nothing, whichever control has the focus.
    for (QWidget* target : {static_cast<QWidget*>(m_pWindow), static_cast<QWidget*>(&m_pWindow->GetHomeCombo())}) {
        // KeypadModifier marks the digit as coming from the numeric pad; Ctrl+3 from there must
        // leave type 0 in place whether the window or the combo has the focus.
        QTest::keyClick(target, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(g_nPredictionType, 0) << target->objectName().toStdString();
    }
    // The main keyboard's digits work from a control too.
    QTest::keyClick(&m_pWindow->GetHomeCombo(), Qt::Key_4, Qt::ControlModifier);
    // Ctrl+4 on the main keyboard, sent to the combo, selects type 3.
    EXPECT_EQ(g_nPredictionType, 3);
    // Type 0 is restored, and saved again, before the test ends.
    QTest::keyClick(m_pWindow, Qt::Key_1, Qt::ControlModifier);
}

// A season with earlier ones: every prediction type fills the row, "Under/Over"
// from the sample's under/over archive.
TEST_F(MainWindowTest, EveryPredictionTypeFillsThePredictionRow)
{
    // 2024-2025 has earlier seasons and an under/over archive in the sample data, so every type
    // can fill its row.
    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    const struct
    {
        Qt::Key key;
        int columns; // the three differences and the type's percentages
    } types[] = {{Qt::Key_1, 6}, {Qt::Key_2, 5}, {Qt::Key_3, 6}, {Qt::Key_4, 5}};
    // For each type the key is pressed, the column count is checked, and every column from 3 on
    // must be a percentage.
    for (const auto& type : types) {
        QTest::keyClick(m_pWindow, type.key, Qt::ControlModifier);
        SCOPED_TRACE(testing::Message() << "type " << g_nPredictionType);
        CColorListCtrl& prediction = m_pWindow->GetPredictionList();
        ASSERT_EQ(prediction.GetHeaderColumnCount(), type.columns);
        for (int column = 3; column < type.columns; ++column) {
            const QString cell = prediction.GetItemText(0, column);
            EXPECT_TRUE(cell.endsWith('%')) << column << ": " << cell.toStdString();
        }
    }
    // The loop ends on Ctrl+4, which is type 3, whose first percentage column is headed "Under".
    EXPECT_EQ(m_pWindow->GetPredictionList().GetModel().GetHeaderText(3), "Under");
    // Type 0 is restored before the test ends.
    QTest::keyClick(m_pWindow, Qt::Key_1, Qt::ControlModifier);
}

TEST_F(MainWindowTest, ARightClickOnTheWindowOffersTheCommonMatchesMenu)
{
    QStringList offered;
    // QMenu::exec blocks inside the event handler, so this callback inspects the menu from within
    // the menu's own event loop and then closes it, which ends exec.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions())
            offered << action->text();
        menu->close();
    });
    // The click point is given in window coordinates and in global coordinates; sendEvent delivers
    // it synchronously, so the menu has been shown and closed by the time the next line runs.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), m_pWindow->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_pWindow, &click);
    // All four actions are compared, in menu order.
    EXPECT_EQ(offered, (QStringList {"Colors", "Print common matches", "Default sort-ordering", "Export common matches"}));
}

TEST_F(MainWindowTest, RepairDataRebuildsTheStatisticsAndSavesAfterAsking)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    // The factor statistics are cleared first so that a rebuild shows up as a non-empty map.
    g_mapFactorStatistics.clear();
    // Answering No to the confirmation must leave the statistics untouched.
    m_messages.answers = {MessageAnswer::No};
    // The three flags are passed as they stand; both calls use the same arguments.
    m_pWindow->RepairData(true, true, true);
    EXPECT_TRUE(g_mapFactorStatistics.empty()) << "no means no";
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Do you want to repair data ?");
    EXPECT_EQ(m_messages.messages[0].caption, "Repair data");

    m_messages.answers = {MessageAnswer::Yes};
    m_pWindow->RepairData(true, true, true);
    EXPECT_FALSE(g_mapFactorStatistics.empty());
    // Messages accumulate across both calls: [0] is the first question, [1] the question asked
    // again, and [2] the confirmation.
    ASSERT_EQ(m_messages.messages.size(), 3u);
    EXPECT_EQ(m_messages.messages[2].text, "Data repaired ..");
    EXPECT_EQ(m_messages.messages[2].caption, "Info");
    CCompetition saved;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", saved));
    // The saved file must hold exactly the in-memory matches, so the repair both rebuilt the data
    // and wrote it.
    EXPECT_EQ(saved.matches, g_arrMatches) << "the competition was saved as it stands";
}

// The views have no parent: a modal main window would block every one of them.
TEST_F(MainWindowTest, TheRunningWindowLeavesTheViewsUsable)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    // It starts as the window itself, so if the callback never ran the final check against nullptr
    // fails.
    QWidget* modal = m_pWindow;
    bool viewShown = false;
    // This runs inside the event loop that Run starts, while the main window is on screen.
    QTimer::singleShot(0, [&] {
        m_pWindow->GetButton(MainCommand::PowerTable).click();
        viewShown = GetViewWindow(kPowerTableWindow) && GetViewWindow(kPowerTableWindow)->isVisible();
        // Inside Run no modal widget may be active; otherwise the parentless view windows would
        // not take input.
        modal = QApplication::activeModalWidget();
        // done() ends Run's loop with Rejected, which Run returns.
        m_pWindow->done(QDialog::Rejected);
    });
    m_pWindow->hide(); // Run shows it, as the program starts it
    EXPECT_EQ(m_pWindow->Run(), QDialog::Rejected);
    EXPECT_TRUE(viewShown);
    EXPECT_EQ(modal, nullptr) << "nothing blocks the view windows";
}

TEST_F(MainWindowTest, EscapeAsksBeforeLeaving)
{
    // With No, the question is asked once and the window stays up.
    m_messages.answers = {MessageAnswer::No};
    QTest::keyClick(m_pWindow, Qt::Key_Escape);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Do you really want to exit ?");
    EXPECT_EQ(m_messages.messages[0].caption, "Exit application");
    EXPECT_TRUE(m_pWindow->isVisible());

    m_messages.answers = {MessageAnswer::Yes};
    QTest::keyClick(m_pWindow, Qt::Key_Escape);
    // With Yes, the window hides and the list of actual competitions is cleared as the program
    // exits.
    EXPECT_FALSE(m_pWindow->isVisible());
    EXPECT_TRUE(g_arrActualCompetitions.empty());
}

TEST_F(MainWindowTest, ACompetitionThatCannotBeReadLeavesNothingOpen)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    ASSERT_FALSE(g_strCompetitionFile.empty());
    // A damaged copy of a season.
    const std::string bytes = ReadWholeFile(m_data.File("England/England Premier League 2018-2019.qr"));
    // Half of a real season's bytes, so the file exists but cannot be read as a competition.
    WriteWholeFile(m_data.File("Damaged.qr"), bytes.substr(0, bytes.size() / 2));
    m_pWindow->OpenCompetition("Damaged.qr", "", -1);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    // An unreadable file is reported as an archive problem with its full path in the data
    // directory.
    EXPECT_EQ(m_messages.messages[0].text, "Archive problem : " + m_data.File("Damaged.qr"));
    // After the failed open nothing of the competition that was open before remains: no file,
    // teams or matches, the team list is disabled, and the title is bare.
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_TRUE(g_arrTeams.empty());
    EXPECT_TRUE(g_arrMatches.empty());
    EXPECT_FALSE(m_pWindow->GetHomeCombo().isEnabled());
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");

    m_pWindow->OpenCompetition("Missing.qr", "", -1);
    // A missing file is reported as a file problem, with the name exactly as it was passed.
    EXPECT_EQ(m_messages.messages.back().text, "File problem : Missing.qr");
    std::remove(m_data.File("Damaged.qr").c_str());
}

TEST_F(MainWindowTest, TeamSettingsRenameAndReplayIntoTheEarlierSeasons)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    // The overall power before the change, so the replay can be seen to move it.
    const int powerBefore = g_arrTeams[static_cast<size_t>(g_nHomeTeam)].GetOverallPower();

    // Answers the Team settings dialog from inside its modal loop: it renames Man City, sets the
    // start overall power to 1200, and applies.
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
        // The power list holds its values as text, so 1200 is found by its text.
        const int power = overall->findText("1200");
        ASSERT_GE(power, 0);
        overall->setCurrentIndex(power);
        emit overall->activated(power);
        dialog->findChild<QPushButton*>("applyButton")->click();
    });
    // Yes answers the confirmation that applying the change asks for.
    m_messages.answers = {MessageAnswer::Yes};
    m_pWindow->GetButton(MainCommand::TeamSettings).click();

    ASSERT_FALSE(m_messages.messages.empty());
    EXPECT_EQ(m_messages.messages.back().text, "Do you really want to change data ?");
    EXPECT_EQ(g_strHomeTeam, "Manchester City") << "the chosen team stays chosen under its new name";
    ASSERT_GE(g_nHomeTeam, 0);
    const CTeamData& city = g_arrTeams[static_cast<size_t>(g_nHomeTeam)];
    // The start power is taken from the dialog, and the season is replayed from it, which changes
    // the current power.
    EXPECT_EQ(city.GetStartOverallPower(), 1200);
    EXPECT_NE(city.GetOverallPower(), powerBefore) << "the season was replayed from the new start power";
    EXPECT_EQ(m_pWindow->GetPredictionList().GetItemCount(), 1);

    // The file and an earlier season carry the new name.
    CCompetition saved, earlier;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", saved));
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2016-2017.qr", earlier));
    for (const CCompetition* competition : {&saved, &earlier}) {
        // Teams are found by GetName, which still reads "Man City" in both files, while
        // GetDisplayName carries the new name; the rename therefore changes only the shown name.
        const auto found = std::find_if(competition->teams.begin(), competition->teams.end(),
                                        [](const CTeamData& t) { return t.GetName() == "Man City"; });
        ASSERT_NE(found, competition->teams.end());
        EXPECT_EQ(found->GetDisplayName(), "Manchester City");
    }
}

// A rename in a league table view renames the team in place: the main
// window's lists show the new name and the chosen teams stay chosen.
TEST_F(MainWindowTest, ARenamedTeamShowsItsNewNameAndStaysChosen)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    // The team is renamed directly in the global array, under both its name and its display name,
    // without going through a dialog.
    CTeamData& city = g_arrTeams[static_cast<size_t>(g_nHomeTeam)];
    city.SetName("Manchester City");
    city.SetDisplayName("Manchester City");

    // ShowRenamedTeams refills the combos from the array while keeping the chosen pair.
    m_pWindow->ShowRenamedTeams();
    EXPECT_EQ(m_pWindow->GetHomeCombo().currentText(), "Manchester City");
    EXPECT_EQ(m_pWindow->GetAwayCombo().currentText(), "Liverpool");
    for (QComboBox* combo : {&m_pWindow->GetHomeCombo(), &m_pWindow->GetAwayCombo()})
        EXPECT_EQ(combo->findText("Man City"), -1);
    // The away list still leaves out the home team under its new name.
    EXPECT_EQ(m_pWindow->GetAwayCombo().findText("Manchester City"), -1) << "the chosen home team is not offered";
    EXPECT_EQ(g_strHomeTeam, "Manchester City");
    EXPECT_EQ(g_strAwayTeam, "Liverpool");
    // The prediction row stays filled, so the pair is still complete after the rename.
    EXPECT_EQ(m_pWindow->GetPredictionList().GetItemCount(), 1);
}

namespace {

// Renames "Man City" in the Team settings dialog and applies.
void RenameManCityWhenTheDialogRuns(const QString& newName = QStringLiteral("Manchester City"))
{
    // The callback fires inside the Team settings dialog's modal loop that the caller's click
    // starts.
    QTimer::singleShot(0, [newName] {
        auto* dialog = qobject_cast<CTeamSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* team = dialog->findChild<QComboBox*>("teamCombo");
        const int index = team->findText("Man City");
        // With no Man City to pick, the dialog is rejected so that the caller's blocked click
        // returns instead of waiting for input.
        if (index < 0) {
            ADD_FAILURE() << "no Man City to rename";
            dialog->reject();
            return;
        }
        team->setCurrentIndex(index);
        emit team->activated(index);
        dialog->findChild<QLineEdit*>("newTeamNameEdit")->setText(newName);
        dialog->findChild<QPushButton*>("changeNameButton")->click();
        // Apply prompts the confirmation; the caller answers it through m_messages.answers.
        dialog->findChild<QPushButton*>("applyButton")->click();
    });
}

} // namespace

TEST_F(MainWindowTest, ATeamSettingsChangeThatCannotBeSavedIsReportedAndUndone)
{
    // Both seasons' bytes are kept so the test can prove that neither file changed.
    const std::string season = m_data.File("England/England Premier League 2018-2019.qr");
    const std::string earlier = m_data.File("England/England Premier League 2017-2018.qr");
    const std::string seasonBytes = ReadWholeFile(season);
    const std::string earlierBytes = ReadWholeFile(earlier);
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");

    // The season's folder takes no new file: the save fails.
    SetPermissions(m_data.Path(), 0755);
    // A 0555 folder lets files be read but not created, so the save cannot write its new file
    // there.
    SetPermissions(m_data.File("England"), 0555);
    RenameManCityWhenTheDialogRuns();
    m_messages.answers = {MessageAnswer::Yes};
    {
        const CWithoutRootPowers user;
        // The click happens only while dropping root powers has taken effect; otherwise nothing is
        // recorded, and the test skips below.
        if (user.IsEffective())
            m_pWindow->GetButton(MainCommand::TeamSettings).click();
    }
    // Permissions are restored before any ASSERT can end the test early, so the folder stays
    // writable for whatever follows.
    SetPermissions(m_data.File("England"), 0755);
    if (m_messages.messages.empty())
        GTEST_SKIP() << "file permissions cannot be made to bite here";

    // Two messages: the confirmation, then the failed save, which names the season's full path.
    ASSERT_EQ(m_messages.messages.size(), 2u);
    EXPECT_EQ(m_messages.messages[1].text, "File problem : " + season);
    // Neither the season nor the earlier season was changed by the failed apply.
    EXPECT_EQ(ReadWholeFile(season), seasonBytes);
    EXPECT_EQ(ReadWholeFile(earlier), earlierBytes) << "no earlier season takes a name its season does not have";
    // The window shows what the file holds, with the teams still chosen.
    EXPECT_EQ(g_strHomeTeam, "Man City");
    ASSERT_GE(g_nHomeTeam, 0);
    // The away team's view still opens for the unchanged pair.
    m_pWindow->GetButton(MainCommand::AwayTeamMatches).click();
    ASSERT_NE(GetViewWindow(kAwayTeamMatchesWindow), nullptr);
    EXPECT_EQ(GetViewWindow(kAwayTeamMatchesWindow)->windowTitle(), "Team matches - Liverpool");
    EXPECT_EQ(g_arrTeams[static_cast<size_t>(g_nHomeTeam)].GetDisplayName(), "Man City");
    EXPECT_EQ(m_pWindow->GetHomeCombo().currentText(), "Man City");
    EXPECT_EQ(g_strAwayTeam, "Liverpool");
    // Eight common matches is the count for this pair in the 2018-2019 chain as the sample files
    // hold it.
    EXPECT_EQ(m_pWindow->GetCommonMatchesList().GetItemCount(), 8);
}

// A name with a line break is refused where it is typed: applied, the season
// and its earlier seasons keep the old name, and the window shows it.
TEST_F(MainWindowTest, ATeamNameWithALineBreakIsNeverWritten)
{
    const std::string earlier = m_data.File("England/England Premier League 2017-2018.qr");
    const std::string earlierBytes = ReadWholeFile(earlier);
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    // The new name holds a line feed.
    RenameManCityWhenTheDialogRuns(QStringLiteral("Manchester\nCity"));
    m_messages.answers = {MessageAnswer::Yes};
    m_pWindow->GetButton(MainCommand::TeamSettings).click();

    // The name is refused as it is typed, and then apply still asks its question, so there are two
    // messages.
    ASSERT_EQ(m_messages.messages.size(), 2u);
    EXPECT_EQ(m_messages.messages[0].text,
              "New team name : a name may not hold a line break, a tab or another control character");
    EXPECT_EQ(m_messages.messages[1].text, "Do you really want to change data ?");
    CCompetition saved;
    ASSERT_TRUE(ReadCompetitionFile("England Premier League 2018-2019.qr", saved));
    // No team in the saved season ends up with a control character in its display name.
    for (const CTeamData& team : saved.teams)
        EXPECT_FALSE(HoldsControlCharacter(team.GetDisplayName())) << team.GetName();
    EXPECT_EQ(ReadWholeFile(earlier), earlierBytes);
    // The window still offers the old name.
    EXPECT_NE(m_pWindow->GetHomeCombo().findText("Man City"), -1);
}

TEST_F(MainWindowTest, ADamagedEarlierSeasonInTeamSettingsIsAMessage)
{
    // The earlier season is read before the competition opens and is damaged afterwards, while the
    // competition is open.
    const std::string earlier = m_data.File("England/England Premier League 2017-2018.qr");
    const std::string earlierBytes = ReadWholeFile(earlier);
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    // Damaged from outside while the competition is open.
    WriteWholeFile(earlier, earlierBytes.substr(0, earlierBytes.size() / 2));
    RenameManCityWhenTheDialogRuns();
    m_messages.answers = {MessageAnswer::Yes};
    m_pWindow->GetButton(MainCommand::TeamSettings).click();

    ASSERT_FALSE(m_messages.messages.empty());
    // The damaged file is named with its full path as an archive problem.
    EXPECT_EQ(m_messages.messages.back().text, "Archive problem : " + earlier);
    EXPECT_TRUE(g_strCompetitionFile.empty()) << "a competition whose chain cannot be read is not left half open";
    // The failed apply leaves the window with no competition and a bare title.
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
}

TEST_F(MainWindowTest, SettingsApplyToThePredictionRowAndPersist)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    Choose(m_pWindow->GetHomeCombo(), "Arsenal");
    Choose(m_pWindow->GetAwayCombo(), "Chelsea");
    QTimer::singleShot(0, [] {
        // The callback runs inside the Settings dialog's modal loop.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* odds = dialog->findChild<QAbstractButton*>("oddsRadio");
        ASSERT_NE(odds, nullptr);
        odds->click();
        // OK closes the dialog with the odds view chosen.
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    m_pWindow->GetButton(MainCommand::Settings).click();
    EXPECT_EQ(g_nPredictView, 1);
    const QString cell = m_pWindow->GetPredictionList().GetItemText(0, 3);
    // In the odds view, column 3 shows odds instead of a percentage.
    EXPECT_FALSE(cell.endsWith('%')) << "odds now: " << cell.toStdString();
    EXPECT_FALSE(g_strCompetitionFile.empty()) << "no recalculation: the competition stays open";

    g_nPredictView = 0;
    LoadConfiguration();
    // The view was zeroed in memory, so reading 1 back from the configuration shows that OK wrote
    // it at once.
    EXPECT_EQ(g_nPredictView, 1) << "saved at once";
}

TEST_F(MainWindowTest, ARecalculationClosesTheCompetitionHoweverTheDialogsEnd)
{
    m_pWindow->OpenCompetition("England Premier League 2018-2019.qr", "", -1);
    ASSERT_FALSE(g_strCompetitionFile.empty());
    // A file of another league, read beforehand, to show that the recalculation rewrote leagues
    // other than the open one.
    const std::string before = ReadWholeFile(m_data.File("Germany/German Bundesliga 1 2020-2021.qr"));
    // Yes answers the recalculation question.
    m_messages.answers = {MessageAnswer::Yes};
    // Outer callback: it runs inside the Settings dialog, schedules the inner one, and then clicks
    // the button that opens the nested Predictions settings dialog; the inner callback runs inside
    // that nested loop.
    QTimer::singleShot(0, [] {
        QWidget* settings = QApplication::activeModalWidget();
        ASSERT_NE(settings, nullptr);
        QTimer::singleShot(0, [] {
            QWidget* predictions = QApplication::activeModalWidget();
            ASSERT_NE(predictions, nullptr);
            auto* type = predictions->findChild<QComboBox*>("powerCalculationType");
            // Type index 2, after which the activated signal is emitted as a user's pick would be.
            type->setCurrentIndex(2);
            emit type->activated(2);
            predictions->findChild<QPushButton*>("recalculateButton")->click();
            // Left with Escape, not with OK.
            QTest::keyClick(predictions, Qt::Key_Escape);
        });
        settings->findChild<QPushButton*>("predictionsSettingsButton")->click();
        // Settings is also left with Escape once the nested dialog has returned.
        QTest::keyClick(settings, Qt::Key_Escape);
    });
    m_pWindow->GetButton(MainCommand::Settings).click();

    EXPECT_EQ(g_nPowerCalculationType, 2);
    EXPECT_EQ(m_messages.messages.back().text, "Powers succesfully recalculated");
    // The competition is closed even though both dialogs were cancelled.
    EXPECT_TRUE(g_strCompetitionFile.empty()) << "the recalculated competition is closed";
    EXPECT_EQ(m_pWindow->windowTitle(), "Quorlin");
    EXPECT_NE(ReadWholeFile(m_data.File("Germany/German Bundesliga 1 2020-2021.qr")), before);
    // The type and its change factor are put back, since these globals outlive the test in the
    // same process.
    g_nPowerCalculationType = 1;
    SetPowerChangeFactor();
}

namespace {

// Answers yes and ends the program, as a kill would, when the walk asks for
// the count-th time whether to go on: nothing after that point runs.
struct CKilled
{
};
// Replaces the message service for the duration of the walk; it agrees to every question.
class CKillingMessages : public CRecordingMessages
{
public:
    explicit CKillingMessages(int count) : m_nCount(count) { answers = {MessageAnswer::Yes}; }
    bool IsQuitRequested() const override
    {
        // Calls are counted from 1: with a count of 3, calls 1 and 2 return false and call 3
        // throws, which unwinds out of the walk so that nothing after it runs. m_nAsked is mutable
        // because the override is const.
        if (++m_nAsked == m_nCount)
            throw CKilled {};
        return false;
    }

private:
    int m_nCount;
    mutable int m_nAsked = 0;
};

// The powers of a league's first team as stored.
int FirstTeamPower(const std::string& path)
{
    CCompetition league;
    EXPECT_TRUE(ReadCompetitionFile(path, league)) << path;
    // A league with no teams counts as power 0.
    return league.teams.empty() ? 0 : league.teams[0].GetOverallPower();
}

} // namespace

TEST_F(MainWindowTest, ARecalculationKilledHalfWayIsDurableAndTheNextStartFinishesIt)
{
    std::vector<std::string> leagues;
    int files = 0;
    // Every .qr file is counted, and the readable leagues that are used for calculations are
    // collected.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_data.Path())) {
        CCompetition read;
        if (entry.path().extension() != ".qr")
            continue;
        ++files;
        if (ReadCompetitionFile(entry.path().string(), read) &&
            IsCalculatedLeagueOf(read.header.nKind, read.header.bUseForCalculations))
            leagues.push_back(entry.path().string());
    }
    // At least three leagues are needed so that a walk stopped half way can leave some leagues
    // changed and some not.
    ASSERT_GE(leagues.size(), 3u);
    std::vector<int> before;
    for (const std::string& league : leagues)
        before.push_back(FirstTeamPower(league));
    // Counts the leagues whose first team's stored power differs from before the walk.
    const auto changed = [&] {
        int count = 0;
        for (size_t i = 0; i < leagues.size(); ++i)
            count += FirstTeamPower(leagues[i]) != before[i] ? 1 : 0;
        return count;
    };

    {
        // The throw comes at the files/2-th question: with 30 .qr files, the 15th call throws.
        CKillingMessages killing(files / 2);
        CPredictionsSettingsDlg dialog;
        auto* type = dialog.findChild<QComboBox*>("powerCalculationType");
        type->setCurrentIndex(2);
        emit type->activated(2);
        // OnRecalculate ends by throwing CKilled, so none of its remaining work runs.
        EXPECT_THROW(dialog.OnRecalculate(), CKilled);
    }
    // The killing service is gone with its scope, so the recording service is put back for the
    // messages that follow.
    SetMessageService(&m_messages);
    // Part of the leagues were already written when the walk was killed, and part were not.
    EXPECT_GT(changed(), 0);
    EXPECT_LT(changed(), static_cast<int>(leagues.size())) << "killed half way";
    // Defaults are loaded first, so reading 2 can only come from the file that was written before
    // the walk.
    SetDefaultConfiguration();
    LoadConfiguration();
    EXPECT_EQ(g_nPowerCalculationType, 2) << "the new type was saved before the walk";

    // The next start, after a run that never saved anything at its end.
    EXPECT_EQ(StartAgain(), (std::vector<std::string> {"The recalculation of powers under the new power calculation type "
                                                "was interrupted.\nIt is finished now.",
                                                "Powers succesfully recalculated"}));
    EXPECT_EQ(g_nPowerCalculationType, 2);
    // After the restart every league is recalculated.
    EXPECT_EQ(changed(), static_cast<int>(leagues.size()));

    // Finished: the start after it says nothing.
    EXPECT_TRUE(StartAgain().empty());
    g_nPowerCalculationType = 1;
    SetPowerChangeFactor();
}

// A recalculation that could not write a season kept its mark as left undone:
// the next start says so and walks again under the type the mark names.
TEST_F(MainWindowTest, ARecalculationThatLeftFilesUndoneIsFinishedAtTheNextStart)
{
    // A mark left over from an earlier run, whose detail "2" names the type to walk under.
    ASSERT_TRUE(MarkRunLeftUndone(LongRun::PowerRecalculation, "2"));
    EXPECT_EQ(StartAgain(), (std::vector<std::string> {"The recalculation of powers under the new power calculation type "
                                                "left some files undone.\nIt is finished now.",
                                                "Powers succesfully recalculated"}));
    EXPECT_EQ(g_nPowerCalculationType, 2);
    // A walk that finished removes its mark.
    EXPECT_FALSE(FindRunMark(LongRun::PowerRecalculation));
    g_nPowerCalculationType = 1;
    SetPowerChangeFactor();
}

// The mark an import that a crash cut short left (the update tests kill each
// import right after its first write) is named at the next start, with the
// update file to import again when the data editors chose it on disk: the
// download button would bring another file.
TEST_F(MainWindowTest, AnInterruptedImportIsSaidAtTheNextStart)
{
    // Each case is a kind of run, the detail stored with its mark, and the text the next start
    // shows.
    const struct
    {
        LongRun run;
        const char* detail;
        const char* said;
    } cases[] = {
        {LongRun::ResultsImport, "",
         "The last results import was interrupted: some seasons may not be imported.\nImport the results again."},
        {LongRun::ResultsImport, "/home/editor/updates/today.lqr",
         "The last results import was interrupted: some seasons may not be imported.\n"
         "Import the file \"/home/editor/updates/today.lqr\" again."},
        {LongRun::OddsImport, "",
         "The last odds import was interrupted: some odds may not be imported.\nImport the odds again."},
        {LongRun::OddsImport, "/home/editor/updates/today.oqr",
         "The last odds import was interrupted: some odds may not be imported.\n"
         "Import the file \"/home/editor/updates/today.oqr\" again."},
        {LongRun::LeagueImport, "England Premier League 2024-2025.qr",
         "The last league import was interrupted: \"England Premier League 2024-2025.qr\" may not be imported.\n"
         "Open it and import the league again."},
    };
    for (const auto& c : cases) {
        // The run is marked as started and never ended, as a crash would leave it.
        ASSERT_TRUE(MarkRunStarted(c.run, c.detail));
        EXPECT_EQ(StartAgain(), (std::vector<std::string> {c.said}));
        // Exactly one message, with caption "Info", and no recalculation walk follows.
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].caption, "Info");
        // The mark is cleared so that the next case's start sees only its own mark.
        MarkRunEnded(c.run);
    }
}

TEST_F(MainWindowTest, AnotherCompetitionStartsWithoutADateLimitAndSaysSo)
{
    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "", -1);
    auto* check = m_pWindow->findChild<QCheckBox*>("matchDate");
    ASSERT_NE(check, nullptr);
    // Ticking the box sets a positive date limit and enables the date field.
    check->click();
    EXPECT_GT(g_nMatchDateLimit, 0);
    EXPECT_TRUE(m_pWindow->findChild<QWidget*>("matchDateEdit")->isEnabled());

    // Opening another competition clears the limit, unticks the box, and disables the field again.
    m_pWindow->OpenCompetition("England Premier League 2023-2024.qr", "", -1);
    EXPECT_EQ(g_nMatchDateLimit, 0);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(m_pWindow->findChild<QWidget*>("matchDateEdit")->isEnabled());
}

TEST_F(MainWindowTest, AnImportThatChangedDataClosesTheCompetition)
{
    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "", -1);
    ASSERT_FALSE(g_arrMatches.empty());
    // Opens the Import dialog, runs the bookmakers import synchronously inside its loop, then
    // closes the dialog, so click() returns with the outcome known.
    const auto import = [this] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CImportDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->OnBookmakers();
            dialog->findChild<QPushButton*>("closeButton")->click();
        });
        m_pWindow->GetButton(MainCommand::Import).click();
    };
    // Nothing to download: nothing changed, the competition stays open.
    {
        // The server answers the bookmakers request with a not-found reply, and it stops at the
        // end of this scope.
        CLoopbackServer missing({{"/download/bookmakers.dat", NotFoundReply()}});
        WriteWholeFile(m_data.File("Server.cfg"), missing.Url("") + "\n");
        import();
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, "Download was not succesful !");
        // A failed download leaves the data unchanged, so the competition stays open and its views
        // stay enabled.
        EXPECT_FALSE(g_arrMatches.empty());
        EXPECT_TRUE(Enabled(MainCommand::OverallTable));
        m_messages.messages.clear();
    }
    // The server hands out the sample's own bookmakers list.
    CLoopbackServer server({{"/download/bookmakers.dat", HttpResponse("200 OK", ReadWholeFile(m_data.File("Bookmakers.dat")))}});
    WriteWholeFile(m_data.File("Server.cfg"), server.Url("") + "\n");
    import();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Bookmakers import finished");
    // A successful import changed the data, so the competition is closed and its views are
    // disabled.
    EXPECT_TRUE(g_strCompetitionFile.empty());
    EXPECT_TRUE(g_arrMatches.empty());
    EXPECT_FALSE(Enabled(MainCommand::OverallTable));
}

// The common matches read the earlier seasons once while the competition stays
// open, yet show what the program writes into one of their files meanwhile.
TEST_F(MainWindowTest, TheCommonMatchesShowAnEarlierSeasonTheProgramChanged)
{
    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "", -1);
    // Nine earlier seasons, all kept in memory from the moment the competition opens.
    ASSERT_EQ(g_arrHistorySeasons.size(), 9u);
    EXPECT_EQ(GetKeptCompetitionFileCount(), 9u) << "the earlier seasons are kept when the competition opens";
    Choose(m_pWindow->GetHomeCombo(), "Man City");
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    CColorListCtrl& common = m_pWindow->GetCommonMatchesList();
    ASSERT_EQ(common.GetItemCount(), 20);
    // Row 2, the match of 10 March 2024, starts as a 1:1 draw.
    ASSERT_EQ(common.GetItemText(2, 0), "10-Mar-2024");
    ASSERT_EQ(common.GetItemText(2, 3), "1:1");

    // The season before gets another score for that match, saved as an import
    // or a team rename saves an earlier season.
    const std::string before = g_arrHistorySeasons[0].GetName();
    // Index 0 of the history seasons is the season before the open one; its file is changed
    // directly on disk.
    CCompetition season;
    ASSERT_TRUE(ReadCompetitionFile(before, season));
    const auto named = [&](int team) { return season.teams.at(static_cast<size_t>(team)).GetDisplayName(); };
    const auto match = std::find_if(season.matches.begin(), season.matches.end(), [&](const CMatchData& m) {
        const std::string pair = named(m.GetHomeTeam()) + " - " + named(m.GetAwayTeam());
        // The match is found by its date as a yyyymmdd number and by the pair of teams in either
        // order.
        return m.GetDate() == 20240310 && (pair == "Man City - Liverpool" || pair == "Liverpool - Man City");
    });
    ASSERT_NE(match, season.matches.end());
    // 4:1 is set as the new score; the four empty arguments are passed as they stand.
    match->SetGoals(4, 1, {}, {}, {}, {});
    ASSERT_TRUE(SaveCompetitionFile(before, season.header, season.teams, season.matches));

    Choose(m_pWindow->GetAwayCombo(), "Arsenal");
    // Switching the away team away and back refreshes the common matches.
    Choose(m_pWindow->GetAwayCombo(), "Liverpool");
    ASSERT_EQ(common.GetItemCount(), 20);
    // The change shows, although the seasons stay kept and are not reopened.
    EXPECT_EQ(common.GetItemText(2, 3), "4:1");
    EXPECT_EQ(GetKeptCompetitionFileCount(), 9u) << "read again and kept";

    // -1 is passed as it stands.
    m_pWindow->CloseCompetition(-1);
    EXPECT_EQ(GetKeptCompetitionFileCount(), 0u) << "nothing is kept once the competition is closed";
}

// A first start in an empty folder (the installed menu entry's ~/Quorlin before
// anything was put there) makes the default data files, each said in a message
// as the README tells a new user to expect, and opens with no competition.
TEST_F(MainWindowTest, AFirstStartInAnEmptyFolderMakesTheDefaultFilesAndSaysSo)
{
    // Everything except Server.cfg is removed, so that the restart's version fetch still goes to
    // the closed local port.
    for (const auto& entry : std::filesystem::directory_iterator(m_data.Path())) {
        if (entry.path().filename() != "Server.cfg")
            std::filesystem::remove_all(entry.path());
    }
    // StartAgain clears m_messages first, so only the messages of this start are recorded.
    StartAgain();
    const struct Expected
    {
        const char* caption;
        std::string text;
    } expected[] = {
        {"Quorlin", "File problem : " + m_data.File("Quorlin.cfg") + "\nNew default configuration file will be created."},
        {"Error", "File problem : " + m_data.File("Forecast.dat") + "\nNew default forecast file will be created."},
        {"Quorlin", "File problem : " + m_data.File("Bookmakers.dat") + "\nNew default bookmakers file will be created."},
        {"Quorlin", "Fixtures file problem"},
    };
    // Exactly four messages, in order; the forecast file's message alone has the caption "Error".
    ASSERT_EQ(m_messages.messages.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(m_messages.messages[i].caption, expected[i].caption);
        EXPECT_EQ(m_messages.messages[i].text, expected[i].text);
    }
    // Each of the four files named in the messages now exists as a regular file.
    for (const char* made : {"Quorlin.cfg", "Forecast.dat", "Bookmakers.dat", "Fixtures.dat"})
        EXPECT_TRUE(std::filesystem::is_regular_file(m_data.File(made))) << made;
    // The first start lists no competitions.
    EXPECT_TRUE(g_arrActualCompetitions.empty());
}
