#pragma once

// The history tables: how every team of the open competition's earlier
// seasons fared, in the last of them and summed over the most recent N. A
// league shows home and away matches apart, a cup-like competition together;
// both windows draw the rows built here.

#include "views/view_table.h"

#include <string>
#include <vector>

enum class HistoryKind
{
    League, // blocks: last season home, away; all seasons home, away
    Cup,    // blocks: last season, all seasons (home and away together)
};

// What a history table shows: the window's kind and whether overtime results
// have columns of their own ("wot", "Lot"); without them overtime results
// count nowhere.
struct CHistoryLayout
{
    HistoryKind kind = HistoryKind::League;
    bool overtimeColumns = false;
};

// Whether the open competition or its previous season has overtime results:
// the open competition's kind records them, or the header of a file named
// among its previous-season files has kind 2 (a league window) or kind 4 (a
// cup window). Only headers are read; a file that cannot be found or read is
// passed over.
bool HasHistoryOvertime(HistoryKind kind);

// The layout shown: overtime columns when overtime results are available and
// not hidden by the "Hide extratime results" setting.
CHistoryLayout ChooseHistoryLayout(HistoryKind kind, bool overtimeAvailable);

// The "History years :" choice a window starts with over that many seasons:
// all of them up to 2, else 3.
int GetDefaultHistoryYears(int seasons);

// The rows over the most recent years earlier seasons, in team-name order
// (MergeHistoryTeams): "Team", then per block W, (wot), D, (Lot), L and "%"
// in the block's colour, an empty separator column between two blocks. A
// block of no match in the layout's count stays empty.
CViewTable BuildHistoryTableRows(const CHistoryLayout& layout, int years);

// The CSV lines between the title and the rows: the years reported, the
// group captions, (for a league) the home and away captions, the column
// names.
std::vector<std::string> GetHistoryCsvHeaderLines(const CHistoryLayout& layout, int years);

// The list has room for every team up to 30, then scrolls: a long history
// names the teams of many seasons.
inline constexpr int kHistoryMostShownRows = 30;
