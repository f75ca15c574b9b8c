#pragma once

// The matches behind a count of a league-table row: which matches of one
// team make up its "M", "W", "D" or "L" number with the table's options, and
// the rows of the list that shows them.

#include "model/match_data.h"
#include "rating/league_table.h"
#include "views/league_table.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// The options a league table was computed with, as the list of the matches
// behind one of its counts takes them.
struct CTableMatchesOptions
{
    int kind = kOverallTable; // kOverallTable, kHomeTable or kAwayTable
    int half = kFullScore;    // kFullScore, kFirstHalf or kSecondHalf
    int firstN = 0;           // above 0: only each team's first N matches of the kind
    int lastN = 0;            // above 0 (and no first N): only its last N
    int fromDate = 0;         // yyyymmdd, inclusive; 0 or less: open
    int toDate = 0;
};

// The matches of the open competition behind the count, in list order: the
// oldest first with a first-N limit, else the newest first. The limit counts
// every match of the team that belongs to the kind inside the date span,
// whatever its result, as the table does; a match decided in overtime is a
// win for its winner here, and a defeat for the other side. No match for a
// team index outside the open competition's teams.
CMatchArray CollectTableCellMatches(int team, TableCountColumn cell, const CTableMatchesOptions& options);

// "Home matches wins (1st Half) - <team>" and the like.
std::string GetTableMatchesTitle(int team, TableCountColumn cell, const CTableMatchesOptions& options);

// One row per match: date, teams with their overall powers before the match
// (in a competition used for calculations), score and, for a half, the
// half's score; coloured by the half's result, the team's own cell marked.
CViewTable BuildTableMatchesRows(int team, const CMatchArray& matches, const CTableMatchesOptions& options);
