/*
 * Checks the builders behind the team statistics window. BuildTeamStatistic turns a match array, a
 * team index and the goal-details flag into a table of headers and rows. The tests compare that
 * table as text against counts made by hand from Beta's three-match season.
 * GetTeamStatisticsHeaders must agree with the table's own headers for every kind.
 * FindTeamByShownName resolves duplicate names to the first. Without goal details, every kind
 * collapses to one empty-header column.
 */
#include "statistics_fixtures.h"
#include "views/match_statistics.h"
#include "views/team_statistics.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Team indexes as the match entries use them; Delta (3) appears in no match.
constexpr int kBeta = 1;
constexpr int kDelta = 3;

// Beta lost nothing: 2-1 at Alpha (1-1 at half time), 0-0 at Gamma and 1-1
// at home against Alpha (0-1 at half time). Its scorer's second goal is
// written in capitals, its red cards too; Delta has played no match.
CMatchArray BetaSeason()
{
    // Each entry is home, away, home goals, then away goals by minute and scorer, then home and
    // away red cards; Beta is away twice, then at home.
    return MakeStatisticsMatches({
        {0, 1, {{10, "Al One"}}, {{30, "Be One"}, {80, "Be Two (pen)"}}, {{60, "Al Red"}}, {{55, "Be Red"}}},
        {2, 1, {}, {}},
        {1, 0, {{50, "BE ONE"}}, {{44, "Al One"}}, {{70, "be red"}}, {}},
    });
}

// Each half-time and full-time pair takes two consecutive counts, the count and its percentage, so
// counts holds 18 strings for nine rows.
Rows NineRows(const std::vector<std::vector<std::string>>& pairs, const std::vector<std::string>& counts)
{
    Rows rows;
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::vector<std::string> row = pairs[i];
        row.push_back(counts[i * 2]);
        row.push_back(counts[i * 2 + 1]);
        rows.push_back(row);
    }
    return rows;
}

// Half-time outcome first, then full time, each seen from the chosen team, in the row order of the
// outcome statistics.
const std::vector<std::vector<std::string>> kOutcomePairs = {
    {"Selected", "Selected"}, {"Selected", "Draw"}, {"Selected", "Opponent"},
    {"Draw", "Selected"},     {"Draw", "Draw"},     {"Draw", "Opponent"},
    {"Opponent", "Selected"}, {"Opponent", "Draw"}, {"Opponent", "Opponent"}};

} // namespace

