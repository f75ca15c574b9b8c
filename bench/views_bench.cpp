// The computed rows of the table views over a 380-match season.

#include "bench_season.h"
#include "model/globals.h"
#include "rating/season_replay.h"
#include "views/power_table.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PowerTableRows(benchmark::State& state)
{
    MakeSeason(g_arrTeams, g_arrMatches);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
    for (auto _ : state) {
        CViewTable table = BuildPowerTableRows();
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_PowerTableRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
