#pragma once

#include "view_fixtures.h"

// Five teams, one day apart from 1 August 2024 (home, away, score):
//   01-Aug Alpha-Beta 2:1, 02-Aug Gamma-Alpha 1:1, 03-Aug Beta-Gamma 3:0,
//   04-Aug Alpha-Gamma 0:1, 05-Aug Delta-Beta 2:1 (aet), 06-Aug Beta-Alpha 1:1.
// Delta starts from 1100 and Epsilon, without a match, from 1200; the others
// from 1000. Replayed as a season is, every match stores its powers before it
// (overall home side, overall away side, home side's home, away side's away):
//   01-Aug 1000 1000 1000 1000   02-Aug 1000 1050 1000 1000
//   03-Aug  950  983 1000 1000   04-Aug 1067  904 1050  920
//   05-Aug 1100 1029 1100  950   06-Aug  980  985 1080 1020
// and the season ends with Alpha overall 1004 (lowest 985, highest 1067),
// home 970 (970, 1050); Beta overall 961 (950, 1029), away 907 (907, 950).
inline void MakePowersSeason()
{
    MakeOpenSeason({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"},
                   {{0, 1, 2, 1, 0}, {2, 0, 1, 1, 0}, {1, 2, 3, 0, 0}, {0, 2, 0, 1, 0}, {3, 1, 2, 1, 1}, {1, 0, 1, 1, 0}});
    g_arrMatches[4].SetOvertimeKind(1);
    g_arrTeams[3].SetStartPowers(1100, 1100, 1100);
    g_arrTeams[4].SetStartPowers(1200, 1200, 1200);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
}
