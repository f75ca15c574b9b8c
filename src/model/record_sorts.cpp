/*
 * Gives each record list of the model its order by handing a key comparison to the sort scheme of
 * record_sort.h. The scheme calls the comparison with a record and the pivot, and it answers
 * whether the record goes before the pivot. Most lists are sorted in place through SortRecords.
 * The team-power list is sorted through SortParallelRecords, which exchanges a parallel list along
 * with it, so its comparison gets indexes instead of records. The match lists by date are sorted
 * through an index order first, then each record is moved once. The result-count rows take their
 * tie names from a team array, g_arrTeams by default, so their team numbers must index that array.
 */
#include "model/record_sorts.h"

#include "model/globals.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace {

// The scheme over the matches' indexes, then each match moved once to its
// place: the same order as exchanging the records themselves, as every step
// of the scheme looks only at the keys. A match record is large (its goals,
// cards and odds), and the replays collect their matches newest first, which
// costs the scheme quadratic exchanges: of indexes, not of records, here.
template <class ComesBefore>
void SortMatchesByKey(CMatchArray& matches, int first, int last, ComesBefore comesBefore)
{
    if (first >= last)
        return;
    // One slot per record of the closed range: first=3, last=6 gives four indexes, 3 to 6.
    std::vector<int> order(static_cast<size_t>(last - first + 1));
    std::iota(order.begin(), order.end(), first);
    // The scheme orders positions 0..last-first of the index vector. The comparison maps each
    // index back to its match, so no match moves until the whole order is known.
    SortRecordsByKey(order, 0, last - first, [&](int a, int pivot) {
        return comesBefore(matches[static_cast<size_t>(a)], matches[static_cast<size_t>(pivot)]);
    });
    // An ascending index order means every record kept its place, so moving the records would
    // change nothing.
    if (std::is_sorted(order.begin(), order.end()))
        return; // nothing moved
    // Each match is moved out in the found order, then the block is moved back from first. For
    // first=3 and order {5,3,4}, the match from 5 lands at 3, the one from 3 at 4 and the one from
    // 4 at 5. Every moved-from slot is overwritten before it is read again.
    CMatchArray sorted;
    sorted.reserve(order.size());
    for (const int index : order)
        sorted.push_back(std::move(matches[static_cast<size_t>(index)]));
    std::move(sorted.begin(), sorted.end(), matches.begin() + first);
}

} // namespace

void SortMatchesByDate(CMatchArray& matches, int first, int last, bool oldestFirst)
{
    // Match lists often come in date order already, or nearly: such ranges go at once.
    if (oldestFirst)
        SortMatchesByKey(matches, first, last,
                         [](const CMatchData& a, const CMatchData& pivot) { return a.GetDate() < pivot.GetDate(); });
    else
        SortMatchesByKey(matches, first, last,
                         [](const CMatchData& a, const CMatchData& pivot) { return a.GetDate() > pivot.GetDate(); });
}

void SortMatchesByRound(CMatchArray& matches, int first, int last)
{
    SortRecords(matches, first, last, [](const CMatchData& a, const CMatchData& pivot) {
        // Round 0 means no round. Against a pivot with a round, a round-0 record or a higher round
        // goes before it: rounds 0 or 5 against a pivot of 3 both give true. Against a round-0
        // pivot, no record goes before it on round alone.
        if (pivot.GetRound() != 0 && (a.GetRound() == 0 || a.GetRound() > pivot.GetRound()))
            return true;
        // Only equal rounds, 0 included, fall through to the date, with the later date first.
        return a.GetRound() == pivot.GetRound() && a.GetDate() > pivot.GetDate();
    });
}

void SortTeamsByName(CTeamArray& teams, int first, int last)
{
    SortRecords(teams, first, last, [](const CTeamData& a, const CTeamData& pivot) {
        return a.GetDisplayName() < pivot.GetDisplayName();
    });
}

void SortTeamsByPower(CTeamArray& teams, CTeamArray& parallel, int first, int last)
{
    // The scheme passes indexes valid in both lists. The main key is read from parallel, and the
    // teams' own power is read only when the parallel powers tie.
    SortParallelRecords(teams, parallel, first, last, [&](int j, int pivot) {
        const int power = parallel[j].GetOverallPower();
        const int pivotPower = parallel[pivot].GetOverallPower();
        return power > pivotPower ||
               (power == pivotPower && teams[j].GetOverallPower() > teams[pivot].GetOverallPower());
    });
}

void SortImportMatches(std::vector<CImportMatchData>& matches, int first, int last)
{
    SortRecords(matches, first, last, [](const CImportMatchData& a, const CImportMatchData& pivot) {
        // Matches on the same date are ordered by the home team's index, the smaller first.
        return a.GetDate() < pivot.GetDate() ||
               (a.GetDate() == pivot.GetDate() && a.GetHomeTeam() < pivot.GetHomeTeam());
    });
}

