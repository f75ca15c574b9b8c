/*
 * Checks the statistics builders without any window. Each test builds match lists with the shared
 * fixtures and passes them, with the teams and a goal-details flag, to BuildLeagueStatistic for
 * one kind. It then compares header and row texts, column alignment or the CSV text. A kind is an
 * index into GetLeagueStatisticNames, and its column set comes from SetupStatisticsColumns and
 * GetStatisticsHeaders. The summary tests feed stored scores of the actual season, or of earlier
 * seasons up to a chosen depth, into the summarisers and compare the one-row table and the five
 * formatted boxes.
 */
#include "statistics_fixtures.h"
#include "views/league_statistics.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Kinds are positions in GetLeagueStatisticNames; the dialog tests show 2 as "Full time results"
// and 24 as "Goals in match".
constexpr int kScorers = 0;
constexpr int kRedCards = 1;
constexpr int kFullTime = 2;
constexpr int kHalfTime = 3;
constexpr int kHalfFull = 4;
constexpr int kGoalTimes = 5;
constexpr int kGoalsInMatch = 24;
constexpr int kGoalsInFirstHalf = 25;
constexpr int kGoalsInSecondHalf = 26;

CTeamArray TwoTeams() { return MakeStatisticsTeams({"Alpha", "Beta"}); }

// Alpha beat Beta 4-2 with a penalty written in capitals first and two own
// goals of a Beta player; Beta's "John Smith" is another player than
// Alpha's. Beta was then awarded a 3-0 win over Alpha.
CMatchArray ScorersSeason()
{
    // Each entry is home index, away index, home goals and away goals, then two lists that the
    // red-card test reads as home and away red cards. Beta's award is three unnamed entries with
    // -1 in place of a minute.
    return MakeStatisticsMatches({
        {0,
         1,
         {{10, "JOHN SMITH (pen)"}, {20, "John Smith"}, {30, "Ann Lo (og)"}, {35, "Ann Lo (og)"}},
         {{40, "John Smith"}, {60, "Bo Ek"}},
         {{70, "Cy Po"}},
         {{80, "Cy Po"}}},
        {1, 0, CPlayerEventArray(3, CPlayerEvent(-1, "<Awarded>")), {}, {{88, "CY PO"}}, {{12, "Dan Ray (pen)"}}},
    });
}

} // namespace

TEST(LeagueStatisticsTest, ScorersJoinSpellingsPerTeamAndListOwnGoalsLast)
{
    const CTeamArray teams = TwoTeams();
    // Alpha's JOHN SMITH counts 2 (penalty plus plain goal). Beta's John Smith is a separate row,
    // since names are joined only within a team. The two own goals stay under Alpha as their own
    // row.
    const CViewTable table = BuildLeagueStatistic(kScorers, ScorersSeason(), teams, true);
    EXPECT_EQ(HeaderTexts(table), (std::vector<std::string>{"", "Player", "Team", "Goals"}));
    EXPECT_EQ(table.columns[0].align, ViewAlign::Left);
    // The awarded goals name nobody; the penalty joins the plain name; the
    // row keeps the spelling met first.
    EXPECT_EQ(RowTexts(table), (Rows{{"", "JOHN SMITH", "Alpha", "2"},
                                     {"", "Bo Ek", "Beta", "1"},
                                     {"", "John Smith", "Beta", "1"},
                                     {"", "Ann Lo (og)", "Alpha", "2"}}));
}

TEST(LeagueStatisticsTest, RedCardsCutNothingAndCountPerTeam)
{
    const CTeamArray teams = TwoTeams();
    const CViewTable table = BuildLeagueStatistic(kRedCards, ScorersSeason(), teams, true);
    EXPECT_EQ(HeaderTexts(table), (std::vector<std::string>{"", "Player", "Team", "Red Cards"}));
    // Cy Po gets Beta 2 from an away card in the first match and a home card in the second,
    // joining "CY PO" under the spelling met first. "(pen)" is kept in Dan Ray's name.
    EXPECT_EQ(RowTexts(table),
              (Rows{{"", "Cy Po", "Beta", "2"}, {"", "Cy Po", "Alpha", "1"}, {"", "Dan Ray (pen)", "Alpha", "1"}}));
}

