// "UnOv" over a league of 20 seasons of 380 matches, each season naming the
// one before it, with an under/over archive of 20,000 entries of five leagues.
// A threshold of 101 percent counts nothing, so the walk is never cut short
// and every match is predicted; 70 percent is a threshold as the data editors
// set it. Everything is written into a temporary data directory.

#include "bench_season.h"
#include "maintenance/evaluations.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kSeasons = 20;

std::string SeasonFile(int season)
{
    return "Season " + std::to_string(season) + ".qr";
}

struct CUnderOverFolder
{
    std::string folder;

    CUnderOverFolder()
    {
        std::string error;
        InitFieldCipher(error);
        SetDefaultConfiguration();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-unov").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        for (int season = 0; season < kSeasons; ++season) {
            CTeamArray teams;
            CMatchArray matches;
            MakeSeason(teams, matches);
            for (CMatchData& match : matches)
                match.SetDate(match.GetDate() - (kSeasons - 1 - season) * 10000);
            CCompetitionHeader header;
            header.nKind = 1;
            header.bUseForCalculations = 1;
            if (season > 0)
                header.arrPreviousSeasonFiles = {SeasonFile(season - 1)};
            WriteCompetitionFile(JoinPath(folder, SeasonFile(season)), header, teams, matches);
        }
        uint32_t seed = 5;
        const auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>(seed >> 8) % range;
        };
        const char* leagues[] = {"ANG", "SPA", "TAL", "NEM", "FRA"};
        g_arrUnderOverArchive.clear();
        for (int i = 0; i < 20000; ++i) {
            CUnderOverData entry;
            entry.Set(leagues[i % 5], 20 + next(60), 20 + next(60), 35 + next(30), next(7));
            g_arrUnderOverArchive.push_back(entry);
        }
    }
    ~CUnderOverFolder() { std::filesystem::remove_all(folder); }
};

void BM_UnderOverOverTwentySeasons(benchmark::State& state)
{
    static const CUnderOverFolder data;
    g_strDataDir = data.folder;
    CUnderOverCount count;
    for (auto _ : state) {
        count = {};
        const CFileResult result = CountUnderOverFolder(data.folder, static_cast<int>(state.range(0)), count);
        if (!result) {
            state.SkipWithError(result.GetProblemText().c_str());
            return;
        }
    }
    state.counters["counted"] = count.counted;
    state.counters["under"] = count.under;
}

} // namespace

BENCHMARK(BM_UnderOverOverTwentySeasons)->Arg(101)->Arg(70)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
