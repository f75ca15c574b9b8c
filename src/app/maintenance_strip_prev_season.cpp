// "Prev.season": the earlier seasons and league changes of the open
// competition, set in the value history dialog.

#include "app/maintenance_strip.h"

#include "model/globals.h"
#include "platform/messages.h"

#include <string>

void CMaintenanceStrip::OnPrevSeason()
{
    if (m_nStartMode != kMaintenanceStartMode || g_strCompetitionFile.empty())
        return;
    bool accepted = false;
    {
        const CNotReady notReady(m_host);
        accepted = RunMaintenanceWindow(MaintenanceWindow::ValueHistory, Window());
    }
    if (accepted)
        SaveCompetition(g_strCompetitionFile);
    // The dialog left the program state changed in any case (a picked file's
    // earlier seasons, the values of the teams): only a fresh load from the
    // file gives every team the previous-season values its file stands for.
    CWaitCursor wait;
    const std::string file = g_strCompetitionFile;
    OpenCompetition(file, m_host.GetOpenedCompetition(), -1);
}
