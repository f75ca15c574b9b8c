// "Comp Oqr": a companion odds text of 1,000 coming matches with the odds of
// 20 bookmakers each, built into the odds update file in memory. The league's
// competition file lies in a data directory built into a temporary folder.

#include "maintenance/import_text_source.h"
#include "maintenance/odds_text_builder.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Each match takes its home side from (2 × m) % 40, always even, and its away side from the next
// index, so both stay below 40. For example, match 25 pairs teams 10 and 11, and match 20 wraps
// back to teams 0 and 1.
constexpr int kTeams = 40;
constexpr int kMatches = 1000;
constexpr int kBookmakers = 20;

// The same text names the competition file's team and the last field of the Marvex team entry with
// the same index, so both carry identical names.
std::string TeamName(int index)
{
    return "Team " + FormatLong(index);
}

// The benchmark builds this once. The constructor writes the competition file, fills the Marvex
// and bookmaker globals and writes the odds text; the destructor deletes the folder.
struct OddsText
{
    std::string folder;
    std::string source;

    OddsText()
    {
        std::string error;
        // Setup aborts rather than timing a run whose files could not be written.
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-odds-text").string();
        // Removing the folder first keeps files from an earlier run out of this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;

        CCompetitionHeader header;
        header.nKind = 1;
        CTeamArray teams(kTeams);
        for (int i = 0; i < kTeams; ++i) {
            teams[static_cast<size_t>(i)].SetNameAndId(i, TeamName(i));
            CMarvexTeamData team;
            // Id 100 + i and key "KEY i". The match lines below name their teams by this key.
            team.Set(100 + i, "KEY " + FormatLong(i), "third", {}, "fifth", TeamName(i));
            g_arrMarvexTeams.push_back(team);
        }
        CMatchArray matches;
        // The season holds teams only; its match list stays empty.
        if (!WriteCompetitionFile(JoinPath(folder, "Bench 2026.qr"), header, teams, matches))
            std::abort();
        CMarvexLeagueData league;
        league.Set(1, "BEN", "third", "Bench", "", 0);
        g_arrMarvexLeagues = {league};
        g_arrMarvexLinks.assign(1, {});
        // The link's competition file name must equal the file written above.
        g_arrMarvexLinks[0].Set("Bench", "bench_matches.dat", "Bench 2026.qr");
        // These are Book1 to Book20, the names that begin each odds line below.
        for (int b = 1; b <= kBookmakers; ++b)
            g_arrBookmakers.emplace_back("Bookmaker", "WWW", "", b, 0, "Book" + FormatLong(b));

        // The league line carries the code BEN given to the league entry above.
        std::string text = "05.20\n01.08.2026\n0\n<T>1.8.2026 12:00:00\nBench League#BEN\n";
        for (int m = 0; m < kMatches; ++m) {
            const int home = (2 * m) % kTeams;
            // Day 1 + m % 28 stays in 1..28 and hour 12 + m % 10 in 12..21. Match 30, for example,
            // gets day 3 at 12:30.
            text += "<M>KEY " + FormatLong(home) + " - KEY " + FormatLong(home + 1) + "|" + FormatLong(1 + m % 28) +
                    ".9.2026 - " + FormatLong(12 + m % 10) + ".30|x\n";
            // Home odds run from 1.51 to 1.70 by bookmaker. Away odds fall from 5.00 to 4.40 as (m
            // % 7) / 10.0 grows, because % and / bind left to right.
            for (int b = 1; b <= kBookmakers; ++b)
                text += "Book" + FormatLong(b) + "|(www)|" + FormatFixed(1.5 + b / 100.0, 2) + "|3.40|" +
                        FormatFixed(5.0 - m % 7 / 10.0, 2) + "|\n";
        }
        source = JoinPath(folder, "odds.dat");
        WriteWholeFile(source, text);
    }
    ~OddsText() { std::filesystem::remove_all(folder); }
};

void BM_CompOqrOverAThousandMatches(benchmark::State& state)
{
    // Static, so the files are written once for all runs and removed at exit.
    static const OddsText data;
    for (auto _ : state) {
        CMemoryFile out;
        // Each iteration gets a new reader, so every build starts at the text's first line.
        CTextSource text(data.source);
        CImportTextSource lines(text);
        BuildOddsImportFile(out, lines, false);
        benchmark::DoNotOptimize(out.GetBytes().data());
    }
    // The rate is 1,000 × iterations per second. Inverted, it gives the time per match: 50 ms per
    // iteration shows as 50 µs.
    state.counters["per match"] = benchmark::Counter(static_cast<double>(kMatches),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompOqrOverAThousandMatches)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