TEST(LeagueStatisticsTest, AnAwardedResultCountsInEveryStatisticButTheScorers)
{
    const CTeamArray teams = TwoTeams();
    const CMatchArray matches = ScorersSeason();
    // Full time is 4-2 and the award 3-0. In the period table, the goal at 10 and the three awards
    // fall in 01-15, which is 4 of 9 goals, 44.4%.
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kFullTime, matches, teams, true)),
              (Rows{{"3-0", "1", "50.0"}, {"4-2", "1", "50.0"}}));
    // The awarded entries carry no minute: they fall in the first period and half.
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kGoalTimes, matches, teams, true))[0],
              (std::vector<std::string>{"", "01", "15", "4", "44.4"}));
    // Totals 6 and 3 give rows 0 to 6, with the totals between them kept at zero.
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kGoalsInMatch, matches, teams, true)),
              (Rows{{"", "0", "0", "0.0"},
                    {"", "1", "0", "0.0"},
                    {"", "2", "0", "0.0"},
                    {"", "3", "1", "50.0"},
                    {"", "4", "0", "0.0"},
                    {"", "5", "0", "0.0"},
                    {"", "6", "1", "50.0"}}));
    // Beta's home win by the award: a first-half win too.
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(7, matches, teams, true)),
              (Rows{{"", "Alpha", "1", "1", "100.0"}, {"", "Beta", "1", "1", "100.0"}}));
}

