/*
 * Tests the team power ratings: the update one match applies to both teams, and the counts, sums
 * and ranges that update keeps. It also covers the season replay that stores each team's pre-match
 * powers on its matches, the lookup of powers at a date, the current power replayed over a recent
 * span, and the series and trends built from the stored powers. Each test writes the global teams,
 * matches and calculation type, which the fixture saves before and restores after, so no test sees
 * another's data.
 */
#include "model/globals.h"
#include "rating/current_power.h"
#include "rating/season_replay.h"

#include <gtest/gtest.h>

namespace {

// Keeps the power calculation settings and the open competition of a test to itself.
class PowerTest : public ::testing::Test
{
protected:
    // Saves the globals before any test writes them and starts every test at type 1, so a case
    // that switches type leaves no trace on the next test.
    void SetUp() override
    {
        m_savedType = g_nPowerCalculationType;
        m_savedTeams = g_arrTeams;
        m_savedMatches = g_arrMatches;
        SetType(1);
    }
    void TearDown() override
    {
        // Restores the type through SetType so that the factor derived from it is recomputed too,
        // not only the type number.
        SetType(m_savedType);
        g_arrTeams = m_savedTeams;
        g_arrMatches = m_savedMatches;
    }

    // The type must be stored before SetPowerChangeFactor runs, since the factor is derived from
    // the global type; writing only the global would leave the previous factor in force.
    static void SetType(int type)
    {
        g_nPowerCalculationType = type;
        SetPowerChangeFactor();
    }

