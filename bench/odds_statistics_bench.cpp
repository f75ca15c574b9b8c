// One odds-and-predictions statistics run on the predictions (home wins, the
// first rounds left out) over a 380-match season with odds and its three
// earlier seasons, read from their files as the dialog does: each file with
// its chain, then per match the history count, a current-power replay, the
// powers at the date and an archive prediction against 50,000 entries.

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

namespace {

struct Fixture
{
    std::string folder;
    std::vector<std::string> files;

    Fixture()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-odds-statistics").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        const char* names[] = {"Bench 2021.qr", "Bench 2022.qr", "Bench 2023.qr", "Bench 2024.qr"};
        for (int i = 0; i < 4; ++i) {
            CCompetitionHeader header;
            header.strDisplayName = names[i];
            header.nKind = 1;
            header.bUseForCalculations = 1;
            header.nOddsRecorded = 1;
            if (i > 0)
                header.arrPreviousSeasonFiles = {names[i - 1]};
            CTeamArray teams;
            CMatchArray matches;
            MakeSeason(teams, matches);
            for (size_t m = 0; m < matches.size(); ++m)
                matches[m].SetAverageOdds(1.50 + 0.01 * static_cast<double>((m + i) % 100), 3.30, 4.10);
            RecalculateSeasonOfArrays(teams, matches);
            if (!WriteCompetitionFile(names[i], header, teams, matches))
                std::abort();
        }
        g_strCompetitionFile = names[3];
        for (int i = 2; i >= 0; --i) {
            CSeasonData season;
            season.Set(3 - i, JoinPath(folder, names[i]), names[i], {}, {});
            seasons.push_back(season);
        }
        BuildAllFactorNames(g_arrFactorNames);
        g_arrForecastArchive = MakeForecastArchive();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::vector<CSeasonData> seasons;
};

void BM_OddsStatisticsWithPredictions(benchmark::State& state)
{
    static Fixture fixture;
    COddsStatisticsRun run;
    run.options.matchesFilter = 0;
    run.options.statisticsType = 1;
    run.files = GetOddsStatisticsFiles(g_strCompetitionFile, fixture.seasons, 3);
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
BENCHMARK(BM_OddsStatisticsWithPredictions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
