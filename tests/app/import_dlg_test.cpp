#include "app/import_dlg.h"

#include "loopback_http_server.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/dates.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/help_page_text.h"
#include "support/named_teams.h"
#include "support/test_support.h"
#include "update/gzip_file.h"
#include "update/http_download.h"
#include "update/new_leagues_section.h"
#include "update/results_section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

namespace {

// Lets the test look at the dialog each time the flow lets input through,
// and when it tells the outcome.
class CPumpedMessages : public CRecordingMessages
{
public:
    void PumpMessages() override
    {
        if (onPump)
            onPump();
    }
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        if (onMessage)
            onMessage();
        return CRecordingMessages::ShowMessage(text, caption, icon, buttons);
    }
    std::function<void()> onPump;
    std::function<void()> onMessage;
};

// Every file under folder with its bytes, by its path inside the folder.
std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = std::filesystem::relative(entry.path(), folder).string();
        files[path] = entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : "(folder)";
    }
    return files;
}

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
        g_arrActualCompetitions.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_strCompetitionFile.clear();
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
    EXPECT_EQ(firstStart.findChild<QLabel*>("lastOddsUpdate")->text(), "");
    EXPECT_EQ(firstStart.sizeHint(), updated.sizeHint());
    // The help page does not promise a day the dialog cannot show yet.
    EXPECT_NE(HelpPageSectionText("import").find("\"Your last update\" shows the day of the last results update and of "
                                                 "the last odds update on this data directory; each stays blank until "
                                                 "the first such import on it."),
              std::string::npos);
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

// The flow and each engine it runs are busy in turn: the dialog stays busy
// from the download's start to the final message, while the flow still works
// between and after the engines, so that no click closes it or starts another
// import on the same data. Only the download itself may be stopped, by "Close".
TEST_F(ImportDlgTest, ARealImportKeepsTheDialogBusyFromTheDownloadToItsLastMessage)
{
    // A league and the server's update of it: new leagues (none), then results.
    CCompetitionHeader header;
    header.strLastResultsDate = "01.07.2026";
    header.nKind = kKindLeague;
    header.nOddsRecorded = 1;
    header.nPredictionsRange = 100;
    CTeamArray teams = MakeStatisticsTeams({"Alpha", "Beta", "Gamma", "Delta"});
    CMatchArray matches;
    std::filesystem::create_directories(m_folder.File("Data/Test"));
    ASSERT_TRUE(WriteCompetitionFile(m_folder.File("Data/Test/League2026.qr"), header, teams, matches));
    CResultsSection results;
    results.competitions = {{"Test League", {{"TST1", "League2026.qr", {"Alpha", "Beta", "Gamma", "Delta"}, 0}}}};
    CResultsSeasonSection season;
    season.fileName = "League2026.qr";
    for (int i = 0; i < 400; ++i) {
        CImportMatchData match;
        match.Set(i % 4, (i + 1) % 4, 20260801 + i % 28, i % 3, i % 2, 0, 0, 0, {}, {}, {}, {});
        season.matches.push_back(match);
    }
    results.seasons = {season};
    {
        CBinaryFile update(m_folder.File("update"), CBinaryFile::Mode::Write);
        WriteUpdateFileHeader(update, "08.08.2026");
        WriteNewLeaguesSection(update, {});
        WriteResultsSection(update, results);
        update.Close();
    }
    ASSERT_TRUE(GzipFile(m_folder.File("update"), m_folder.File("update.gz")));
    CLoopbackServer server({{"/download/import_lqr.php", CHttpReply::File(m_folder.File("update.gz"))}});
    WriteWholeFile(m_folder.File("Server.cfg"), server.Url("") + "\n");
    // Every season is taken, so that both engines read all of the file.
    g_bImportOnlyFavorites = 0;

    CImportDlg dialog;
    dialog.show();
    QApplication::processEvents();
    int looks = 0;
    // Leaving the busy state lets input through too: after the last message.
    bool told = false;
    const auto expectBusy = [&](const char* when) {
        ++looks;
        // The first look that finds the dialog idle tells enough.
        if (::testing::Test::HasFailure())
            return;
        EXPECT_TRUE(dialog.IsBusy()) << when;
        for (const char* name : {"resultsNewLeaguesButton", "oddsFixturesButton", "bookmakersButton"})
            EXPECT_FALSE(Button(dialog, name).isEnabled()) << when << ": " << name;
        EXPECT_EQ(Button(dialog, "closeButton").isEnabled(), dialog.IsDownloading()) << when;
        if (dialog.IsDownloading())
            return;
        // Neither "Close", Escape nor the close box gets through.
        dialog.OnOK();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible()) << when;
    };
    m_messages.onPump = [&] {
        if (!told)
            expectBusy("input let through");
    };
    m_messages.onMessage = [&] {
        expectBusy("the outcome told");
        told = true;
    };
    dialog.OnResultsNewLeagues();
    m_messages.onPump = nullptr;
    m_messages.onMessage = nullptr;

    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Results/New leagues import finished");
    EXPECT_GT(looks, 10) << "the download, the unpacking and both engines let input through";
    CCompetition stored;
    ASSERT_TRUE(ReadCompetitionFile(m_folder.File("Data/Test/League2026.qr"), stored));
    EXPECT_EQ(stored.matches.size(), 28u);
    EXPECT_EQ(dialog.findChild<QLabel*>("lastResultsUpdate")->text(), "15 December 2026");
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(Button(dialog, "closeButton").isEnabled());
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

// A download that barely moves is the user's to end: the bytes received show
// while it runs, "Close" ends it at once and then closes the dialog, and
// nothing has changed: no data file, and no part of the download left.
TEST_F(ImportDlgTest, CloseStopsADownloadThatBarelyMovesAndNothingChanges)
{
    // Minutes of trickle if nobody stops it.
    const std::string raw = HttpResponse("200 OK", std::string(100000, 'x'));
    CLoopbackServer server({{"/download/import_lqr.php", CHttpReply::Paced(raw, 32, std::chrono::milliseconds(20))},
                            {"/download/bookmakers.dat", CHttpReply::Paced(raw, 32, std::chrono::milliseconds(20))}});
    WriteWholeFile(m_folder.File("Server.cfg"), server.Url("") + "\n");
    const auto before = FilesUnder(m_folder.Path());

    const std::function<void(CImportDlg&)> imports[] = {
        [](CImportDlg& dialog) { dialog.OnResultsNewLeagues(); },
        [](CImportDlg& dialog) { dialog.OnBookmakers(); },
    };
    for (const auto& runImport : imports) {
        m_messages.messages.clear();
        CImportDlg dialog;
        dialog.show();
        QApplication::processEvents();
        QString shown;
        m_messages.onPump = [&] {
            const QLabel* received = dialog.findChild<QLabel*>("receivedBytes");
            if (!dialog.IsDownloading() || received->text().startsWith('0') || !shown.isEmpty())
                return;
            shown = received->text();
            EXPECT_FALSE(received->isHidden());
            QTest::mouseClick(&Button(dialog, "closeButton"), Qt::LeftButton);
        };
        runImport(dialog);
        m_messages.onPump = nullptr;

        EXPECT_TRUE(shown.endsWith(" bytes received")) << shown.toStdString();
        EXPECT_GT(shown.section(' ', 0, 0).toLongLong(), 0) << shown.toStdString();
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, "Operation stopped !");
        EXPECT_EQ(m_messages.messages[0].caption, "Information");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.IsDataChanged());
        EXPECT_EQ(FilesUnder(m_folder.Path()), before);
        ASSERT_EQ(g_arrBookmakers.size(), 1u);
        EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    }
}
