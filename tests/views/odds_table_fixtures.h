#pragma once

#include "view_fixtures.h"

// Three teams, listed out of alphabetical order, and four matches with odds:
// Alpha beats Beta at home at 2.50 and loses at Gamma as the 1.50 favourite;
// Beta and Gamma draw a match whose home odds are exactly 1; Gamma beats Beta
// in extra time. Beta has no counted home match, Gamma no counted away match.
inline constexpr int kOddsGamma = 0, kOddsAlpha = 1, kOddsBeta = 2;

inline void MakeOddsSeason()
{
    MakeOpenSeason({"Gamma", "Alpha", "Beta"}, {{kOddsAlpha, kOddsBeta, 2, 0, 0},
                                                 {kOddsGamma, kOddsAlpha, 1, 0, 0},
                                                 {kOddsBeta, kOddsGamma, 1, 1, 0},
                                                 {kOddsGamma, kOddsBeta, 2, 1, 1}});
    g_arrMatches[0].SetAverageOdds(2.50, 3.20, 2.80);
    g_arrMatches[1].SetAverageOdds(6.00, 4.00, 1.50);
    g_arrMatches[2].SetAverageOdds(1.00, 3.00, 4.00);
    g_arrMatches[3].SetAverageOdds(2.00, 3.50, 3.00);
}
