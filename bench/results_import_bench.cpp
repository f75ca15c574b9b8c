// The results import of one update file that carries every real season of the
// sample data (fifty seasons of five leagues), rebuilding each season's file.

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "update/results_import.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Reports nothing and never asks to stop, so each import runs to the end.
class CNoProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
    bool KeepGoing() override { return true; }
};

// Built once. It keeps the sample folder, the update file's bytes and the number of seasons that
// file carries.
struct Fixture
{
    std::string folder;
    std::string bytes;
    int seasons = 0;

    Fixture()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-results-import").string();
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder);
        LoadFixtures();

        // The server's list names each league once, by its newest season, as
        // the sample's competition list does.
        CResultsSection section;
        // Each league's parts are read from their files to list the team names of each part.
        for (const CActualCompetition& competition : g_arrActualCompetitions) {
            CResultsCompetition& entry = section.competitions.emplace_back();
            entry.name = competition.GetName();
            for (const CCompetitionPartData& part : competition.GetParts()) {
                CCompetition season;
                ReadCompetitionFile(part.GetFileName(), season);
                CStringArray names;
                for (const CTeamData& team : season.teams)
                    names.push_back(team.GetName());
                entry.parts.push_back({part.GetLeagueCode(), part.GetFileName(), names, part.GetFlag()});
            }
        }
        // Skips paths containing "/Demo/" and names not ending in ".qr". The size check comes
        // first so substr never starts before the name. The callback returns false in every case.
        WalkDirectoryTree(folder, [&](const std::string& path, const std::string& name) {
            if (path.find("/Demo/") != std::string::npos || name.size() < 3 || name.substr(name.size() - 3) != ".qr")
                return false;
            CCompetition season;
            ReadCompetitionFile(path, season);
            CResultsSeasonSection& records = section.seasons.emplace_back();
            records.fileName = name;
            for (const CMatchData& match : season.matches)
                records.matches.emplace_back().SetFromMatch(match, season.header.bOvertimeResults);
            return false;
        });
        // Counts the seasons the walk added, which sets the per-season counter below.
        seasons = static_cast<int>(section.seasons.size());
        CMemoryFile file("import.qri_");
        // The header goes first and the results section after it; the finished bytes are kept for
        // every iteration.
        WriteUpdateFileHeader(file, "30.06.2025");
        WriteResultsSection(file, section);
        bytes = file.GetBytes();
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_ImportResultsOfAllSampleSeasons(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    g_strDataDir = fixture.folder;
    CNoProgress progress;
    for (auto _ : state) {
        // Each iteration gets a new memory file over the same bytes, so every import reads the
        // update from its start.
        CMemoryFile file("import.qri_", fixture.bytes);
        std::string dateText;
        int32_t dateNumber = 0;
        // Any result other than kUpdateDone marks the run as failed.
        if (ImportResults(file, true, dateText, dateNumber, progress) != kUpdateDone)
            state.SkipWithError("the import failed");
    }
    // For example, 50 seasons imported in 2 s per iteration show as 0.04 s per season.
    state.counters["seasons"] = fixture.seasons;
    // Seconds per season.
    state.counters["time_per_season"] = benchmark::Counter(
        fixture.seasons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ImportResultsOfAllSampleSeasons)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
