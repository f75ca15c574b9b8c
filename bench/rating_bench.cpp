// Ratings over a 380-match season and predictions over a large archive, with
// the scan of the archive that every prediction makes as their floor.

#include "bench_season.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "rating/current_power.h"
#include "rating/archive_scan.h"
#include "rating/league_table.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"
#include "views/league_table.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecalculateSeason(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeason(teams, matches);
    for (auto _ : state) {
        RecalculateSeasonOfArrays(teams, matches);
        benchmark::DoNotOptimize(teams.data());
    }
}

void BM_LeagueTable(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeason(teams, matches);
    RecalculateSeasonOfArrays(teams, matches);
    CTableRowArray rows;
    for (auto _ : state) {
        // As the table view fills: the whole table, then the last 6 matches.
        ComputeLeagueTable(teams, matches, rows, kOverallTable, 0, 0, 0, 0, kFullScore);
        ComputeLeagueTable(teams, matches, rows, kOverallTable, 0, 0, 0, 6, kFullScore);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The league table view's rows with "Show last 5" over the open competition:
// both passes, the clamping and the cells.
void BM_LeagueTableRowsShowLast5(benchmark::State& state)
{
    MakeSeason(g_arrTeams, g_arrMatches);
    RecalculateSeasonOfArrays(g_arrTeams, g_arrMatches);
    for (auto _ : state) {
        CLeagueTableOptions options;
        options.showLast = true;
        options.lastCount = 5;
        const CLeagueTable table = BuildLeagueTable(options);
        benchmark::DoNotOptimize(table.view.rows.data());
    }
    g_arrTeams.clear();
    g_arrMatches.clear();
}

void BM_CurrentPowerOfEveryTeam(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeason(teams, matches);
    RecalculateSeasonOfArrays(teams, matches);
    for (auto _ : state) {
        for (int team = 0; team < 20; ++team)
            benchmark::DoNotOptimize(GetCurrentPowerFromArrays(matches, teams, team, 0));
    }
}

// One prediction of a match against the archive of 50,000 entries, with the
// factor weights as the globals hold them.
void PredictOverArchive(benchmark::State& state)
{
    const auto savedArchive = g_arrForecastArchive;
    const auto savedNames = g_arrFactorNames;
    BuildAllFactorNames(g_arrFactorNames);
    g_arrForecastArchive = MakeForecastArchive();
    CTeamArray teams(2);
    CMatchArray matches;
    bool complete = false;
    for (auto _ : state) {
        double out1, outX, out2, out1X, outX2;
        PredictFromArchive(0, out1, outX, out2, out1X, outX2, 120, 40, 150, 30, 60, matches, teams[0], teams[1], 0, 0,
                           complete, "ANG");
        benchmark::DoNotOptimize(out1);
    }
    g_arrForecastArchive = savedArchive;
    g_arrFactorNames = savedNames;
}

// With the weights of a program that has read no settings: all 0, so that
// every entry lies at the same distance.
void BM_PredictFromArchive(benchmark::State& state)
{
    PredictOverArchive(state);
}

// With the weights of the default settings (3, 1, 3, 2, 1), which tell the
// entries apart as a punter's predictions do.
void BM_PredictFromArchiveWithDefaultWeights(benchmark::State& state)
{
    int* const weights[] = {&g_nWeightOverallPower, &g_nWeightCurrentPower, &g_nWeightHomeAwayPower,
                            &g_nWeightPrevOverallPower, &g_nWeightPrevHomeAwayPower};
    const int defaults[] = {3, 1, 3, 2, 1};
    int saved[5];
    for (size_t i = 0; i < 5; ++i) {
        saved[i] = *weights[i];
        *weights[i] = defaults[i];
    }
    PredictOverArchive(state);
    for (size_t i = 0; i < 5; ++i)
        *weights[i] = saved[i];
}

// The floor of a prediction: the scan alone of the same archive for the same
// match, every entry's distance from its packed form and its list, with all
// five factors chosen and none dropped, without choosing the nearest.
void BM_ScanOfPackedArchive(benchmark::State& state)
{
    const CForecastArchive archive(MakeForecastArchive());
    CArchiveQuery query;
    query.value = {120, 40, 150, 30, 60};
    query.weight = {g_nWeightOverallPower, g_nWeightCurrentPower, g_nWeightHomeAwayPower, g_nWeightPrevOverallPower,
                    g_nWeightPrevHomeAwayPower};
    query.skipUnknown = {false, false, false, true, true};
    std::vector<CArchiveCandidate<int32_t>> same(archive.size() + kCandidateListSlack);
    std::vector<CArchiveCandidate<int32_t>> other(archive.size() + kCandidateListSlack);
    const int32_t league = archive.FindLeague("ANG");
    for (auto _ : state) {
        const CCandidateCounts counts = CollectArchiveCandidates(archive, query, league, same.data(), other.data());
        benchmark::DoNotOptimize(counts);
    }
}

} // namespace

BENCHMARK(BM_RecalculateSeason)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueTableRowsShowLast5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentPowerOfEveryTeam)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PredictFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PredictFromArchiveWithDefaultWeights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOfPackedArchive)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
