// "Fix database" over a league of 30 seasons of 380 matches, each season
// naming the one before it; and the prediction archive rebuilt from 50,000
// statistics entries with one and with five factors chosen. Everything is
// written into a temporary data directory, never into the repository.

#include "bench_seasons_folder.h"
#include "maintenance/database_repairs.h"
#include "maintenance/forecast_list.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Thirty chained seasons; the same count turns the time of one whole fix into the per-season
// counter below.
constexpr int kSeasons = 30;

// A seasons folder whose per-season callback changes each season's results and then recalculates
// its powers.
struct CSeasonsFolder : CBenchSeasonsFolder
{
    CSeasonsFolder()
        : CBenchSeasonsFolder("quorlin-bench-fixdb", kSeasons, [](int season, CTeamArray& teams, CMatchArray& matches) {
              // Each season its own results, so that the seasons' powers differ.
              for (size_t i = 0; i < matches.size(); ++i) {
                  CMatchData& match = matches[i];
                  // Every third match has its goals swapped, offset by the season: season 0 swaps
                  // matches 0, 3 and 6, season 1 swaps 2, 5 and 8, and season 2 swaps 1, 4 and 7,
                  // so neighbouring seasons never share a pattern.
                  if ((i + static_cast<size_t>(season)) % 3 == 0)
                      match.SetGoals(match.GetAwayGoals(), match.GetHomeGoals(), {}, {}, {}, {});
              }
              // Powers are recalculated after the swaps so that they follow the changed results.
              RecalculateSeasonOfArrays(teams, matches);
          })
    {
    }
};

void BM_FixDatabaseOverThirtySeasons(benchmark::State& state)
{
    // Static, so the thirty files are written once, on the first run, and every repetition reuses
    // them.
    static const CSeasonsFolder data;
    g_strDataDir = data.folder;
    // Kept outside the loop so that the counters below can read the map after the last fix.
    CFactorStatisticsMap statistics;
    for (auto _ : state) {
        CCompetitionFileFailures failures;
        FixDatabaseFolder(data.folder, statistics, {}, failures);
        if (!failures.IsEmpty()) {
            state.SkipWithError(failures.FormatText().c_str());
            return;
        }
    }
    // The counters report whatever the map holds after the final iteration.
    state.counters["keys"] = static_cast<double>(statistics.size());
    int counted = 0;
    for (const auto& [key, value] : statistics) {
        CResultCounters counters;
        // Each value is text parsed back into result counters; home wins, draws and away wins are
        // summed over every key.
        counters.ParseText(value);
        counted += counters.GetHomeWins() + counters.GetDraws() + counters.GetAwayWins();
    }
    state.counters["matches counted"] = counted;
    // The 30 seasons are multiplied by the iterations and divided by the time, and kInvert flips
    // the result into seconds per season.
    state.counters["per season"] = benchmark::Counter(
        kSeasons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 50,000 entries of five leagues with factor values spread as the coded
// differences of real seasons are.
CFactorStatisticsMap MakeStatistics()
{
    CFactorStatisticsMap statistics;
    uint32_t seed = 11;
    // A linear congruential step; the top 24 bits modulo range give a value from 0 to range minus
    // 1.
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 8) % range;
    };
    const char* leagues[] = {"ANG", "SPA", "TAL", "NEM", "FRA"};
    // Keys are drawn until 50,000 distinct ones exist; a repeated key overwrites its entry without
    // adding one, so the loop can run more than 50,000 times.
    while (statistics.size() < 50000) {
        std::string key;
        // Each tag is preceded by a value centred on 5000: for _AF_ with range 800 that is 4600
        // plus next(800), so 4600 to 5399.
        for (const auto& [tag, range] : {std::pair {"_AF_", 800}, {"_CF_", 600}, {"_HA_", 900}, {"_HIA_", 400},
                                         {"_HIH_", 400}})
            key += std::to_string(5000 - range / 2 + next(range)) + tag;
        // A league code ends the key; the value mixes drawn counts with fixed fields and a list of
        // scores.
        statistics[key + leagues[next(5)]] = std::to_string(next(3)) + "-1-0-" + std::to_string(next(4)) +
                                             "-0-1-0#2:0|1:1|" + std::to_string(next(5)) + ":0";
    }
    return statistics;
}

void BM_BuildForecastList(benchmark::State& state)
{
    // Built once and shared by both arguments, so drawing the map stays out of the timing.
    static const CFactorStatisticsMap statistics = MakeStatistics();
    // g_strDataDir points at a scratch folder that is removed once the benchmark ends.
    const std::string folder = (std::filesystem::temp_directory_path() / "quorlin-bench-forecast").string();
    std::filesystem::create_directories(folder);
    g_strDataDir = folder;
    std::vector<CFactorNameData> names;
    // The first range(0) entries of kFactorTags are chosen, so Arg(5) needs at least five tags.
    for (int i = 0; i < state.range(0); ++i)
        names.emplace_back(kFactorTags[i]);
    size_t entries = 0;
    for (auto _ : state)
        entries = BuildForecastList(statistics, names).size();
    state.counters["archive entries"] = static_cast<double>(entries);
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_FixDatabaseOverThirtySeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildForecastList)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
