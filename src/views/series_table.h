#pragma once

// The series table: the eighteen current result series of every team, in
// three groups (all, home and away matches) parted by empty columns.

#include "model/match_data.h"
#include "model/team_data.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// One row per team in name order: the name, the six all-matches series, an
// empty separator, the six home series, a separator, the six away series.
// The matches may stand in any order; they are left as they are.
CViewTable BuildSeriesTableRows(const CTeamArray& teams, const CMatchArray& matches);

// The two header lines of the CSV export: the groups, then the series.
std::vector<std::string> GetSeriesCsvHeaderLines();

// The default order: by team, ascending (the order of a build).
inline constexpr int kSeriesTableDefaultColumn = 0;
inline constexpr int kSeriesTableDefaultDirection = 1;
