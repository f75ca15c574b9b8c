/*
 * Tests CTeamData defaults, integer averages and ResetPowers, and CHistoryTeamData's copy from a
 * team. It also tests CSeasonTeams counting results through a position map, previous powers found
 * by name, and CountTeamMatches. Played builds a bare match with teams, a score and an overtime
 * flag, with no scorer events.
 */
#include "model/team_data.h"

#include <gtest/gtest.h>

namespace {

CMatchData Played(int home, int away, int homeGoals, int awayGoals, int overtime = 0)
{
    CMatchData match;
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    match.SetOvertime(overtime);
    return match;
}

} // namespace

TEST(TeamData, ANewTeamHasTheUnsetValues)
{
    const CTeamData team;
    // -3 marks an unset id, league-change mark and previous power. -1 marks power extremes that
    // are not yet known.
    EXPECT_EQ(team.GetId(), -3);
    EXPECT_EQ(team.GetLeagueChangeMark(), -3);
    EXPECT_TRUE(team.GetName().empty());
    EXPECT_EQ(team.GetStartOverallPower(), 1000);
    EXPECT_EQ(team.GetOverallPower(), 1000);
    EXPECT_EQ(team.GetMinHomePower(), -1);
    EXPECT_EQ(team.GetMaxAwayPower(), -1);
    EXPECT_EQ(team.GetAverageOverallPower(), 0);
    EXPECT_EQ(team.GetPrevOverallPower(), -3);
}

TEST(TeamData, AveragesUseIntegerDivision)
{
    CTeamData team;
    team.SetHomePowerSum(3005);
    team.SetHomeMatchCount(3);
    team.SetOverallPowerSum(3100);
    // 3005/3 = 1001.67 truncates to 1001. With no away matches the away average is 0, not a
    // division by zero. 3100/3 truncates to 1033.
    EXPECT_EQ(team.GetAverageHomePower(), 1001);
    EXPECT_EQ(team.GetAverageAwayPower(), 0);
    EXPECT_EQ(team.GetAverageOverallPower(), 1033) << "overall sum over the home matches alone";
}

TEST(TeamData, ResetPowersKeepsNamesAndCorrections)
{
    CTeamData team;
    team.SetNameAndId(4, "Padova");
    team.SetStartPowers(1100, 1200, 900);
    team.SetCurrentPowers(1300, 1400, 800);
    team.SetHomeMatchCount(5);
    team.SetMaxHomePower(1450);
    team.SetTableCorrections({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3});
    // ResetPowers returns each current power to its starting value and zeroes the match count. It
    // resets the extremes to -1 but keeps the name and the table corrections, whose eleventh
    // value, -3, is the points correction.
    team.ResetPowers();
    EXPECT_EQ(team.GetOverallPower(), 1100);
    EXPECT_EQ(team.GetHomePower(), 1200);
    EXPECT_EQ(team.GetAwayPower(), 900);
    EXPECT_EQ(team.GetHomeMatchCount(), 0);
    EXPECT_EQ(team.GetMaxHomePower(), -1);
    EXPECT_EQ(team.GetName(), "Padova");
    EXPECT_EQ(team.GetPointsCorrection(), -3);
}

