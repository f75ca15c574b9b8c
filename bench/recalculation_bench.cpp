// Recalculating the powers of every league of the sample data directory, as
// a change of the power calculation type does.

#include "model/globals.h"
#include "sample_data.h"
#include "storage/field_cipher.h"
#include "storage/power_recalculation.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::string SampleFolder()
{
    // The directory is built once per process, on the first call, after any folder left at that
    // path has been cleared.
    static const std::string folder = [] {
        std::string error;
        InitFieldCipher(error);
        const std::string path = (std::filesystem::temp_directory_path() / "quorlin-bench-sample").string();
        std::filesystem::remove_all(path);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, path);
        return path;
    }();
    return folder;
}

void BM_RecalculateAllPowersOfTheSampleData(benchmark::State& state)
{
    const std::string folder = SampleFolder();
    g_strDataDir = folder;
    int type = 0;
    for (auto _ : state) {
        // The type cycles 0, 1, 2 from one iteration to the next, so each recalculation changes
        // the type. SetPowerChangeFactor runs after the type is set.
        g_nPowerCalculationType = type;
        SetPowerChangeFactor();
        // The filter accepts every file.
        benchmark::DoNotOptimize(RecalculateAllPowers(folder, [](const std::string&) { return true; }));
        type = (type + 1) % 3;
    }
}

} // namespace

BENCHMARK(BM_RecalculateAllPowersOfTheSampleData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
