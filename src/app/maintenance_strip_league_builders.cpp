// The strip's builders of the new-league and league update files.

#include "app/maintenance_strip.h"

#include "maintenance/import_text_source.h"
#include "maintenance/league_update_builder.h"
#include "model/globals.h"
#include "model/helpers.h"

namespace {

// The filter shared by both league-update builders below; each writes "import.lqr" but starts the
// file dialog in a different folder.
const char kLeagueSourceFilter[] = "Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||";

} // namespace

// Runs in any start mode, unlike OnRightMatches; an empty path means the dialog was cancelled, and
// nothing is built.
void CMaintenanceStrip::OnMakeBinNewTable()
{
    const std::string path =
        AskOpenFileInFolder("Quorlin Text New League Files (*.tnqr)|*.tnqr||", g_strUpdateFileFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.nqr", BuildNewLeagueImportFile);
}

void CMaintenanceStrip::OnRightMatches()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path = AskOpenFileInFolder(kLeagueSourceFilter, g_strToolFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.lqr", BuildRightMatchesImportFile);
}

// Runs in any start mode and starts in the update file folder, where OnRightMatches starts in the
// tool folder.
void CMaintenanceStrip::OnCompLqr()
{
    const std::string path = AskOpenFileInFolder(kLeagueSourceFilter, g_strUpdateFileFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.lqr", BuildCompLqrImportFile);
}
