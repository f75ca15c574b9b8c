// The repairs that rewrite every competition file of the data directory, and
// the prediction method that rebuilds the prediction archive from the
// statistics of "Fix database".

#include "app/maintenance_strip.h"

#include "maintenance/database_repairs.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "storage/unfinished_runs.h"

void CMaintenanceStrip::OnFixDatabase()
{
    if (m_nStartMode != kMaintenanceStartMode ||
        !AskYesNo("Do you really want to recalculate databases ?\nIt will take some time ..", "Fix DB"))
        return;
    // A run killed on the way leaves the mark, and the next start says that
    // the statistics were not rebuilt.
    if (const CFileResult marked = MarkRunStarted(LongRun::FixDatabase); !marked) {
        ShowError(marked.GetProblemText() + "\nDatabase files were not fixed.", "Error");
        return;
    }
    // The prediction method rebuilds the archive from the new statistics.
    g_arrForecastArchive.clear();
    bool leftAlone = false;
    const bool complete = RunCompetitionFileTool(
        [&leftAlone](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            FixDatabaseFolder({}, g_mapFactorStatistics, progress, failures);
            leftAlone = !failures.IsEmpty();
            return CFileResult::Done({});
        },
        true,
        [&leftAlone](bool walked) {
            // A walk that passed a season by keeps its mark: the next start
            // says that it is still to be run.
            if (walked)
                MarkRunReachedEnd(LongRun::FixDatabase, leftAlone);
            // Statistics of a walk that broke off, or that passed a season
            // by, would lack leagues and make a lopsided archive: the old
            // "Statistics.dat" stays.
            if (walked && !leftAlone)
                SaveStatistics();
            else
                g_mapFactorStatistics.clear();
        });
    if (complete && !leftAlone)
        ShowMessage("Database files fixed ..", "Info", MessageIcon::Information);
    else if (complete)
        ShowMessage("Database files were not all fixed: \"Statistics.dat\" was not written.\n"
                    "Run \"Fix database\" again once the files named before can be read.",
                    "Info", MessageIcon::Warning);
}

void CMaintenanceStrip::OnRepairPowers()
{
    if (m_nStartMode != kMaintenanceStartMode ||
        !AskYesNo("Do you really want to repair powers ?\nIt will take some time ..", "Fix DB"))
        return;
    RepairAllPowers();
}

void CMaintenanceStrip::RepairAllPowers()
{
    // A run killed on the way leaves the mark, and the next start offers to
    // finish it.
    if (const CFileResult marked = MarkRunStarted(LongRun::RepairPowers); !marked) {
        ShowError(marked.GetProblemText() + "\nPowers were not repaired.", "Error");
        return;
    }
    bool leftAlone = false;
    const bool complete = RunCompetitionFileTool(
        [&leftAlone](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            RepairPowersFolder({}, progress, failures);
            leftAlone = !failures.IsEmpty();
            return CFileResult::Done({});
        },
        true,
        [&leftAlone](bool walked) {
            // A season passed by keeps its old powers: the mark stays, and
            // the next start offers to run the repair again.
            if (walked)
                MarkRunReachedEnd(LongRun::RepairPowers, leftAlone);
        });
    if (complete && !leftAlone)
        ShowMessage("Powers repaired..", "Info", MessageIcon::Information);
    else if (complete)
        ShowMessage("Powers were not all repaired.\n"
                    "Run \"Repair powers\" again once the files named before can be read and written.",
                    "Info", MessageIcon::Warning);
}

void CMaintenanceStrip::OnChangeFiles()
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

void CMaintenanceStrip::OnPredictionMethod()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    bool rebuilt;
    {
        const CNotReady notReady(m_host);
        rebuilt = RunMaintenanceWindow(MaintenanceWindow::PredictionMethod, Window());
    }
    if (rebuilt)
        SaveForecast();
}