TEST(LeagueStatisticsTest, GoalMinutesOnThePeriodAndHalfBoundaries)
{
    const CTeamArray teams = TwoTeams();
    // Home goals at 0, 1, 15, 16 and 45, away at 46, 90 and 93. So 0 and 45 count in the first
    // half, 46 in the second, and 93 in 76-FT.
    const CMatchArray matches = MakeStatisticsMatches({{0, 1, GoalsAt({0, 1, 15, 16, 45}), GoalsAt({46, 90, 93})}});
    struct Case
    {
        int kind;
        Rows rows;
    };
    // Percentages are of all 8 goals: 3 in 01-15 is 37.5 and the five first-half goals are 62.5.
    // The empty row separates the halves.
    const Case cases[] = {
        {kGoalTimes,
         {{"", "01", "15", "3", "37.5"},
          {"", "16", "30", "1", "12.5"},
          {"", "31", "HT", "1", "12.5"},
          {"", "1st Half", "", "5", "62.5"},
          {"", "", "", "", ""},
          {"", "HT", "60", "1", "12.5"},
          {"", "61", "75", "0", "0.0"},
          {"", "76", "FT", "2", "25.0"},
          {"", "2nd Half", "", "3", "37.5"}}},
        {kHalfTime, {{"5-0", "1", "100.0"}}},
        {kFullTime, {{"5-3", "1", "100.0"}}},
        {kGoalsInFirstHalf,
         {{"", "0", "0", "0.0"},
          {"", "1", "0", "0.0"},
          {"", "2", "0", "0.0"},
          {"", "3", "0", "0.0"},
          {"", "4", "0", "0.0"},
          {"", "5", "1", "100.0"}}},
        {kGoalsInSecondHalf, {{"", "0", "0", "0.0"}, {"", "1", "0", "0.0"}, {"", "2", "0", "0.0"}, {"", "3", "1", "100.0"}}},
        // Half time 5-0 and full time 5-3: a home win at both; the other
        // eight pairs stay with 0.
        {kHalfFull,
         {{"", "Home Win", "Home Win", "1", "100.0"},
          {"", "Home Win", "Draw", "0", "0.0"},
          {"", "Home Win", "Away Win", "0", "0.0"},
          {"", "Draw", "Home Win", "0", "0.0"},
          {"", "Draw", "Draw", "0", "0.0"},
          {"", "Draw", "Away Win", "0", "0.0"},
          {"", "Away Win", "Home Win", "0", "0.0"},
          {"", "Away Win", "Draw", "0", "0.0"},
          {"", "Away Win", "Away Win", "0", "0.0"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowTexts(BuildLeagueStatistic(c.kind, matches, teams, true)), c.rows) << "kind " << c.kind;
}

TEST(LeagueStatisticsTest, HalfResultsPerTeamOverallHomeAndAway)
{
    // Alpha-Beta 1-0 at half time, 0-1 after it; Beta-Alpha 1-1 and 1-0;
    // Alpha-Gamma 0-0 and 0-1. Gamma played no home match.
    const CTeamArray teams = MakeStatisticsTeams({"Alpha", "Beta", "Gamma"});
    const CMatchArray matches = MakeStatisticsMatches({
        {0, 1, GoalsAt({10}), GoalsAt({50})},
        {1, 0, GoalsAt({20, 60}), GoalsAt({30})},
        {0, 2, {}, GoalsAt({70})},
    });
    struct Case
    {
        int kind;
        const char* countHeader;
        Rows rows;
    };
    // Kinds 6 and 9 count every match a team played (Alpha 3), 7 only home matches and 8 only away
    // ones. Gamma has no home match, so its home rows read 0 of 0 and show "---". In these cases
    // rows come out highest share first.
    const Case cases[] = {
        {6, "Wins", {{"", "Alpha", "1", "3", "33.3"}, {"", "Beta", "0", "2", "0.0"}, {"", "Gamma", "0", "1", "0.0"}}},
        {7, "Wins", {{"", "Alpha", "1", "2", "50.0"}, {"", "Beta", "0", "1", "0.0"}, {"", "Gamma", "0", "0", "---"}}},
        {8, "Wins", {{"", "Alpha", "0", "1", "0.0"}, {"", "Beta", "0", "1", "0.0"}, {"", "Gamma", "0", "1", "0.0"}}},
        {9, "Wins", {{"", "Beta", "2", "2", "100.0"}, {"", "Gamma", "1", "1", "100.0"}, {"", "Alpha", "0", "3", "0.0"}}},
        {14, "Draws", {{"", "Alpha", "1", "1", "100.0"}, {"", "Gamma", "1", "1", "100.0"}, {"", "Beta", "0", "1", "0.0"}}},
        {22, "Defeats", {{"", "Alpha", "2", "2", "100.0"}, {"", "Beta", "0", "1", "0.0"}, {"", "Gamma", "0", "0", "---"}}},
        {23, "Defeats", {{"", "Alpha", "1", "1", "100.0"}, {"", "Beta", "0", "1", "0.0"}, {"", "Gamma", "0", "1", "0.0"}}},
    };
    for (const Case& c : cases) {
        const CViewTable table = BuildLeagueStatistic(c.kind, matches, teams, true);
        EXPECT_EQ(HeaderTexts(table), (std::vector<std::string>{"", "Team", c.countHeader, "All", "%"}))
            << "kind " << c.kind;
        EXPECT_EQ(RowTexts(table), c.rows) << "kind " << c.kind;
    }
}

TEST(LeagueStatisticsTest, GoalsPerMatchShowTheGapsAndLeaveOutTwentyGoals)
{
    const CTeamArray teams = TwoTeams();
    // Totals 0, 1, 3 and 20, every goal in the first half.
    const CMatchArray matches = MakeStatisticsMatches({
        {0, 1, {}, {}},
        {1, 0, GoalsAt({10}), {}},
        {0, 1, GoalsAt({10, 11}), GoalsAt({12})},
        {1, 0, GoalsAt(std::vector<int>(20, 10)), {}},
    });
    // Rows run from 0 to the highest counted total, 3, keeping 2 at zero. The 20-goal match is
    // left out, so shares are of three matches.
    const Rows upToThree = {
        {"", "0", "1", "33.3"}, {"", "1", "1", "33.3"}, {"", "2", "0", "0.0"}, {"", "3", "1", "33.3"}};
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kGoalsInMatch, matches, teams, true)), upToThree);
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kGoalsInFirstHalf, matches, teams, true)), upToThree);
    // No match has a second-half goal: the twenty-goal match counts there too.
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(kGoalsInSecondHalf, matches, teams, true)), (Rows{{"", "0", "4", "100.0"}}));
}

