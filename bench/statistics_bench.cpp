// The league and team statistics over a season of 380 matches with about a
// thousand goal events, and the result summaries over the open season and
// three earlier ones.

#include "bench_season.h"
#include "model/season_data.h"
#include "views/league_statistics.h"
#include "views/team_statistics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// The bench season with a goal entry for every goal of the score, scorers
// from a squad of 25 a team (now and then a penalty or an own goal) and a red
// card in about one match of eight.
void MakeSeasonWithEvents(CTeamArray& teams, CMatchArray& matches)
{
    MakeSeason(teams, matches);
    uint32_t state = 7;
    const auto next = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % below);
    };
    const auto goals = [&](int count, int team) {
        CPlayerEventArray events;
        for (int i = 0; i < count; ++i) {
            std::string name = "Player " + std::to_string(team) + "-" + std::to_string(next(25));
            const int mark = next(20);
            if (mark == 0)
                name += " (og)";
            else if (mark < 3)
                name += " (pen)";
            events.emplace_back(1 + next(93), name);
        }
        return events;
    };
    for (CMatchData& match : matches) {
        CPlayerEventArray homeCards, awayCards;
        if (next(8) == 0)
            homeCards.emplace_back(20 + next(70), "Player " + std::to_string(match.GetHomeTeam()) + "-3");
        if (next(8) == 0)
            awayCards.emplace_back(20 + next(70), "Player " + std::to_string(match.GetAwayTeam()) + "-7");
        match.SetGoals(match.GetHomeGoals(), match.GetAwayGoals(), goals(match.GetHomeGoals(), match.GetHomeTeam()),
                       goals(match.GetAwayGoals(), match.GetAwayTeam()), homeCards, awayCards);
    }
}

void BM_LeagueStatistic(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeasonWithEvents(teams, matches);
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildLeagueStatistic(kind, matches, teams, true));
}
BENCHMARK(BM_LeagueStatistic)->DenseRange(0, kLeagueStatisticCount - 1)->Unit(benchmark::kMicrosecond);

void BM_TeamStatistic(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeasonWithEvents(teams, matches);
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTeamStatistic(kind, matches, 0, true));
}
BENCHMARK(BM_TeamStatistic)->DenseRange(0, kTeamStatisticCount - 1)->Unit(benchmark::kMicrosecond);

void BM_SeasonSummaries(benchmark::State& state)
{
    CTeamArray teams;
    CMatchArray matches;
    MakeSeason(teams, matches);
    std::vector<CSeasonData> seasons(3);
    for (int level = 1; level <= 3; ++level)
        seasons[static_cast<size_t>(level - 1)].Set(level, "s.qr", "s", matches, teams);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SummariseActualSeason(matches, false));
        benchmark::DoNotOptimize(SummarisePreviousSeasons(seasons, 3, false));
    }
}
BENCHMARK(BM_SeasonSummaries)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
