#include "app/import_dlg.h"

#include "loopback_http_server.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/dates.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "update/http_download.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Lets the test look at the dialog each time the flow lets input through.
class CPumpedMessages : public CRecordingMessages
{
public:
    void PumpMessages() override
    {
        if (onPump)
            onPump();
    }
    std::function<void()> onPump;
};

class ImportDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        m_strOldDataDir = g_strDataDir;
        g_strDataDir = m_folder.Path();
        g_strVersion = "06.03";
        g_nStartMode = 0;
        g_bImportOnlyFavorites = 1;
        g_strLastResultsUpdate = "01 December 2026";
        g_strLastOddsUpdate = "02 December 2026";
        SetTodayOverride({2026, 12, 15});
        m_timeouts = GetDownloadTimeouts();
        // The update files have no total limit: the stall limit ends a reply that never comes.
        SetDownloadTimeouts(
            {std::chrono::milliseconds(2000), std::chrono::milliseconds(10000), std::chrono::seconds(10)});
        WriteWholeFile(m_folder.File("Server.cfg"), m_server.Url("") + "\n");
        g_arrBookmakers = {CBookmakerData("Old Bet", "WWW", "", 1, 0, "")};
        SaveBookmakers();
    }
    void TearDown() override
    {
        SetDownloadTimeouts(m_timeouts);
        ClearTodayOverride();
        g_strDataDir = m_strOldDataDir;
        g_bImportOnlyFavorites = 0;
        g_strLastResultsUpdate.clear();
        g_strLastOddsUpdate.clear();
        g_arrBookmakers.clear();
        g_nStartMode = 0;
        ReleaseFieldCipher();
    }

    static QPushButton& Button(CImportDlg& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    CTempFolder m_folder;
    CLoopbackServer m_server {{{"/download/bookmakers.dat", NotFoundReply()},
                               {"/download/import_lqr.php", HtmlPageReply(3000)}}};
    CPumpedMessages m_messages;
    std::string m_strOldDataDir;
    CDownloadTimeouts m_timeouts;
};

} // namespace

TEST_F(ImportDlgTest, StartsWithTheLastUpdateAndTheFavouritesChoice)
{
    CImportDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import");
    EXPECT_EQ(dialog.findChild<QLabel*>("lastResultsUpdate")->text(), "01 December 2026");
    EXPECT_EQ(dialog.findChild<QLabel*>("lastOddsUpdate")->text(), "02 December 2026");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("onlyFavorites")->isChecked());
    EXPECT_TRUE(dialog.IsOnlyFavoriteCompetitions());
    dialog.findChild<QCheckBox*>("onlyFavorites")->click();
    EXPECT_FALSE(dialog.IsOnlyFavoriteCompetitions());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("resultsButton")->isHidden()) << "maintenance only";
    EXPECT_FALSE(dialog.IsDataChanged());

    g_nStartMode = kMaintenanceStartMode;
    CImportDlg maintenance;
    EXPECT_FALSE(maintenance.findChild<QPushButton*>("resultsButton")->isHidden());
    for (const char* name : {"importResultsFileButton", "importLeagueFileButton", "leaguesSeasonsButton", "newImportButton"}) {
        EXPECT_FALSE(dialog.findChild<QPushButton*>(name)->isVisibleTo(&dialog)) << name;
        EXPECT_TRUE(maintenance.findChild<QPushButton*>(name)->isVisibleTo(&maintenance)) << name;
    }
}

// The dates of the last updates appear after the first import: the dialog
// keeps room for them from the first start, so nothing moves when they come.
TEST_F(ImportDlgTest, TheLastUpdateDatesHaveTheirRoomBeforeTheFirstUpdate)
{
    g_strLastResultsUpdate.clear();
    g_strLastOddsUpdate.clear();
    CImportDlg firstStart;
    g_strLastResultsUpdate = "30 September 2026";
    g_strLastOddsUpdate = "30 September 2026";
    CImportDlg updated;
    EXPECT_EQ(firstStart.findChild<QLabel*>("lastResultsUpdate")->text(), "");
    EXPECT_EQ(firstStart.sizeHint(), updated.sizeHint());
}

// "Data importing, please wait .." shows only while an import runs: its room
// is kept all along, so the dialog neither grows under the user's pointer when
// an import starts nor keeps an empty gap once it has ended.
TEST_F(ImportDlgTest, TheBusyTextHasItsRoomBeforeAnImportRuns)
{
    for (const int mode : {0, kMaintenanceStartMode}) {
        g_nStartMode = mode;
        CImportDlg dialog;
        dialog.show();
        QApplication::processEvents();
        const QSize idle = dialog.size();
        const QPoint close = Button(dialog, "closeButton").pos();
        dialog.SetBusy(true);
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), idle) << "mode " << mode;
        EXPECT_EQ(Button(dialog, "closeButton").pos(), close) << "mode " << mode;
        dialog.SetBusy(false);
    }
}

