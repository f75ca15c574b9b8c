/*
 * Tests the About dialog and the background check for the latest version. The first tests check
 * the version line, the link and how Close and Escape end the dialog. They use a message recorder
 * whose OpenWithShell keeps each target instead of opening it. The others run CLatestVersionCheck
 * against a local loopback HTTP server. Replies of different lengths, speeds and statuses decide
 * what g_strLatestVersion and the About line become. The tests also check that start-up goes on
 * while the server holds its reply, and that closing the window ends the check without Finished.
 * The fixture saves the globals it changes and restores them.
 */
#include "app/about_dlg.h"
#include "app/latest_version_check.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "loopback_http_server.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"
#include "ui/hyperlink_ctrl.h"
#include "ui/widget_events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

// Records messages and what goes to the desktop.
class CTestMessages : public CRecordingMessages
{
public:
    bool OpenWithShell(const std::string& target) override
    {
        // The target is recorded and false is returned; nothing is opened.
        opened.push_back(target);
        return false;
    }

    std::vector<std::string> opened;
};

} // namespace

TEST(AboutDlgTest, LatestVersionLine)
{
    // The loop overwrites the global, and it uses only non-fatal EXPECTs, so the restore at the
    // end is always reached.
    const std::string saved = g_strLatestVersion;
    struct Case
    {
        std::string latest;
        QString line;
    };
    for (const Case& c : {Case {"", QStringLiteral("Latest Version : Unknown")},
                          Case {"6.10 beta", QStringLiteral("Latest Version : 6.10 beta")},
                          // The server's text is shown, never obeyed as markup.
                          Case {"<img width=2000 src=x>", QStringLiteral("Latest Version : <img width=2000 src=x>")}}) {
        SCOPED_TRACE(c.latest);
        g_strLatestVersion = c.latest;
        CAboutDlg dialog;
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
            if (label->text() == c.line) {
                // The text format is checked on the matching label only, so that markup in the
                // version shows as literal text.
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
        EXPECT_TRUE(texts.contains(c.line)) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Quorlin 6.03  ( 10 November 2007 )")));
        // If the markup case were rendered as an image 2000 wide, the dialog would pass this
        // bound.
        EXPECT_LT(dialog.sizeHint().width(), 1000) << "no picture widens the window";
    }
    g_strLatestVersion = saved;
}

TEST(AboutDlgTest, LinkOpensTheProductsAddress)
{
    CTestMessages messages;
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Quorlin"));
    CHyperlinkCtrl* link = dialog.findChild<CHyperlinkCtrl*>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("https://quorlin.example.org"));
    EXPECT_EQ(link->toolTip(), QStringLiteral("Click here to visit Quorlin homepage"));
    EXPECT_FALSE(link->font().underline());

    link->resize(link->sizeHint());
    // The text colour is the same before hovering, on hovering and after the click.
    EXPECT_EQ(TextColor(*link), 0xC80000u);
    SendEnter(*link);
    EXPECT_EQ(TextColor(*link), 0xC80000u);
    SendClick(*link);
    EXPECT_EQ(TextColor(*link), 0xC80000u);
    // One click gives exactly one OpenWithShell call, with the link's text as the target.
    EXPECT_EQ(messages.opened, std::vector<std::string> {"https://quorlin.example.org"});
}

TEST(AboutDlgTest, CloseAcceptsAndEscapeCancels)
{
    {
        CAboutDlg dialog;
        dialog.show();
        QPushButton* close = dialog.findChild<QPushButton*>();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        close->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        CAboutDlg dialog;
        dialog.show();
        // Result is set to Accepted first, so the Escape case proves that Rejected comes from the
        // key and not from a default.
        dialog.setResult(QDialog::Accepted);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

namespace {

// The version line of a new About window.
std::string AboutVersionLine()
{
    // A fresh dialog reads g_strLatestVersion when it is made, so each call shows the current
    // value.
    CAboutDlg dialog;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Latest Version : ")))
            return label->text().toStdString();
    return {};
}

class LatestVersionCheckTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Shutdown runs only after a start-up that succeeded.
        if (m_bStarted)
            ShutdownApplication();
        g_strLatestVersion = m_strSavedVersion;
        g_strDataDir = m_strSavedDataDir;
    }

    // The program's start-up in an empty data directory whose download server is server.
    void StartApplication(const CLoopbackServer& server)
    {
        // The file's only line is the server's root URL.
        WriteWholeFile(m_data.File("Server.cfg"), server.Url("") + "\n");
        std::string error;
        ASSERT_TRUE(InitializeApplication(m_data.Path(), 0, error)) << error;
        m_bStarted = true;
    }

    CTempFolder m_data;
    CRecordingMessages m_messages;
    std::string m_strSavedVersion = g_strLatestVersion;
    std::string m_strSavedDataDir = g_strDataDir;
    bool m_bStarted = false;
};

// A guard against a hanging test, not a speed limit.
constexpr int kPatienceMs = 30000;

} // namespace

