/*
 * Hands the maintenance command layer one runner per maintenance window and a runner for renaming
 * a team, so the main window's tools and a team cell can open these dialogs. Each runner takes the
 * parent widget; the rename runner also takes the team index.
 */
#include "maintenance/maintenance_windows.h"

#include "maintenance/avg_powers_dlg.h"
#include "maintenance/colors_dlg.h"
#include "maintenance/league_info_dlg.h"
#include "maintenance/prediction_method_dlg.h"
#include "maintenance/team_name_change_dlg.h"
#include "maintenance/value_bet_finder_dlg.h"
#include "maintenance/value_history_dlg.h"
#include "ui/maintenance_commands.h"

void RegisterMaintenanceWindows()
{
    SetMaintenanceWindowRunner(MaintenanceWindow::Colors, RunColorsDlg);
    // RunLeagueInfo is called for its effect alone, so this wrapper always reports true.
    SetMaintenanceWindowRunner(MaintenanceWindow::LeagueInfo, [](QWidget* parent) {
        RunLeagueInfo(parent);
        return true;
    });
    SetMaintenanceWindowRunner(MaintenanceWindow::ValueBets, RunValueBetFinderDlg);
    SetMaintenanceWindowRunner(MaintenanceWindow::PredictionMethod, RunPredictionMethodDlg);
    SetMaintenanceWindowRunner(MaintenanceWindow::ValueHistory, RunValueHistoryDlg);
    SetMaintenanceWindowRunner(MaintenanceWindow::AvgPowers, RunAvgPowersDlg);
    SetTeamRenameRunner([](int team, QWidget* parent) {
        CTeamNameChangeDlg dialog(team, parent);
        // True only when the user accepts the rename dialog.
        return dialog.exec() == QDialog::Accepted;
    });
}
