// "Import odds (avg)": the companion's odds texts give the stored matches
// their average odds, one competition after another in the open
// competition's place.

#include "app/maintenance_strip.h"

#include "maintenance/average_odds_import.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "platform/messages.h"

#include <exception>

void CMaintenanceStrip::OnImportOddsAvg()
{
    CAverageOddsImportOutcome outcome;
    {
        const CNotReady notReady(m_host);
        CWaitCursor wait;
        // Each linked competition is loaded into the program state in turn:
        // nothing the user had on show may stay meanwhile.
        CloseCompetition(-1);
        const CAverageOddsImportHooks hooks {
            [this](const std::string& path) { return LoadCompetition(path, false, true, -1); },
            [this] { CloseCompetition(-1); }};
        try {
            outcome = RunAverageOddsImport(hooks);
        } catch (const std::exception& error) {
            outcome.problems.push_back(error.what());
        }
        CloseCompetition(-1);
    }
    // The tool's last load is not a user's open: the last competition it
    // imported is opened again as the user would open it.
    if (!outcome.lastImportedFile.empty())
        OpenCompetition(outcome.lastImportedFile, GetCompetitionOfFile(outcome.lastImportedFile), -1);
    if (outcome.problems.empty())
        return;
    std::string text;
    for (const std::string& problem : outcome.problems)
        text += (text.empty() ? "" : "\n") + problem;
    ShowError(text, "Error");
}
