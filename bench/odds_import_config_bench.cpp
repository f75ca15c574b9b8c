// Reading a bookmaker's odds-text configuration of 200 league blocks and 5,000
// name pairs, and writing it back in normalised form.

#include "maintenance/odds_import_config.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// With 25 pairs in each block, the text holds 200 × 25 = 5,000 name pairs.
constexpr int kBlocks = 200;
constexpr int kPairsPerBlock = 25;

// Blocks in no order of code or name length, each with its own team names.
std::string MakeConfigText()
{
    std::string text = "HOME\n0\n1\n0\n1.00\nODDS1X2\t6 0 1 2 3 4\nODDS12\t6 0 2\n*DD.MM.YYYY\n"
                       "%SATURDAY|9|\t6\n%SUNDAY|9|\t7\n$Outrights\n~-----\n";
    for (int b = 0; b < kBlocks; ++b) {
        // 7919 shares no factor with 200, so the codes 0 to 199 each appear exactly once, in
        // shuffled order. For example, b = 1 gives 119.
        const int code = (b * 7919) % kBlocks;
        // Zero to twelve padding letters vary the league name length independently of the code.
        text += "League " + std::to_string(code) + std::string(static_cast<size_t>(code % 13), 'x') + "@L" +
                std::to_string(code) + "\n";
        for (int p = 0; p < kPairsPerBlock; ++p) {
            // Teams 0 to 100 recur across blocks in a varying order.
            const int team = (p * 37 + b) % 101;
            // The block number is added to the club name, so each block's names are its own.
            text += "Club " + std::to_string(team) + std::string(static_cast<size_t>(team % 9), 'y') + " " +
                    std::to_string(b) + "#Team " + std::to_string(team) + "\n";
        }
    }
    return text;
}

struct Fixture
{
    std::string folder;
    std::string source;
    std::string target;

    // The source is written once. The target is a separate file that the sort benchmarks
    // overwrite, leaving the source unchanged.
    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-odds-config").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        source = JoinPath(folder, "Bookie.config");
        target = JoinPath(folder, "Sorted.config");
        WriteWholeFile(source, MakeConfigText());
    }
    // Runs at static destruction, after all benchmarks have finished.
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadOddsImportConfig(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state) {
        // A fresh configuration each iteration, so nothing read before is carried into the next
        // read.
        COddsImportSettings config;
        benchmark::DoNotOptimize(ReadOddsImportConfig(fixture.source, false, config));
        benchmark::DoNotOptimize(config.arrLeagues.data());
    }
}
BENCHMARK(BM_ReadOddsImportConfig)->Unit(benchmark::kMillisecond);

void BM_SortOddsImportConfig(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    COddsImportSettings read;
    // Read once, outside the timing. Each iteration sorts an untimed copy, so only the sort and
    // write are measured.
    ReadOddsImportConfig(fixture.source, false, read);
    for (auto _ : state) {
        state.PauseTiming();
        COddsImportSettings config = read;
        state.ResumeTiming();
        SortOddsImportConfig(fixture.target, config);
    }
}
BENCHMARK(BM_SortOddsImportConfig)->Unit(benchmark::kMillisecond);

// The whole "Sort Cfg File" command: read, then write over the same file.
void BM_SortOddsImportConfigFile(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state) {
        state.PauseTiming();
        // The unsorted text is written back untimed before each run, so every sort starts from the
        // same input rather than from its own earlier output.
        WriteWholeFile(fixture.target, MakeConfigText());
        state.ResumeTiming();
        // This overload is given only the path and reads the file itself before writing it back.
        benchmark::DoNotOptimize(SortOddsImportConfig(fixture.target, false).status);
    }
}
BENCHMARK(BM_SortOddsImportConfigFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
