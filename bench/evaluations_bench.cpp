// "UnOv" over a league of 20 seasons of 380 matches, each season naming the
// one before it, with an under/over archive of 20,000 entries of five leagues.
// A threshold of 101 percent counts nothing, so the walk is never cut short
// and every match is predicted; 70 percent is a threshold as the data editors
// set it. Everything is written into a temporary data directory.

#include "bench_seasons_folder.h"
#include "maintenance/evaluations.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSeasons = 20;

// Under/over entries spread as the percentages of real seasons are.
std::vector<CUnderOverData> MakeUnderOverArchive()
{
    uint32_t seed = 5;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 8) % range;
    };
    const char* leagues[] = {"ANG", "SPA", "TAL", "NEM", "FRA"};
    std::vector<CUnderOverData> archive;
    for (int i = 0; i < 20000; ++i) {
        CUnderOverData entry;
        entry.Set(leagues[i % 5], 20 + next(60), 20 + next(60), 35 + next(30), next(7));
        archive.push_back(entry);
    }
    return archive;
}

void BM_UnderOverOverTwentySeasons(benchmark::State& state)
{
    static const CBenchSeasonsFolder data("quorlin-bench-unov", kSeasons);
    g_strDataDir = data.folder;
    g_arrUnderOverArchive = MakeUnderOverArchive();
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
