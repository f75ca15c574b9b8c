// Reading and writing a whole league season (380 matches with 20 bookmakers'
// odds each) and its chain of three or nine earlier seasons, and the sample
// data's newest "England Premier League" season with its nine earlier ones in
// the sample data directory, against the raw Blowfish deciphering of the same
// bytes. The heap keeps freed memory as the program's start sets it.

#include "bench_decipher.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/memory_policy.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include "sample_data.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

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

// A league of that many seasons in a data directory of its own, each season
// naming the one before it.
struct Fixture
{
    std::string folder;
    std::string newest;
    uint64_t chainBytes = 0;
    uint64_t seasonBytes = 0;

    explicit Fixture(int count)
    {
        KeepFreedMemoryForReuse();
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / ("quorlin-bench-competition-" + std::to_string(count)))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        CStringArray previous;
        for (int i = 0; i < count; ++i) {
            const int year = 2025 - count + i;
            const std::string name = "Bench " + std::to_string(year) + ".qr";
            CCompetition season = MakeSeason(year, previous);
            WriteCompetitionFile(name, season.header, season.teams, season.matches);
            const uint64_t size = std::filesystem::file_size(JoinPath(folder, name));
            chainBytes += size;
            seasonBytes = size;
            newest = name;
            previous = {name};
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

// The league of four seasons unless another count is asked for; its folder
// becomes the data directory.
Fixture& Get(int count = 4)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[count];
    if (!fixture)
        fixture = std::make_unique<Fixture>(count);
    g_strDataDir = fixture->folder;
    return *fixture;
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

// The newest season with its chain, read as the statistics windows read the
// seasons they count: no kept reads, one thread.
void ReadWithChain(benchmark::State& state, const std::string& name, uint64_t chainBytes, size_t earlierSeasons)
{
    for (auto _ : state) {
        CCompetition c;
        CEarlierSeasons seasons;
        CCompetitionOptions options;
        options.pEarlierSeasons = &seasons;
        ReadCompetitionFile(name, c, options);
        if (seasons.seasons.size() != earlierSeasons) {
            state.SkipWithError("the chain of earlier seasons was not read whole");
            return;
        }
        benchmark::DoNotOptimize(seasons.seasons.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chainBytes));
}

void BM_ReadSeasonWithThreeEarlierSeasons(benchmark::State& state)
{
    ReadWithChain(state, Get().newest, Get().chainBytes, 3);
}

void BM_ReadSeasonWithNineEarlierSeasons(benchmark::State& state)
{
    Fixture& fixture = Get(10);
    ReadWithChain(state, fixture.newest, fixture.chainBytes, 9);
}

// The sample data directory (built into a temporary folder), whose many
// folders and files the look-ups of a chain go through.
struct SampleFixture
{
    std::string folder;
    std::vector<std::string> chain; // the newest Premier League season's files, newest first

    SampleFixture()
    {
        KeepFreedMemoryForReuse();
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-competition-sample").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, folder, 20261212);
        for (int year = 2024; year >= 2015; --year) {
            chain.push_back(JoinPath(folder, "England/England Premier League " + std::to_string(year) + "-" +
                                                 std::to_string(year + 1) + ".qr"));
        }
    }
    ~SampleFixture() { std::filesystem::remove_all(folder); }
};

SampleFixture& GetSample()
{
    static SampleFixture fixture;
    g_strDataDir = fixture.folder;
    return fixture;
}

std::string ReadChainBytes(const std::vector<std::string>& files)
{
    std::string bytes;
    for (const std::string& file : files)
        bytes += ReadWholeFile(file).substr(0, std::filesystem::file_size(file) / 8 * 8);
    return bytes;
}

void BM_ReadSamplePremierLeagueWithNineEarlierSeasons(benchmark::State& state)
{
    const SampleFixture& sample = GetSample();
    uint64_t bytes = 0;
    for (const std::string& file : sample.chain)
        bytes += std::filesystem::file_size(file);
    ReadWithChain(state, GetFileName(sample.chain.front()), bytes, sample.chain.size() - 1);
}

void BM_WriteSeason(benchmark::State& state)
{
    Get();
    CCompetition season = MakeSeason(2025, {});
    for (auto _ : state)
        WriteCompetitionFile("Bench 2025.qr", season.header, season.teams, season.matches);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Get().seasonBytes));
}

// The floor of every read above: its bytes deciphered and nothing more.
void BM_RawDecipherOfSeasonBytes(benchmark::State& state)
{
    RawDecipher(state, ReadWholeFile(JoinPath(Get().folder, Get().newest)));
}

void BM_RawDecipherOfSamplePremierLeagueChain(benchmark::State& state)
{
    RawDecipher(state, ReadChainBytes(GetSample().chain));
}

} // namespace

BENCHMARK(BM_ReadSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSeasonWithBookmakersTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSeasonWithThreeEarlierSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSeasonWithNineEarlierSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSamplePremierLeagueWithNineEarlierSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecipherOfSeasonBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecipherOfSamplePremierLeagueChain)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
