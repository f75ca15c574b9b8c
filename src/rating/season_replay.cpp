/*
 * Replays a season's matches, oldest first, into the teams' powers, and works out a team's powers
 * as they stood before a date from the pre-match powers that each match stores.
 * RecalculateSeasonOfArrays resets every team, then for each match records the last match date and
 * passes the match to ApplyMatchToTeams. ApplyMatchToTeams writes the pre-match powers into the
 * match before it updates both teams, so a single update can later be redone from the match alone.
 * The global entry points work on g_arrTeams and g_arrMatches, and the two that take keepKind
 * first call the installed window-closing function, if there is one.
 */
#include "rating/season_replay.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "rating/factor_statistics.h"
#include "rating/prediction_factors.h"

namespace {

// Shared for the whole run and null until SetCloseOtherWindowsFunction installs a function; while
// it is null, CloseOtherWindows does nothing.
CCloseOtherWindowsFunction g_pfnCloseOtherWindows = nullptr;

void CloseOtherWindows(int keepKind)
{
    if (g_pfnCloseOtherWindows)
        g_pfnCloseOtherWindows(keepKind);
}

void SortOldestFirst(CMatchArray& matches)
{
    // An empty array passes last = -1, the closed-range convention of the sort; true gives oldest
    // first, where ReplaySeries passes false for newest first.
    SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, true);
}

} // namespace

void SetCloseOtherWindowsFunction(CCloseOtherWindowsFunction function)
{
    g_pfnCloseOtherWindows = function;
}

void ApplyMatchToTeams(CTeamArray& teams, CMatchData& match)
{
    const int teamCount = static_cast<int>(teams.size());
    const int home = match.GetHomeTeam();
    const int away = match.GetAwayTeam();
    if (home < 0 || home >= teamCount || away < 0 || away >= teamCount)
        return;
    CTeamData& homeTeam = teams[static_cast<size_t>(home)];
    CTeamData& awayTeam = teams[static_cast<size_t>(away)];
    // Both updates see the powers before the match.
    const int homeOverall = homeTeam.GetOverallPower();
    const int awayOverall = awayTeam.GetOverallPower();
    const int homeHome = homeTeam.GetHomePower();
    const int awayAway = awayTeam.GetAwayPower();
    // The pre-match powers go into the match before either update, because
    // GetTeamPowersAtDateFromArrays later repeats the update from exactly these stored values.
    match.SetPreMatchPowers(homeOverall, awayOverall, homeHome, awayAway);
    // The last argument tells UpdatePowers which side the team played: 0 for home, 1 for away, the
    // same as atHome ? 0 : 1 further down.
    homeTeam.UpdatePowers(homeOverall, awayOverall, homeHome, awayAway, match.GetGoalDifference(), 0);
    awayTeam.UpdatePowers(homeOverall, awayOverall, homeHome, awayAway, match.GetGoalDifference(), 1);
}

void RecalculateSeasonOfArrays(CTeamArray& teams, CMatchArray& matches)
{
    // Sorting first means each team's last match date ends at its newest match, and each update
    // builds on the updates of earlier matches.
    SortOldestFirst(matches);
    // Every team starts again from reset powers, so a second replay gives the same result instead
    // of building on the first.
    for (CTeamData& team : teams)
        team.ResetPowers();
    const int teamCount = static_cast<int>(teams.size());
    for (CMatchData& match : matches) {
        const int home = match.GetHomeTeam();
        const int away = match.GetAwayTeam();
        // This check keeps SetLastMatchDate from indexing outside the array; ApplyMatchToTeams
        // repeats the check for its own callers.
        if (home < 0 || home >= teamCount || away < 0 || away >= teamCount)
            continue;
        teams[static_cast<size_t>(home)].SetLastMatchDate(match.GetDate());
        teams[static_cast<size_t>(away)].SetLastMatchDate(match.GetDate());
        ApplyMatchToTeams(teams, match);
    }
}

void RecalculateSeason()
{
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
}

void RecalculatePowers(int keepKind)
{
    CloseOtherWindows(keepKind);
    RecalculateSeason();
}

