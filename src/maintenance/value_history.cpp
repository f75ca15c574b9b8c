#include "maintenance/value_history.h"

#include <algorithm>

namespace {

void SetPreviousSeasonPowers(CTeamData& team, int overall, int home, int away)
{
    team.SetPrevOverallPower(overall);
    team.SetPrevHomePower(home);
    team.SetPrevAwayPower(away);
}

} // namespace

int GetLeagueChangeMarkOfValue(const std::string& value)
{
    if (value == kHigherValue)
        return -1;
    if (value == kLowerValue)
        return -2;
    return 0;
}

bool ApplyHistoryValue(CTeamArray& teams, const std::string& teamName, const std::string& value,
                       const CTeamArray& earlierTeams)
{
    const auto team = std::find_if(teams.begin(), teams.end(),
                                   [&](const CTeamData& candidate) { return candidate.GetName() == teamName; });
    if (team == teams.end())
        return false;
    if (const int mark = GetLeagueChangeMarkOfValue(value); mark != 0) {
        SetPreviousSeasonPowers(*team, mark, mark, mark);
        team->SetLeagueChangeMark(mark);
        return true;
    }
    // The newest pick wins when two picked files hold the name.
    const auto earlier = std::find_if(earlierTeams.rbegin(), earlierTeams.rend(),
                                      [&](const CTeamData& candidate) { return candidate.GetName() == value; });
    if (earlier == earlierTeams.rend())
        return false;
    SetPreviousSeasonPowers(*team, earlier->GetAverageOverallPower(), earlier->GetAverageHomePower(),
                            earlier->GetAverageAwayPower());
    team->SetLeagueChangeMark(kNoLeagueChange);
    return true;
}

void ClearPreviousSeasonValues(CTeamArray& teams)
{
    for (CTeamData& team : teams) {
        SetPreviousSeasonPowers(team, -3, -3, -3);
        team.SetLeagueChangeMark(kNoLeagueChange);
    }
}
