#pragma once

// The prediction archive rebuilt from the factor statistics: one entry per
// league and combination of the chosen factors' values.

#include "model/forecast_data.h"
#include "rating/factor_statistics.h"

#include <functional>
#include <string>
#include <vector>

extern const char* const kForecastProgressListName; // "forecast.lst"

// Called after each statistics entry with the entries done and the entries in all.
using CForecastProgress = std::function<void(int done, int total)>;

// The archive of the statistics under the chosen factors (names): entries
// whose league and chosen factor values agree are merged into the first of
// them, which keeps all five of its own values; keys that are not well formed
// are skipped. Sorted by the chosen factors. Writes "forecast.lst" in the data
// directory, a line "done - total" for every hundredth entry; throws
// CFileException when that list cannot be written.
std::vector<CForecastData> BuildForecastList(const CFactorStatisticsMap& statistics,
                                             const std::vector<CFactorNameData>& names,
                                             const CForecastProgress& progress = {});

// "Prediction method" on the factor statistics in g_mapFactorStatistics: the
// archive rebuilt under the chosen factors (names, in the order of the factor
// tags) becomes g_arrForecastArchive and the names g_arrFactorNames. Both stay
// as they were when the rebuild throws (see BuildForecastList). The dialog and
// the sample data builder share it, so that an archive shipped with the sample
// is the one the data editors' own run makes. The caller writes "Forecast.dat".
void RebuildPredictionArchive(std::vector<CFactorNameData> names, const CForecastProgress& progress = {});

// Sorts archive[first..last] ascending by the values of the named factors,
// taken in the order of names.
void SortForecastsByFactors(std::vector<CForecastData>& archive, int first, int last,
                            const std::vector<CFactorNameData>& names);
