// The strip's builders of the new-league and league update files.

#include "app/quorlin_dlg.h"

#include "maintenance/import_text_source.h"
#include "maintenance/league_update_builder.h"
#include "model/globals.h"
#include "model/helpers.h"

namespace {

// Open-file filter shared by the two league-file builders below; OnRightMatches looks for the
// source in the tool folder, OnCompLqr in the update folder.
const char kLeagueSourceFilter[] = "Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||";

} // namespace

void CQuorlinDlg::OnMakeBinNewTable()
{
    const std::string path =
        AskOpenFileInFolder("Quorlin Text New League Files (*.tnqr)|*.tnqr||", g_strUpdateFileFolder);
    // An empty path is taken as a cancelled dialog: nothing is built or packed.
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.nqr", BuildNewLeagueImportFile);
}

void CQuorlinDlg::OnRightMatches()
{
    // Only this builder is limited to the maintenance start mode; the other two run in any mode.
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path = AskOpenFileInFolder(kLeagueSourceFilter, g_strToolFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.lqr", BuildRightMatchesImportFile);
}

void CQuorlinDlg::OnCompLqr()
{
    const std::string path = AskOpenFileInFolder(kLeagueSourceFilter, g_strUpdateFileFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.lqr", BuildCompLqrImportFile);
}
