#pragma once

// The power table: every team of the open competition with its current,
// overall, home and away powers and its home and away record.

#include "views/view_table.h"

// The home or away "%" of a record: the points the team took as a share of
// what winning every one of those n = wins + overtime wins + draws + defeats
// + overtime defeats matches in regular time would give, truncated. Empty
// when the team played no such match, or when the points for a win are not
// positive (a damaged header: no share can be taken of nothing).
std::string FormatPointsPercent(int wins, int overtimeWins, int draws, int defeats, int overtimeDefeats);

// The rows, highest current power first (then highest overall power); the
// home "W", "D", "L", "%" and the away ones are empty for a team without
// matches at that venue.
CViewTable BuildPowerTableRows();

// The default order: by "CP", descending.
inline constexpr int kPowerTableDefaultColumn = 1;
// The first of the four home-match (W, D, L, %) and away-match columns.
inline constexpr int kPowerTableHomeColumns = 5;
inline constexpr int kPowerTableAwayColumns = 9;
