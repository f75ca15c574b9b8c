// One odds-and-predictions search (type 0, no filter) over a 380-match season
// with odds of a league used for calculations: each match costs a
// current-power replay, two powers-at-date look-ups and an archive
// prediction against 50,000 entries.

#include "bench_odds_predictions.h"
#include "bench_season.h"
#include "model/competition_list.h"
#include "model/globals.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"
#include "views/odds_predictions.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OddsPredictionsSearch(benchmark::State& state)
{
    MakeSeason(g_arrTeams, g_arrMatches);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
    for (size_t i = 0; i < g_arrMatches.size(); ++i)
        g_arrMatches[i].SetAverageOdds(1.50 + 0.01 * static_cast<double>(i % 100), 3.30, 4.10);
    BuildAllFactorNames(g_arrFactorNames);
    g_arrForecastArchive = MakeForecastArchive();
    g_strLeagueId = "ANG";
    g_nCompetitionKind = kKindLeague;
    g_bUseForCalculations = 1;
    g_nOddsRecorded = 1;
    SearchOddsAndPredictions(state, 20230101, 20251231);
}
BENCHMARK(BM_OddsPredictionsSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