    // Teams named T0, T1, ... at 1000.
    static CTeamArray Teams(int count)
    {
        CTeamArray teams(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            teams[static_cast<size_t>(i)].SetNameAndId(i, "T" + std::to_string(i));
        return teams;
    }

    static CMatchData Match(int date, int home, int away, int homeGoals, int awayGoals)
    {
        CMatchData match;
        match.SetDate(date);
        match.SetTeams(home, away);
        // The four empty lists leave the match without goal details; only the score is set.
        match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
        return match;
    }

private:
    int m_savedType = 1;
    CTeamArray m_savedTeams;
    CMatchArray m_savedMatches;
};

} // namespace

TEST_F(PowerTest, OneMatchMovesBothTeamsPowers)
{
    struct Case
    {
        int homeOp, homeHp, awayOp, awayAp;
        int homeGoals, awayGoals, type;
        int newHomeOp, newHomeHp, newAwayOp, newAwayAp;
    };
    // Each row gives both teams' powers before the match, the score and the type, then the
    // expected powers after it. With equal powers, a 2:1 home win moves each side by 50 under type
    // 1, and a 4:0 by 120 under type 2; the 3990 row expects the home team at 4000.
    const Case cases[] = {
        {1000, 1000, 1000, 1000, 2, 1, 1, 1050, 1050, 950, 950},
        {1000, 1000, 1000, 1000, 4, 0, 2, 1120, 1120, 880, 880},
        {1200, 1250, 1000, 950, 0, 3, 0, 1135, 1180, 1065, 1020},
        {1100, 1000, 1300, 1200, 2, 0, 1, 1190, 1084, 1210, 1116},
        {1500, 1400, 1000, 1100, 1, 1, 1, 1445, 1357, 1055, 1143},
        {1500, 1400, 1000, 1100, 1, 1, 2, 1418, 1336, 1082, 1164},
        {400, 400, 2600, 2600, 0, 0, 0, 500, 500, 2549, 2549},
        {3990, 3990, 900, 900, 3, 0, 2, 4000, 4000, 878, 878},
        {1000, 1000, 1000, 1000, 2, 1, 7, 1050, 1050, 950, 950}, // an unknown type is "Standard"
    };
    for (const Case& c : cases) {
        SetType(c.type);
        CTeamData home, away;
        // Only the powers the match touches come from the row; the home team's away power and the
        // away team's home power are set to 1000.
        home.SetCurrentPowers(c.homeOp, c.homeHp, 1000);
        away.SetCurrentPowers(c.awayOp, 1000, c.awayAp);
        const int difference = c.homeGoals - c.awayGoals;
        // Both updates take the pre-match values from the row, not the other team's updated
        // powers, so the order of the two calls does not matter; the last argument tells the home
        // side (0) from the away side (1).
        home.UpdatePowers(c.homeOp, c.awayOp, c.homeHp, c.awayAp, difference, 0);
        away.UpdatePowers(c.homeOp, c.awayOp, c.homeHp, c.awayAp, difference, 1);
        const std::string label = std::to_string(c.homeGoals) + ":" + std::to_string(c.awayGoals) + " type " +
                                  std::to_string(c.type) + " from " + std::to_string(c.homeOp);
        EXPECT_EQ(home.GetOverallPower(), c.newHomeOp) << label;
        EXPECT_EQ(home.GetHomePower(), c.newHomeHp) << label;
        EXPECT_EQ(away.GetOverallPower(), c.newAwayOp) << label;
        EXPECT_EQ(away.GetAwayPower(), c.newAwayAp) << label;
    }
}

TEST_F(PowerTest, CountsSumsAndRangesFollowTheUpdates)
{
    CTeamData team;
    // Arguments are home overall, away overall, home team's home power, away team's away power,
    // goal difference and side.
    team.UpdatePowers(1000, 1000, 1000, 1000, 1, 0); // 2:1 at home
    EXPECT_EQ(team.GetOverallPower(), 1050);
    EXPECT_EQ(team.GetHomeMatchCount(), 1);
    EXPECT_EQ(team.GetHomePowerSum(), 1050);
    EXPECT_EQ(team.GetOverallPowerSum(), 1050);
    EXPECT_EQ(team.GetMinAwayPower(), 1000) << "set although the team did not play away";
    EXPECT_EQ(team.GetMaxAwayPower(), 1000);

    // The team is now the away side, so its overall 1050 goes in the second place; a 0:0 against a
    // 1000 home team lifts it to 1067 overall and 1020 away.
    team.UpdatePowers(1000, 1050, 1000, 1000, 0, 1); // 0:0 away
    EXPECT_EQ(team.GetOverallPower(), 1067);
    EXPECT_EQ(team.GetHomePower(), 1050);
    EXPECT_EQ(team.GetAwayPower(), 1020);
    EXPECT_EQ(team.GetAwayMatchCount(), 1);
    EXPECT_EQ(team.GetAwayPowerSum(), 1020);
    // The overall sum adds each new overall power: 1050 + 1067 = 2117.
    EXPECT_EQ(team.GetOverallPowerSum(), 2117);
    EXPECT_EQ(team.GetMinOverallPower(), 1050);
    EXPECT_EQ(team.GetMaxOverallPower(), 1067);
    EXPECT_EQ(team.GetMinAwayPower(), 1000);
    EXPECT_EQ(team.GetMaxAwayPower(), 1020);
}

TEST_F(PowerTest, ASeasonReplayStoresThePowersBeforeEachMatch)
{
    g_arrTeams = Teams(3);
    g_arrTeams[2].SetStartPowers(1200, 1100, 1300);
    // Out of date order on purpose: the replay sorts the matches oldest first.
    g_arrMatches = {Match(20070210, 2, 0, 1, 1), Match(20070101, 0, 1, 2, 1), Match(20070105, 1, 2, 0, 3)};
    // After sorting, match 0 is T0 v T1 on 1 January, match 1 is T1 v T2, and match 2 is T2 v T0.
    RecalculateSeason();

    ASSERT_EQ(g_arrMatches[0].GetDate(), 20070101);
    EXPECT_EQ(g_arrMatches[0].GetHomeTeamOverallPower(), 1000) << "first matches carry the start powers";
    EXPECT_EQ(g_arrMatches[1].GetAwayTeamOverallPower(), 1200);
    EXPECT_EQ(g_arrMatches[1].GetAwayTeamAwayPower(), 1300);
    EXPECT_EQ(g_arrMatches[1].GetHomeTeamOverallPower(), 950) << "after T1's defeat on 1 January";
    EXPECT_EQ(g_arrMatches[2].GetAwayTeamOverallPower(), 1050) << "after T0's win";
    EXPECT_EQ(g_arrTeams[0].GetLastMatchDate(), 20070210);
    EXPECT_EQ(g_arrTeams[0].GetMatchCount(), 2);

    // The stored powers agree with the teams: the powers at no date limit are the current ones.
    for (int team = 0; team < 3; ++team) {
        int overall, home, away;
        // A date of 0 means no limit, so the lookup returns the powers after every match.
        GetTeamPowersAtDate(0, team, overall, home, away);
        EXPECT_EQ(overall, g_arrTeams[static_cast<size_t>(team)].GetOverallPower()) << team;
    }

    // A competition without matches leaves the start powers.
    CTeamArray teams = Teams(2);
    teams[0].SetStartPowers(900, 950, 850);
    // These current powers are overwritten, because the recalculation starts from the start
    // powers; with no match the minimum stays at -1.
    teams[0].SetCurrentPowers(1, 2, 3);
    CMatchArray none;
    RecalculateSeasonOfArrays(teams, none);
    EXPECT_EQ(teams[0].GetOverallPower(), 900);
    EXPECT_EQ(teams[0].GetMinOverallPower(), -1);
}

TEST_F(PowerTest, PowersAtADateComeFromTheLastMatchesBeforeIt)
{
    g_arrTeams = Teams(3);
    g_arrTeams[0].SetStartPowers(1000, 1000, 1111);
    g_arrMatches = {Match(20070101, 0, 1, 2, 1), Match(20070108, 0, 2, 1, 0), Match(20070115, 1, 0, 0, 0),
                    Match(20070122, 0, 1, 3, 0)};
    RecalculateSeason();
    int overall, home, away;

    // The matches on 15 January are excluded, so the powers stored on that day's match, taken
    // before it was played, give T0's state after 8 January.
    GetTeamPowersAtDate(20070115, 0, overall, home, away);
    EXPECT_EQ(overall, g_arrMatches[2].GetAwayTeamOverallPower()) << "the match of the day does not count";
    EXPECT_EQ(home, g_arrMatches[2].GetAwayTeamOverallPower());
    EXPECT_EQ(away, 1111) << "no away match before: the start power";

    GetTeamPowersAtDate(20070120, 0, overall, home, away);
    EXPECT_EQ(overall, g_arrMatches[3].GetHomeTeamOverallPower()) << "from the newest match, an away one";
    EXPECT_EQ(home, g_arrMatches[2].GetAwayTeamOverallPower()) << "from the newest home match";
    EXPECT_EQ(away, g_arrTeams[0].GetAwayPower()) << "after the away match of 15 January, the last one";

    // The factor in force decides the last step.
    SetType(2);
    // On 2 January only the 2:1 win of 1 January lies before the date; under type 2 it lifts 1000
    // to 1075, where type 1 gave 1050.
    GetTeamPowersAtDate(20070102, 0, overall, home, away);
    EXPECT_EQ(overall, 1075);
}

TEST_F(PowerTest, CurrentPowerReplaysTheSpanOfTheLastEightMatchesFrom1000)
{
    g_arrTeams = Teams(4);
    g_arrTeams[0].SetStartPowers(2000, 2000, 2000);
    int date = 20070101;
    for (int round = 0; round < 10; ++round) {
        // Each round T0 and T1 swap the home side and the home team wins 1:0, while T2 and T3 draw
        // 0:0 on the same day.
        g_arrMatches.push_back(Match(date, round % 2 == 0 ? 0 : 1, round % 2 == 0 ? 1 : 0, 1, 0));
        g_arrMatches.push_back(Match(date, 2, 3, 0, 0));
        date += 7;
    }
    RecalculateSeason();
    EXPECT_EQ(GetCurrentPower(3, 20061231), 1000) << "no match up to the date";

    // T0's last 8 matches span rounds 3..10; every match of the span is replayed from 1000.
    CTeamArray teams;
    CMatchArray replayed;
    // Matches 4 and 18 are T0's matches of rounds 3 and 10, the first and last of its last eight;
    // the replay fills the arrays handed in and leaves the globals as they are.
    ReplayPowers(teams, replayed, g_arrMatches[4].GetDate(), g_arrMatches[18].GetDate(), kCurrentPowerKind);
    EXPECT_EQ(replayed.size(), 16u) << "matches of other teams on the span's days too";
    // Date 0 again means no limit, so the current power equals the overall power the span replay
    // ends with.
    EXPECT_EQ(GetCurrentPower(0, 0), teams[0].GetOverallPower());
    EXPECT_EQ(teams[0].GetStartOverallPower(), 1000);
    EXPECT_EQ(g_arrTeams[0].GetStartOverallPower(), 2000) << "the competition is not changed";

    // A match on the date itself counts for the current power.
    EXPECT_NE(GetCurrentPower(0, g_arrMatches[2].GetDate()), GetCurrentPower(0, g_arrMatches[2].GetDate() - 1));

    CTeamArray table, current;
    // The current table is expected in descending overall power, and its first team is also the
    // first of the power table.
    BuildPowerTable(table, current);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_GE(current[0].GetOverallPower(), current[1].GetOverallPower());
    EXPECT_EQ(table[0].GetName(), current[0].GetName());
}

TEST_F(PowerTest, PowerSeriesAndTrends)
{
    EXPECT_EQ(GetPowerTrend(1010, 1000, 1100, 30), 1);
    EXPECT_EQ(GetPowerTrend(1030, 1000, 1050, 30), 0);
    EXPECT_EQ(GetPowerTrend(1080, 1000, 1100, 30), 2);
    // Bounds of -1 mean no range was recorded, and the trend is then 0.
    EXPECT_EQ(GetPowerTrend(1000, -1, -1, 30), 0);

    g_arrTeams = Teams(3);
    g_arrTeams[1].SetStartPowers(1300, 1300, 1300);
    g_arrMatches = {Match(20070101, 0, 1, 1, 0), Match(20070108, 1, 0, 2, 2), Match(20070115, 0, 2, 0, 1)};
    RecalculateSeason();

    CPowerSeries overall;
    // T0 played all three matches and T2 only the last, hence three entries and one.
    CollectOverallPowerSeries(0, 2, overall, 0);
    EXPECT_EQ(overall.listA.size(), 3u);
    EXPECT_EQ(overall.listB.size(), 1u);
    EXPECT_EQ(overall.seriesA1.front(), g_arrMatches[2].GetHomeTeamOverallPower()) << "newest first";
    EXPECT_EQ(overall.valueA, g_arrTeams[0].GetOverallPower());
    EXPECT_EQ(overall.difference, g_arrTeams[0].GetOverallPower() - g_arrTeams[2].GetOverallPower());

    CPowerSeries homeAway;
    // T0 was at home on 1 and 15 January, and T1 was away only on 1 January.
    CollectHomeAwayPowerSeries(0, 1, homeAway, 0);
    EXPECT_EQ(homeAway.listA.size(), 2u) << "T0's home matches";
    EXPECT_EQ(homeAway.listB.size(), 1u) << "T1's away matches";
    EXPECT_EQ(homeAway.valueB, g_arrTeams[1].GetAwayPower());

    CPowerSeries empty;
    // Without matches the series fall back to the start powers, and -1 and 0 mark that no range or
    // trend exists.
    g_arrMatches.clear();
    CollectOverallPowerSeries(0, 1, empty, 0);
    EXPECT_EQ(empty.valueB, 1300) << "no matches: the start power";
    EXPECT_EQ(empty.lowestB, -1);
    EXPECT_EQ(empty.trendB, 0);

    CPowerSeries current;
    CollectCurrentPowerSeries(0, 1, current, 0);
    EXPECT_EQ(current.valueA, 1000);
    EXPECT_TRUE(current.seriesA1.empty());
    EXPECT_EQ(current.lowestA, -1);
}
