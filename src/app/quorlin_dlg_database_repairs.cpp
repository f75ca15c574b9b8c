// The repairs that rewrite every competition file of the data directory, and
// the prediction method that rebuilds the prediction archive from the
// statistics of "Fix database".

#include "app/quorlin_dlg.h"

#include "maintenance/database_repairs.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"

void CQuorlinDlg::OnFixDatabase()
{
    if (m_nStartMode != kMaintenanceStartMode ||
        !AskYesNo("Do you really want to recalculate databases ?\nIt will take some time ..", "Fix DB"))
        return;
    // The prediction method rebuilds the archive from the new statistics.
    g_arrForecastArchive.clear();
    const bool complete = RunCompetitionFileTool(
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            FixDatabaseFolder({}, g_mapFactorStatistics, progress, failures);
            return CFileResult::Done({});
        },
        true,
        [](bool walked) {
            // Statistics of a walk that broke off would make a lopsided archive.
            if (walked)
                SaveStatistics();
            else
                g_mapFactorStatistics.clear();
        });
    if (complete)
        ShowMessage("Database files fixed ..", "Info", MessageIcon::Information);
}

void CQuorlinDlg::OnRepairPowers()
{
    if (m_nStartMode != kMaintenanceStartMode ||
        !AskYesNo("Do you really want to repair powers ?\nIt will take some time ..", "Fix DB"))
        return;
    const bool complete = RunCompetitionFileTool(
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            RepairPowersFolder({}, progress, failures);
            return CFileResult::Done({});
        },
        true);
    if (complete)
        ShowMessage("Powers repaired..", "Info", MessageIcon::Information);
}

void CQuorlinDlg::OnChangeFiles()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    RunCompetitionFileTool(
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            ChangeFilesFolder({}, progress, failures);
            return CFileResult::Done({});
        },
        false);
}

void CQuorlinDlg::OnPredictionMethod()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    bool rebuilt;
    {
        const CNotReady notReady(m_bReady);
        rebuilt = RunMaintenanceWindow(MaintenanceWindow::PredictionMethod, this);
    }
    if (rebuilt)
        SaveForecast();
}
