// "SVK Book" and "SVK Finder": where the SVK bookmakers' best odds stood well
// above the average, in the stored matches and in the stored fixtures. The
// work lies in the maintenance library; each competition is read there into a
// competition of the tool's own, so the window only closes what it shows.

#include "app/maintenance_strip.h"

#include "maintenance/svk_odds.h"
#include "model/globals.h"
#include "platform/messages.h"

void CMaintenanceStrip::OnSvkBook()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    if (!AskYesNo("Do you really want to check SVK bookies probability ?\nIt will take some time ..", "Fix DB"))
        return;
    const bool complete = RunCompetitionFileTool(
        [](const CWalkProgress& progress, CCompetitionFileFailures&) { return RunSvkBook(progress); }, true);
    if (complete)
        ShowMessage("Odds SVK checked ..", "Info", MessageIcon::Information);
}

void CMaintenanceStrip::OnSvkFinder()
{
    RunCompetitionFileTool(
        [](const CWalkProgress&, CCompetitionFileFailures&) { return RunSvkFinder(g_arrCompetitionFixtures); });
}
