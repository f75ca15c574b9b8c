// Loading the companion database at a maintenance start-up: 50,000 team lines
// (every tenth one skipped for its empty mapped name), 20,000 correction lines
// in both of their forms, and small league and link files.

#include "maintenance/companion_tables.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Writes the four companion files once into a temporary folder and makes it the data directory,
// then times LoadMarvexTables each iteration. After every load the team and correction counts are
// checked against what the generators wrote, and the loaded tables are cleared when the loop ends.
constexpr int kTeamLines = 50000;
constexpr int kCorrectionLines = 20000;

std::string MakeTeamsText()
{
    std::string text;
    for (int i = 1; i <= kTeamLines; ++i) {
        const std::string name = "Club " + std::to_string(i);
        // The last field is empty for i = 10, 20, …, so 5,000 of the 50,000 lines have no mapped
        // name and 45,000 should load, which is kTeamLines / 10 * 9.
        text += std::to_string(100000 + i) + "#" + "CLUB " + std::to_string(i) + "#L" + std::to_string(i % 200) +
                "#" + name + "," + name + " FC,FC " + name + "#" + std::to_string(i % 200 + 1) + "#" +
                (i % 10 == 0 ? "" : name) + "\r\n";
    }
    return text;
}

std::string MakeCorrectionsText()
{
    std::string text;
    for (int i = 0; i < kCorrectionLines; ++i) {
        // The day number runs 1–28 and the month 1–9 with a leading zero; for example, i = 0 gives
        // "1.01.2025".
        const std::string day = std::to_string(i % 28 + 1) + ".0" + std::to_string(i % 9 + 1) + ".2025";
        // The "S" mark goes on every third line and "#1#2" on every even one, so both line forms
        // appear.
        text += "L" + std::to_string(i % 200) + "#season.txt#" + std::to_string(100000 + i) + "#" +
                std::to_string(100000 + (i * 7 + 1) % kTeamLines) + "#" + (i % 3 == 0 ? "S" : "") + "#" + day + "#" +
                day + (i % 2 == 0 ? "#1#2" : "") + "\r\n";
    }
    return text;
}

struct Fixture
{
    std::string folder;

    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-companion-tables").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string leagues, links;
        // Codes L0–L199 match the i % 200 codes used in the team and correction lines.
        for (int l = 0; l < 200; ++l) {
            const std::string code = "L" + std::to_string(l);
            leagues += std::to_string(l + 1) + "#League " + code + "#" + code + "#" + code + "#S\r\n";
            links += code + "#season.txt#League " + code + ".qr\r\n";
        }
        WriteWholeFile(JoinPath(folder, kMarvexTeamsFileName), MakeTeamsText());
        WriteWholeFile(JoinPath(folder, kMarvexLeaguesFileName), leagues);
        WriteWholeFile(JoinPath(folder, kMarvexLinksFileName), links);
        WriteWholeFile(JoinPath(folder, kMarvexMatchesFileName), MakeCorrectionsText());
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

void BM_LoadMarvexTables(benchmark::State& state)
{
    // Static, so the files are written once for every run and removed at program exit.
    static Fixture fixture;
    g_strDataDir = fixture.folder;
    for (auto _ : state) {
        const CFileResult result = LoadMarvexTables();
        if (!result || g_arrMarvexTeams.size() != kTeamLines / 10 * 9 ||
            g_arrMarvexMatches.size() != static_cast<size_t>(kCorrectionLines)) {
            state.SkipWithError("the companion tables did not load");
            break;
        }
    }
    // Runs after a failed load too, so the global tables are left empty either way.
    ClearMarvexTables();
}
BENCHMARK(BM_LoadMarvexTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
