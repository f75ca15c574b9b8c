// The odds and fixtures import of one update file: twenty bookmakers' odds for
// every match of the newest season of each of the five sample leagues, and
// five hundred fixtures after their last matches, each priced the same way.

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "update/odds_fixtures_import.h"
#include "update/odds_section.h"
#include "update/update_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// Each record, whether a played match or a fixture, gets one odds entry per bookmaker.
constexpr int kBookmakers = 20;
// Fixtures added after each season's newest match, on top of its played matches.
constexpr int kFixturesPerSeason = 100;

// Progress text is dropped, and KeepGoing always answers true, so the import is never cancelled.
class CNoProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
    bool KeepGoing() override { return true; }
};

// shift is 0.00 to 0.49, and bookmaker b adds 0.01 * b to the home price and takes it from the
// away price. For example, record 7 and b = 3 give 2.00 and 3.80.
std::vector<COddsUpdateEntry> PricedEntries(int record)
{
    std::vector<COddsUpdateEntry> odds;
    const double shift = 0.01 * (record % 50);
    for (int b = 1; b <= kBookmakers; ++b)
        odds.push_back({b, 1.90 + shift + 0.01 * b, 3.30, 3.90 - shift - 0.01 * b, 0.0, 0.0, 0.0, 0, 1});
    return odds;
}

// Built once: the sample folder, a snapshot of each file the import rewrites, and the update
// file's bytes in memory.
struct Fixture
{
    std::string folder;
    std::string bytes;
    // The files the import writes, as they were before it.
    std::map<std::string, std::string> originals;
    long entries = 0;

    Fixture()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-odds-import").string();
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder);
        g_strDataDir = folder;
        // The configuration is loaded from the new folder before its competition list is walked.
        LoadConfiguration();

        std::vector<COddsUpdateSection> sections;
        int latest = 0;
        for (const CActualCompetition& competition : g_arrActualCompetitions) {
            for (const CCompetitionPartData& part : competition.GetParts()) {
                CCompetition season;
                const std::string path = FindCompetitionFile(part.GetFileName());
                // Parts whose file is missing, unreadable or without matches get no section.
                if (path.empty() || !ReadCompetitionFile(path, season) || season.matches.empty())
                    continue;
                // Keyed by full path, so Restore can write each file back where it was.
                originals[path] = ReadWholeFile(path);
                COddsUpdateSection& section = sections.emplace_back();
                section.fileName = part.GetFileName();
                int newest = 0;
                for (const CMatchData& match : season.matches) {
                    // The record's index within its section, read before the push, so the odds
                    // vary from match to match.
                    const int record = static_cast<int>(section.records.size());
                    section.records.push_back({match.GetDate(), "15:00", match.GetHomeTeam(), match.GetAwayTeam(),
                                               match.GetRound(), PricedEntries(record)});
                    newest = std::max(newest, match.GetDate());
                }
                const int teams = static_cast<int>(season.teams.size());
                for (int k = 0; k < kFixturesPerSeason; ++k) {
                    const int home = k % teams;
                    // The away team moves one further each time k passes a multiple of the team
                    // count. For example, with 20 teams, k = 25 gives home 5 and away 7.
                    const int away = (home + 1 + k / teams) % teams;
                    section.records.push_back(
                        {AddDaysToDateNumber(newest, 3 + k / 10), "20:00", home, away, 0, PricedEntries(k)});
                }
                // The newest match date across all the sections read.
                latest = std::max(latest, newest);
            }
        }
        for (const COddsUpdateSection& section : sections) {
            for (const COddsUpdateRecord& record : section.records)
                entries += static_cast<long>(record.odds.size());
        }
        // Today by the last matches, so the reload keeps the new fixtures.
        SetTodayOverride({latest / 10000, latest / 100 % 100, latest % 100});
        const std::string fixtures = JoinPath(folder, kFixturesFileName);
        // The fixtures file is snapshotted too, since Restore writes it back along with the
        // competition files.
        originals[fixtures] = ReadWholeFile(fixtures);

        CMemoryFile file("import.oqr_");
        WriteUpdateFileHeader(file, "30.06.2025");
        WriteOddsSection(file, sections);
        // Only the bytes are kept; each iteration wraps them in a new memory file.
        bytes = file.GetBytes();
    }

    // Writes every snapshot back and then reloads the fixtures, so each import starts from the
    // same files and fixture list.
    void Restore() const
    {
        for (const auto& [path, content] : originals)
            WriteWholeFile(path, content);
        LoadFixtures();
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_ImportOddsOfFiveSeasonsAndFixtures(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    // The import runs against the fixture's folder.
    g_strDataDir = fixture.folder;
    CNoProgress progress;
    for (auto _ : state) {
        // Restoring the files and building the input are left out of the timing.
        state.PauseTiming();
        fixture.Restore();
        CMemoryFile file("import.oqr_", fixture.bytes);
        state.ResumeTiming();
        // Any result other than kUpdateDone marks the run as failed.
        if (ImportOddsFixtures(file, progress) != kUpdateDone)
            state.SkipWithError("the import failed");
    }
    state.counters["odds_entries"] = static_cast<double>(fixture.entries);
    // Seconds per odds entry.
    state.counters["time_per_entry"] = benchmark::Counter(
        static_cast<double>(fixture.entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ImportOddsOfFiveSeasonsAndFixtures)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