TEST(HistoryTeams, SetFromTeamKeepsSecondNameCorrectionsAndCounters)
{
    CTeamData team;
    team.SetNameAndId(2, "Bari");
    team.SetAlias("AS Bari");
    team.SetMaxHomePower(1500);
    team.SetMinAwayPower(800);
    team.SetTableCorrections({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

    CHistoryTeamData record;
    record.SetAlias("kept");
    record.AddToCounter(kHomeWins, 2);
    // The team's name and power extremes are copied. The record keeps its own alias and counters,
    // and its points correction stays 0 rather than taking the team's 9.
    record.SetFromTeam(team);
    EXPECT_EQ(record.GetName(), "Bari");
    EXPECT_EQ(record.GetMaxHomePower(), 1500);
    EXPECT_EQ(record.GetMinAwayPower(), 800);
    EXPECT_EQ(record.GetAlias(), "kept");
    EXPECT_EQ(record.GetPointsCorrection(), 0);
    EXPECT_EQ(record.GetCounter(kHomeWins), 2);
}

TEST(HistoryTeams, CountMatchesFromBothSides)
{
    CSeasonTeams level(2);
    // The positions map a match's team index to a slot in the level. Index 2 maps to 5, beyond the
    // two slots, and index 3 is beyond the map itself.
    const std::vector<int> positions = {0, 1, 5}; // team 2 maps outside the list
    const CMatchArray matches = {
        Played(0, 1, 1, 1, 1), // penalties after 1:1: a draw for both
        Played(0, 1, 2, 1, 1), // extra time
        Played(1, 0, 0, 2),
        Played(0, 2, 5, 0),    // unmapped away team
        Played(3, 0, 5, 0),    // index outside the map
    };
    level.CountMatches(matches, positions);
    const CHistoryTeamData& first = level[0];
    const CHistoryTeamData& second = level[1];
    EXPECT_EQ(first.GetCounter(kHomeDraws), 1);
    EXPECT_EQ(second.GetCounter(kAwayDraws), 1);
    EXPECT_EQ(first.GetCounter(kHomeWinsOvertime), 1);
    EXPECT_EQ(second.GetCounter(kAwayDefeatsOvertime), 1);
    EXPECT_EQ(first.GetCounter(kAwayWins), 1);
    EXPECT_EQ(second.GetCounter(kHomeDefeats), 1);
    // Team 0's home goals are 1+2 = 3 scored and 1+1 = 2 received, and its away goals are 2 from
    // the 0:2 win. Team 1 receives those same 1+2 = 3 goals away.
    EXPECT_EQ(first.GetCounter(kHomeGoalsScored), 3);
    EXPECT_EQ(first.GetCounter(kHomeGoalsReceived), 2);
    EXPECT_EQ(first.GetCounter(kAwayGoalsScored), 2);
    EXPECT_EQ(second.GetCounter(kAwayGoalsReceived), 3);
    // Team 0 won 5:0 at home in two of the matches, but neither was counted.
    EXPECT_EQ(first.GetCounter(kHomeWins), 0) << "matches with unmapped teams add nothing";
}

TEST(HistoryTeams, PreviousValuesFromSumsFindNamesIgnoringCase)
{
    CSeasonTeams level(1);
    level[0].SetName("Lazio");
    CTeamData namesake;
    namesake.SetName("LAZIO");
    namesake.SetOverallPowerSum(30000);
    namesake.SetHomePowerSum(16000);
    namesake.SetAwayPowerSum(14000);
    // "Lazio" matches "LAZIO" despite the case. In this case each previous power equals the
    // namesake's sum as it stands.
    level.SetPrevPowersFromSums({namesake});
    EXPECT_EQ(level[0].GetPrevOverallPower(), 30000);
    EXPECT_EQ(level[0].GetPrevHomePower(), 16000);
    EXPECT_EQ(level[0].GetPrevAwayPower(), 14000);
}

TEST(TeamData, CountTeamMatchesGivesEachMatchOneCount)
{
    const CMatchArray matches = {Played(0, 1, 2, 0), Played(0, 1, 2, 1, 1), Played(0, 1, 1, 1),
                                 Played(1, 0, 0, 1), Played(1, 0, 3, 2, 1), Played(2, 3, 1, 0)};
    // For team 0: 2:0 is a home win, 2:1 after overtime a home overtime win, and 1:1 a home draw.
    // 0:1 away is an away win, and 3:2 after overtime an away overtime defeat. The 2 against 3
    // match does not involve either team.
    const CTeamResultCounts zero = CountTeamMatches(matches, 0);
    EXPECT_EQ(zero.homeWins, 1);
    EXPECT_EQ(zero.homeWinsOvertime, 1);
    EXPECT_EQ(zero.homeDraws, 1);
    EXPECT_EQ(zero.awayWins, 1);
    EXPECT_EQ(zero.awayDefeatsOvertime, 1);
    const CTeamResultCounts one = CountTeamMatches(matches, 1);
    // Team 1 sees the same six matches from the other side, so each of them lands in the mirrored
    // counter.
    EXPECT_EQ(one.awayDefeats, 1);
    EXPECT_EQ(one.awayDefeatsOvertime, 1);
    EXPECT_EQ(one.homeDefeats, 1);
    EXPECT_EQ(one.homeWinsOvertime, 1);
}
