#pragma once

// The record sorts of the match, team and import lists, all on the one sort
// scheme of record_sort.h (equal keys end in the order that scheme leaves).
// first and last index a closed range; an empty list passes last = -1.

#include "model/import_match.h"
#include "model/match_data.h"
#include "model/record_sort.h"
#include "model/team_data.h"
#include "model/view_records.h"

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

// Highest sure-win percentage first.
void SortSureWins(std::vector<CSureWinData>& sureWins, int first, int last);
// Scorers without "(og)" in the name first, then the own goals; each part by
// goals, most first, equal counts by name (byte order). A name that begins with
// "(og)" is compared with nothing and stays wherever the partitions leave it.
void SortScorers(std::vector<CScorerData>& scorers, int first, int last);
// By home goals, then away goals, fewest first.
void SortScoreCounts(std::vector<CScoreCountData>& scores, int first, int last);
// By half-time result code, then full-time result code.
void SortHalfFullCounts(std::vector<CHalfFullData>& results, int first, int last);
// By the count of the mode (1 wins, 2 draws, 3 defeats), highest first; equal
// counts by the shown name of the team in g_arrTeams (byte order).
void SortTeamResultCounts(std::vector<CTeamResultCountData>& rows, int mode, int first, int last);
// The same with the shown names of the teams of that array (a team outside it
// as an empty name).
void SortTeamResultCounts(std::vector<CTeamResultCountData>& rows, const CTeamArray& teams, int mode, int first,
                          int last);

// By name (byte order); every exchange is made in the parallel list too.
template <class Parallel>
void SortHistoryTeamsByName(CSeasonTeams& teams, Parallel& parallel, int first, int last)
{
    SortParallelRecords(teams, parallel, first, last,
                        [&](int j, int pivot) { return teams[j].GetName() < teams[pivot].GetName(); });
}

// By the records' names (byte order).
void SortSeriesByTeamName(std::vector<CSeriesData>& series, int first, int last);