TEST(TeamStatisticsTest, EveryStatisticSeenFromTheChosenTeamAtHomeAndAway)
{
    struct Case
    {
        int kind;
        std::vector<std::string> headers;
        Rows rows;
    };
    // Kind 0 merges BE ONE with Be One (goals at 30 and 50) and strips the penalty mark from Be
    // Two, and kind 1 counts Be Red and be red as one player. Kind 4 tallies all three matches,
    // kind 5 only the home match and kind 6 the two away ones. Kinds 7 and 8 band Beta's goals at
    // 30, 50 and 80 and Alpha's at 10 and 44. Kinds 9, 10 and 11 count matches by total, scored
    // and received goals.
    const Case cases[] = {
        {0, {"", "Player", "Goals"}, {{"", "Be One", "2"}, {"", "Be Two", "1"}}},
        {1, {"", "Player", "Red Cards"}, {{"", "Be Red", "2"}}},
        {2, {"FT Result", "Count", "%"}, {{"0-0", "1", "33.3"}, {"1-1", "1", "33.3"}, {"2-1", "1", "33.3"}}},
        {3, {"HT Result", "Count", "%"}, {{"0-0", "1", "33.3"}, {"0-1", "1", "33.3"}, {"1-1", "1", "33.3"}}},
        {4,
         {"HT", "FT", "Count", "%"},
         NineRows(kOutcomePairs, {"0", "0.0", "0", "0.0", "0", "0.0", "1", "33.3", "1", "33.3", "0", "0.0", "0", "0.0",
                                  "1", "33.3", "0", "0.0"})},
        // At home only the draw after trailing at half time; away the win
        // after a level half time and the goalless draw.
        {5,
         {"HT", "FT", "Count", "%"},
         NineRows(kOutcomePairs, {"0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0",
                                  "1", "100.0", "0", "0.0"})},
        {6,
         {"HT", "FT", "Count", "%"},
         NineRows(kOutcomePairs, {"0", "0.0", "0", "0.0", "0", "0.0", "1", "50.0", "1", "50.0", "0", "0.0", "0", "0.0",
                                  "0", "0.0", "0", "0.0"})},
        {7,
         {"From", "To", "Scored", "%"},
         {{"01", "15", "0", "0.0"},
          {"16", "30", "1", "33.3"},
          {"31", "HT", "0", "0.0"},
          {"1st Half", "", "1", "33.3"},
          {"", "", "", ""},
          {"HT", "60", "1", "33.3"},
          {"61", "75", "0", "0.0"},
          {"76", "FT", "1", "33.3"},
          {"2nd Half", "", "2", "66.7"}}},
        {8,
         {"From", "To", "Received", "%"},
         {{"01", "15", "1", "50.0"},
          {"16", "30", "0", "0.0"},
          {"31", "HT", "1", "50.0"},
          {"1st Half", "", "2", "100.0"},
          {"", "", "", ""},
          {"HT", "60", "0", "0.0"},
          {"61", "75", "0", "0.0"},
          {"76", "FT", "0", "0.0"},
          {"2nd Half", "", "0", "0.0"}}},
        {9,
         {"", "Goals", "Count", "%"},
         {{"", "0", "1", "33.3"}, {"", "1", "0", "0.0"}, {"", "2", "1", "33.3"}, {"", "3", "1", "33.3"}}},
        {10, {"", "Goals", "Count", "%"}, {{"", "0", "1", "33.3"}, {"", "1", "1", "33.3"}, {"", "2", "1", "33.3"}}},
        {11, {"", "Goals", "Count", "%"}, {{"", "0", "1", "33.3"}, {"", "1", "2", "66.7"}}},
    };
    const CMatchArray matches = BetaSeason();
    for (const Case& c : cases) {
        // The last argument is the goal-details flag.
        const CViewTable table = BuildTeamStatistic(c.kind, matches, kBeta, true);
        EXPECT_EQ(HeaderTexts(table), c.headers) << "kind " << c.kind;
        EXPECT_EQ(GetTeamStatisticsHeaders(c.kind, true), c.headers) << "kind " << c.kind;
        EXPECT_EQ(RowTexts(table), c.rows) << "kind " << c.kind;
        // The first column is left-aligned for the two player lists (kinds 0 and 1) and centred
        // for every other kind.
        EXPECT_EQ(table.columns[0].align, c.kind <= 1 ? ViewAlign::Left : ViewAlign::Center) << "kind " << c.kind;
    }
}

TEST(TeamStatisticsTest, ATeamWithoutMatchesShowsOnlyTheFixedRows)
{
    const CMatchArray matches = BetaSeason();
    // Lists with one row per value seen have no rows at all for a team without matches.
    for (int kind : {0, 1, 2, 3, 9, 10, 11})
        EXPECT_TRUE(BuildTeamStatistic(kind, matches, kDelta, true).rows.empty()) << "kind " << kind;
    // The nine outcome rows stay, each with a count of 0 and "---" where a percentage of no
    // matches would be.
    for (int kind : {4, 5, 6}) {
        const Rows rows = RowTexts(BuildTeamStatistic(kind, matches, kDelta, true));
        ASSERT_EQ(rows.size(), 9u) << "kind " << kind;
        for (const auto& row : rows)
            EXPECT_EQ((std::vector<std::string>{row[2], row[3]}), (std::vector<std::string>{"0", "---"}));
    }
    for (int kind : {7, 8}) {
        const Rows rows = RowTexts(BuildTeamStatistic(kind, matches, kDelta, true));
        ASSERT_EQ(rows.size(), 9u) << "kind " << kind;
        // Minute bands keep all nine rows, down to the second-half total.
        EXPECT_EQ(rows[8], (std::vector<std::string>{"2nd Half", "", "0", "---"}));
    }
}

