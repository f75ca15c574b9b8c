// One odds-and-predictions statistics run on the predictions (home wins, the
// first rounds left out) over a 380-match season with odds and its earlier
// seasons (three, and nine as a punter who chooses ten seasons has it), read
// from their files as the dialog does: each file with its chain, then per
// match the history count, a current-power replay, the powers at the date and
// an archive prediction against 50,000 entries.

#include "bench_season.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "rating/prediction_factors.h"
#include "rating/season_replay.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "views/odds_statistics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// A league of that many seasons, each naming the one before it.
struct Fixture
{
    std::string folder;
    std::string newest;
    std::vector<CSeasonData> seasons; // the earlier seasons, newest first

    explicit Fixture(int count)
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() /
                  ("quorlin-bench-odds-statistics-" + std::to_string(count)))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("Bench " + std::to_string(2025 - count + i) + ".qr");
        for (int i = 0; i < count; ++i) {
            CCompetitionHeader header;
            header.strDisplayName = names[static_cast<size_t>(i)];
            header.nKind = 1;
            header.bUseForCalculations = 1;
            header.nOddsRecorded = 1;
            if (i > 0)
                header.arrPreviousSeasonFiles = {names[static_cast<size_t>(i) - 1]};
            CTeamArray teams;
            CMatchArray matches;
            MakeSeason(teams, matches);
            for (size_t m = 0; m < matches.size(); ++m)
                matches[m].SetAverageOdds(1.50 + 0.01 * static_cast<double>((m + static_cast<size_t>(i)) % 100),
                                          3.30, 4.10);
            RecalculateSeasonOfArrays(teams, matches);
            if (!WriteCompetitionFile(names[static_cast<size_t>(i)], header, teams, matches))
                std::abort();
        }
        newest = names.back();
        for (int i = count - 2; i >= 0; --i) {
            CSeasonData season;
            season.Set(count - 1 - i, JoinPath(folder, names[static_cast<size_t>(i)]), names[static_cast<size_t>(i)],
                       {}, {});
            seasons.push_back(season);
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Get(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[count];
    if (!fixture)
        fixture = std::make_unique<Fixture>(count);
    g_strDataDir = fixture->folder;
    return *fixture;
}

// The argument is the number of seasons, the open one included.
void BM_OddsStatisticsWithPredictions(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Fixture& fixture = Get(count);
    g_strCompetitionFile = fixture.newest;
    BuildAllFactorNames(g_arrFactorNames);
    g_arrForecastArchive = MakeForecastArchive();
    COddsStatisticsRun run;
    run.options.matchesFilter = 0;
    run.options.statisticsType = 1;
    run.files = GetOddsStatisticsFiles(g_strCompetitionFile, fixture.seasons, count - 1);
    run.openRecordsOdds = true;
    int counted = 0;
    for (auto _ : state) {
        const COddsStatisticsResult result = CalculateOddsStatistics(run, {});
        counted = result.counts.oddsMatches;
        benchmark::DoNotOptimize(result);
    }
    state.counters["files"] = static_cast<double>(run.files.size());
    state.counters["counted"] = counted;
}
BENCHMARK(BM_OddsStatisticsWithPredictions)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
