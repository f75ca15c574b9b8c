// The power update after one match. The arithmetic follows the stored powers
// to the last bit: doubles in the order written, cut toward zero where the
// rules say so (the build forbids fused multiply-adds).

#include "model/globals.h"
#include "model/team_data.h"

namespace {

constexpr int kMinimumPower = 200;
constexpr int kMaximumPower = 4000;

struct CStepRule
{
    double loserFactor;
    double leadFactor;
    double lower;
    double upper;
};

// Winner's gain and loser's loss by result: home wins by 1, 2, 3+, away wins by 1, 2, 3+.
const CStepRule kWinByOne = {0.05, 0.03, 5, 150};
const CStepRule kWinByTwo = {0.065, 0.03, 10, 170};
const CStepRule kWinByThree = {0.08, 0.03, 15, 190};
const CStepRule kLossByOne = {0.07, 0.05, 10, 200};
const CStepRule kLossByTwo = {0.085, 0.05, 15, 220};
const CStepRule kLossByThree = {0.1, 0.05, 25, 240};

// The loser's power term plus its lead over the winner, within the bounds.
double RawStep(const CStepRule& rule, int loser, int winner)
{
    double step = loser * rule.loserFactor + (loser - winner) * rule.leadFactor;
    if (step < rule.lower)
        step = rule.lower;
    if (step > rule.upper)
        step = rule.upper;
    return step;
}

int ScalePowerStep(double step)
{
    return static_cast<int>(static_cast<int>(step) * g_dPowerChangeFactor);
}

int ScaleDrawStep(int value)
{
    if (value > 100)
        return 100;
    return static_cast<int>(value * g_dPowerChangeFactor);
}

// The change of one team's power from the pair of powers (home side, away side).
int PowerChange(int home, int away, int goalDifference, int side)
{
    if (goalDifference == 0) {
        const int value = side == 0 ? static_cast<int>(away * 0.05 - home * 0.07)
                                    : static_cast<int>(home * 0.07 - away * 0.05);
        return ScaleDrawStep(value);
    }
    int step;
    if (goalDifference > 0) {
        const CStepRule& rule = goalDifference == 1 ? kWinByOne : goalDifference == 2 ? kWinByTwo : kWinByThree;
        step = ScalePowerStep(RawStep(rule, away, home));
    } else {
        const CStepRule& rule = goalDifference == -1 ? kLossByOne : goalDifference == -2 ? kLossByTwo : kLossByThree;
        step = ScalePowerStep(RawStep(rule, home, away));
    }
    const bool homeWon = goalDifference > 0;
    return (side == 0) == homeWon ? step : -step;
}

int ClampPower(int power)
{
    if (power < kMinimumPower)
        return kMinimumPower;
    if (power > kMaximumPower)
        return kMaximumPower;
    return power;
}

void TrackRange(int value, int& lowest, int& highest)
{
    if (value < lowest || lowest == -1)
        lowest = value;
    if (value > highest || highest == -1)
        highest = value;
}

} // namespace

void CTeamData::UpdatePowers(int homeOverall, int awayOverall, int homeHome, int awayAway, int goalDifference,
                             int side)
{
    const int overallChange = PowerChange(homeOverall, awayOverall, goalDifference, side);
    const int venueChange = PowerChange(homeHome, awayAway, goalDifference, side);
    m_nOverallPower += overallChange;
    if (side == 0) {
        ++m_nHomeMatches;
        m_nHomePower = ClampPower(m_nHomePower + venueChange);
        m_nHomePowerSum += m_nHomePower;
    } else {
        ++m_nAwayMatches;
        m_nAwayPower = ClampPower(m_nAwayPower + venueChange);
        m_nAwayPowerSum += m_nAwayPower;
    }
    m_nOverallPower = ClampPower(m_nOverallPower);
    m_nOverallPowerSum += m_nOverallPower;
    TrackRange(m_nOverallPower, m_nMinOverallPower, m_nMaxOverallPower);
    TrackRange(m_nHomePower, m_nMinHomePower, m_nMaxHomePower);
    TrackRange(m_nAwayPower, m_nMinAwayPower, m_nMaxAwayPower);
}
