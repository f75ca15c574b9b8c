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
    bool statisticsWritten = false;
    const bool complete = RunCompetitionFileTool(
        [&leftAlone](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            FixDatabaseFolder({}, g_mapFactorStatistics, progress, failures);
            leftAlone = !failures.IsEmpty();
            return CFileResult::Done({});
        },
        true,
        [&leftAlone, &statisticsWritten](bool walked) {
            // Statistics of a walk that broke off, or that passed a season
            // by, would lack leagues and make a lopsided archive: the old
            // "Statistics.dat" stays.
            if (walked && !leftAlone)
                statisticsWritten = static_cast<bool>(SaveStatistics());
            else
                g_mapFactorStatistics.clear();
            // The statistics are the run's last write: until they are in
            // place the rewritten seasons stand beside the old statistics, so
            // the mark goes only after them. A walk that passed a season by,
            // or whose statistics could not be written (the save said so),
            // keeps it: the next start says that the run is still to be made.
            if (walked)
                MarkRunReachedEnd(LongRun::FixDatabase, !statisticsWritten);
        });
    if (complete && leftAlone)
        ShowMessage("Database files were not all fixed: \"Statistics.dat\" was not written.\n"
                    "Run \"Fix database\" again once the files named before can be read.",
                    "Info", MessageIcon::Warning);
    else if (complete && !statisticsWritten)
        ShowMessage("Database files fixed, but \"Statistics.dat\" was not written.\n"
                    "Run \"Fix database\" again once it can be written.",
                    "Info", MessageIcon::Warning);
    else if (complete)
        ShowMessage("Database files fixed ..", "Info", MessageIcon::Information);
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
