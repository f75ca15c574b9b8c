// A league table's team cell in the maintenance mode renames the team with
// the maintenance dialog that the program registers at start-up.

#include "maintenance/maintenance_windows.h"
#include "maintenance/team_name_change_dlg.h"
#include "views/league_table_dlg_fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

TEST_F(LeagueTableDlgTest, AMaintenanceRenameReachesTheFileAndAFailedSaveIsUndone)
{
    RegisterMaintenanceWindows();
    CStandInMain main;
    SetMainWindow(&main);
    g_arrTeams[1].SetDisplayName("Bees"); // shown otherwise than matched on
    StoreAndOpen("Alpha 2024.qr", "Alpha League");
    CLeagueTableDlg& window = Open();
    CColorListCtrl& list = window.GetList();
    const int row = static_cast<int>(Column(list, 1).indexOf("Bees"));
    ASSERT_GE(row, 0);
    int dialogs = 0;
    const auto answer = [&dialogs](const QString& name) {
        QTimer::singleShot(0, [&dialogs, name] {
            auto* dialog = qobject_cast<CTeamNameChangeDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            dialog->GetNewNameEdit().setText(name);
            dialog->OnOK();
        });
    };

    // Outside maintenance mode a team's name opens nothing.
    answer("Wasps");
    emit list.cellDoubleClicked(row, 1);
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 0);

    g_nStartMode = kMaintenanceStartMode;
    answer("Wasps");
    emit list.cellDoubleClicked(row, 1);
    EXPECT_EQ(dialogs, 1);
    CCompetition stored;
    ASSERT_TRUE(ReadCompetitionFile("Alpha 2024.qr", stored));
    EXPECT_EQ(stored.teams[1].GetName(), "Wasps");
    EXPECT_EQ(stored.teams[1].GetDisplayName(), "Wasps");
    EXPECT_EQ(stored.teams[0].GetName(), "A");
    EXPECT_TRUE(Column(list, 1).contains("Wasps"));
    EXPECT_EQ(main.renamed, 1) << "the main window's team lists follow";

    // The folder takes no new file: the save fails, is reported, and the
    // program keeps the name the file holds.
    const int wasps = static_cast<int>(Column(list, 1).indexOf("Wasps"));
    SetPermissions(g_strDataDir, 0555);
    CRecordingMessages messages;
    {
        const CWithoutRootPowers user;
        if (!user.IsEffective()) {
            SetPermissions(g_strDataDir, 0700);
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        }
        answer("Hornets");
        emit list.cellDoubleClicked(wasps, 1);
    }
    SetPermissions(g_strDataDir, 0700);
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("File problem : "), std::string::npos);
    EXPECT_EQ(g_arrTeams[1].GetName(), "Wasps");
    EXPECT_EQ(g_arrTeams[1].GetDisplayName(), "Wasps");
    EXPECT_TRUE(Column(list, 1).contains("Wasps"));
}