TEST(LeagueStatisticsTest, AnEmptySeasonGivesFixedRowsWithoutShares)
{
    const CTeamArray teams = TwoTeams();
    // List kinds have no rows for an empty season. Kinds with fixed rows keep them, with 0 counts
    // and "---" where the share would divide by zero.
    for (int kind : {kScorers, kRedCards, kFullTime, kHalfTime, kGoalsInMatch, kGoalsInFirstHalf, kGoalsInSecondHalf})
        EXPECT_TRUE(BuildLeagueStatistic(kind, {}, teams, true).rows.empty()) << "kind " << kind;
    const CViewTable halfFull = BuildLeagueStatistic(kHalfFull, {}, teams, true);
    ASSERT_EQ(halfFull.rows.size(), 9u);
    EXPECT_EQ(RowTexts(halfFull)[8], (std::vector<std::string>{"", "Away Win", "Away Win", "0", "---"}));
    const Rows periods = RowTexts(BuildLeagueStatistic(kGoalTimes, {}, teams, true));
    ASSERT_EQ(periods.size(), 9u);
    EXPECT_EQ(periods[3], (std::vector<std::string>{"", "1st Half", "", "0", "---"}));
    EXPECT_EQ(RowTexts(BuildLeagueStatistic(6, {}, teams, true)),
              (Rows{{"", "Alpha", "0", "0", "---"}, {"", "Beta", "0", "0", "---"}}));
}

TEST(LeagueStatisticsTest, WithoutGoalDetailsEveryKindShowsTheOneWideRow)
{
    const CMatchArray matches = ScorersSeason();
    // With the flag false, every kind gives the same centred 380-wide column with one text row and
    // no headers.
    for (int kind = 0; kind < kLeagueStatisticCount; ++kind) {
        const CViewTable table = BuildLeagueStatistic(kind, matches, TwoTeams(), false);
        ASSERT_EQ(table.columns.size(), 1u);
        EXPECT_EQ(table.columns[0].width, 380);
        EXPECT_EQ(table.columns[0].align, ViewAlign::Center);
        EXPECT_EQ(RowTexts(table), (Rows{{"No statistics available"}}));
        EXPECT_TRUE(GetStatisticsHeaders(kind, false).empty());
    }
}

TEST(LeagueStatisticsTest, ColumnSetsFollowTheKind)
{
    ASSERT_EQ(GetLeagueStatisticNames().size(), 27u);
    EXPECT_EQ(GetLeagueStatisticNames()[13], "1st half draws (home matches)");
    struct Case
    {
        int kind;
        std::vector<std::string> headers;
        ViewAlign firstAlign;
    };
    // Here the team kind 20 left-aligns its first column and the other kinds centre it.
    const Case cases[] = {
        {kFullTime, {"FT Result", "Count", "%"}, ViewAlign::Center},
        {kHalfFull, {"", "HT", "FT", "Count", "%"}, ViewAlign::Center},
        {kGoalTimes, {"", "From", "To", "Scored", "%"}, ViewAlign::Center},
        {20, {"", "Team", "Defeats", "All", "%"}, ViewAlign::Left},
        {kGoalsInSecondHalf, {"", "Goals", "Count", "%"}, ViewAlign::Center},
    };
    for (const Case& c : cases) {
        const std::vector<CViewColumn> columns = SetupStatisticsColumns(c.kind, true);
        EXPECT_EQ(GetStatisticsHeaders(c.kind, true), c.headers) << "kind " << c.kind;
        EXPECT_EQ(columns[0].align, c.firstAlign) << "kind " << c.kind;
    }
}

