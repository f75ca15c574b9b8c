// What the data directory costs as the database grows: the sample data
// directory at 1, 4 and 16 times its size (bench_scaled_sample.h), its
// competitions listed as the sample lists them or with every season listed.
//
// - The start-up's check of the competition list (reading "Quorlin.cfg": one
//   look-up and one header read per listed part) with the data directory not
//   yet walked, as a start finds it; beside one walk of the directory.
// - The data-dependent part of a start: the sweep of temporary files,
//   "Quorlin.cfg", "Forecast.dat", "Bookmakers.dat" and "Fixtures.dat".
// - The whole start of the program in a fresh process (`quorlin
//   --quit-after-start-up`, offscreen), timed from its start to its end.
// - The sample's newest Premier League season read with its 9 earlier
//   seasons, beside the raw decipher of the same bytes.
// - "Fix database", "Repair powers" and the recalculation of every league's
//   powers over the whole directory.
//
// The first argument is the size (1, 4 or 16 times the sample); the second,
// where there is one, 1 for every season listed.

#include "bench_decipher.h"
#include "bench_scaled_sample.h"

#include "maintenance/database_repairs.h"
#include "platform/memory_policy.h"
#include "storage/power_recalculation.h"
#include "update/http_download.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int64_t kScales[] = {1, 4, 16};

CScaledSample& Sample(int64_t scale)
{
    static std::map<int64_t, std::unique_ptr<CScaledSample>> samples;
    auto& sample = samples[scale];
    if (!sample) {
        sample = std::make_unique<CScaledSample>(static_cast<int>(scale));
        // The start's check of the latest version goes nowhere.
        WriteWholeFile(JoinPath(sample->GetFolder(), kServerSettingFile), "http://127.0.0.1:9\n");
    }
    g_strDataDir = sample->GetFolder();
    return *sample;
}

// The sample lists 7 competitions, each with one part, in its 55 season files.
size_t ListedParts(const CScaledSample& sample, bool every, int64_t scale)
{
    return every ? static_cast<size_t>(sample.GetSeasonFileCount()) : static_cast<size_t>(7 * scale);
}

// What a start finds: the defaults, empty lists, and a data directory that
// has not been walked.
void PrepareStart()
{
    ForgetDataDirectoryIndex();
    SetDefaultConfiguration();
    g_arrActualCompetitions.clear();
    g_arrFavoriteCompetitions.clear();
    g_arrFavoriteBookmakers.clear();
}

void CountSize(benchmark::State& state, const CScaledSample& sample, bool every)
{
    state.counters["season files"] = sample.GetSeasonFileCount();
    state.counters["listed parts"] = static_cast<double>(ListedParts(sample, every, state.range(0)));
}

// Each iteration a start as a start finds the data directory (prepare then
// run); the list must come out whole.
void RunStarts(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& run)
{
    const CScaledSample& sample = Sample(state.range(0));
    const bool every = state.range(1) != 0;
    sample.ListEverySeason(every);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStart();
        prepare();
        state.ResumeTiming();
        run();
    }
    if (g_arrActualCompetitions.size() != ListedParts(sample, every, state.range(0)))
        state.SkipWithError("a listed competition was dropped");
    CountSize(state, sample, every);
}

void BM_ReadConfiguration(benchmark::State& state)
{
    RunStarts(state, [] {}, [] { LoadConfiguration(); });
}

// The floor of the list check: the one walk of the data directory that its
// look-ups need.
void BM_WalkDataDirectory(benchmark::State& state)
{
    const CScaledSample& sample = Sample(state.range(0));
    for (auto _ : state) {
        int files = 0;
        WalkDirectoryTree(sample.GetFolder(), [&files](const std::string&, const std::string&) {
            ++files;
            return false;
        });
        benchmark::DoNotOptimize(files);
    }
    CountSize(state, sample, false);
}

void BM_StartUpDataReads(benchmark::State& state)
{
    RunStarts(
        state,
        [] {
            g_arrFactorNames.clear();
            g_arrForecastArchive.clear();
            g_arrUnderOverArchive.clear();
            g_arrBookmakers.clear();
            g_arrCompetitionFixtures.clear();
            g_arrFixtures.clear();
        },
        [] {
            RemoveTemporaryFiles(g_strDataDir);
            LoadConfiguration();
            LoadForecast();
            LoadBookmakers();
            LoadFixtures();
        });
}

