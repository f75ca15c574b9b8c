#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/busy_run.h"
#include "support/test_support.h"
#include "ui/help_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <optional>

namespace {

// A data directory and an installation, each with or without its page.
class HelpPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_install.File("bin"));
        std::filesystem::create_directories(m_install.File("share/quorlin/help"));
    }

    std::string ProgramFolder() const { return m_install.File("bin"); }
    std::string InstalledPage() const { return m_install.File("share/quorlin/help/quorlin.html"); }
    std::string DataPage() const { return m_data.File("quorlin.html"); }

    CTempFolder m_data;
    CTempFolder m_install;
};

// A desktop that cannot show the page.
class CRefusingDesktop : public CRecordingMessages
{
public:
    bool OpenWithShell(const std::string& target) override
    {
        openedTargets.push_back(target);
        return false;
    }
};

} // namespace

// The data directory's own page comes first; without one, the installed page
// beside the program's folder; without either, none.
TEST_F(HelpPageTest, TheDataDirectorysPageElseTheInstalledOne)
{
    EXPECT_EQ(GetInstalledHelpPage(ProgramFolder()), InstalledPage()) << "<program folder>/../share/quorlin/help";
    EXPECT_EQ(FindHelpPage(m_data.Path(), ProgramFolder()), "");
    WriteWholeFile(InstalledPage(), "<html>installed</html>");
    EXPECT_EQ(FindHelpPage(m_data.Path(), ProgramFolder()), InstalledPage());
    WriteWholeFile(DataPage(), "<html>the user's</html>");
    EXPECT_EQ(FindHelpPage(m_data.Path(), ProgramFolder()), DataPage());
    std::filesystem::remove(InstalledPage());
    EXPECT_EQ(FindHelpPage(m_data.Path(), ProgramFolder()), DataPage());
    // A folder of the page's name is no page.
    std::filesystem::remove(DataPage());
    std::filesystem::create_directory(DataPage());
    EXPECT_EQ(FindHelpPage(m_data.Path(), ProgramFolder()), "");
}

// F1 opens the page from any widget while the key's catcher lives, once per
// press, and is left alone with a modifier and after the catcher is gone.
TEST_F(HelpPageTest, F1OpensThePageWhileTheCatcherLives)
{
    WriteWholeFile(DataPage(), "<html></html>");
    g_strDataDir = m_data.Path();
    CRecordingMessages messages;
    QWidget window;
    auto* child = new QWidget(&window);
    child->setFocusPolicy(Qt::StrongFocus);
    window.show();
    child->setFocus();
    {
        CHelpKey helpKey;
        QTest::keyClick(child, Qt::Key_F1);
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::keyClick(child, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(messages.openedTargets, (std::vector<std::string> {DataPage(), DataPage()}));
        // As the window system delivers a key: to the window, then to the control with the focus.
        QTest::keyClick(window.windowHandle(), Qt::Key_F1);
        EXPECT_EQ(messages.openedTargets.size(), 3u) << "one press, one page";
    }
    QTest::keyClick(child, Qt::Key_F1);
    EXPECT_EQ(messages.openedTargets.size(), 3u);
    EXPECT_TRUE(messages.messages.empty());
    g_strDataDir.clear();
}

// F1 is input as any other key: while a run holds a window, F1 there opens
// nothing, delivered as the window system does (to the window, then to the
// control with the focus) or to the control itself, whether the key's catcher
// was made before the run began or after; in the window the run keeps live it
// opens the page, once.
TEST_F(HelpPageTest, F1IsRefusedWhereARunHoldsTheWindow)
{
    WriteWholeFile(DataPage(), "<html></html>");
    g_strDataDir = m_data.Path();
    CRecordingMessages messages;
    QWidget held;
    QWidget live;
    held.show();
    live.show();
    for (const bool catcherFirst : {true, false}) {
        SCOPED_TRACE(catcherFirst ? "catcher made before the run" : "catcher made during the run");
        messages.openedTargets.clear();
        std::optional<CHelpKey> before;
        if (catcherFirst)
            before.emplace();
        const CBusyRun busy({&live});
        std::optional<CHelpKey> during;
        if (!catcherFirst)
            during.emplace();
        QTest::keyClick(held.windowHandle(), Qt::Key_F1);
        QTest::keyClick(&held, Qt::Key_F1);
        EXPECT_TRUE(messages.openedTargets.empty());
        QTest::keyClick(live.windowHandle(), Qt::Key_F1);
        EXPECT_EQ(messages.openedTargets, std::vector<std::string> {DataPage()}) << "the live window";
    }
    g_strDataDir.clear();
}

// A page the desktop cannot show is said, with its path.
TEST_F(HelpPageTest, APageTheDesktopCannotShowIsSaid)
{
    WriteWholeFile(DataPage(), "<html></html>");
    g_strDataDir = m_data.Path();
    CRefusingDesktop desktop;
    OpenHelp();
    EXPECT_EQ(desktop.openedTargets, std::vector<std::string> {DataPage()});
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "The help page cannot be shown : " + DataPage());
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    g_strDataDir.clear();
}
