// The prediction pass of the fixtures overview: 300 fixtures of 6 leagues
// (380-match seasons, each with a chain of 3 earlier seasons) predicted
// against a prediction archive of 50,000 entries; and its two parts, reading
// one league with its chain and predicting one fixture, to tell what share of
// a pass the reading takes.

#include "bench_season.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "rating/prediction_factors.h"
#include "rating/season_replay.h"
#include "storage/field_cipher.h"
#include "views/fixtures_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kLeagues = 6;
constexpr int kFixturesPerLeague = 50;

std::string LeagueFile(int league, int season)
{
    return "Bench" + std::to_string(league) + " " + std::to_string(2021 + season) + ".qr";
}

struct CPassData
{
    std::string folder;
    std::vector<CFixtureData> fixtures;

    CPassData()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-fixtures").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        for (int league = 0; league < kLeagues; ++league) {
            for (int season = 0; season < 4; ++season) {
                CCompetition c;
                c.header.strDisplayName = "Bench League";
                c.header.nKind = 1;
                c.header.bUseForCalculations = 1;
                if (season > 0)
                    c.header.arrPreviousSeasonFiles.push_back(LeagueFile(league, season - 1));
                MakeSeason(c.teams, c.matches);
                RecalculateSeasonOfArrays(c.teams, c.matches);
                WriteCompetitionFile(LeagueFile(league, season), c.header, c.teams, c.matches);
            }
            // Fixtures in the season's last weeks, the competition's together.
            for (int i = 0; i < kFixturesPerLeague; ++i) {
                CFixtureEntry entry;
                entry.Set(i % 20, (i * 7 + 3) % 20 == i % 20 ? (i + 1) % 20 : (i * 7 + 3) % 20, "Home", "Away",
                          20240301 + i % 20, "15:00", 0);
                CFixtureData fixture;
                fixture.SetFromEntry(LeagueFile(league, 3), entry);
                fixtures.push_back(fixture);
            }
        }

        BuildAllFactorNames(g_arrFactorNames);
        g_arrForecastArchive = MakeForecastArchive();
    }
    ~CPassData() { std::filesystem::remove_all(folder); }
};

CPassData& Get()
{
    static CPassData data;
    return data;
}

void BM_FixturesPredictionPass(benchmark::State& state)
{
    CPassData& data = Get();
    CFixturesListSettings settings;
    settings.fixtureSet = kAllCompetitionsFixtures;
    settings.fixtureCount = static_cast<int>(data.fixtures.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CFixtureData> fixtures = data.fixtures;
        CViewTable table;
        table.columns = BuildFixtureColumns(settings.fixtureCount, settings.columnsType);
        CFixturesListState list;
        CFixtureCompetitions competitions;
        RunFixturesPass(true, settings, fixtures, table, list, competitions, {});
        state.ResumeTiming();
        RunFixturesPass(false, settings, fixtures, table, list, competitions, {});
        benchmark::DoNotOptimize(fixtures.data());
    }
    state.counters["per fixture"] = benchmark::Counter(static_cast<double>(state.iterations() * data.fixtures.size()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One league read with its chain, as the pass reads it at a change of competition.
void BM_FixturesReadLeagueWithChain(benchmark::State& state)
{
    Get();
    for (auto _ : state) {
        CFixtureCompetitions competitions;
        benchmark::DoNotOptimize(competitions.Get(LeagueFile(0, 3)));
    }
}

void BM_FixturesPredictOneFixture(benchmark::State& state)
{
    CPassData& data = Get();
    CFixtureCompetitions competitions;
    const CPredictionSource source = MakePredictionSource(competitions.Get(LeagueFile(0, 3)));
    for (auto _ : state) {
        CFixtureData fixture = data.fixtures[0];
        PredictFixture(fixture, source, kFixtureColumnsStandard);
        benchmark::DoNotOptimize(fixture.GetPredictedValue(0));
    }
}

} // namespace

BENCHMARK(BM_FixturesPredictionPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixturesReadLeagueWithChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixturesPredictOneFixture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Measured on the 8-core build machine (RelWithDebInfo, other builds running):
// a pass of the 300 fixtures takes about 190 ms, 0.65 ms a fixture; a read of a
// league with its chain takes about 2.5 ms, so the six reads take 15 ms, under
// a tenth of the pass. Predicting against the archive dominates, so the pass
// keeps only the competition it read last and caches no more.
