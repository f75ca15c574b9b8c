// "Avg Powers": the dialog of the maintenance library lists the previous
// season's average powers and sets the open competition's start powers from
// them; it stores nothing, so the main window has nothing to follow up.

#include "app/maintenance_strip.h"

void CMaintenanceStrip::OnAvgPowers()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const CNotReady notReady(m_host);
    RunMaintenanceWindow(MaintenanceWindow::AvgPowers, Window());
}
