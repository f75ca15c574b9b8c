#pragma once

// The five prediction factors of a match, home team first: "_AF_" overall
// power difference, "_CF_" current power difference, "_HA_" home power of the
// home team minus away power of the away team, "_HIA_" and "_HIH_" codes of the
// previous season's average powers.

#include "model/forecast_data.h"

#include <vector>

// The code of two previous-season averages (a positive average, -1 came from a
// higher competition, -2 from a lower one, anything else unknown): their
// difference, 4800 / -4800 / 4900 / -4900 for a league change, 9999 unknown.
int CodePrevSeasonDifference(int home, int away);

constexpr int kUnknownPrevSeasonCode = 9999;
bool IsLeagueChangeCode(int code);

// A factor value as the four digits of a factor key (store: + 5000, held to
// 0..9999) and back (read: - 5000).
void CodeOverallPowerFactor(int& value, bool read);
void CodeCurrentPowerFactor(int& value, bool read);
void CodeHomeAwayPowerFactor(int& value, bool read);

// The five tags in their order.
void BuildAllFactorNames(std::vector<CFactorNameData>& names);
