#pragma once

// Removal of bookmakers' odds that lie far off the market of a match: an entry
// goes when its 1, X or 2 is at least twice the match's average of it, or its
// X is at most half the average X (see IsFarFromAverages). A match is judged
// only while its three averages are at least 1: a match without any counted
// entry ("WWW" or unknown market) has averages of 0 and keeps its entries.

#include "model/match_data.h"

// The bookmakers whose feeds are known to carry stray odds: their entries are
// tested first, so that their outliers do not move the averages of the
// general test.
bool IsSuspectBookmaker(int bookmakerId);

// The suspect step of one match: the averages are recalculated once, then
// every entry of a suspect bookmaker that lies far off them is removed. The
// averages are left as they were before the removals.
void RemoveSuspectBookmakerOdds(CMatchData& match);

// One pass over every match: the suspect step, then every entry far off the
// averages of what is left goes, whatever its bookmaker; each match ends with
// its averages recalculated.
void RemoveOddsOutliersPass(CMatchArray& matches);
void RemoveOddsOutliersPass(); // over g_arrMatches

// Two passes, so that an entry far off the averages of the first pass's
// survivors goes too.
void RemoveOddsOutliers(CMatchArray& matches);
void RemoveOddsOutliers(); // over g_arrMatches
