#pragma once

#include "model/globals.h"
#include "model/team_data.h"

#include <array>
#include <string>
#include <vector>

// A team of an earlier season made by hand: its home and its away counts,
// each as regular wins, overtime wins, draws, overtime defeats and regular
// defeats.
struct CHandHistoryTeam
{
    std::string name;
    std::array<int, 5> home;
    std::array<int, 5> away;
};

// The earlier seasons of the open competition, the most recent first.
inline void MakeHistorySeasons(const std::vector<std::vector<CHandHistoryTeam>>& seasons)
{
    g_arrHistoryTeams.clear();
    for (const std::vector<CHandHistoryTeam>& season : seasons) {
        CSeasonTeams teams;
        for (const CHandHistoryTeam& hand : season) {
            CHistoryTeamData team;
            team.SetNameAndId(static_cast<int>(teams.size()), hand.name);
            team.SetDisplayName(hand.name);
            CHistoryCounters counters {};
            for (size_t i = 0; i < 5; ++i) {
                counters[kHomeWins + i] = hand.home[i];
                counters[kAwayWins + i] = hand.away[i];
            }
            team.SetCounters(counters);
            teams.push_back(team);
        }
        g_arrHistoryTeams.push_back(teams);
    }
}
