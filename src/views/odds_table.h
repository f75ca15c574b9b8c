#pragma once

// The bookmakers odds tables: for every team of the open competition the
// average stored odds on it, on the draw and against it, or the return of
// always backing each of those, over all its matches and, for a league, its
// home and away matches apart.

#include "model/view_records.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// A league shows all, home and away matches in three groups split by empty
// gap columns; a cup-like competition shows all its matches only.
enum class OddsTableLayout { League, Cup };

// The table modes, in the order of the window's choice.
enum class OddsTableMode { AverageOdds = 0, BetRatios = 1 };

// One record per team of the open competition, at the team's index, over
// every stored match whatever the date limit. A match won in extra time or on
// penalties counts as a draw; one lacking any of its three odds (1 or less)
// counts for neither team.
std::vector<CTeamOddsStatsData> CollectTeamOddsStats();

// The rows in the default order (team name, ascending). Each value cell
// carries its colour setting as it was decided when built: its group's in the
// average-odds mode, profit or loss by the ratio in the bet-ratio mode (none
// for "---"), so that a recolour paints what a rebuild would.
CViewTable BuildOddsTableRows(OddsTableLayout layout, OddsTableMode mode);

// The two header lines of the layout's CSV.
std::vector<std::string> GetOddsTableCsvHeaderLines(OddsTableLayout layout);

// The CSV: the title, the header lines, then every row with a blank before
// the cells of the value and gap columns.
std::string FormatOddsTableCsv(const CViewTable& table, const std::string& title, OddsTableLayout layout);

// The default order: by team, ascending.
inline constexpr int kOddsTableDefaultColumn = 0;
inline constexpr int kOddsTableDefaultDirection = 1;
