/*
 * Writes previous-season values into the teams of a CTeamArray. Each team holds three
 * previous-season powers and a league change mark. A mark of -1 or -2 means the team moved from a
 * higher or lower competition, -3 means no value, and 0 or more is a position in the first earlier
 * seasons' merged team list, whose average powers the team takes. ApplyHistoryValue sets one team,
 * MovePairingsToEarlierSeasons maps those positions onto a new list, and ClearPreviousSeasonValues
 * resets every team.
 */
#include "maintenance/value_history.h"

#include <algorithm>

namespace {

void SetPreviousSeasonPowers(CTeamData& team, int overall, int home, int away)
{
    team.SetPrevOverallPower(overall);
    team.SetPrevHomePower(home);
    team.SetPrevAwayPower(away);
}

void TakeAverages(CTeamData& team, const CTeamData& earlier)
{
    SetPreviousSeasonPowers(team, earlier.GetAverageOverallPower(), earlier.GetAverageHomePower(),
                            earlier.GetAverageAwayPower());
}

// The position of the team of exactly that name (the level's merged list
// holds each exact name once); -1 when none.
int FindPosition(const CSeasonTeams& level, const std::string& name)
{
    // Exact, case-sensitive comparison; as each name is in the list once, the first match is the
    // only one.
    const auto found = std::find_if(level.begin(), level.end(),
                                    [&](const CHistoryTeamData& candidate) { return candidate.GetName() == name; });
    return found == level.end() ? -1 : static_cast<int>(found - level.begin());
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
                       const CSeasonTeams& firstLevel)
{
    const auto team = std::find_if(teams.begin(), teams.end(),
                                   [&](const CTeamData& candidate) { return candidate.GetName() == teamName; });
    if (team == teams.end())
        return false;
    // A league change needs no lookup: the mark doubles as all three powers, so HIGHER gives
    // powers -1, -1, -1 and mark -1.
    if (const int mark = GetLeagueChangeMarkOfValue(value); mark != 0) {
        SetPreviousSeasonPowers(*team, mark, mark, mark);
        team->SetLeagueChangeMark(mark);
        return true;
    }
    const int position = FindPosition(firstLevel, value);
    if (position < 0)
        return false;
    TakeAverages(*team, firstLevel[static_cast<size_t>(position)]);
    team->SetLeagueChangeMark(position);
    return true;
}

void MovePairingsToEarlierSeasons(CTeamArray& teams, const CSeasonTeams& before, const CSeasonTeams& after)
{
    for (CTeamData& team : teams) {
        const int position = team.GetLeagueChangeMark();
        // Marks -1, -2 and -3 are not positions and stay as they are.
        if (position < 0)
            continue;
        // A mark past the end of before is treated like a name missing from after. Example: mark
        // 2, where before[2] is named X and X sits at after[0], gives the averages of after[0] and
        // mark 0.
        const int moved = static_cast<size_t>(position) < before.size()
                              ? FindPosition(after, before[static_cast<size_t>(position)].GetName())
                              : -1;
        if (moved >= 0) {
            TakeAverages(team, after[static_cast<size_t>(moved)]);
            team.SetLeagueChangeMark(moved);
        } else {
            SetPreviousSeasonPowers(team, kNoLeagueChange, kNoLeagueChange, kNoLeagueChange);
            team.SetLeagueChangeMark(kNoLeagueChange);
        }
    }
}

void ClearPreviousSeasonValues(CTeamArray& teams)
{
    for (CTeamData& team : teams) {
        SetPreviousSeasonPowers(team, -3, -3, -3);
        team.SetLeagueChangeMark(kNoLeagueChange);
    }
}
