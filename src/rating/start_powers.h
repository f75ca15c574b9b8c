#pragma once

// A new season's start powers from the season before: each team that played
// it starts from its average powers there, rounded and held within bounds, so
// that its first rounds are rated by its form rather than from nothing.

#include "model/team_data.h"

// The power that RoundPower bounds.
inline constexpr int kRoundOverallPower = 0;
inline constexpr int kRoundHomePower = 1;
inline constexpr int kRoundAwayPower = 2;

// The nearest multiple of 50 (a half goes up), held within 800..1400 for an
// overall power and within 850..1300 for a home or away power; any other kind
// is not bounded.
int RoundPower(int power, int kind);

// For each team of previousTeams, in their order, the first team of teams
// with exactly the same name (case-sensitive) receives start powers from its
// average overall, home and away powers through RoundPower; its current
// powers become the same. A team without such a namesake, promoted or new,
// keeps the start powers it has; a previous team with no match has averages
// 0 and so gives the lower bounds.
void SetStartPowersFromPreviousSeason(const CTeamArray& previousTeams, CTeamArray& teams);