TEST(LeagueStatisticsTest, CsvPutsABlankBeforeEveryCell)
{
    const CViewTable table = BuildLeagueStatistic(kFullTime, ScorersSeason(), TwoTeams(), true);
    // Header cells get no leading blank but data cells do, and every line of cells ends with ';'.
    EXPECT_EQ(FormatStatisticsCsv(table, "League statistics (L) : Full time results", GetStatisticsHeaders(kFullTime, true)),
              "League statistics (L) : Full time results\n\nFT Result;Count;%;\n 3-0; 1; 50.0;\n 4-2; 1; 50.0;\n");
    // With no headers the header line stays empty, giving two blank lines before the lone row.
    EXPECT_EQ(FormatStatisticsCsv(BuildLeagueStatistic(kFullTime, {}, {}, false), "T : Scorers", {}),
              "T : Scorers\n\n\n No statistics available;\n");
}

namespace {

// One SummariseActualSeason input with the expected header texts, row texts and boxes; an empty
// row means the table has no row at all.
struct SummaryCase
{
    const char* name;
    bool overtimeResults;
    CMatchArray matches;
    std::vector<std::string> headers;
    std::vector<std::string> row;
    std::vector<std::string> boxes; // home-win %, draw %, away-win %, home and away goals per match
};

std::vector<std::string> Boxes(const CSeasonSummary& summary)
{
    return {summary.homeWinPercent, summary.drawPercent, summary.awayWinPercent, summary.homeGoalsPerMatch,
            summary.awayGoalsPerMatch};
}

// Home wins are 1-0, draws 1-1 and away wins 0-2, so goals follow from the counts: 170, 100 and
// 110 give 270 home and 320 away goals.
CMatchArray ResultsOf(int homeWins, int draws, int awayWins)
{
    CMatchArray matches;
    for (int i = 0; i < homeWins; ++i)
        matches.push_back(MakeScoreOnlyMatch(0, 1, 1, 0));
    for (int i = 0; i < draws; ++i)
        matches.push_back(MakeScoreOnlyMatch(0, 1, 1, 1));
    for (int i = 0; i < awayWins; ++i)
        matches.push_back(MakeScoreOnlyMatch(0, 1, 0, 2));
    return matches;
}

const std::vector<std::string> kPlainHeaders = {"Matches", "Home win", "Draw", "Away win", "Home goals", "Away goals"};

} // namespace

TEST(LeagueStatisticsTest, SeasonSummariesFromTheStoredScores)
{
    // Plain league: 2-1, 1-1, 0-2 and 3-0 give 2 home wins, 1 draw, 1 away win and 6 to 4 goals,
    // so 1.50 and 1.00 per match.
    const SummaryCase cases[] = {
        {"plain league",
         false,
         {MakeScoreOnlyMatch(0, 1, 2, 1), MakeScoreOnlyMatch(1, 2, 1, 1), MakeScoreOnlyMatch(2, 0, 0, 2),
          MakeScoreOnlyMatch(1, 0, 3, 0)},
         kPlainHeaders,
         {"4", "2", "1", "1", "6", "4"},
         {"50.0", "25.0", "25.0", "1.50", "1.00"}},
        // The overtime wins stand apart and count as drawn after regular time.
        {"league with overtime results",
         true,
         {MakeScoreOnlyMatch(0, 1, 2, 1), MakeScoreOnlyMatch(1, 2, 1, 1), MakeScoreOnlyMatch(2, 0, 2, 1, 1),
          MakeScoreOnlyMatch(0, 2, 0, 1, 1), MakeScoreOnlyMatch(1, 0, 0, 2)},
         {"Matches", "HW", "HW ot", "Draw", "AW ot", "AW", "Home goals", "Away goals"},
         {"5", "1", "1", "1", "1", "1", "5", "6"},
         {"20.0", "60.0", "20.0", "1.00", "1.20"}},
        // The away share is what the other two leave: 100 - 44.7.. - 26.3.. = 28.9..
        {"380 matches", false, ResultsOf(170, 100, 110), kPlainHeaders,
         {"380", "170", "100", "110", "270", "320"}, {"44.7", "26.3", "28.9", "0.71", "0.84"}},
        {"no match", false, {}, kPlainHeaders, {}, {"", "", "", "", ""}},
    };
    // In the overtime case the fifth score argument marks the overtime wins. Of 5 matches, 1 plain
    // draw plus 2 overtime wins give the 60.0 draw share, and goals 5 and 6 give 1.00 and 1.20.
    for (const SummaryCase& c : cases) {
        const CSeasonSummary summary = SummariseActualSeason(c.matches, c.overtimeResults);
        EXPECT_EQ(HeaderTexts(summary.table), c.headers) << c.name;
        EXPECT_EQ(RowTexts(summary.table), c.row.empty() ? Rows{} : Rows{c.row}) << c.name;
        EXPECT_EQ(Boxes(summary), c.boxes) << c.name;
    }
}