void RebuildFactorStatistics(int keepKind, bool add)
{
    CloseOtherWindows(keepKind);
    // The statistics below address matches by their index in this sorted array, so the sort must
    // come before them; it and the name building also run when add is false.
    SortOldestFirst(g_arrMatches);
    std::vector<CFactorNameData> names;
    BuildAllFactorNames(names);
    if (!add)
        return;
    // count is passed by reference to every call, so it carries over from match to match and
    // starts at zero for this rebuild.
    int count = 0;
    for (int i = 0; i < static_cast<int>(g_arrMatches.size()); ++i)
        AddMatchToFactorStatistics(g_mapFactorStatistics, names, count, i);
}

void GetTeamPowersAtDateFromArrays(const CMatchArray& matches, const CTeamArray& teams, int date, int team,
                                   int& overall, int& home, int& away)
{
    // Only the indexes of the team's own matches are sorted: the scheme leaves
    // them in the order it would leave copies of them, and a team never plays
    // twice on one day.
    std::vector<int> before;
    for (int i = 0; i < static_cast<int>(matches.size()); ++i) {
        const CMatchData& match = matches[static_cast<size_t>(i)];
        const bool plays = match.GetHomeTeam() == team || match.GetAwayTeam() == team;
        // With date 0 every match of the team counts; a negative date selects none, since neither
        // branch holds. A match dated exactly on the date is left out.
        if (plays && (date == 0 || (date > 0 && match.GetDate() < date)))
            before.push_back(i);
    }
    // Later dates compare as smaller, so the loop below meets the team's newest matches first.
    SortRecords(before, 0, static_cast<int>(before.size()) - 1, [&](int a, int pivot) {
        return matches[static_cast<size_t>(a)].GetDate() > matches[static_cast<size_t>(pivot)].GetDate();
    });

    // -1 marks a power not yet found; each power is set only while it is -1, so the newest
    // suitable match decides it.
    overall = home = away = -1;
    for (const int index : before) {
        // A power found as 0 or below does not end the loop early, but it is still never
        // overwritten.
        if (overall > 0 && home > 0 && away > 0)
            break;
        const CMatchData& match = matches[static_cast<size_t>(index)];
        const bool atHome = match.GetHomeTeam() == team;
        const bool awayFrom = match.GetAwayTeam() == team;
        // A home match can supply overall and home, an away match overall and away; a match that
        // can add nothing new is skipped.
        if ((atHome && (overall == -1 || home == -1)) || (!atHome && awayFrom && (overall == -1 || away == -1))) {
            // A scratch team loaded with the stored pre-match powers and updated once gives the
            // powers right after that match, and the real team is left untouched.
            CTeamData scratch;
            if (atHome)
                scratch.SetCurrentPowers(match.GetHomeTeamOverallPower(), match.GetHomeTeamHomePower(), 0);
            else
                scratch.SetCurrentPowers(match.GetAwayTeamOverallPower(), 0, match.GetAwayTeamAwayPower());
            scratch.UpdatePowers(match.GetHomeTeamOverallPower(), match.GetAwayTeamOverallPower(),
                                 match.GetHomeTeamHomePower(), match.GetAwayTeamAwayPower(),
                                 match.GetGoalDifference(), atHome ? 0 : 1);
            if (overall == -1)
                overall = scratch.GetOverallPower();
            if (atHome && home == -1)
                home = scratch.GetHomePower();
            if (!atHome && away == -1)
                away = scratch.GetAwayPower();
        }
    }
    // A power with no earlier match falls back to the team's start power; a team index outside the
    // array leaves it at -1.
    if (team >= 0 && team < static_cast<int>(teams.size())) {
        const CTeamData& record = teams[static_cast<size_t>(team)];
        if (overall == -1)
            overall = record.GetStartOverallPower();
        if (home == -1)
            home = record.GetStartHomePower();
        if (away == -1)
            away = record.GetStartAwayPower();
    }
}

void GetTeamPowersAtDate(int date, int team, int& overall, int& home, int& away)
{
    GetTeamPowersAtDateFromArrays(g_arrMatches, g_arrTeams, date, team, overall, home, away);
}
