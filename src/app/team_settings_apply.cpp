/*
 * Carries the dialog's edited names and start powers onto the global teams, matching each by its
 * name key, then replays and saves the open competition. Only after that save does it rewrite
 * earlier seasons' files with the new shown names.
 */
#include "app/team_settings_apply.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"

CFileResult ApplyTeamSettings(const CTeamArray& workingCopy)
{
    for (const CTeamData& changed : workingCopy) {
        for (CTeamData& team : g_arrTeams) {
            // The inner loop does not stop at a match, so every global team with that name is
            // updated.
            if (team.GetName() != changed.GetName())
                continue;
            team.SetDisplayName(changed.GetDisplayName());
            team.SetStartOverallPower(changed.GetStartOverallPower());
            team.SetStartHomePower(changed.GetStartHomePower());
            team.SetStartAwayPower(changed.GetStartAwayPower());
        }
    }
    RecalculatePowers(-1);
    const CFileResult saved = SaveCompetitionFile(g_strCompetitionFile);
    // The earlier seasons take the new names only together with the open
    // season, so that the chain never names a team two ways.
    if (saved)
        UpdateSeasonTeamNames();
    return saved;
}

void UpdateSeasonTeamNames()
{
    for (const CSeasonData& season : g_arrHistorySeasons) {
        // A history entry with an empty name has no file to read and is passed over.
        if (season.GetName().empty())
            continue;
        CCompetition competition;
        const CFileResult read = ReadCompetitionFile(season.GetName(), competition);
        if (!read) {
            ShowError(read.GetProblemText(), "Error");
            continue;
        }
        bool changed = false;
        for (const CTeamData& team : g_arrTeams) {
            for (CTeamData& seasonTeam : competition.teams) {
                if (seasonTeam.GetName() != team.GetName())
                    continue;
                if (seasonTeam.GetDisplayName() != team.GetDisplayName()) {
                    seasonTeam.SetDisplayName(team.GetDisplayName());
                    changed = true;
                }
                // Only the first season team with the name is compared, then the search moves on
                // to the next open-season team.
                break;
            }
        }
        // A season with no changed name is left unwritten.
        if (changed)
            SaveCompetitionFile(season.GetName(), competition.header, competition.teams, competition.matches);
    }
}