TEST(LeagueStatisticsTest, PreviousSeasonsTakeEverySeasonUpToTheDepth)
{
    // Four levels back; level 2 was read from two files.
    const auto season = [](int level, CMatchData match) {
        CSeasonData data;
        data.Set(level, "s.qr", "s", {match}, {});
        return data;
    };
    // Level 2 appears twice and both its matches count. The summary takes every season whose level
    // is at most the depth, so depth 2 gives 1-0, 0-0 and 0-1.
    const std::vector<CSeasonData> seasons = {
        season(1, MakeScoreOnlyMatch(0, 1, 1, 0)), season(2, MakeScoreOnlyMatch(0, 1, 0, 0)),
        season(2, MakeScoreOnlyMatch(0, 1, 0, 1)), season(3, MakeScoreOnlyMatch(0, 1, 2, 0)),
        season(4, MakeScoreOnlyMatch(0, 1, 1, 3))};
    // The deepest level is the highest one present, and the default depth for it here is three.
    EXPECT_EQ(GetDeepestPreviousSeason(seasons), 4);
    EXPECT_EQ(GetDefaultPreviousSeasons(4), 3);
    struct Case
    {
        int depth;
        std::vector<std::string> row;
        std::vector<std::string> boxes;
    };
    // Depth 0 takes no season, leaving no row and empty boxes, as for an empty actual season.
    const Case cases[] = {
        {0, {}, {"", "", "", "", ""}},
        {1, {"1", "1", "0", "0", "1", "0"}, {"100.0", "0.0", "0.0", "1.00", "0.00"}},
        {2, {"3", "1", "1", "1", "1", "1"}, {"33.3", "33.3", "33.3", "0.33", "0.33"}},
        {3, {"4", "2", "1", "1", "3", "1"}, {"50.0", "25.0", "25.0", "0.75", "0.25"}},
        {4, {"5", "2", "1", "2", "4", "4"}, {"40.0", "20.0", "40.0", "0.80", "0.80"}},
    };
    for (const Case& c : cases) {
        const CSeasonSummary summary = SummarisePreviousSeasons(seasons, c.depth, false);
        EXPECT_EQ(RowTexts(summary.table), c.row.empty() ? Rows{} : Rows{c.row}) << "depth " << c.depth;
        EXPECT_EQ(Boxes(summary), c.boxes) << "depth " << c.depth;
    }
    EXPECT_EQ(GetDeepestPreviousSeason({}), 0);
    // In these pairs the default is the deepest level capped at three, and 0 when there are no
    // earlier seasons.
    for (const auto& [deepest, chosen] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}})
        EXPECT_EQ(GetDefaultPreviousSeasons(deepest), chosen) << "deepest " << deepest;
}
