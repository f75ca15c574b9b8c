#pragma once

#include "model/globals.h"
#include "rating/season_replay.h"
#include "support/test_support.h"
#include "views/view_table.h"

#include <stdexcept>
#include <initializer_list>
#include <string>
#include <vector>

// A small season of the open competition made by hand: teams of these names
// and the results (home, away, home goals, away goals, overtime flag), one
// day apart, replayed as a season is.
struct CHandResult
{
    int home, away, homeGoals, awayGoals, overtime;
};

// Goals of one side at these minutes, all by one scorer.
inline CPlayerEventArray Goals(std::initializer_list<int> minutes)
{
    CPlayerEventArray goals;
    for (const int minute : minutes)
        goals.emplace_back(minute, "Scorer");
    return goals;
}

inline void MakeOpenSeason(const std::vector<std::string>& teams, const std::vector<CHandResult>& results)
{
    g_arrTeams.clear();
    for (const std::string& name : teams) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(g_arrTeams.size()), name);
        team.SetDisplayName(name);
        g_arrTeams.push_back(team);
    }
    g_arrMatches.clear();
    int date = 20240801;
    for (const CHandResult& r : results) {
        CMatchData match;
        match.SetDate(date++);
        match.SetTeams(r.home, r.away);
        match.SetGoals(r.homeGoals, r.awayGoals, {}, {}, {}, {});
        match.SetOvertime(r.overtime);
        g_arrMatches.push_back(match);
    }
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
}

// The texts of a computed row's cells, in column order.
inline std::vector<std::string> RowTexts(const CViewRow& row)
{
    std::vector<std::string> texts;
    for (const CViewCell& cell : row.cells)
        texts.push_back(cell.text);
    return texts;
}

// The computed row of a team, by its shown name; throws when there is none.
inline const CViewRow& RowOfTeam(const CViewTable& table, const std::string& team)
{
    for (const CViewRow& row : table.rows) {
        if (row.teamName == team)
            return row;
    }
    throw std::runtime_error("no row of " + team);
}
