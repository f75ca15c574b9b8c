// The repair tools that change single matches in the competition files: from
// a repair file of goals reports, or from the lists of cup rounds and of odds
// to clear. The work lies in the maintenance library; the window asks for the
// file, closes what is open around the run and says what could not be done.

#include "app/quorlin_dlg.h"

#include "maintenance/listed_match_fixes.h"
#include "maintenance/repair_goals.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

void CQuorlinDlg::OnRepairGoals()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path =
        AskOpenFileInFolder("Quorlin Repair Goals Files (*.trgq)|*.trgq||", g_strToolFolder);
    if (path.empty())
        return;
    RunMatchRepair([&path](CRepairRun& run) { RepairGoalsFromFile(path, run); });
}

void CQuorlinDlg::OnRepCups()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunMatchRepair([](CRepairRun& run) { FixListedMatches(ListedMatchFix::CupRounds, run); });
}

void CQuorlinDlg::OnOddsClean()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunMatchRepair([](CRepairRun& run) { FixListedMatches(ListedMatchFix::ClearOdds, run); });
}

void CQuorlinDlg::RunMatchRepair(const std::function<void(CRepairRun&)>& repair)
{
    CRepairRun run;
    std::string problem;
    {
        const CNotReady notReady(m_bReady);
        CWaitCursor wait;
        // The tools load one competition after another into the program
        // state and rewrite its file: nothing may keep showing an older copy.
        CloseCompetition(-1);
        try {
            repair(run);
        } catch (const CFileException& error) {
            problem = "File problem : " + error.GetFileName();
        } catch (const std::exception& error) {
            problem = error.what();
        }
        // The last competition a tool loaded is not one the user opened.
        CloseCompetition(-1);
    }
    const std::string failures = run.GetFailures().FormatText();
    if (!failures.empty())
        ShowError(failures, "Error");
    if (!problem.empty())
        ShowError(problem, "Error");
}
