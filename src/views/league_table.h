#pragma once

// The league tables of the open competition as rows of cells: overall, home
// or away, over a span of dates, for the final score or a half, each team
// limited to its first or last N matches, for one table group. The zones of
// promotion and relegation colour the "Pos" cells.

#include "model/named_value.h"
#include "rating/league_table.h"
#include "views/view_table.h"

#include <optional>
#include <string>
#include <vector>

// What a league table counts and lists. The counts of "Show first" and "Show
// last" are the user's choice; a build brings them into the offered range.
struct CLeagueTableOptions
{
    int kind = kOverallTable;
    // yyyymmdd, both ends inclusive; 0 or less leaves an end open.
    int fromDate = 0;
    int toDate = 0;
    int half = kFullScore;
    bool showFirst = false;
    bool showLast = false;
    // -1 until the first build, which makes it the largest count offered.
    int firstCount = -1;
    int lastCount = -1;
    // The team indexes of the shown group, both ends inclusive; the whole
    // list while groupFirst is below 0.
    int groupFirst = -1;
    int groupLast = -1;

    // What the computation is given: the count whose box is set, else 0.
    // "Show first" wins when both are set.
    int GetFirstLimit() const { return showFirst ? firstCount : 0; }
    int GetLastLimit() const { return showFirst ? 0 : (showLast ? lastCount : 0); }
};

struct CLeagueTable
{
    CViewTable view;
    // The most matches of the kind that a team has inside the dates (its
    // carried-in results included): the largest first or last N offered.
    int largestCount = 0;
};

// Two passes: the first finds the largest count, which bounds the first and
// last counts (a count below 0 or above it becomes it, in options); the
// second counts with the limits. Rows come in the table order, those outside
// the group left out, placed from 1; the "Pos" cell takes the zone of its
// place among the listed rows and never the chosen teams' colours. Reorders
// g_arrMatches (by date).
CLeagueTable BuildLeagueTable(CLeagueTableOptions& options);

// The zone colour setting of a place counted from 0 in a table of rowCount
// rows, by the open competition's zone sizes; null outside every zone.
const ColorRef* GetLeagueZoneColor(int place, int rowCount);

// The team indexes of table group index: consecutive blocks of the team list,
// one per group in order, as long as its team count. A count below 0 counts
// as 0 and the blocks end with the team list, so a range never leaves it; a
// group past the end has an empty range (last below first). The whole list
// (-1, -1) unless there are two or more groups and index names one.
struct CTeamRange
{
    int first = -1;
    int last = -1;
};
CTeamRange GetTableGroupRange(const CNamedValueArray& groups, int index, int teamCount);


// The CSV: the title, the table type line and the column names, then the
// rows, the last cell preceded by a blank with its "." turned into ",".
std::string FormatLeagueTableCsv(const CViewTable& table, const std::string& title, const std::string& typeText);

// The count columns whose double-click lists the matches behind the number.
enum class TableCountColumn { Matches = 2, Wins = 3, Draws = 4, Defeats = 5 };

// What a double-click on a count cell asks for: that team's matches of the
// table kind behind the count, with the table's dates, half and limits.
struct CTableCellRequest
{
    int team = -1;
    TableCountColumn column = TableCountColumn::Matches;
    int kind = kOverallTable;
    int half = kFullScore;
    int firstLimit = 0;
    int lastLimit = 0;
    int fromDate = 0;
    int toDate = 0;

    friend bool operator==(const CTableCellRequest&, const CTableCellRequest&) = default;
};

// Nothing for a column other than "M", "W", "D" and "L", or for a row whose
// team is not one of g_arrTeams.
std::optional<CTableCellRequest> DescribeCountCellDoubleClick(const CViewRow& row, int column,
                                                              const CLeagueTableOptions& options);

inline constexpr int kLeagueTableTeamColumn = 1;
