// The sure-wins search over the stored fixtures of 50 competitions (380-match
// seasons), 20 fixtures each with the odds of 20 bookmakers, every fixture a
// sure win, so that every competition file is read; and a search over the
// same fixtures when none is a sure win, which reads no file.

#include "bench_season.h"
#include "model/globals.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "views/sure_wins.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kCompetitions = 50;
constexpr int kFixtures = 20;
constexpr int kBookmakers = 20;

std::string CompetitionFile(int competition)
{
    return "Sure" + std::to_string(competition) + " 2024.qr";
}

struct CSearchData
{
    std::string folder;
    std::vector<CCompetitionFixtures> sureWins;
    std::vector<CCompetitionFixtures> noSureWins;

    CSearchData()
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-sure-wins").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        for (int b = 1; b <= kBookmakers; ++b)
            g_arrBookmakers.emplace_back("Bookmaker " + std::to_string(b), "WWW", "https://example.org/", b, 0, "");
        for (int c = 0; c < kCompetitions; ++c) {
            CCompetition competition;
            competition.header.strDisplayName = "Bench League";
            competition.header.strLastResultsDate = "01.06.2024";
            competition.header.nKind = 1;
            MakeSeason(competition.teams, competition.matches);
            WriteCompetitionFile(CompetitionFile(c), competition.header, competition.teams, competition.matches);
            CCompetitionFixtures wins(CompetitionFile(c));
            CCompetitionFixtures none(CompetitionFile(c));
            for (int f = 0; f < kFixtures; ++f) {
                CFixtureEntry win;
                win.Set(f % 20, (f + 7) % 20, {}, {}, 20240801 + f, "15:00", 0);
                CFixtureEntry plain = win;
                for (int b = 1; b <= kBookmakers; ++b) {
                    // The best odds (bookmaker 20's) 2.10, 3.60, 4.40 win 1.9 %.
                    // Whole hundredths, as odds are stored.
                    const double home = (190 + b) / 100.0, draw = (340 + b) / 100.0, away = (420 + b) / 100.0;
                    win.AppendOdds(b, home, draw, away, home, draw, away, 1, true);
                    plain.AppendOdds(b, (160 + b) / 100.0, draw, away, home, draw, away, 1, true);
                }
                wins.m_arrFixtures.push_back(win);
                none.m_arrFixtures.push_back(plain);
            }
            sureWins.push_back(wins);
            noSureWins.push_back(none);
        }
    }
    ~CSearchData() { std::filesystem::remove_all(folder); }
};

CSearchData& Get()
{
    static CSearchData data;
    return data;
}

void BM_SureWinsSearch(benchmark::State& state)
{
    CSearchData& data = Get();
    for (auto _ : state) {
        const std::vector<CSureWinData> found = FindSureWins(data.sureWins, 0);
        if (found.size() != static_cast<size_t>(kCompetitions * kFixtures))
            std::abort();
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_SureWinsSearchWithoutSureWins(benchmark::State& state)
{
    CSearchData& data = Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSureWins(data.noSureWins, 0));
}

} // namespace

BENCHMARK(BM_SureWinsSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SureWinsSearchWithoutSureWins)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Measured on the 8-core build machine (RelWithDebInfo, other builds running):
// the search of the 1,000 sure wins takes about 74 ms, nearly all of it the
// reading of the 50 competition files (about 1.5 ms each); without a sure win
// no file is read and the 1,000 fixtures take about 0.14 ms.
