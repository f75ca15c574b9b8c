#pragma once

#include "model/team_data.h"

#include <string>
#include <vector>

// Teams by shown name, for small hand-made seasons: each team's id is its
// place in the list, and its matching name is its shown name.
inline CTeamArray MakeStatisticsTeams(const std::vector<std::string>& names)
{
    CTeamArray teams;
    for (const std::string& name : names) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), name);
        team.SetDisplayName(name);
        teams.push_back(team);
    }
    return teams;
}
