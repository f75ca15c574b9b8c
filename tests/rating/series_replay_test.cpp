#include "rating/series_replay.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

CMatchData ReplayMatch(int date, int home, int away, int homeGoals, int awayGoals, int overtime = 0)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    match.SetOvertime(overtime);
    if (overtime)
        match.SetOvertimeKind(1);
    return match;
}

CTeamArray MakeTeams(const std::vector<std::string>& names)
{
    CTeamArray teams;
    for (const std::string& name : names) {
        CTeamData team;
        team.SetNameAndId(static_cast<int>(teams.size()), "x" + name);
        team.SetDisplayName(name);
        teams.push_back(team);
    }
    return teams;
}

using Lengths = std::array<int, CSeriesData::kSeriesCount>;

Lengths LengthsOf(const CSeriesData& series)
{
    Lengths lengths {};
    for (int index = 0; index < CSeriesData::kSeriesCount; ++index)
        lengths[static_cast<size_t>(index)] = series.GetLength(index);
    return lengths;
}

} // namespace

// Four teams whose shown names sort differently by bytes than in a
// dictionary; "delta" plays no match. Oldest first, the results are:
//   1 Alpha 2:0 bravo      2 Charlie 1:1 Alpha      3 bravo 3:2 Charlie (aet)
//   4 Alpha 0:1 Charlie (aet)   5 bravo 1:1 Alpha   6 Charlie 0:2 bravo
//   7 Alpha 1:0 bravo
// and two newest matches name a team outside the array. Each team's matches,
// newest first, with its eighteen series (W NL D ND L NW of all, home, away):
//   Alpha:   W(h) D(a) L(h) D(a) W(h)  all 1 2 0 1 0 0  home 1 1 0 3 0 0  away 0 2 2 0 0 2
//   bravo:   L(a) W(a) D(h) W(h) L(a)  all 0 0 0 2 1 1  home 0 2 1 0 0 1  away 0 0 0 3 1 1
//   Charlie: L(h) W(a) L(a) D(h)       all 0 0 0 3 1 1  home 0 0 0 1 1 2  away 1 1 0 2 0 0
//   delta:   none                      eighteen zeros
TEST(SeriesReplay, AHandMadeSeasonGivesEachTeamsCurrentRuns)
{
    const CTeamArray teams = MakeTeams({"bravo", "Alpha", "Charlie", "delta"});
    // Given out of date order, which the replay must not disturb.
    const CMatchArray given = {
        ReplayMatch(20240806, 2, 0, 0, 2),    ReplayMatch(20240801, 1, 0, 2, 0),     ReplayMatch(20240809, 0, 4, 0, 3),
        ReplayMatch(20240803, 0, 2, 3, 2, 1), ReplayMatch(20240807, 1, 0, 1, 0),     ReplayMatch(20240802, 2, 1, 1, 1),
        ReplayMatch(20240808, -1, 0, 5, 0),   ReplayMatch(20240804, 1, 2, 0, 1, 1), ReplayMatch(20240805, 0, 1, 1, 1),
    };
    const CMatchArray before = given;

    const std::vector<CSeriesData> series = ReplaySeries(teams, given);

    EXPECT_EQ(given, before) << "the caller's matches keep their order";
    ASSERT_EQ(series.size(), 4u);
    const std::vector<std::pair<std::string, Lengths>> expected = {
        {"Alpha", {1, 2, 0, 1, 0, 0, 1, 1, 0, 3, 0, 0, 0, 2, 2, 0, 0, 2}},
        {"Charlie", {0, 0, 0, 3, 1, 1, 0, 0, 0, 1, 1, 2, 1, 1, 0, 2, 0, 0}},
        {"bravo", {0, 0, 0, 2, 1, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0, 3, 1, 1}},
        {"delta", {}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(series[i].GetName(), expected[i].first) << i;
        EXPECT_EQ(LengthsOf(series[i]), expected[i].second) << expected[i].first;
    }
}

TEST(SeriesReplay, NoTeamsOrNoMatches)
{
    EXPECT_TRUE(ReplaySeries({}, {ReplayMatch(20240801, 0, 1, 1, 0)}).empty());
    const std::vector<CSeriesData> series = ReplaySeries(MakeTeams({"b", "a"}), {});
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0], CSeriesData("a"));
    EXPECT_EQ(series[1], CSeriesData("b"));
}
