// "Check last.s" over the sample data directory: every competition file loaded
// with its chain of earlier seasons, the calculated leagues dumped into the
// report. The report goes to the data directory, so the run works on a data
// directory built into a temporary folder, never on the repository.

#include "maintenance/check_reports.h"
#include "maintenance/competition_walks.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct SampleData
{
    std::string folder;
    int competitionFiles = 0;

    SampleData()
    {
        std::string error;
        InitFieldCipher(error);
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-checks").string();
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder);
        WalkDirectoryTree(folder, [this](const std::string& path, const std::string&) {
            competitionFiles += IsCompetitionFilePath(path) ? 1 : 0;
            return false;
        });
    }
    ~SampleData() { std::filesystem::remove_all(folder); }
};

void BM_CheckLastSeasonOverTheSampleData(benchmark::State& state)
{
    static const SampleData data;
    g_strDataDir = data.folder;
    for (auto _ : state) {
        const CFileResult result = RunCheckLastSeason();
        if (!result) {
            state.SkipWithError(result.GetProblemText().c_str());
            return;
        }
    }
    state.counters["files"] = data.competitionFiles;
    state.counters["report bytes"] =
        static_cast<double>(std::filesystem::file_size(JoinPath(data.folder, kLastSeasonReportName)));
    state.counters["per file"] = benchmark::Counter(static_cast<double>(data.competitionFiles),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CheckLastSeasonOverTheSampleData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