TEST_F(LatestVersionCheckTest, TheAboutWindowShowsWhatTheServerSent)
{
    // A reply exactly kMaxTextSize long is kept whole; "/too-long" has one byte more and is
    // dropped.
    const std::string longest(CLatestVersionCheck::kMaxTextSize, '9');
    // The version two bytes a second: far under the rate the update files
    // must keep, and within the check's own limit on the whole transfer.
    CHttpReply trickle(HttpResponse("200 OK", "06.05"));
    // A pause comes before each of the last four bytes of the reply, each 500 ms long, so the tail
    // takes about two seconds.
    for (size_t at = trickle.bytes.size() - 4; at < trickle.bytes.size(); ++at)
        trickle.pauseAt.push_back(at);
    trickle.pause = std::chrono::milliseconds(500);
    CLoopbackServer server({
        {"/trickle", trickle},
        {"/version", HttpResponse("200 OK", "06.05")},
        {"/markup", HttpResponse("200 OK", "<img width=2000 src=x>")},
        {"/longest", HttpResponse("200 OK", longest)},
        {"/too-long", HttpResponse("200 OK", longest + "9")},
        {"/huge", HttpResponse("200 OK", std::string(1 << 20, '9'))},
        {"/missing", HttpResponse("404 Not Found", "no such file")},
    });
    struct Case
    {
        const char* path;
        std::string latest;
    };
    const std::vector<Case> cases = {
        {"/version", "06.05"},
        {"/trickle", "06.05"},
        {"/markup", "<img width=2000 src=x>"},
        {"/longest", longest},
        // Refused whole rather than cut.
        {"/too-long", ""},
        {"/huge", ""},
        {"/missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The global is cleared for each case, so a value left by the previous case cannot make an
        // empty expectation pass.
        g_strLatestVersion.clear();
        CLatestVersionCheck check;
        QSignalSpy finished(&check, &CLatestVersionCheck::Finished);
        check.Start(server.Url(c.path));
        // If Finished does not arrive in time the test stops here, rather than reading a version
        // that was never set.
        ASSERT_TRUE(finished.wait(kPatienceMs));
        EXPECT_EQ(g_strLatestVersion, c.latest);
        EXPECT_EQ(AboutVersionLine(), "Latest Version : " + (c.latest.empty() ? "Unknown" : c.latest));
    }
}

TEST_F(LatestVersionCheckTest, StartUpDoesNotWaitForTheDownloadServer)
{
    CLoopbackServer server({{"/download/version.txt", HttpResponse("200 OK", "06.05")}});
    // Hold keeps the server from answering until Release is called.
    server.Hold();
    StartApplication(server);
    CQuorlinDlg window(0);
    window.Initialize();
    // Initialize has returned while the server still holds its answer back.
    EXPECT_EQ(AboutVersionLine(), "Latest Version : Unknown");
    auto* check = window.findChild<CLatestVersionCheck*>();
    ASSERT_NE(check, nullptr);
    QSignalSpy finished(check, &CLatestVersionCheck::Finished);
    // The window's events run while the request waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.IsHoldingConnection(); }, kPatienceMs));
    EXPECT_TRUE(finished.isEmpty());

    // Once the reply is released, Finished comes and the About line changes to the version that
    // was sent.
    server.Release();
    ASSERT_TRUE(finished.wait(kPatienceMs));
    EXPECT_EQ(AboutVersionLine(), "Latest Version : 06.05");
}

TEST_F(LatestVersionCheckTest, TheWindowEndsWhileTheServerHoldsTheCheck)
{
    CLoopbackServer server({}); // never answers
    StartApplication(server);
    // The spy is kept outside the block so that it outlives the window; it is created only once
    // the check exists.
    std::optional<QSignalSpy> finished;
    {
        CQuorlinDlg window(0);
        window.Initialize();
        auto* check = window.findChild<CLatestVersionCheck*>();
        ASSERT_NE(check, nullptr);
        finished.emplace(check, &CLatestVersionCheck::Finished);
        // The test waits for the request to arrive, so the check is in the middle of its transfer
        // when the window is destroyed.
        ASSERT_TRUE(server.WaitForRequests(1));
        EXPECT_TRUE(server.IsHoldingConnection());
    }
    // The check went with the window, its transfer stopped; nothing it might
    // have posted is left to run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_TRUE(g_strLatestVersion.empty());
}
