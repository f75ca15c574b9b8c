// "CheFi" and "RepFi": the dates of the stored fixtures held in memory. RepFi
// trims only the fixtures in memory; "Fixtures.dat" follows when the fixtures
// are next stored, and the fixture overview rows stay as they are.

#include "app/maintenance_strip.h"

#include "maintenance/fixture_dates.h"
#include "model/globals.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <string>

void CMaintenanceStrip::OnCheFi()
{
    ShowMessage("Oldest fixture date : " + FormatLong(GetOldestFixtureDate(g_arrCompetitionFixtures)), "Information",
                MessageIcon::Information);
}

void CMaintenanceStrip::OnRepFi()
{
    int limit = 0;
    try {
        limit = ReadFixtureLimitDate();
    } catch (const CFileException&) {
        ShowError(std::string("File problem : ") + kFixtureLimitFileName, "Error");
        return;
    }
    RemoveFixturesUpTo(g_arrCompetitionFixtures, limit);
}