// The program started in the folder, its output dropped; the seconds from
// its start to its end, or a negative value when it did not end well.
double RunProgram(const std::string& folder)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (chdir(folder.c_str()) == 0)
            execl(QUORLIN_PROGRAM, "quorlin", "--quit-after-start-up", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartProgram(benchmark::State& state)
{
    const CScaledSample& sample = Sample(state.range(0));
    const bool every = state.range(1) != 0;
    sample.ListEverySeason(every);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : state) {
        const double seconds = RunProgram(sample.GetFolder());
        if (seconds < 0.0) {
            state.SkipWithError("the program did not start and end");
            return;
        }
        state.SetIterationTime(seconds);
    }
    CountSize(state, sample, every);
}

// The newest season of the sample's Premier League (or of its first copy)
// and its 9 earlier seasons.
std::vector<std::string> PremierLeagueChain(const CScaledSample& sample)
{
    std::vector<std::string> chain;
    for (int year = 2024; year >= 2015; --year) {
        chain.push_back(JoinPath(sample.GetFolder(), "England/England Premier League " + std::to_string(year) + "-" +
                                                         std::to_string(year + 1) + ".qr"));
    }
    return chain;
}

// Read as the statistics windows read the seasons they count: no kept reads,
// one thread; the data directory walked before, as in a running program.
void BM_ReadPremierLeagueWithNineEarlierSeasons(benchmark::State& state)
{
    const CScaledSample& sample = Sample(state.range(0));
    const std::vector<std::string> chain = PremierLeagueChain(sample);
    uint64_t bytes = 0;
    for (const std::string& file : chain)
        bytes += std::filesystem::file_size(file);
    for (auto _ : state) {
        CCompetition season;
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        ReadCompetitionFile(GetFileName(chain.front()), season, options);
        if (seasons.seasons.size() != chain.size() - 1) {
            state.SkipWithError("the chain of earlier seasons was not read whole");
            return;
        }
        benchmark::DoNotOptimize(seasons.seasons.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    CountSize(state, sample, false);
}

// The floor of the read: the same bytes deciphered and nothing more.
void BM_RawDecipherOfPremierLeagueChain(benchmark::State& state)
{
    std::string bytes;
    for (const std::string& file : PremierLeagueChain(Sample(1)))
        bytes += ReadWholeFile(file).substr(0, std::filesystem::file_size(file) / 8 * 8);
    RawDecipher(state, bytes);
}

void RunOverEveryFile(benchmark::State& state, const std::function<void(const std::string& folder,
                                                                        CCompetitionFileFailures& failures)>& run)
{
    const CScaledSample& sample = Sample(state.range(0));
    for (auto _ : state) {
        CCompetitionFileFailures failures;
        run(sample.GetFolder(), failures);
        if (!failures.IsEmpty()) {
            state.SkipWithError(failures.FormatText().c_str());
            return;
        }
    }
    CountSize(state, sample, false);
    state.counters["per season file"] = benchmark::Counter(sample.GetSeasonFileCount(),
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_FixDatabase(benchmark::State& state)
{
    CFactorStatisticsMap statistics;
    RunOverEveryFile(state, [&statistics](const std::string& folder, CCompetitionFileFailures& failures) {
        FixDatabaseFolder(folder, statistics, {}, failures);
    });
}

void BM_RepairPowers(benchmark::State& state)
{
    RunOverEveryFile(state, [](const std::string& folder, CCompetitionFileFailures& failures) {
        RepairPowersFolder(folder, {}, failures);
    });
}

void BM_RecalculateAllPowers(benchmark::State& state)
{
    RunOverEveryFile(state, [](const std::string& folder, CCompetitionFileFailures& failures) {
        for (const CRecalculationFailure& failure : RecalculateAllPowers(folder, {}))
            failures.Add(CFileResult::Failed(failure.status, failure.path));
    });
}

void SizesAndListings(benchmark::internal::Benchmark* bench)
{
    for (const int64_t scale : kScales)
        for (const int64_t every : {0, 1})
            bench->Args({scale, every});
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (const int64_t scale : kScales)
        bench->Arg(scale);
}

} // namespace

BENCHMARK(BM_ReadConfiguration)->Apply(SizesAndListings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDataDirectory)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpDataReads)->Apply(SizesAndListings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartProgram)->Apply(SizesAndListings)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPremierLeagueWithNineEarlierSeasons)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecipherOfPremierLeagueChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixDatabase)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepairPowers)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAllPowers)->Apply(Sizes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // As the program's main() starts.
    KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    // Every size built before anything is timed: each benchmark then runs in
    // the same process state (its heap above all), whichever sizes it asks for.
    for (const int64_t scale : kScales)
        Sample(scale);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
