/*
 * Tests the sure-wins dialog over one stored fixture of "alpha.qr" whose best odds at three
 * bookmakers give a 2.44 % sure win. The fixture class builds on StoredFixturesTest: it writes the
 * competition file, fills g_arrCompetitionFixtures and keeps a CScriptedDialogs that collects the
 * addresses a double click hands on. A found sure win fills eight list rows: competition, date,
 * teams, three bookmakers, the sure-win line and an empty separator. The tests cover opening
 * through the main command while the main window is busy, the minimum-win choice and its saved
 * value, the favourites-only switch, and which cells open an address.
 */
#include "modal_dialog_fixtures.h"
#include "stored_fixtures_fixtures.h"
#include "ui/main_commands.h"
#include "view_window_fixtures.h"
#include "views/sure_wins_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {

class SureWinsDlgTest : public StoredFixturesTest
{
protected:
    void SetUp() override
    {
        StoredFixturesTest::SetUp();
        // Four teams A1..A4, so fixture 0-1 reads "A1 : A2"; the empty last-results text holds no
        // date, so the 1 September fixture is not cut.
        WriteCompetition("alpha.qr", "A", 4, "");
        // Best odds at Alpha Bet (http), Bet Zone (https) and Casa (a file address).
        g_arrCompetitionFixtures = {MakeCompetitionFixtures(
            "alpha.qr", {MakeStoredFixture(0, 1, 20240901,
                                           {{1, 2.10, 3.20, 4.00, 0, 0, 0}, {2, 1.90, 3.60, 4.00, 0, 0, 0},
                                            {3, 2.00, 3.30, 4.50, 0, 0, 0}})})};
    }
    void TearDown() override
    {
        // The first test points the main window at a CBusyMain on its stack; clearing it here
        // keeps that pointer from outliving the test.
        SetMainWindow(nullptr);
        StoredFixturesTest::TearDown();
    }

    // Collects in openedTargets each address handed on by a double click, in click order.
    CScriptedDialogs m_dialogs;
};

} // namespace

TEST_F(SureWinsDlgTest, SureWinsOpensModallyWithoutParentWhileTheMainWindowIsBusy)
{
    CBusyMain main;
    SetMainWindow(&main);
    RegisterViewCommands();
    ASSERT_TRUE(IsMainCommandAvailable(MainCommand::SureWins));
    bool seen = false;
    // The opener runs the dialog modally and only returns once it closes, so the checks are queued
    // on a zero-delay timer that fires inside the dialog's event loop and ends by clicking
    // closeButton.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CSureWinsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Sure wins");
        // The busy count is 1 both inside the dialog and after it returns, so opening the dialog
        // leaves the main window's busy state unchanged.
        EXPECT_EQ(main.busy, 1);
        dialog->findChild<QPushButton*>("findSureWinsButton")->click();
        EXPECT_EQ(ListColumn(dialog->GetList(), 0).last(1), QStringList {""});
        EXPECT_EQ(ListColumn(dialog->GetList(), 0).count(), 8);
        dialog->findChild<QPushButton*>("closeButton")->click();
    });
    ASSERT_TRUE(RunMainCommandOpener(MainCommand::SureWins));
    EXPECT_TRUE(seen);
    EXPECT_EQ(main.busy, 1);
}

TEST_F(SureWinsDlgTest, MinimumChoicesAndTheirSetting)
{
    // 20 is none of the four choices ("All" to "15%"), so the combo shows no selection while the
    // global still holds 20.
    g_nSureWinsMinimumWin = 20; // saved, but no choice
    {
        CSureWinsDlg dialog;
        auto* combo = dialog.findChild<QComboBox*>("minimumWin");
        ASSERT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->itemText(0), "All");
        EXPECT_EQ(combo->itemText(3), "15%");
        EXPECT_EQ(combo->currentIndex(), -1);
        // The saved 20 still rules a search: 2.44 % is not kept.
        dialog.OnFindSureWins();
        EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
        combo->setCurrentIndex(0);
        // Index 0, "All", stores a minimum of 0, under which the 2.44 % win is kept.
        dialog.OnMinimumWin(0);
        EXPECT_EQ(g_nSureWinsMinimumWin, 0);
        dialog.OnFindSureWins();
        EXPECT_EQ(ListColumn(dialog.GetList(), 0).last(2).first(), "Sure win : 2.44 %");
        // A new minimum waits for the next search.
        dialog.OnMinimumWin(2);
        // Index 2 stores 10, but the list keeps its 8 rows until the next search.
        EXPECT_EQ(g_nSureWinsMinimumWin, 10);
        EXPECT_EQ(dialog.GetList().GetItemCount(), 8);
    }
    CSureWinsDlg reopened;
    // A new dialog selects its choice from the saved 10.
    EXPECT_EQ(reopened.findChild<QComboBox*>("minimumWin")->currentIndex(), 2);
}

TEST_F(SureWinsDlgTest, OnlyFavoritesSwitchesTheSettingForTheNextSearch)
{
    CSureWinsDlg dialog;
    auto* box = dialog.findChild<QCheckBox*>("onlyFavorites");
    EXPECT_FALSE(box->isChecked());
    dialog.OnFindSureWins();
    EXPECT_EQ(dialog.GetList().GetItemCount(), 8);
    box->click();
    // The switch writes the global at once as 1 and, on the second click below, back to 0.
    EXPECT_EQ(g_bOnlyFavoriteBookmakers, 1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(dialog.GetList().GetItemCount(), 8) << "the list waits for the next search";
    dialog.OnFindSureWins();
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0) << "no favourites, no odds";
    box->click();
    EXPECT_EQ(g_bOnlyFavoriteBookmakers, 0);
}

TEST_F(SureWinsDlgTest, OnlyAWebBookmakerNameOpensItsAddress)
{
    CSureWinsDlg dialog;
    dialog.resize(600, 400);
    dialog.show();
    dialog.OnFindSureWins();
    ASSERT_EQ(ListColumn(dialog.GetList(), 0),
              (QStringList {"alpha", "01-Sep-2024", "A1 : A2", "Alpha Bet", "Bet Zone", "Casa", "Sure win : 2.44 %",
                            ""}));
    // Row 3 is the first bookmaker row; only bookmaker names are underlined as links.
    EXPECT_TRUE(dialog.GetList().GetModel().GetCell(3, 0)->bUnderline);
    DoubleClickCell(dialog.GetList(), 3, 0);
    DoubleClickCell(dialog.GetList(), 4, 0);
    DoubleClickCell(dialog.GetList(), 5, 0); // a file address: never handed on
    DoubleClickCell(dialog.GetList(), 3, 2); // not the name column
    DoubleClickCell(dialog.GetList(), 0, 0); // no bookmaker row
    // Only Alpha Bet's http and Bet Zone's https addresses are handed on, the scheme's case kept
    // as stored; Casa's file address, a click outside the name column and a click on a
    // non-bookmaker row add nothing.
    EXPECT_EQ(m_dialogs.openedTargets,
              (std::vector<std::string> {"http://alpha.example/", "HTTPS://zone.example/odds"}));
}
