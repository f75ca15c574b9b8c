// "Build impodds" and "FL Import", each built and packed, over every season of
// the sample data directory: a competition list that names every competition
// file below it (the real seasons with their matches, the demo with its odds).
// The files go to the data directory, so the runs work on a data directory
// built into a temporary folder, never on the repository.

#include "maintenance/competition_walks.h"
#include "maintenance/database_update_files.h"
#include "maintenance/import_text_source.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Built once: a scratch copy of the sample data directory with each of its competition files
// listed as a competition, plus a header source for the import builds.
struct SampleData
{
    std::string folder;
    std::string source;
    int competitionFiles = 0;

    SampleData()
    {
        std::string error;
        // If the cipher cannot be set up, the process ends before any data is built.
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-database-files").string();
        // Cleared first so that files left by an earlier run are not counted with the fresh
        // sample.
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder);
        g_arrActualCompetitions.clear();
        // Each competition file found becomes one listed competition with a single part of its own
        // name, so the builds cover every season; competitionFiles counts them for the per-file
        // counters.
        WalkDirectoryTree(folder, [this](const std::string& path, const std::string& name) {
            if (!IsCompetitionFilePath(path))
                return false;
            CActualCompetition competition(name);
            competition.AddPart("", name, 1);
            g_arrActualCompetitions.push_back(competition);
            ++competitionFiles;
            return false;
        });
        source = JoinPath(folder, "Header.tlqr");
        // The header source that the impodds build copies into its output and that the league
        // import reads.
        WriteWholeFile(source, "05.20\n14.12.2026\n0\n");
    }
    // The scratch folder is removed when the static instance is destroyed at process exit.
    ~SampleData() { std::filesystem::remove_all(folder); }

    void SetCounters(benchmark::State& state) const
    {
        state.counters["files"] = competitionFiles;
        // The file count is multiplied by the iterations and divided by the time, then inverted
        // into time per file.
        state.counters["per file"] = benchmark::Counter(static_cast<double>(competitionFiles),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    }
};

const SampleData& GetSampleData()
{
    static const SampleData data;
    // Set on every call so that each benchmark works in the scratch folder.
    g_strDataDir = data.folder;
    return data;
}

void BM_BuildImpOddsOverTheSampleData(benchmark::State& state)
{
    const SampleData& data = GetSampleData();
    for (auto _ : state) {
        // On failure the builder returns a problem text; an empty result means the unpacked file
        // was built.
        const auto problem = BuildUnpackedUpdateFile(kDatabaseOddsFileName, [&](CByteStream& out) {
            CTextSource text(data.source);
            CImportTextSource lines(text);
            lines.CopyHeader(out);
            BuildDatabaseOddsImportFile(out);
        });
        if (problem) {
            state.SkipWithError(problem->c_str());
            return;
        }
        // Packing is timed too, from the unpacked file into the data directory file.
        PackUpdateFile(GetUnpackedUpdateFilePath(kDatabaseOddsFileName), GetDataDirectoryFile(kDatabaseOddsFileName),
                       false);
    }
    data.SetCounters(state);
    // The size of the file that the last iteration packed.
    state.counters["packed bytes"] =
        static_cast<double>(std::filesystem::file_size(GetDataDirectoryFile(kDatabaseOddsFileName)));
}

void BM_FlImportOverTheSampleData(benchmark::State& state)
{
    const SampleData& data = GetSampleData();
    for (auto _ : state) {
        // A fresh text source each iteration, so reading starts from the beginning of the header
        // file.
        CTextSource text(data.source);
        CImportTextSource lines(text);
        // Returns the leagues that failed; any failure ends the run with their formatted list.
        const std::vector<std::string> problems = BuildLeagueImportFiles(lines);
        if (!problems.empty()) {
            state.SkipWithError(FormatFailedLeagueFiles(problems).c_str());
            return;
        }
    }
    data.SetCounters(state);
}

} // namespace

BENCHMARK(BM_BuildImpOddsOverTheSampleData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlImportOverTheSampleData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
