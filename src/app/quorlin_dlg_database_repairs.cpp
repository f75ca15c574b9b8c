// The repairs that rewrite every competition file of the data directory, and
// the prediction method that rebuilds the prediction archive from the
// statistics of "Fix database".

#include "app/quorlin_dlg.h"

#include "app/predictions_settings_dlg.h"
#include "maintenance/database_repairs.h"
#include "model/globals.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"

#include <optional>

namespace {

using CRepairWalk = std::function<void(const CWalkProgress&, CCompetitionFileFailures&)>;

// Runs a repair tool's walk under the wait cursor, with the wait window naming
// each file when asked. Nothing is open while the files are rewritten, and
// nothing stays open afterwards: closeAll closes the open competition and
// every view. afterWalk runs before any message, told whether the walk ran to
// its end. The files left as they were are said once; a failure that ended
// the walk is said after them. Returns whether the walk ran to its end.
bool RunRepairTool(const std::function<void()>& closeAll, const CRepairWalk& walk, bool showWaitWindow,
                   const std::function<void(bool complete)>& afterWalk = {})
{
    CCompetitionFileFailures failures;
    std::optional<std::string> problem;
    {
        CWaitCursor wait;
        closeAll();
        {
            std::optional<CRecalcWaitDlg> waitWindow;
            if (showWaitWindow) {
                waitWindow.emplace();
                waitWindow->show();
            }
            try {
                walk([&waitWindow](const std::string& path) {
                    if (waitWindow)
                        waitWindow->SetText(ToQString(path.substr(path.find_last_of('/') + 1)));
                    PumpMessages();
                    return !IsQuitRequested();
                }, failures);
            } catch (const CFileException& error) {
                problem = "File problem : " + error.GetFileName();
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
        closeAll();
        if (afterWalk)
            afterWalk(!problem && !IsQuitRequested());
    }
    if (!failures.IsEmpty())
        ShowError(failures.FormatText(), "Error");
    if (problem)
        ShowError(*problem, "Error");
    return !problem && !IsQuitRequested();
}

} // namespace

void CQuorlinDlg::OnFixDatabase()
{
    if (m_nStartMode != kMaintenanceStartMode ||
        !AskYesNo("Do you really want to recalculate databases ?\nIt will take some time ..", "Fix DB"))
        return;
    const CNotReady notReady(m_bReady);
    // The prediction method rebuilds the archive from the new statistics.
    g_arrForecastArchive.clear();
    const bool complete = RunRepairTool(
        [this] { CloseCompetition(-1); },
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            FixDatabaseFolder({}, g_mapFactorStatistics, progress, failures);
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
    const CNotReady notReady(m_bReady);
    const bool complete = RunRepairTool(
        [this] { CloseCompetition(-1); },
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            RepairPowersFolder({}, progress, failures);
        },
        true);
    if (complete)
        ShowMessage("Powers repaired..", "Info", MessageIcon::Information);
}

void CQuorlinDlg::OnChangeFiles()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const CNotReady notReady(m_bReady);
    RunRepairTool(
        [this] { CloseCompetition(-1); },
        [](const CWalkProgress& progress, CCompetitionFileFailures& failures) {
            ChangeFilesFolder({}, progress, failures);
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
