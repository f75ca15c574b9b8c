/*
 * Drives the removed-matches dialog through its buttons over one stored fixture of alpha. It
 * covers the search in the ordinary start mode, the lowered list and its LoweringOdds.txt in
 * maintenance start mode, the message shown when that file cannot be written, and how
 * RunRemovedMatches shows the dialog. Messages go to the scripted m_dialogs, where the tests read
 * them.
 */
#include "modal_dialog_fixtures.h"
#include "stored_fixtures_fixtures.h"
#include "view_window_fixtures.h"
#include "views/removed_matches_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

namespace {

// Alpha's one fixture: four bookmakers out of offer, four whose home odds fell.
class RemovedMatchesDlgTest : public StoredFixturesTest
{
protected:
    void SetUp() override
    {
        StoredFixturesTest::SetUp();
        WriteCompetition("alpha.qr", "A", 4, "");
        // Bookmaker 1 is in offer with home odds down from 2.2 to 2.0; the four of bookmaker 2
        // below keep their odds but are out of offer. With eight entries, either kind counts 4/8
        // (50.0%).
        std::vector<CTestOdds> odds(4, {1, 2.0, 3.0, 4.0, 2.2, 3.0, 4.0, 1, true});
        odds.insert(odds.end(), 4, {2, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 1, false});
        g_arrCompetitionFixtures = {MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 1, 20240901, odds)})};
    }
    void TearDown() override
    {
        // The last test passes the address of a local CBusyMain; clearing it here keeps later
        // tests from reaching that object once it is gone.
        SetMainWindow(nullptr);
        StoredFixturesTest::TearDown();
    }

    static QPushButton& Button(CRemovedMatchesDlg& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    CScriptedDialogs m_dialogs;
};

} // namespace

TEST_F(RemovedMatchesDlgTest, FindMatchesOnceInTheOrdinaryMode)
{
    CRemovedMatchesDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Removed matches from bookmakers offer");
    EXPECT_FALSE(Button(dialog, "loweredButton").isVisibleTo(&dialog));
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
    RunLeavingDataAlone([&] { Button(dialog, "findMatchesButton").click(); });
    EXPECT_EQ(ListColumn(dialog.GetList(), 1), (QStringList {"alpha", "A1 - A2", ""}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"", "4/8 (50.0%)", ""}));
    EXPECT_FALSE(Button(dialog, "findMatchesButton").isEnabled());
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(RemovedMatchesDlgTest, LoweredInMaintenanceModeListsAndWritesItsFileAgainAndAgain)
{
    g_nStartMode = kMaintenanceStartMode;
    CRemovedMatchesDlg dialog;
    ASSERT_TRUE(Button(dialog, "loweredButton").isVisibleTo(&dialog));
    for (int press = 0; press < 2; ++press) {
        // Each press rebuilds the same list and writes the whole file again rather than adding to
        // it.
        RunLeavingDataAlone([&] { Button(dialog, "loweredButton").click(); }, "LoweringOdds.txt");
        EXPECT_EQ(ListColumn(dialog.GetList(), 1), (QStringList {"alpha", "A1 - A2 (1)", ""}));
        EXPECT_EQ(ReadWholeFile(m_folder.File("LoweringOdds.txt")),
                  " alpha  \n01-Sep-2024 A1 - A2 (1) 4/8 (50.0%) \n   \n");
    }
    EXPECT_TRUE(Button(dialog, "loweredButton").isEnabled());
    EXPECT_TRUE(m_dialogs.messages.empty());

    // A file that cannot be written is reported; the list stays.
    std::filesystem::remove(m_folder.File("LoweringOdds.txt"));
    std::filesystem::create_directories(m_folder.File("LoweringOdds.txt"));
    Button(dialog, "loweredButton").click();
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, "File problem : " + m_folder.File("LoweringOdds.txt"));
    EXPECT_EQ(m_dialogs.messages[0].caption, "Error");
    EXPECT_EQ(ListColumn(dialog.GetList(), 1), (QStringList {"alpha", "A1 - A2 (1)", ""}));
}

TEST_F(RemovedMatchesDlgTest, RunsModallyWithoutParentWhileTheMainWindowIsBusy)
{
    CBusyMain main;
    SetMainWindow(&main);
    bool seen = false;
    // The zero-delay timer fires once RunRemovedMatches is inside the dialog's modal loop. The
    // close click lets RunRemovedMatches return, and seen proves the lambda ran, since ASSERT_NE
    // there only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CRemovedMatchesDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(main.busy, 1);
        dialog->findChild<QPushButton*>("closeButton")->click();
    });
    RunRemovedMatches();
    EXPECT_TRUE(seen);
}
