/*
 * Resets, loads and clears the program-wide globals behind the main window, and derives its title
 * and team lookups from them. ForEachToolFolder names the six tool folders in one place, so
 * ResetMainWindowState clears exactly the folders that LoadStartUpData later sets to the data
 * directory.
 */
#include "app/main_window_state.h"

#include "maintenance/companion_tables.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "storage/data_files.h"

#include <initializer_list>

namespace {

// Adding or removing a folder here changes both the reset and the start-up load.
void ForEachToolFolder(const auto& apply)
{
    for (std::string* folder : {&g_strCompetitionFolder, &g_strToolFolder, &g_strSpareFolder, &g_strUpdateFileFolder,
                                &g_strOddsTextFolder, &g_strOddsConfigFolder})
        apply(*folder);
}

} // namespace

void ResetMainWindowState(int startMode)
{
    g_nStartMode = startMode;
    g_nMatchDateLimit = 0;
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    // -1 means no team chosen, the same value FindTeamByName gives when nothing matches.
    g_nHomeTeam = g_nAwayTeam = -1;
    g_strCompetitionName.clear();
    ForEachToolFolder([](std::string& folder) { folder.clear(); });
    // These flags are ints set to 0 or 1: results for calculations start on, overtime results and
    // goal details off.
    g_bOvertimeResults = 0;
    g_bUseForCalculations = 1;
    g_bGoalDetails = 0;
}

void ClearMainWindowState()
{
    g_arrTeams.clear();
    g_arrMatches.clear();
    g_arrHistoryTeams.clear();
    g_arrHistorySeasons.clear();
    g_mapFactorStatistics.clear();
    g_arrCompetitionFixtures.clear();
    g_arrFixtures.clear();
    g_arrActualCompetitions.clear();
    ClearMarvexTables();
}

void LoadStartUpData(int startMode)
{
    ClearOpenCompetition();
    g_mapFactorStatistics.clear();
    g_arrCompetitionFixtures.clear();
    g_arrFixtures.clear();
    ClearMarvexTables();
    LoadForecast();
    LoadBookmakers();
    LoadFixtures();
    if (startMode == kMaintenanceStartMode) {
        {
            CWaitCursor wait;
            if (!LoadMarvexTables())
                ShowError("Marvex team data file problem", "Error");
        }
        LoadColors();
    }

    g_strLastResultsDate.clear();
    // The folders are set after the loads, whatever those reported.
    ForEachToolFolder([](std::string& folder) { folder = g_strDataDir; });
}

void ClearOpenCompetition()
{
    g_arrTeams.clear();
    g_arrMatches.clear();
    g_arrHistoryTeams.clear();
    g_arrHistorySeasons.clear();
}

void ForgetSelection()
{
    g_strHomeTeam.clear();
    g_strAwayTeam.clear();
    g_nHomeTeam = g_nAwayTeam = -1;
    g_strCompetitionName.clear();
    g_strCompetitionFile.clear();
    g_strLeagueId.clear();
}

void ClearOnExit()
{
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();
    g_mapFactorStatistics.clear();
    ClearOpenCompetition();
}

std::string FormatMainWindowTitle()
{
    std::string title = "Quorlin";
    if (!g_strCompetitionName.empty())
        title += " - " + g_strCompetitionName;
    if (g_nStartMode == kMaintenanceStartMode && !g_strLeagueId.empty())
        title += " (" + g_strLeagueId + ")";
    return title;
}

int FindTeamByName(const std::string& name)
{
    // A linear search by GetName; the first match wins.
    for (size_t i = 0; i < g_arrTeams.size(); ++i) {
        if (g_arrTeams[i].GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TeamNameAt(int index)
{
    // A negative or too large index, -1 included, gives an empty text rather than an out-of-range
    // access.
    if (index < 0 || index >= static_cast<int>(g_arrTeams.size()))
        return {};
    return g_arrTeams[static_cast<size_t>(index)].GetName();
}
