// The odds finder's filtered search with an active series test over fixtures
// that name every competition of the sample data directory (the real league
// seasons and the demo competitions): three fixtures a competition, in a row,
// so that each file is read once and its series serve the three.

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "views/odds_finder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The fixtures of one competition are pushed one after another, so the search meets each file's
// three fixtures in a row.
constexpr int kFixturesPerCompetition = 3;

// The sample data is built in a temporary folder, each competition file is read once to make its
// fixtures, and the folder is removed when the object is destroyed.
struct CFinderData
{
    std::string folder;
    std::vector<CFixtureData> fixtures;
    int competitions = 0;

    CFinderData()
    {
        std::string error;
        // The cipher is set up before the sample directory is built and its competition files are
        // read.
        InitFieldCipher(error);
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-finder").string();
        // Removing the folder first stops files left from an earlier run from adding competitions.
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder);
        // The global data directory stays pointed at this folder for the whole run, for the
        // searches that follow.
        g_strDataDir = folder;
        WalkDirectoryTree(folder, [this](const std::string& path, const std::string& name) {
            if (std::filesystem::path(name).extension() != ".qr")
                return false;
            CCompetition competition;
            // Files that cannot be read, or that have fewer than two teams, add no fixtures.
            if (!ReadCompetitionFile(path, competition) || competition.teams.size() < 2)
                return false;
            ++competitions;
            const int teams = static_cast<int>(competition.teams.size());
            for (int i = 0; i < kFixturesPerCompetition; ++i) {
                // With i = 0..2 the pairs are (0,1), (2,3) and (4,5). With three teams they wrap
                // to (0,1), (2,0) and (1,2); with two teams all three pairs are (0,1).
                const int home = (2 * i) % teams;
                const int away = (2 * i + 1) % teams;
                CFixtureEntry entry;
                entry.Set(home, away, competition.teams[static_cast<size_t>(home)].GetDisplayName(),
                          competition.teams[static_cast<size_t>(away)].GetDisplayName(), 20250801, "15:00", 0);
                // Two bookmakers price each fixture, and the home price rises by 0.1 from one
                // fixture to the next.
                entry.AppendOdds(1, 2.0 + 0.1 * i, 3.4, 3.6, 2.0, 3.4, 3.6, 1, true);
                entry.AppendOdds(2, 2.2 + 0.1 * i, 3.3, 3.5, 2.2, 3.3, 3.5, 1, true);
                CFixtureData fixture;
                // The fixture is tied to the file's name rather than its full path.
                fixture.SetFromEntry(name, entry);
                fixtures.push_back(fixture);
            }
            return false;
        });
    }
    // Runs at static destruction, after all benchmarks have finished.
    ~CFinderData() { std::filesystem::remove_all(folder); }
};

CFinderData& Get()
{
    static CFinderData data;
    return data;
}

void BM_OddsFinderSeriesSearch(benchmark::State& state)
{
    CFinderData& data = Get();
    COddsFinderSettings settings;
    settings.list.fixtureSet = kAllCompetitionsFixtures;
    // The count covers every fixture built, so each search goes over all of them.
    settings.list.fixtureCount = static_cast<int>(data.fixtures.size());
    settings.list.filterApplied = true;
    // "Home team", "Overall wins or draws", at least 1.
    settings.seriesTeam = kFinderSeriesHomeTeam;
    settings.seriesKind = 4;
    settings.seriesLength = 1;
    size_t listed = 0;
    int read = 0;
    for (auto _ : state) {
        // Each iteration searches every fixture again. listed and read keep the values of the last
        // iteration, which feed the counters.
        const COddsFinderResult result = FindOdds(settings, data.fixtures);
        listed = result.results.size();
        read = result.filesRead;
        benchmark::DoNotOptimize(result.table.rows.data());
    }
    state.counters["competitions"] = data.competitions;
    state.counters["files read"] = read;
    state.counters["listed"] = static_cast<double>(listed);
    // kIsRate divides the total number of fixtures searched by the elapsed time, and kInvert turns
    // that into seconds per fixture.
    state.counters["per fixture"] = benchmark::Counter(static_cast<double>(state.iterations() * data.fixtures.size()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_OddsFinderSeriesSearch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
