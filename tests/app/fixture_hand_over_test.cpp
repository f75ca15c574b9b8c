// The fixtures overview hands a double-clicked fixture to the main window,
// which opens its competition and chooses its teams and date.

#include "app/quorlin_dlg.h"
#include "support/dialog_controls.h"
#include "ui/main_commands.h"
#include "views/fixtures_dlg_fixtures.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

TEST_F(FixturesDlgTest, HandOverToTheMainWindow)
{
    ASSERT_TRUE(OpenCompetitionFile("alpha.qr", false));
    g_strCompetitionFile = "alpha.qr";
    CQuorlinDlg window(0);
    SetMainWindow(&window);
    RegisterViewCommands();

    // A double click on another competition's fixture.
    WhenModalRuns<CFixturesDlg>([](CFixturesDlg& dialog) {
        ChooseSet(dialog, kAllCompetitionsFixtures);
        DoubleClickCell(dialog.GetList(), 4, 2);
    });
    RunMainCommandOpener(MainCommand::Fixtures);
    EXPECT_EQ(g_strCompetitionFile, "beta.qr");
    EXPECT_EQ(g_nHomeTeam, 0);
    EXPECT_EQ(g_nAwayTeam, 1);
    EXPECT_EQ(g_strHomeTeam, "B1");
    EXPECT_EQ(g_strAwayTeam, "B2");
    EXPECT_EQ(g_nMatchDateLimit, 20240902);

    // Ctrl+2 switches both windows to "Home vs Away " and saves the choice;
    // 2 alone does nothing.
    std::filesystem::remove(m_folder.File("Quorlin.cfg"));
    WhenModalRuns<CFixturesDlg>([](CFixturesDlg& dialog) {
        QTest::keyClick(&dialog.GetList(), Qt::Key_2);
        EXPECT_EQ(g_nPredictionType, 0);
        EXPECT_EQ(dialog.GetList().GetModel().GetHeaderText(15), "1");
        QTest::keyClick(&dialog.GetList(), Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(dialog.GetList().GetModel().GetHeaderText(15), "Home");
        dialog.OnClose();
    });
    RunMainCommandOpener(MainCommand::Fixtures);
    EXPECT_EQ(g_nPredictionType, 1);
    EXPECT_EQ(window.GetPredictionList().GetModel().GetHeaderText(3), "Home");
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("Quorlin.cfg")));
    // Closed without a choice: the open competition and teams stay.
    EXPECT_EQ(g_strCompetitionFile, "beta.qr");
    EXPECT_EQ(g_nHomeTeam, 0);
}
