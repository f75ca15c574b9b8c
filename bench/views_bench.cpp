// The computed rows of the table views and the matches list over a 380-match season.

#include "bench_season.h"
#include "model/globals.h"
#include "rating/season_replay.h"
#include "views/matches_list.h"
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

// The all-matches list of a calculated league whose matches carry 20
// bookmakers' odds each: selection, order and rows. Arguments: maximum odds
// (0 average, 1 maximum) and the favourites only (0 none, 1 ten favourites).
void BM_AllMatchesList(benchmark::State& state)
{
    MakeSeason(g_arrTeams, g_arrMatches);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
    for (CMatchData& match : g_arrMatches) {
        for (int b = 0; b < 20; ++b)
            match.AppendOdds(b + 1, 2.0 + b * 0.01, 3.2, 3.6 - b * 0.01, 2.0, 3.2, 3.6, 0, true);
        match.RecalculateAverageOdds();
    }
    g_arrFavoriteBookmakers = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    g_nCompetitionKind = 1;
    g_bUseForCalculations = 1;
    g_bGoalDetails = 1;
    g_nOddsSelection = static_cast<int>(state.range(0));
    g_bOnlyFavoriteBookmakers = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const CMatchArray listed = SelectListedMatches({});
        CViewTable table = BuildMatchListRows(listed, UsesPowerLayout());
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_AllMatchesList)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
