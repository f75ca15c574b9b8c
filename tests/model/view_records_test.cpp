/*
 * Checks the record types that the statistics views fill and format, and the sorts that order
 * them. Each test builds records through their Set or Add methods, then compares formatted texts,
 * counters or the order a sort leaves against fixed expectations. The sort functions take
 * inclusive index bounds, so a whole vector is sorted from 0 to size minus one and an empty one
 * from 0 to -1. Two tests depend on shared state: the team result sort reads shown names from
 * g_arrTeams, which the test replaces and puts back, and the series test copies a CSeriesData to
 * see that broken series stay broken.
 */
#include "model/view_records.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <array>

TEST(ViewRecords, GoalPeriodOfMinute)
{
    // Each pair is a minute and its expected period. Minutes 1 to 15 give 0, and every further 15
    // minutes add one, so 31 gives 2. From 76 on, stoppage time such as 95 or 120 included, the
    // period stays 5, and a minute of 0 or below falls back to 0.
    const std::pair<int, int> cases[] = {{1, 0},  {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3},
                                         {60, 3}, {61, 4}, {75, 4}, {76, 5}, {90, 5}, {95, 5}, {120, 5},
                                         {0, 0},  {-1, 0}};
    for (const auto& [minute, period] : cases)
        EXPECT_EQ(GetGoalPeriod(minute), period) << "minute " << minute;
}

TEST(ViewRecords, GoalPeriodLabels)
{
    struct Case
    {
        int period;
        const char* start;
        const char* end;
    };
    // The second and third periods meet at half time, so period 2 ends with HT and period 3 starts
    // with it. The last period ends with FT instead of a minute. A period outside 0 to 5 gives
    // empty texts at both ends.
    const Case cases[] = {{0, "01", "15"}, {1, "16", "30"}, {2, "31", "HT"}, {3, "HT", "60"},
                          {4, "61", "75"}, {5, "76", "FT"}, {6, "", ""},     {-1, "", ""}};
    for (const Case& c : cases) {
        CGoalPeriodData data;
        data.Set(c.period, 4);
        EXPECT_EQ(data.FormatPeriodStart(), c.start) << "period " << c.period;
        EXPECT_EQ(data.FormatPeriodEnd(), c.end) << "period " << c.period;
    }
}

TEST(ViewRecords, HalfFullResultTexts)
{
    struct Case
    {
        int halfTime;
        int fullTime;
        bool halfFlag;
        bool teamView;
        const char* text;
    };
    // The pair 3/1 gives one text with the half flag set and another with it cleared. As the cases
    // read, the flag selects the half-time code and otherwise the full-time one. teamView only
    // changes the wording from home and away to selected team and opponent. Code 2 reads as a draw
    // in both views, and codes 0 and 4 give an empty text.
    const Case cases[] = {
        {3, 1, true, false, "Away Win"}, {3, 1, true, true, "Opponent"}, {3, 1, false, false, "Home Win"},
        {3, 1, false, true, "Selected"}, {2, 2, true, true, "Draw"},     {2, 2, false, false, "Draw"},
        {0, 4, true, false, ""},         {0, 4, false, true, ""},
    };
    for (const Case& c : cases) {
        CHalfFullData data;
        data.Set(c.halfTime, c.fullTime, 1);
        EXPECT_EQ(data.FormatResult(c.halfFlag, c.teamView), c.text)
            << c.halfTime << "/" << c.fullTime << " half " << c.halfFlag << " team " << c.teamView;
    }
}

TEST(ViewRecords, ScoreText)
{
    // The score is the two numbers joined by a hyphen with no padding, so a two-digit side shows
    // as 10. The third value given to Set never appears in the text.
    CScoreCountData score;
    score.Set(3, 1, 7);
    EXPECT_EQ(score.FormatScore(), "3-1");
    score.Set(10, 0, 1);
    EXPECT_EQ(score.FormatScore(), "10-0");
}

namespace {

// Makes one row per team id, in the order given, with all three counts at zero, so a repeated id
// makes a repeated row.
std::vector<CTeamResultCountData> MakeRows(std::initializer_list<int> teams)
{
    std::vector<CTeamResultCountData> rows;
    for (int team : teams) {
        rows.emplace_back();
        rows.back().Set(team, 0, 0, 0);
    }
    return rows;
}

// wins, draws, defeats of each row
std::vector<std::array<int, 3>> Counts(const std::vector<CTeamResultCountData>& rows)
{
    std::vector<std::array<int, 3>> counts;
    for (const CTeamResultCountData& row : rows)
        counts.push_back({row.GetWins(), row.GetDraws(), row.GetDefeats()});
    return counts;
}

} // namespace

