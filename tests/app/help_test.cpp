#include "app/settings_dlg.h"
#include "main_window_fixture.h"
#include "model/globals.h"
#include "support/dialog_controls.h"
#include "ui/help_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

namespace {

// The sample data directory has no help page of its own; a test puts one there.
class HelpTest : public MainWindowFixture
{
protected:
    std::string Page() const { return m_data.File("quorlin.html"); }
};

} // namespace

// F1 in the main window, in a view and in a modal dialog, whichever control
// has the focus, opens the page that HELP opens.
TEST_F(HelpTest, F1InEveryKindOfWindowOpensTheHelpPage)
{
    WriteWholeFile(Page(), "<html></html>");
    m_pWindow->GetButton(MainCommand::Help).click();
    ASSERT_EQ(m_messages.openedTargets, std::vector<std::string> {Page()}) << "HELP";
    m_messages.openedTargets.clear();

    QTest::keyClick(&m_pWindow->GetCommonMatchesList(), Qt::Key_F1);
    EXPECT_EQ(m_messages.openedTargets, std::vector<std::string> {Page()}) << "the main window";

    m_pWindow->OpenCompetition("England Premier League 2024-2025.qr", "England Premier League 2024-2025", -1);
    m_pWindow->GetButton(MainCommand::OverallTable).click();
    QWidget* view = GetViewWindow(kOverallTableWindow);
    ASSERT_NE(view, nullptr);
    auto* list = view->findChild<CColorListCtrl*>();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(m_messages.openedTargets, (std::vector<std::string> {Page(), Page()})) << "a view";

    WhenModalRuns<CSettingsDlg>([](CSettingsDlg& dialog) {
        QTest::keyClick(&dialog, Qt::Key_F1);
        dialog.reject();
    });
    m_pWindow->GetButton(MainCommand::Settings).click();
    EXPECT_EQ(m_messages.openedTargets, (std::vector<std::string> {Page(), Page(), Page()})) << "a modal dialog";
    EXPECT_TRUE(m_messages.messages.empty());
}

// Without a page in the data directory or in the installation, HELP and F1
// say where it was looked for, and hand nothing to the desktop.
TEST_F(HelpTest, HelpWithoutAPageSaysSo)
{
    const std::string installed = GetInstalledHelpPage(QCoreApplication::applicationDirPath().toStdString());
    ASSERT_FALSE(std::filesystem::exists(installed));
    m_pWindow->GetButton(MainCommand::Help).click();
    QTest::keyClick(m_pWindow, Qt::Key_F1);
    EXPECT_TRUE(m_messages.openedTargets.empty());
    ASSERT_EQ(m_messages.messages.size(), 2u);
    for (const CRecordingMessages::Message& message : m_messages.messages) {
        EXPECT_EQ(message.caption, "Information");
        EXPECT_EQ(message.text, "There is no help page to open. It is looked for in the data directory and in the "
                                "installation:\n" +
                                    Page() + "\n" + installed);
    }
}
