/*
 * Strips odds entries that lie far off a match's average odds, first for a fixed list of bookmaker
 * ids and then for every bookmaker. Each walk recalculates the averages first, so the general walk
 * judges against averages without the suspect outliers. A pass ends with fresh averages, and the
 * full cleanup runs two passes over a given array or g_arrMatches.
 */
#include "maintenance/odds_outliers.h"

#include "model/globals.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 10> kSuspectBookmakers = {4, 38, 44, 45, 55, 63, 66, 74, 110, 130};

// Removes the entries that pass the filter and lie far off the match's
// averages as they stand before the walk.
template <class Filter>
void RemoveFarOdds(CMatchData& match, Filter&& filter)
{
    // The averages are taken once, before any removal, so an entry's fate does not depend on its
    // place in the list.
    match.RecalculateAverageOdds();
    const double averageHome = match.GetAverageHomeOdds();
    const double averageDraw = match.GetAverageDrawOdds();
    const double averageAway = match.GetAverageAwayOdds();
    if (!HasComparableAverages(averageHome, averageDraw, averageAway))
        return;
    int index = 0;
    // The count is read anew each time because removals shrink it.
    while (index < match.GetOddsCount()) {
        const COddsEntry& entry = match.GetOdds(index);
        if (filter(entry) && IsFarFromAverages(entry.GetHomeOdds(), entry.GetDrawOdds(), entry.GetAwayOdds(),
                                               averageHome, averageDraw, averageAway))
            match.RemoveOdds(index); // the next entry moves up to this place
        else
            ++index;
    }
}

} // namespace

bool IsSuspectBookmaker(int bookmakerId)
{
    return std::find(kSuspectBookmakers.begin(), kSuspectBookmakers.end(), bookmakerId) != kSuspectBookmakers.end();
}

void RemoveSuspectBookmakerOdds(CMatchData& match)
{
    RemoveFarOdds(match, [](const COddsEntry& entry) { return IsSuspectBookmaker(entry.GetBookmakerId()); });
}

void RemoveOddsOutliersPass(CMatchArray& matches)
{
    for (CMatchData& match : matches) {
        RemoveSuspectBookmakerOdds(match);
        RemoveFarOdds(match, [](const COddsEntry&) { return true; });
        // The walk above leaves the averages from before its removals, so they must be recomputed
        // from the survivors.
        match.RecalculateAverageOdds();
    }
}

void RemoveOddsOutliersPass()
{
    RemoveOddsOutliersPass(g_arrMatches);
}

void RemoveOddsOutliers(CMatchArray& matches)
{
    RemoveOddsOutliersPass(matches);
    RemoveOddsOutliersPass(matches);
}

void RemoveOddsOutliers()
{
    RemoveOddsOutliers(g_arrMatches);
}
