// Reading and writing a whole league season (380 matches with 20 bookmakers'
// odds each) and its chain of three earlier seasons, against the raw Blowfish
// deciphering of the same bytes.

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kTeams = 20;
constexpr int kBookmakers = 20;

CCompetition MakeSeason(int year, const CStringArray& previous)
{
    CCompetition c;
    c.header.strDisplayName = "Bench League " + std::to_string(year);
    c.header.nKind = 1;
    c.header.bUseForCalculations = 1;
    c.header.nOddsRecorded = 1;
    c.header.arrPreviousSeasonFiles = previous;
    for (int i = 0; i < kTeams; ++i) {
        CTeamData team;
        team.SetNameAndId(i, "Team " + std::to_string(i));
        c.teams.push_back(team);
    }
    int day = 0;
    for (int home = 0; home < kTeams; ++home) {
        for (int away = 0; away < kTeams; ++away) {
            if (home == away)
                continue;
            CMatchData match({CPlayerEvent(23, "Scorer")}, {}, {}, {}, 0, 0, year * 10000 + 801 + (day++ % 28),
                             home, away, 1 + home % 3, away % 2, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
            for (int b = 0; b < kBookmakers; ++b)
                match.AppendOdds(b + 1, 2.0 + b * 0.01, 3.2, 3.6 - b * 0.01, 2.0, 3.2, 3.6, 0, true);
            match.RecalculateAverageOdds();
            c.matches.push_back(match);
        }
    }
    return c;
}

struct Fixture
{
    std::string folder;
    uint64_t chainBytes = 0;
    uint64_t seasonBytes = 0;

    Fixture()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-competition").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        const char* names[] = {"Bench 2021.qr", "Bench 2022.qr", "Bench 2023.qr", "Bench 2024.qr"};
        for (int i = 0; i < 4; ++i) {
            CStringArray previous;
            if (i > 0)
                previous.push_back(names[i - 1]);
            CCompetition season = MakeSeason(2021 + i, previous);
            WriteCompetitionFile(names[i], season.header, season.teams, season.matches);
            const uint64_t size = std::filesystem::file_size(JoinPath(folder, names[i]));
            chainBytes += size;
            if (i == 3)
                seasonBytes = size;
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void BM_ReadSeason(benchmark::State& state)
{
    Get();
    for (auto _ : state) {
        CCompetition c;
        ReadCompetitionFile("Bench 2024.qr", c);
        benchmark::DoNotOptimize(c.matches.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Get().seasonBytes));
}

// The same read while a table of 80 bookmakers is loaded, as in the program:
// every odds entry takes its bookmaker's market from that table.
void BM_ReadSeasonWithBookmakersTable(benchmark::State& state)
{
    Get();
    for (int i = 0; i < 80; ++i)
        g_arrBookmakers.emplace_back("Bookmaker " + std::to_string(i), i % 3 == 0 ? "SVK" : "WWW", "", 80 - i, 0, "");
    for (auto _ : state) {
        CCompetition c;
        ReadCompetitionFile("Bench 2024.qr", c);
        benchmark::DoNotOptimize(c.matches.data());
    }
    g_arrBookmakers.clear();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Get().seasonBytes));
}

void BM_ReadSeasonWithThreeEarlierSeasons(benchmark::State& state)
{
    Get();
    for (auto _ : state) {
        CCompetition c;
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        ReadCompetitionFile("Bench 2024.qr", c, options);
        benchmark::DoNotOptimize(seasons.seasons.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Get().chainBytes));
}

void BM_WriteSeason(benchmark::State& state)
{
    Get();
    CCompetition season = MakeSeason(2025, {});
    for (auto _ : state)
        WriteCompetitionFile("Bench 2025.qr", season.header, season.teams, season.matches);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Get().seasonBytes));
}

void BM_RawDecipherOfSeasonBytes(benchmark::State& state)
{
    const std::string bytes = ReadWholeFile(JoinPath(Get().folder, "Bench 2024.qr"));
    std::string work;
    for (auto _ : state) {
        work = bytes;
        g_pCipherContext->Decipher(reinterpret_cast<unsigned char*>(work.data()), work.size() / 8 * 8);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK(BM_ReadSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSeasonWithBookmakersTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSeasonWithThreeEarlierSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecipherOfSeasonBytes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
