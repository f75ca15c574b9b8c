// The series replay over a 380-match season.

#include "bench_season.h"
#include "rating/series_replay.h"

#include <benchmark/benchmark.h>

namespace {

// The matches stand oldest first, as an opened competition holds them; the
// replay copies them and sorts the copy newest first.
void BM_SeriesReplay(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeason(teams, matches);
    for (auto _ : state) {
        std::vector<CSeriesData> series = ReplaySeries(teams, matches);
        benchmark::DoNotOptimize(series.data());
    }
}
BENCHMARK(BM_SeriesReplay)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