TEST(ViewRecords, AddResultCountsEachTeamFromItsSide)
{
    std::vector<CTeamResultCountData> rows = MakeRows({4, 7, 9});
    // The arguments are the first team's goals, the second team's goals, then the two team ids, as
    // the expected counts show. The 2-2 gives teams 7 and 4 a draw; 3-1 gives 9 a win and 7 a
    // defeat; 0-1 gives 9 a defeat and 4 a win. Each row therefore reads the score from its own
    // side.
    AddResultToTeamCounts(rows, 2, 2, 7, 4);
    AddResultToTeamCounts(rows, 3, 1, 9, 7);
    AddResultToTeamCounts(rows, 0, 1, 9, 4);
    EXPECT_EQ(Counts(rows), (std::vector<std::array<int, 3>> {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}}));
    // Team 9 played twice, winning once and losing once, and its match count of 2 equals the sum
    // of its three counts.
    EXPECT_EQ(rows[2].GetMatchCount(), 2);
}

TEST(ViewRecords, AddResultPassesOverMissingTeams)
{
    std::vector<CTeamResultCountData> rows = MakeRows({4, 7});
    // An id of -1, or an id with no row, is skipped for that side only. The other team of the same
    // match is still counted, and no row is appended for the missing one.
    AddResultToTeamCounts(rows, 1, 0, 4, -1);
    AddResultToTeamCounts(rows, 1, 0, 5, 7); // team 5 has no row
    AddResultToTeamCounts(rows, 2, 0, -1, -1);
    EXPECT_EQ(Counts(rows), (std::vector<std::array<int, 3>> {{1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(rows.size(), 2u);
}

TEST(ViewRecords, AddResultCountsOnlyTheFirstRowOfATeam)
{
    std::vector<CTeamResultCountData> rows = MakeRows({4, 7, 4, 7});
    // Only the first row with a matching team is counted, so the later rows of teams 4 and 7 stay
    // at zero after team 4 loses 0-2.
    AddResultToTeamCounts(rows, 0, 2, 4, 7);
    EXPECT_EQ(Counts(rows), (std::vector<std::array<int, 3>> {{0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
}

namespace {

struct BetRatio
{
    std::string text;
    int code;
    friend bool operator==(const BetRatio&, const BetRatio&) = default;
};

// Calls the nine bet ratio texts through member pointers, in the order overall, home, away, each
// as team, draw and against, which matches Averages. Each call gets an int for its code, preset to
// -5, and the pair records the text together with whatever code the method leaves there.
std::vector<BetRatio> BetRatios(const CTeamOddsStatsData& data)
{
    std::string (CTeamOddsStatsData::*const texts[])(int&) const = {
        &CTeamOddsStatsData::FormatOnBetRatio,         &CTeamOddsStatsData::FormatDrawBetRatio,
        &CTeamOddsStatsData::FormatAgainstBetRatio,    &CTeamOddsStatsData::FormatHomeOnBetRatio,
        &CTeamOddsStatsData::FormatHomeDrawBetRatio,   &CTeamOddsStatsData::FormatHomeAgainstBetRatio,
        &CTeamOddsStatsData::FormatAwayOnBetRatio,     &CTeamOddsStatsData::FormatAwayDrawBetRatio,
        &CTeamOddsStatsData::FormatAwayAgainstBetRatio};
    std::vector<BetRatio> ratios;
    for (auto text : texts) {
        int code = -5;
        std::string result = (data.*text)(code);
        ratios.push_back({result, code});
    }
    return ratios;
}

// Returns the nine average texts in the same order as BetRatios, so tests compare both lists
// position by position.
std::vector<std::string> Averages(const CTeamOddsStatsData& data)
{
    return {data.FormatAverageOnOdds(),         data.FormatAverageDrawOdds(),
            data.FormatAverageAgainstOdds(),    data.FormatHomeAverageOnOdds(),
            data.FormatHomeAverageDrawOdds(),   data.FormatHomeAverageAgainstOdds(),
            data.FormatAwayAverageOnOdds(),     data.FormatAwayAverageDrawOdds(),
            data.FormatAwayAverageAgainstOdds()};
}

} // namespace

TEST(ViewRecords, TeamOddsWithoutCountedMatches)
{
    CTeamOddsStatsData data;
    data.SetTeam(3);
    // Each of these matches carries one odds of 1.0 or lower: 1.0 on the team, 0.0 on the draw, or
    // 0.5 against. The test expects none of them to be counted, so the record must still equal a
    // fresh one with the same team, and every text is --- with kBetRatioNone.
    data.AddMatch(1.0, 3.2, 4.5, 1, true);
    data.AddMatch(2.1, 0.0, 3.0, 0, false);
    data.AddMatch(2.1, 3.0, 0.5, -1, false);

    CTeamOddsStatsData expected;
    expected.SetTeam(3);
    EXPECT_EQ(data, expected);
    EXPECT_EQ(Averages(data), std::vector<std::string>(9, "---"));
    EXPECT_EQ(BetRatios(data), std::vector<BetRatio>(9, BetRatio {"---", kBetRatioNone}));
}

TEST(ViewRecords, TeamOddsSumsByVenueAndOutcome)
{
    CTeamOddsStatsData data;
    data.AddMatch(2.0, 3.0, 4.0, 1, true);   // home win
    data.AddMatch(2.5, 3.5, 2.8, 0, false);  // away draw
    data.AddMatch(1.5, 4.0, 6.0, -2, false); // away defeat

    // The result argument counts a positive value as a win, 0 as a draw and a negative one as a
    // defeat, so -2 counts like -1, and the last flag marks the home match. The plain sums add the
    // odds of every match: the team sum is 2.0 + 2.5 + 1.5 = 6.0, and the away against sum is 2.8
    // + 6.0 = 8.8. The won sums add only the odds of the outcome that came true, such as 3.5 from
    // the away draw.
    EXPECT_EQ(data.GetMatchCount(), 3);
    EXPECT_EQ(data.GetHomeMatchCount(), 1);
    EXPECT_EQ(data.GetAwayMatchCount(), 2);
    EXPECT_DOUBLE_EQ(data.GetOnSum(), 6.0);
    EXPECT_DOUBLE_EQ(data.GetAwayAgainstSum(), 8.8);
    EXPECT_DOUBLE_EQ(data.GetWonOnSum(), 2.0);
    EXPECT_DOUBLE_EQ(data.GetHomeWonOnSum(), 2.0);
    EXPECT_DOUBLE_EQ(data.GetAwayWonOnSum(), 0.0);
    EXPECT_DOUBLE_EQ(data.GetAwayWonDrawSum(), 3.5);
    EXPECT_DOUBLE_EQ(data.GetAwayWonAgainstSum(), 6.0);

    // Each average is a sum divided by its match count and rounded to two places. Against over all
    // matches is 12.8 / 3 = 4.266..., shown as 4.27, and the away draw average is (3.5 + 4.0) / 2
    // = 3.75.
    EXPECT_EQ(Averages(data), (std::vector<std::string> {"2.00", "3.50", "4.27", "2.00", "3.00", "4.00", "2.00",
                                                         "3.75", "4.40"}));
    // One unit on every match: 2.0 back of 3 on the team, 3.5 of 3 on the draw...
    const std::vector<BetRatio> expected = {
        {"66.67", kBetRatioLoss},  {"116.67", kBetRatioProfit}, {"200.00", kBetRatioProfit},
        {"200.00", kBetRatioProfit}, {"0.00", kBetRatioLoss},   {"0.00", kBetRatioLoss},
        {"0.00", kBetRatioLoss},   {"175.00", kBetRatioProfit}, {"300.00", kBetRatioProfit}};
    // A ratio is the won sum divided by the match count, times 100. For example, the away draw
    // ratio is 3.5 / 2 * 100 = 175.00. A venue with matches but no won odds gives 0.00 with a
    // loss, unlike the --- of records with no counted matches.
    EXPECT_EQ(BetRatios(data), expected);
}

TEST(ViewRecords, TeamOddsBreakEvenIsProfit)
{
    CTeamOddsStatsData data;
    data.AddMatch(2.0, 3.2, 3.6, 1, true);
    data.AddMatch(1.8, 3.4, 4.2, -1, true);
    int code = -5;
    // Two matches and one win at 2.0 give 2.0 / 2 * 100 = 100.00, and the test requires that exact
    // break-even to be reported as a profit.
    EXPECT_EQ(data.FormatOnBetRatio(code), "100.00");
    EXPECT_EQ(code, kBetRatioProfit);
}

TEST(ViewRecords, TeamOddsTextsKeepTheDecimalPointInACommaLocale)
{
    CCommaLocale locale;
    CTeamOddsStatsData data;
    data.AddMatch(2.5, 3.0, 3.0, 1, true);
    int code = 0;
    // While the comma locale object is alive, the texts must still use a point. The ratio here is
    // 2.5 / 1 * 100 = 250.00.
    EXPECT_EQ(data.FormatAverageOnOdds(), "2.50");
    EXPECT_EQ(data.FormatOnBetRatio(code), "250.00");
}

TEST(ViewRecords, SureWinCompleteOnlyWithAllThreeOutcomes)
{
    COddsEntry odds;
    odds.Set(12, 2.4, 3.9, 3.8, 0.0, 0.0, 0.0, 0, true);

    CSureWinData sureWin;
    EXPECT_FALSE(sureWin.IsComplete());
    // IsComplete needs at least one entry in each of the three lists. Two away entries with no
    // draw entry are not enough.
    sureWin.AddOdds1(odds);
    sureWin.AddOdds2(odds);
    sureWin.AddOdds2(odds);
    EXPECT_FALSE(sureWin.IsComplete()) << "no draw odds";
    sureWin.AddOddsX(odds);
    EXPECT_TRUE(sureWin.IsComplete());
    // The same entry added twice is kept twice, so the lists do not drop duplicates.
    EXPECT_EQ(sureWin.GetOdds2().size(), 2u);
    EXPECT_EQ(sureWin.GetOddsX().front(), odds);
}

TEST(ViewRecords, SureWinCopiesComparesAndClears)
{
    COddsEntry odds;
    odds.Set(12, 2.4, 3.9, 3.8, 0.0, 0.0, 0.0, 0, true);
    CSureWinData sureWin;
    sureWin.Set("Premier", "Home FC", "Away FC", 20080315, 1.5, 40.0, 25.0, 35.0);
    sureWin.AddOdds1(odds);
    sureWin.AddOddsX(odds);
    sureWin.AddOdds2(odds);

    // A copy must compare equal to its source field by field, the three odds lists included.
    CSureWinData copy = sureWin;
    EXPECT_EQ(copy, sureWin);
    EXPECT_EQ(copy.GetHomeTeam(), "Home FC");
    EXPECT_EQ(copy.GetDate(), 20080315);
    EXPECT_DOUBLE_EQ(copy.GetStakeX(), 25.0);

    CSureWinData other = sureWin;
    odds.Set(13, 2.4, 3.9, 3.8, 0.0, 0.0, 0.0, 0, true);
    other.AddOdds2(odds);
    EXPECT_NE(other, sureWin) << "lists are compared element by element";

    // Clear must bring the record back to what a default-constructed one holds, lists emptied, so
    // it is no longer complete.
    copy.Clear();
    EXPECT_EQ(copy, CSureWinData());
    EXPECT_FALSE(copy.IsComplete());
}

// --- Sorts of the view records ------------------------------------------------

namespace {

// Builds a scorer from only a name and a goal count, with the second value of Set left at 0.
CScorerData Scorer(const std::string& name, int count)
{
    CScorerData scorer;
    scorer.Set(name, 0, count);
    return scorer;
}

std::vector<std::string> ScorerNames(const std::vector<CScorerData>& scorers)
{
    std::vector<std::string> names;
    for (const CScorerData& scorer : scorers)
        names.push_back(scorer.GetPlayerName());
    return names;
}

} // namespace

TEST(ViewRecordSorts, ScorersOwnGoalsLastThenMostGoalsThenName)
{
    // The expected order puts names ending in (og) after all others. Within each part, more goals
    // come first, and equal counts go by name with capitals before lower case, so Abe, Zed and abe
    // keep that order although each scored 2.
    std::vector<CScorerData> scorers = {Scorer("Ozil (og)", 3), Scorer("Zed", 2), Scorer("Beck (og)", 1),
                                        Scorer("Abe", 2),       Scorer("Max", 5), Scorer("Cole (og)", 3),
                                        Scorer("abe", 2)};
    // The bounds are inclusive, so the last index is size minus one.
    SortScorers(scorers, 0, static_cast<int>(scorers.size()) - 1);
    EXPECT_EQ(ScorerNames(scorers), (std::vector<std::string> {"Max", "Abe", "Zed", "abe", "Cole (og)",
                                                               "Ozil (og)", "Beck (og)"}));
}

TEST(ViewRecordSorts, ScorerNameStartingWithOwnGoalMarkIsComparedWithNothing)
{
    // As the pivot nothing comes before it, so it keeps the first place.
    std::vector<CScorerData> scorers = {Scorer("(og) Ray", 1), Scorer("Abe (og)", 2), Scorer("Max", 5),
                                        Scorer("Abe", 7)};
    SortScorers(scorers, 0, 3);
    EXPECT_EQ(ScorerNames(scorers), (std::vector<std::string> {"(og) Ray", "Abe", "Max", "Abe (og)"}));

    // As a record it comes before no pivot: the partition leaves it after every
    // record that does.
    scorers = {Scorer("Max", 1), Scorer("(og) Ray", 9), Scorer("Abe", 2)};
    SortScorers(scorers, 0, 2);
    EXPECT_EQ(ScorerNames(scorers), (std::vector<std::string> {"Abe", "Max", "(og) Ray"}));
}

TEST(ViewRecordSorts, ScoreCountsAndHalfFullCounts)
{
    // Both sorts order by the first value, then by the second, both ascending, so (0, 2) comes
    // before (1, 1) and (2, 0) before (2, 1).
    const std::pair<int, int> keys[] = {{2, 1}, {0, 0}, {1, 3}, {2, 0}, {0, 2}, {1, 1}};
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 2}, {1, 1}, {1, 3}, {2, 0}, {2, 1}};

    std::vector<CScoreCountData> scores;
    std::vector<CHalfFullData> results;
    for (const auto& [first, second] : keys) {
        scores.emplace_back();
        scores.back().Set(first, second, 1);
        results.emplace_back();
        results.back().Set(first, second, 1);
    }
    SortScoreCounts(scores, 0, 5);
    SortHalfFullCounts(results, 0, 5);

    std::vector<std::pair<int, int>> scoreOrder, resultOrder;
    for (const CScoreCountData& score : scores)
        scoreOrder.emplace_back(score.GetHomeGoals(), score.GetAwayGoals());
    for (const CHalfFullData& result : results)
        resultOrder.emplace_back(result.GetHalfTimeResult(), result.GetFullTimeResult());
    EXPECT_EQ(scoreOrder, expected);
    EXPECT_EQ(resultOrder, expected);
}

TEST(ViewRecordSorts, SureWinsHighestFirst)
{
    std::vector<CSureWinData> sureWins(4);
    // Highest first gives 2.5 of H1, then 1.1 of H3, 0.8 of H0 and 0.3 of H2.
    const double wins[] = {0.8, 2.5, 0.3, 1.1};
    for (size_t i = 0; i < 4; ++i)
        sureWins[i].Set("C", "H" + std::to_string(i), "A", 20080101, wins[i], 30.0, 30.0, 40.0);
    SortSureWins(sureWins, 0, 3);
    std::vector<std::string> order;
    for (const CSureWinData& sureWin : sureWins)
        order.push_back(sureWin.GetHomeTeam());
    EXPECT_EQ(order, (std::vector<std::string> {"H1", "H3", "H0", "H2"}));

    std::vector<CSureWinData> none;
    // An empty range is passed as 0 to -1, and the sort must return without touching the vector.
    SortSureWins(none, 0, -1);
    EXPECT_TRUE(none.empty());
}

TEST(ViewRecordSorts, TeamResultCountsByModeThenShownName)
{
    // g_arrTeams is global, so it is saved here and assigned back at the end for the tests that
    // follow.
    const CTeamArray savedTeams = g_arrTeams;
    g_arrTeams.assign(4, CTeamData());
    // The shown names decide, not the names by which teams are found.
    const char* shownNames[] = {"Cobras", "Arrows", "Bulls", "arrows"};
    // The found names would order ties differently. For the teams tied on wins, a, d and b would
    // give 0, 3, 1 instead of 1, 0, 3.
    const char* names[] = {"a", "d", "c", "b"};
    for (size_t i = 0; i < 4; ++i) {
        g_arrTeams[i].SetName(names[i]);
        g_arrTeams[i].SetDisplayName(shownNames[i]);
    }
    // wins, draws, defeats of the teams 0..3
    const int counts[4][3] = {{2, 1, 0}, {2, 0, 3}, {1, 3, 1}, {2, 0, 0}};

    struct Case
    {
        int mode;
        std::vector<int> teams;
    };
    // Mode 1 sorts by wins, mode 2 by draws and mode 3 by defeats, most first, with ties going by
    // shown name, capitals first. In mode 1, teams 0, 1 and 3 share 2 wins and come as Arrows,
    // Cobras, arrows, followed by team 2 with 1 win.
    const Case cases[] = {{1, {1, 0, 3, 2}}, {2, {2, 0, 1, 3}}, {3, {1, 2, 0, 3}}};
    for (const Case& c : cases) {
        std::vector<CTeamResultCountData> rows(4);
        for (size_t i = 0; i < 4; ++i)
            rows[i].Set(static_cast<int>(i), counts[i][0], counts[i][1], counts[i][2]);
        SortTeamResultCounts(rows, c.mode, 0, 3);
        std::vector<int> teams;
        for (const CTeamResultCountData& row : rows)
            teams.push_back(row.GetTeam());
        EXPECT_EQ(teams, c.teams) << "mode " << c.mode;
    }
    g_arrTeams = savedTeams;
}

TEST(ViewRecords, EachSeriesOperationTouchesItsVenueAndTheAllMatchesGroup)
{
    using Operation = void (CSeriesData::*)();
    struct Case
    {
        const char* name;
        Operation operation;
        int venue;            // the group besides all matches
        int untouched;        // the group it leaves alone
        bool goesOn[6];       // W, NL, D, ND, L, NW lengthened (else broken)
    };
    // Each case lists which of the six series kinds its result lengthens. A win goes on with W, NL
    // and ND and breaks the rest. A draw goes on with NL, D and NW, and a defeat with ND, L and
    // NW.
    const Case cases[] = {
        {"home win", &CSeriesData::AddHomeWin, CSeriesData::kHomeMatches, CSeriesData::kAwayMatches,
         {true, true, false, true, false, false}},
        {"home draw", &CSeriesData::AddHomeDraw, CSeriesData::kHomeMatches, CSeriesData::kAwayMatches,
         {false, true, true, false, false, true}},
        {"home defeat", &CSeriesData::AddHomeDefeat, CSeriesData::kHomeMatches, CSeriesData::kAwayMatches,
         {false, false, false, true, true, true}},
        {"away win", &CSeriesData::AddAwayWin, CSeriesData::kAwayMatches, CSeriesData::kHomeMatches,
         {true, true, false, true, false, false}},
        {"away draw", &CSeriesData::AddAwayDraw, CSeriesData::kAwayMatches, CSeriesData::kHomeMatches,
         {false, true, true, false, false, true}},
        {"away defeat", &CSeriesData::AddAwayDefeat, CSeriesData::kAwayMatches, CSeriesData::kHomeMatches,
         {false, false, false, true, true, true}},
    };
    const Operation every[] = {&CSeriesData::AddHomeWin,  &CSeriesData::AddHomeDraw, &CSeriesData::AddHomeDefeat,
                               &CSeriesData::AddAwayWin,  &CSeriesData::AddAwayDraw, &CSeriesData::AddAwayDefeat};
    for (const Case& c : cases) {
        // Each case starts from a fresh series and applies its result twice. Every series that
        // goes on therefore reaches length 2, and every broken one stays at 0.
        CSeriesData series("Team");
        (series.*c.operation)();
        (series.*c.operation)();
        // Once broken, no later match of any kind makes a series grow again.
        CSeriesData later = series;
        // later gets one result of each kind after those two. Only its broken series are checked,
        // since they must stay at 0 whatever follows.
        for (const Operation operation : every)
            (later.*operation)();
        for (int kind = 0; kind < CSeriesData::kSeriesPerGroup; ++kind) {
            // A series index is a group base plus the kind, so each kind is checked both in the
            // all matches group and in the venue group of the result.
            for (const int index : {CSeriesData::kAllMatches + kind, c.venue + kind}) {
                EXPECT_EQ(series.GetLength(index), c.goesOn[kind] ? 2 : 0) << c.name << " " << index;
                EXPECT_EQ(series.IsBroken(index), !c.goesOn[kind]) << c.name << " " << index;
                if (!c.goesOn[kind]) {
                    EXPECT_EQ(later.GetLength(index), 0) << c.name << " " << index;
                }
            }
            // The other venue group saw no match, so its series must be 0 long and not broken
            // either.
            EXPECT_EQ(series.GetLength(c.untouched + kind), 0) << c.name << " " << c.untouched + kind;
            EXPECT_FALSE(series.IsBroken(c.untouched + kind)) << c.name << " " << c.untouched + kind;
        }
    }
}
