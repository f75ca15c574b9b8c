// The odds views that predict many matches, over the sample data directory
// with its own archive: ODDS STATISTICS on the predictions over the sample's
// Premier League and its 9 earlier seasons (each file read with its chain, a
// prediction per match), and ODDS vs PREDICTIONS over the newest season of
// its demo league, whose matches carry odds, with the sample's archive and
// with one of 50,000 entries as "Prediction method" writes it.

#include "bench_archives.h"
#include "bench_odds_predictions.h"
#include "rating/predictor.h"
#include "views/odds_predictions.h"
#include "views/odds_statistics.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEarlierSeasons = 9;
constexpr int kNewestYear = 2024;

std::string PremierLeagueSeason(int firstYear)
{
    return "England Premier League " + std::to_string(firstYear) + "-" + std::to_string(firstYear + 1) + ".qr";
}

// The sample's data directory with its archive, or with a larger one.
void UseSample(size_t entries = 0)
{
    static CBenchArchives archives(4);
    BuildAllFactorNames(g_arrFactorNames);
    g_arrForecastArchive = entries == 0 ? archives.sample : archives.StoredArchive(entries);
    g_strDataDir = archives.SampleFolder();
}

void BM_OddsStatisticsSamplePremierLeague(benchmark::State& state)
{
    UseSample();
    std::vector<CSeasonData> seasons;
    for (int level = 1; level <= kEarlierSeasons; ++level) {
        CSeasonData season;
        const std::string name = PremierLeagueSeason(kNewestYear - level);
        season.Set(level, FindCompetitionFile(name), name, {}, {});
        seasons.push_back(season);
    }
    COddsStatisticsRun run;
    run.options.matchesFilter = 0;
    run.options.statisticsType = 1;
    run.predictionType = kPredictionStandard;
    run.files = GetOddsStatisticsFiles(PremierLeagueSeason(kNewestYear), seasons, kEarlierSeasons);
    int counted = 0;
    for (auto _ : state) {
        const COddsStatisticsResult result = CalculateOddsStatistics(run, {});
        counted = result.counts.predictionMatches;
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = static_cast<double>(run.files.size());
    state.counters["predicted"] = counted;
}

// The argument is the archive's size, 0 for the sample's own.
void BM_OddsPredictionsSampleDemoLeague(benchmark::State& state)
{
    UseSample(static_cast<size_t>(state.range(0)));
    if (!OpenCompetitionFile("Demo League 2026-2027.qr", false)) {
        state.SkipWithError("the demo league could not be read");
        return;
    }
    SearchOddsAndPredictions(state, 20000101, 20301231);
    state.counters["entries"] = static_cast<double>(g_arrForecastArchive.size());
}

} // namespace

BENCHMARK(BM_OddsStatisticsSamplePremierLeague)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddsPredictionsSampleDemoLeague)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