TEST_F(ImportDlgTest, BusyWhileAnImportRunsAndClosingWaits)
{
    CImportDlg dialog;
    dialog.show();
    QApplication::processEvents();
    bool seen = false;
    m_messages.onPump = [&] {
        if (seen || !dialog.IsBusy())
            return;
        seen = true;
        for (const char* name :
             {"resultsNewLeaguesButton", "oddsFixturesButton", "bookmakersButton", "closeButton", "openedLeagueButton"})
            EXPECT_FALSE(Button(dialog, name).isEnabled()) << name;
        EXPECT_FALSE(dialog.findChild<QLabel*>("busyText")->isHidden());
        // Neither "Close", Escape nor a second import gets through.
        dialog.OnOK();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OnBookmakers();
        EXPECT_TRUE(dialog.isVisible());
    };
    // A web page instead of the update: unpacked in vain.
    dialog.OnResultsNewLeagues();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(dialog.IsBusy());
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Import was not succesful !");
    EXPECT_TRUE(dialog.IsDataChanged());
    EXPECT_EQ(dialog.findChild<QLabel*>("lastResultsUpdate")->text(), "01 December 2026");
    EXPECT_TRUE(dialog.findChild<QLabel*>("busyText")->isHidden());
    EXPECT_TRUE(dialog.findChild<QLabel*>("status")->text().isEmpty());
    for (const char* name : {"resultsNewLeaguesButton", "oddsFixturesButton", "bookmakersButton", "closeButton"})
        EXPECT_TRUE(Button(dialog, name).isEnabled()) << name;
    EXPECT_FALSE(Button(dialog, "openedLeagueButton").isEnabled());

    // The bookmakers list is not there: the old one stays.
    m_messages.messages.clear();
    dialog.OnBookmakers();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Download was not succesful !");
    ASSERT_EQ(g_arrBookmakers.size(), 1u);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ImportDlgTest, TheOpenedLeagueImportsWaitForAListedOpenCompetitionAndEndWithABusyOperation)
{
    g_nStartMode = kMaintenanceStartMode;
    g_strCompetitionFile.clear();
    {
        CImportDlg none;
        EXPECT_FALSE(Button(none, "openedLeagueButton").isEnabled());
        EXPECT_FALSE(Button(none, "importOpenedLeagueFileButton").isEnabled());
    }
    // Open but not listed: only the local league file can be tried.
    g_strCompetitionFile = "League2026.qr";
    {
        CImportDlg unlisted;
        EXPECT_FALSE(Button(unlisted, "openedLeagueButton").isEnabled());
        EXPECT_TRUE(Button(unlisted, "importOpenedLeagueFileButton").isEnabled());
    }
    CActualCompetition listed("Test League");
    listed.AddPart("TST1", "League2026.qr", 0);
    g_arrActualCompetitions = {listed};
    CImportDlg dialog;
    EXPECT_TRUE(Button(dialog, "openedLeagueButton").isEnabled());
    EXPECT_TRUE(Button(dialog, "importOpenedLeagueFileButton").isEnabled());
    // Any busy operation may load another competition: both stay off until the dialog opens anew.
    dialog.OnBookmakers();
    EXPECT_FALSE(Button(dialog, "openedLeagueButton").isEnabled());
    EXPECT_FALSE(Button(dialog, "importOpenedLeagueFileButton").isEnabled());
    g_arrActualCompetitions.clear();
    g_strCompetitionFile.clear();
}

// The busy text and the status line come and go while the dialog is open; the
// buttons below them must not move when they do.
TEST_F(ImportDlgTest, TheBusyTextAndTheStatusLineKeepTheirRoomSoNothingMoves)
{
    for (int mode : {0, kMaintenanceStartMode}) {
        g_nStartMode = mode;
        CImportDlg dialog;
        dialog.show();
        QApplication::processEvents();
        const QRect close = Button(dialog, "closeButton").geometry();
        const QSize size = dialog.size();
        dialog.findChild<QLabel*>("busyText")->show();
        dialog.findChild<QLabel*>("status")->setText(QStringLiteral("Results import finished"));
        QApplication::processEvents();
        EXPECT_EQ(Button(dialog, "closeButton").geometry(), close) << mode;
        EXPECT_EQ(dialog.size(), size) << mode;
    }
    g_nStartMode = 0;
}
