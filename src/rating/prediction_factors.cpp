/*
 * Turns pairs of previous-season average powers into one code, and moves factor values to and from
 * the four-digit form used by factor keys.
 */
#include "rating/prediction_factors.h"

namespace {

// Storing shifts the value by 5000 and then clamps it: 5200 becomes 10200 and is clamped to 9999,
// and -6000 becomes -1000 and is clamped to 0. Reading only subtracts 5000 and does no clamping,
// so a clamped value does not come back as it was.
void CodeFactor(int& value, bool read)
{
    if (read) {
        value -= 5000;
        return;
    }
    value += 5000;
    if (value >= 10000)
        value = 9999;
    else if (value < 0)
        value = 0;
}

} // namespace

// If both averages are positive, the code is their plain difference, for example 1500 and 1300
// give 200. If exactly one side is positive, the code is fixed by the other side's -1 or -2. If
// neither side is positive, equal -1 or -2 on both sides gives 0.
int CodePrevSeasonDifference(int home, int away)
{
    if (home > 0) {
        if (away > 0)
            return home - away;
        if (away == -2)
            return 4800;
        if (away == -1)
            return -4800;
        return kUnknownPrevSeasonCode;
    }
    if (away > 0) {
        if (home == -1)
            return 4900;
        if (home == -2)
            return -4900;
        return kUnknownPrevSeasonCode;
    }
    if (home == away && (home == -1 || home == -2))
        return 0;
    if (home == -1 && away == -2)
        return 4800;
    if (home == -2 && away == -1)
        return -4900;
    return kUnknownPrevSeasonCode;
}

bool IsLeagueChangeCode(int code)
{
    return code == 4800 || code == -4800 || code == 4900 || code == -4900;
}

void CodeOverallPowerFactor(int& value, bool read) { CodeFactor(value, read); }
void CodeCurrentPowerFactor(int& value, bool read) { CodeFactor(value, read); }
void CodeHomeAwayPowerFactor(int& value, bool read) { CodeFactor(value, read); }

// The list is cleared first, so calling this again yields exactly one name per tag and no
// duplicates.
void BuildAllFactorNames(std::vector<CFactorNameData>& names)
{
    names.clear();
    for (const char* tag : kFactorTags)
        names.emplace_back(tag);
}
