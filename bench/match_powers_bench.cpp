// The power comparison of two teams over a 380-match season.

#include "bench_season.h"
#include "model/globals.h"
#include "rating/season_replay.h"
#include "views/match_powers.h"

#include <benchmark/benchmark.h>

namespace {

// The overall-power window's lists and boxes for two teams: every match of
// each team and one replay of the whole season.
void BM_OverallPowerRows(benchmark::State& state)
{
    MakeSeason(g_arrTeams, g_arrMatches);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
    for (auto _ : state) {
        CMatchPowersView view = ComputeMatchPowers(kOverallPowerKind, 0, 1, 0);
        benchmark::DoNotOptimize(view.homeList.rows.data());
        benchmark::DoNotOptimize(view.awayList.rows.data());
    }
}
BENCHMARK(BM_OverallPowerRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