void SortSureWins(std::vector<CSureWinData>& sureWins, int first, int last)
{
    SortRecords(sureWins, first, last, [](const CSureWinData& a, const CSureWinData& pivot) {
        return a.GetSureWin() > pivot.GetSureWin();
    });
}

namespace {

enum OwnGoalMark { kNoOwnGoalMark, kOwnGoalMark, kLeadingOwnGoalMark };

// Only the first "(og)" is looked at: a name that starts with it is neither a
// plain scorer nor an own goal for the order.
OwnGoalMark GetOwnGoalMark(const std::string& name)
{
    // Only the first occurrence counts, so "(og)" anywhere later in the name changes nothing.
    const size_t pos = name.find("(og)");
    if (pos == std::string::npos)
        return kNoOwnGoalMark;
    // Position 0 means the name starts with the mark.
    return pos > 0 ? kOwnGoalMark : kLeadingOwnGoalMark;
}

bool HasMoreGoalsOrSmallerName(const CScorerData& a, const CScorerData& pivot)
{
    return a.GetCount() > pivot.GetCount() ||
           (a.GetCount() == pivot.GetCount() && a.GetPlayerName() < pivot.GetPlayerName());
}

int GetModeCount(const CTeamResultCountData& row, int mode)
{
    // Mode 3, and any other value, reads the defeats.
    switch (mode) {
    case 1:
        return row.GetWins();
    case 2:
        return row.GetDraws();
    default:
        return row.GetDefeats();
    }
}

} // namespace

void SortScorers(std::vector<CScorerData>& scorers, int first, int last)
{
    SortRecords(scorers, first, last, [](const CScorerData& a, const CScorerData& pivot) {
        const OwnGoalMark mark = GetOwnGoalMark(a.GetPlayerName());
        const OwnGoalMark pivotMark = GetOwnGoalMark(pivot.GetPlayerName());
        // A plain scorer goes before an own goal, whatever the counts.
        if (mark == kNoOwnGoalMark && pivotMark == kOwnGoalMark)
            return true;
        // A leading mark never goes before anything. Differing marks otherwise give false, so only
        // two plain names or two own goals reach the count and name comparison.
        if (mark == kLeadingOwnGoalMark || mark != pivotMark)
            return false;
        return HasMoreGoalsOrSmallerName(a, pivot);
    });
}

void SortScoreCounts(std::vector<CScoreCountData>& scores, int first, int last)
{
    SortRecords(scores, first, last, [](const CScoreCountData& a, const CScoreCountData& pivot) {
        return a.GetHomeGoals() < pivot.GetHomeGoals() ||
               (a.GetHomeGoals() == pivot.GetHomeGoals() && a.GetAwayGoals() < pivot.GetAwayGoals());
    });
}

void SortHalfFullCounts(std::vector<CHalfFullData>& results, int first, int last)
{
    SortRecords(results, first, last, [](const CHalfFullData& a, const CHalfFullData& pivot) {
        return a.GetHalfTimeResult() < pivot.GetHalfTimeResult() ||
               (a.GetHalfTimeResult() == pivot.GetHalfTimeResult() &&
                a.GetFullTimeResult() < pivot.GetFullTimeResult());
    });
}

void SortTeamResultCounts(std::vector<CTeamResultCountData>& rows, int mode, int first, int last)
{
    // Ties are named from the global team list.
    SortTeamResultCounts(rows, g_arrTeams, mode, first, last);
}

void SortTeamResultCounts(std::vector<CTeamResultCountData>& rows, const CTeamArray& teams, int mode, int first,
                          int last)
{
    assert(mode >= 1 && mode <= 3);
    // A row of a team outside the array sorts as an empty name.
    static const std::string kNoName;
    const auto nameOf = [&teams](int team) -> const std::string& {
        return team >= 0 && static_cast<size_t>(team) < teams.size() ? teams[static_cast<size_t>(team)].GetDisplayName()
                                                                       : kNoName;
    };
    SortRecords(rows, first, last, [mode, &nameOf](const CTeamResultCountData& a, const CTeamResultCountData& pivot) {
        const int count = GetModeCount(a, mode);
        const int pivotCount = GetModeCount(pivot, mode);
        // Differing counts decide alone, higher first: 7 wins go before 4. Only equal counts
        // compare names.
        if (count != pivotCount)
            return count > pivotCount;
        return nameOf(a.GetTeam()) < nameOf(pivot.GetTeam());
    });
}

void SortSeriesByTeamName(std::vector<CSeriesData>& series, int first, int last)
{
    SortRecords(series, first, last,
                [](const CSeriesData& a, const CSeriesData& pivot) { return a.GetName() < pivot.GetName(); });
}
