#pragma once

// The record sorts of the match, team and import lists, all on the one sort
// scheme of record_sort.h (equal keys end in the order that scheme leaves).
// first and last index a closed range; an empty list passes last = -1.

#include "model/import_match.h"
#include "model/match_data.h"
#include "model/record_sort.h"
#include "model/team_data.h"

// Oldest first when the flag is set, else newest first.
void SortMatchesByDate(CMatchArray& matches, int first, int last, bool oldestFirst);
// Matches without a round first, then the rounds from the highest code down,
// within a round the newest first.
void SortMatchesByRound(CMatchArray& matches, int first, int last);
// By shown name (byte order).
void SortTeamsByName(CTeamArray& teams, int first, int last);
// By the overall power of the records of the parallel list, highest first;
// equal ones by the list's own overall power, highest first. Both lists are
// exchanged together.
void SortTeamsByPower(CTeamArray& teams, CTeamArray& parallel, int first, int last);
// By date, then by home team index.
void SortImportMatches(std::vector<CImportMatchData>& matches, int first, int last);

// By name (byte order); every exchange is made in the parallel list too.
template <class Parallel>
void SortHistoryTeamsByName(CSeasonTeams& teams, Parallel& parallel, int first, int last)
{
    SortParallelRecords(teams, parallel, first, last,
                        [&](int j, int pivot) { return teams[j].GetName() < teams[pivot].GetName(); });
}
