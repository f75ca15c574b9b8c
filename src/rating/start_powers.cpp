/*
 * Turns each team's average powers from the previous season into start powers for the new one,
 * rounding them to multiples of 50 within bounds and matching teams by name.
 */
#include "rating/start_powers.h"

#include <algorithm>

int RoundPower(int power, int kind)
{
    // Integer division cuts the remainder off: 1274 gives 1250 with 24 left over and stays there,
    // while 1275 leaves 25 and goes up to 1300.
    int rounded = power / 50 * 50;
    if (power - rounded >= 25)
        rounded += 50;
    switch (kind) {
    case kRoundOverallPower: return std::clamp(rounded, 800, 1400);
    case kRoundHomePower:
    case kRoundAwayPower: return std::clamp(rounded, 850, 1300);
    default: return rounded;
    }
}

void SetStartPowersFromPreviousSeason(const CTeamArray& previousTeams, CTeamArray& teams)
{
    for (const CTeamData& previous : previousTeams) {
        const auto team = std::find_if(teams.begin(), teams.end(),
                                       [&](const CTeamData& t) { return t.GetName() == previous.GetName(); });
        // A team of the previous season with no namesake in the new one is skipped.
        if (team == teams.end())
            continue;
        team->SetStartPowers(RoundPower(previous.GetAverageOverallPower(), kRoundOverallPower),
                             RoundPower(previous.GetAverageHomePower(), kRoundHomePower),
                             RoundPower(previous.GetAverageAwayPower(), kRoundAwayPower));
    }
}
