#pragma once

// The season every benchmark of a competition runs on.

#include "model/forecast_data.h"
#include "model/helpers.h"
#include "model/match_data.h"
#include "model/team_data.h"

#include <cstdint>
#include <string>
#include <vector>

// A double round robin of 20 teams, one round a week, with plausible scores.
inline void MakeSeason(CTeamArray& teams, CMatchArray& matches)
{
    teams.assign(20, CTeamData());
    for (int i = 0; i < 20; ++i)
        teams[static_cast<size_t>(i)].SetNameAndId(i, "Team " + std::to_string(i));
    matches.clear();
    uint32_t state = 2024;
    int date = 20230805;
    for (int round = 0; round < 38; ++round) {
        for (int pair = 0; pair < 10; ++pair) {
            state = state * 1664525u + 1013904223u;
            const int home = (round + pair) % 20;
            const int away = (round + 19 - pair) % 20 == home ? (home + 10) % 20 : (round + 19 - pair) % 20;
            CMatchData match;
            match.SetDate(date);
            match.SetTeams(home, away);
            match.SetGoals(static_cast<int>(state >> 28) % 4, static_cast<int>(state >> 24) % 3, {}, {}, {}, {});
            matches.push_back(match);
        }
        date = AddDaysToDateNumber(date, 7);
    }
}

// A prediction archive of 50,000 entries of five leagues, drawn with a fixed seed.
inline std::vector<CForecastData> MakeForecastArchive()
{
    std::vector<CForecastData> archive;
    uint32_t seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 8) % range;
    };
    const char* leagues[] = {"ANG", "SPA", "TAL", "NEM", "FRA"};
    for (int i = 0; i < 50000; ++i) {
        CForecastData entry;
        entry.Set(leagues[i % 5], next(800) - 400, next(600) - 300, next(900) - 450, next(400) - 200,
                  next(400) - 200, next(3), next(2), next(3), {CScoreData(next(4), next(3))});
        archive.push_back(entry);
    }
    return archive;
}