TEST(TeamStatisticsTest, AnAwardedListEndsTheScorersButCountsElsewhere)
{
    // The awarded marks stand after a real goal: that one counts, and the
    // entry after the marks does not.
    const CMatchArray matches =
        MakeStatisticsMatches({{1, 0, {{10, "Be One"}, {-1, "<Awarded>"}, {-1, "Be Two"}}, {{95, "Al One"}}}});
    // The scorer list stops at the awarded mark, so only Be One's minute-10 goal lists a scorer.
    EXPECT_EQ(RowTexts(BuildTeamStatistic(0, matches, kBeta, true)), (Rows{{"", "Be One", "1"}}));
    // The result counts all three entries, marks included, giving 3-1.
    EXPECT_EQ(RowTexts(BuildTeamStatistic(2, matches, kBeta, true)), (Rows{{"3-1", "1", "100.0"}}));
    // The opponent's goal in minute 95 is a second-half goal of the last period.
    EXPECT_EQ(RowTexts(BuildTeamStatistic(8, matches, kBeta, true))[7],
              (std::vector<std::string>{"76", "FT", "1", "100.0"}));
    // One match with one goal against: no row at 0 goals received and one at 1.
    EXPECT_EQ(RowTexts(BuildTeamStatistic(11, matches, kBeta, true)), (Rows{{"", "0", "0", "0.0"}, {"", "1", "1", "100.0"}}));
    // An own goal of the opponent's player comes after the team's own scorers.
    const CMatchArray ownGoal =
        MakeStatisticsMatches({{1, 0, {{5, "Al One (og)"}, {7, "Al One (og)"}, {9, "Be One"}}, {}}});
    // Be One comes first with fewer goals: the team's own scorers precede the opponent's own
    // goals.
    EXPECT_EQ(RowTexts(BuildTeamStatistic(0, ownGoal, kBeta, true)),
              (Rows{{"", "Be One", "1"}, {"", "Al One (og)", "2"}}));
}

TEST(TeamStatisticsTest, TwoTeamsOfOneShownNameStandForTheFirst)
{
    const CTeamArray teams = MakeStatisticsTeams({"Alpha", "Twin", "Twin"});
    // The first of equal names wins, the comparison is case-sensitive, and an empty array gives
    // -1.
    EXPECT_EQ(FindTeamByShownName(teams, "Twin"), 1);
    EXPECT_EQ(FindTeamByShownName(teams, "twin"), -1);
    EXPECT_EQ(FindTeamByShownName({}, "Twin"), -1);
}

TEST(TeamStatisticsTest, WithoutGoalDetailsOneEmptyHeaderAndTheOneRow)
{
    // Every kind gives the same single 270-wide column and one row when goal details are off.
    for (int kind = 0; kind < kTeamStatisticCount; ++kind) {
        const CViewTable table = BuildTeamStatistic(kind, BetaSeason(), kBeta, false);
        ASSERT_EQ(table.columns.size(), 1u);
        EXPECT_EQ(table.columns[0].width, 270);
        EXPECT_EQ(RowTexts(table), (Rows{{"No statistics available"}}));
        EXPECT_EQ(GetTeamStatisticsHeaders(kind, false), (std::vector<std::string>{""}));
    }
    // Even with no matches and no team (-1), the CSV writes the one row under an empty header.
    EXPECT_EQ(FormatStatisticsCsv(BuildTeamStatistic(0, {}, -1, false), "T : A - Scorers", {""}),
              "T : A - Scorers\n\n;\n No statistics available;\n");
}
