/*
 * Counts each team's home and away wins, draws and defeats by replaying a sorted copy of the
 * matches, newest first, into one series record per team, then sorts the records by name. The
 * records are created in team order, so until the final sort a match's team indexes point straight
 * at its records.
 */
#include "rating/series_replay.h"

#include "model/record_sorts.h"

namespace {

bool IsTeamOf(const CTeamArray& teams, int team)
{
    return team >= 0 && static_cast<size_t>(team) < teams.size();
}

} // namespace

std::vector<CSeriesData> ReplaySeries(const CTeamArray& teams, const CMatchArray& matches)
{
    CMatchArray newestFirst = matches;
    // Sorting a copy leaves the caller's array as it was; false gives the newest-first order in
    // which the series records are filled.
    SortMatchesByDate(newestFirst, 0, static_cast<int>(newestFirst.size()) - 1, false);

    std::vector<CSeriesData> series;
    series.reserve(teams.size());
    for (const CTeamData& team : teams)
        series.emplace_back(team.GetDisplayName());

    for (const CMatchData& match : newestFirst) {
        if (!IsTeamOf(teams, match.GetHomeTeam()) || !IsTeamOf(teams, match.GetAwayTeam()))
            continue;
        CSeriesData& home = series[static_cast<size_t>(match.GetHomeTeam())];
        CSeriesData& away = series[static_cast<size_t>(match.GetAwayTeam())];
        const int difference = match.GetGoalDifference();
        if (difference > 0) {
            home.AddHomeWin();
            away.AddAwayDefeat();
        } else if (difference == 0) {
            home.AddHomeDraw();
            away.AddAwayDraw();
        } else {
            home.AddHomeDefeat();
            away.AddAwayWin();
        }
    }

    // This sort must come last: until then the vector's positions are the team indexes that the
    // loop uses.
    SortSeriesByTeamName(series, 0, static_cast<int>(series.size()) - 1);
    return series;
}
