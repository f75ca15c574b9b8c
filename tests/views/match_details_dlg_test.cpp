/*
 * Tests the match details window and the list of matches behind a table count. The list is
 * window-modal over its parent table, yet a match details window opened from it still takes
 * clicks. Only one details window exists at a time: it is raised for the same match and replaced
 * for another, whatever number it is opened under. Its menu exports the details and summary as CSV
 * and reports a file that cannot be written. The fixture gives Alpha three home results and
 * scorers for the 3:1 win over Beta.
 */
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/match_details_dlg.h"
#include "views/table_matches_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>

namespace {

class MatchDetailsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_bGoalDetails = 1;
        // Alpha's home matches: 2:0 on 1 Aug, 1:1 on 3 Aug, 3:1 on 5 Aug.
        MakeOpenSeason({"Alpha", "Beta", "Gamma"},
                       {{0, 1, 2, 0, 0}, {1, 2, 0, 1, 0}, {0, 2, 1, 1, 0}, {2, 0, 2, 2, 0}, {0, 1, 3, 1, 0}});
        // Alpha-Beta 3:1: home goals at 10, 50 and 70 and the away goal at 30, which the details
        // CSV below lists minute by minute.
        g_arrMatches[4].SetGoals(3, 1, {{10, "Smith"}, {50, "Jones"}, {70, "Smith"}}, {{30, "Brown"}}, {}, {});
    }
    void TearDown() override
    {
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    static QStringList Column(const CColorListCtrl& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }
    static void DoubleClickRow(CColorListCtrl& list, int row) { DoubleClickCell(list, row, 1); }
    // A click through the window system, which keeps it from a window that a
    // modal one blocks.
    static void ClickThroughWindow(QWidget& button)
    {
        QWindow* window = button.window()->windowHandle();
        // The button's centre is mapped from the global position into window coordinates for the
        // QWindow click.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          window->mapFromGlobal(button.mapToGlobal(button.rect().center())));
        QApplication::processEvents();
    }
    static CMatchDetailsDlg* OpenWindow()
    {
        return dynamic_cast<CMatchDetailsDlg*>(GetViewWindow(kMatchDetailsWindow));
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(MatchDetailsDlgTest, TheListOverATableOpensMatchDetailsWhileItIsUp)
{
    // A stand-in for the league table that the list is modal over.
    QWidget table;
    auto* tableButton = new QPushButton(QStringLiteral("Table"), &table);
    int tableClicks = 0;
    QObject::connect(tableButton, &QPushButton::clicked, [&tableClicks] { ++tableClicks; });
    table.show();

    CTableMatchesOptions options;
    options.kind = kHomeTable;
    // Only the last two of Alpha's three home matches are listed, the newest first.
    options.lastN = 2;
    QPointer<CTableMatchesDlg> dialog = OpenTableMatches(0, TableCountColumn::Matches, options, &table);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->windowTitle(), "Home matches - Alpha");
    CColorListCtrl& list = dialog->GetList();
    EXPECT_EQ(Column(list, 0), (QStringList {"05-Aug-2024", "03-Aug-2024"}));
    EXPECT_EQ(Column(list, 5), (QStringList {"3:1", "1:1"}));

    DoubleClickRow(list, 0);
    CMatchDetailsDlg* details = OpenWindow();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetMatchId(), 0);
    EXPECT_EQ(details->GetDetails().scoreText, "3:1");
    EXPECT_EQ(Column(details->GetGoalsList(), 1), (QStringList {"Smith", "Jones", "Smith"}));
    EXPECT_TRUE(dialog->isVisible());

    // The table is blocked while the list is up; the match details are not.
    ClickThroughWindow(*tableButton);
    EXPECT_EQ(tableClicks, 0);
    QPointer<CMatchDetailsDlg> watched = details;
    // OK closes the details window and deletes it, which the QPointer shows by becoming null.
    ClickThroughWindow(*details->findChild<QPushButton*>(QStringLiteral("okButton")));
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(OpenWindow(), nullptr);

    // Escape closes the list and frees the table.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull());
    ClickThroughWindow(*tableButton);
    EXPECT_EQ(tableClicks, 1);
}

TEST_F(MatchDetailsDlgTest, TheSameMatchIsRaisedAndAnotherReplacesItWhateverTheNumber)
{
    QPointer<CMatchDetailsDlg> first = OpenMatchDetails(0, g_arrMatches[4]);
    ASSERT_TRUE(first);
    first->showMinimized();
    // The same match from another opener, under another number.
    EXPECT_EQ(OpenMatchDetails(20000, g_arrMatches[4]), first.data());
    // The existing window is found by its match, raised out of its minimized state and keeps the
    // number it was made with.
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->GetMatchId(), 0);

    // Another match under the number the open window was made with.
    CMatchDetailsDlg* second = OpenMatchDetails(0, g_arrMatches[2]);
    // Lets the replaced window be deleted before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(OpenWindow(), second);
    EXPECT_EQ(second->GetDetails().dateText, "03-Aug-2024");
    EXPECT_EQ(second->GetMatchId(), 0);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MatchDetailsDlgTest, TheMenuExportsBothTextsAndReportsAFileProblem)
{
    CMatchDetailsDlg* window = OpenMatchDetails(3, g_arrMatches[4]);
    std::unique_ptr<QMenu> menu(window->CreateMenu());
    QStringList texts;
    // Each top entry opens a submenu whose first entry is the CSV export.
    for (const QAction* action : menu->actions()) {
        texts << action->text();
        ASSERT_TRUE(action->menu());
        EXPECT_EQ(action->menu()->actions().front()->text(), "CSV format (Excel)");
    }
    EXPECT_EQ(texts, (QStringList {"Export match details", "Export summary match informations"}));

    CScriptedDialogs dialogs;
    dialogs.answer = m_folder.File("details.csv");
    window->ExportMatchDetailsCsv();
    // Each goal row holds the home minute and scorer, two empty cells, then the away minute and
    // scorer; rows beyond a side's goals leave its cells empty. The red cards section has only its
    // header.
    EXPECT_EQ(ReadWholeFile(dialogs.answer), "Date : 05-Aug-2024\nAlpha - Beta  3:1\n\nGoals\nHome team;;;Away team\n"
                                             "10;Smith;;30;Brown\n50;Jones;;;\n70;Smith;;;\n"
                                             "\nRed cards\nHome team;;;Away team\n");
    dialogs.answer = m_folder.File("summary.csv");
    window->ExportSummaryCsv();
    EXPECT_EQ(ReadWholeFile(dialogs.answer), FormatMatchSummaryCsv(window->GetDetails(), "Test League"));
    EXPECT_TRUE(dialogs.messages.empty());

    // A directory at the target path makes both writes fail. Each export reports the path as an
    // error message, and the window stays open.
    std::filesystem::create_directories(m_folder.File("blocked.csv"));
    dialogs.answer = m_folder.File("blocked.csv");
    window->ExportMatchDetailsCsv();
    window->ExportSummaryCsv();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.text, "File problem : " + m_folder.File("blocked.csv"));
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
    EXPECT_EQ(OpenWindow(), window);
}
