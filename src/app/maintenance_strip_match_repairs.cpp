// The repair tools that change single matches in the competition files: from
// a repair file of goals reports, or from the lists of cup rounds and of odds
// to clear. The work lies in the maintenance library; the window asks for the
// file, closes what is open around the run and says what could not be done.

#include "app/maintenance_strip.h"

#include "maintenance/listed_match_fixes.h"
#include "maintenance/repair_goals.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

namespace {

// A repair as a competition-file tool: the files it could not change are
// handed on also when the repair ends early.
CCompetitionFileTool AsFileTool(std::function<void(CRepairRun&)> repair)
{
    return [repair = std::move(repair)](const CWalkProgress&, CCompetitionFileFailures& failures) {
        CRepairRun run;
        try {
            repair(run);
        } catch (...) {
            failures = run.GetFailures();
            throw;
        }
        failures = run.GetFailures();
        return CFileResult::Done({});
    };
}

} // namespace

void CMaintenanceStrip::OnRepairGoals()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path =
        AskOpenFileInFolder("Quorlin Repair Goals Files (*.trgq)|*.trgq||", g_strToolFolder);
    if (path.empty())
        return;
    RunCompetitionFileTool(AsFileTool([&path](CRepairRun& run) { RepairGoalsFromFile(path, run); }));
}

void CMaintenanceStrip::OnRepCups()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool(AsFileTool([](CRepairRun& run) { FixListedMatches(ListedMatchFix::CupRounds, run); }));
}

void CMaintenanceStrip::OnOddsClean()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool(AsFileTool([](CRepairRun& run) { FixListedMatches(ListedMatchFix::ClearOdds, run); }));
}
