/*
 * Checks how start powers are rounded to multiples of 50 within per-kind bounds, and how
 * SetStartPowersFromPreviousSeason gives each team of a new season its start and current powers
 * from the averages of its namesake in the previous season. Teams come from MakeTeam as match
 * counts and power sums, so each average is a sum over a count.
 */
#include "rating/start_powers.h"

#include <gtest/gtest.h>

namespace {

// The cases show half-up rounding to 50 (1024 gives 1000, 1025 gives 1050). Overall is held to
// 800..1400, home and away are raised to at least 850, and away is capped at 1300 (1330 gives
// 1300). A kind outside the three constants is only rounded (1460 gives 1450, 760 gives 750).
TEST(RoundPowerTest, RoundsToFiftiesAndBoundsEachKind)
{
    struct Case
    {
        int power, kind, expected;
    };
    const Case cases[] = {
        {1024, kRoundOverallPower, 1000}, {1025, kRoundOverallPower, 1050}, {1460, kRoundOverallPower, 1400},
        {760, kRoundOverallPower, 800},   {1320, kRoundHomePower, 1300},    {826, kRoundAwayPower, 850},
        {1249, kRoundHomePower, 1250},    {1374, kRoundOverallPower, 1350}, {1375, kRoundOverallPower, 1400},
        {824, kRoundHomePower, 850},      {1330, kRoundAwayPower, 1300},    {0, kRoundOverallPower, 800},
        {0, kRoundAwayPower, 850},        {1460, 3, 1450},                  {760, -1, 750},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundPower(c.power, c.kind), c.expected) << c.power << " kind " << c.kind;
}

// Every team gets id 0. The averages follow from the sums: overall is divided by home plus away
// matches, and home and away by their own counts.
CTeamData MakeTeam(const std::string& name, int homeMatches, int awayMatches, int overallSum, int homeSum,
                   int awaySum)
{
    CTeamData team;
    team.SetNameAndId(0, name);
    team.SetHomeMatchCount(homeMatches);
    team.SetAwayMatchCount(awayMatches);
    team.SetOverallPowerSum(overallSum);
    team.SetHomePowerSum(homeSum);
    team.SetAwayPowerSum(awaySum);
    return team;
}

TEST(StartPowersFromPreviousSeasonTest, NamesakesStartFromTheirRoundedAverages)
{
    // Averages 1137 (4548 / 4), 1180 and 911.
    const CTeamArray previous = {MakeTeam("Rovers", 2, 2, 4548, 2360, 1822), MakeTeam("Idle", 0, 0, 0, 0, 0),
                                 MakeTeam("united", 2, 2, 4800, 2400, 2400), MakeTeam("Gone", 1, 1, 2400, 1200, 1200)};
    CTeamArray teams = {MakeTeam("United", 0, 0, 0, 0, 0), MakeTeam("Idle", 0, 0, 0, 0, 0),
                        MakeTeam("Rovers", 0, 0, 0, 0, 0), MakeTeam("Promoted", 0, 0, 0, 0, 0)};
    // Promoted has its own start powers and the mark of a team that came from a lower competition;
    // the expectations show both are kept.
    teams[3].SetStartPowers(950, 900, 1000);
    teams[3].SetLeagueChangeMark(kCameFromLowerCompetition);

    SetStartPowersFromPreviousSeason(previous, teams);

    struct Expected
    {
        const char* name;
        int overall, home, away;
    };
    // Rovers: 1137 rounds to 1150, 1180 to 1200 and 911 to 900. Idle gets what RoundPower gives a
    // zero power of each kind. Gone, which is absent now, changes no team.
    const Expected expected[] = {
        {"United", 1000, 1000, 1000}, // only a name that differs in case
        {"Idle", 800, 850, 850},      // played no match
        {"Rovers", 1150, 1200, 900},
        {"Promoted", 950, 900, 1000}, // no previous season here: as it was
    };
    ASSERT_EQ(teams.size(), std::size(expected));
    for (size_t i = 0; i < teams.size(); ++i) {
        const CTeamData& team = teams[i];
        EXPECT_EQ(team.GetName(), expected[i].name);
        EXPECT_EQ(team.GetStartOverallPower(), expected[i].overall) << team.GetName();
        EXPECT_EQ(team.GetStartHomePower(), expected[i].home) << team.GetName();
        EXPECT_EQ(team.GetStartAwayPower(), expected[i].away) << team.GetName();
        EXPECT_EQ(team.GetOverallPower(), expected[i].overall) << "the current power follows " << team.GetName();
        EXPECT_EQ(team.GetHomePower(), expected[i].home) << team.GetName();
        EXPECT_EQ(team.GetAwayPower(), expected[i].away) << team.GetName();
    }
}

} // namespace
