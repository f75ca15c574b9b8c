/*
 * Tests CMatchData's odds entries, player events, results and date checks. Small helpers build the
 * matches: one with five bookmakers at equal odds, goal lists made from minutes, and results with
 * an overtime flag and kind. The odds tests cover the plausibility rule, outliers, a bookmaker's
 * second offer, and which markets enter averages and maxima. The result tests cover score texts,
 * halves, overtime outcomes and regular-time differences. Some tests fill the global
 * g_arrBookmakers and clear it before they end.
 */
#include "model/globals.h"
#include "model/match_data.h"
#include "model/odds_rules.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Bookmakers 1 to 5 each offer 2/3/4 as both current and starting odds, so the averages are
// exactly 2, 3 and 4. The outlier cases measure against these averages.
CMatchData MatchWithFiveEqualEntries()
{
    CMatchData match;
    for (int id = 1; id <= 5; ++id)
        match.AddOdds(id, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
    return match;
}

// Every event gets the same player name, because only the minutes affect half, total and
// regular-time counts.
CPlayerEventArray Goals(std::initializer_list<int> minutes)
{
    CPlayerEventArray events;
    for (int minute : minutes)
        events.emplace_back(minute, "Player");
    return events;
}

// The two trailing lists passed to SetGoals stay empty. With a nonzero overtime, kind 1 prints
// "aet" and kind 2 prints "ap", as ScoreTexts shows.
CMatchData Result(int home, int away, int overtime, int kind, CPlayerEventArray homeGoals = {},
                  CPlayerEventArray awayGoals = {})
{
    CMatchData match;
    match.SetGoals(home, away, homeGoals, awayGoals, {}, {});
    match.SetOvertime(overtime);
    match.SetOvertimeKind(kind);
    return match;
}

} // namespace

TEST(MatchData, AMovedMatchTakesItsListsAlong)
{
    // Reading a file moves every match into its list; a copy would allocate
    // its odds and events again, and a list that grows would copy them all.
    CMatchData match = MatchWithFiveEqualEntries();
    match.SetGoals(1, 0, Goals({12}), {}, {}, {});
    // The buffer addresses are taken before the move. When they are equal afterwards, the vectors
    // were handed over and not reallocated.
    const COddsEntry* odds = match.GetOddsArray().data();
    const CPlayerEvent* goals = match.GetHomeScorers().data();
    CMatchData moved(std::move(match));
    EXPECT_EQ(moved.GetOddsArray().data(), odds);
    EXPECT_EQ(moved.GetHomeScorers().data(), goals);
    CMatchData assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetOddsArray().data(), odds);
    // std::vector moves its elements on growth only when the element's move constructor is
    // noexcept. Otherwise a growing CMatchArray would copy every match.
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CMatchData>);
}

TEST(MatchOdds, OutliersAreRefusedOnlyFromFiveEntriesOn)
{
    CMatchData five = MatchWithFiveEqualEntries();
    EXPECT_EQ(five.GetAverageHomeOdds(), 2.0);
    EXPECT_EQ(five.GetAverageDrawOdds(), 3.0);
    EXPECT_EQ(five.GetAverageAwayOdds(), 4.0);

    struct Case
    {
        double home, draw, away;
        bool acceptedWithFive;
    };
    // Each refused case still passes IsValidOdds, so only the outlier rule turns it away. For
    // 4/2.5/2.5 the shares are 25+40+40 = 105%, and for 2/1.5/4 they are 50+66.7+25 = 141.7%.
    const Case cases[] = {
        {4.0, 2.5, 2.5, false}, // home at twice the average
        {2.0, 1.5, 4.0, false}, // draw at half the average
        {2.1, 3.1, 4.1, true},
    };
    for (const Case& c : cases) {
        CMatchData withFive = MatchWithFiveEqualEntries();
        withFive.AddOdds(99, c.home, c.draw, c.away, c.home, c.draw, c.away, 0, true);
        EXPECT_EQ(withFive.GetOddsCount(), c.acceptedWithFive ? 6 : 5) << c.home << ' ' << c.draw << ' ' << c.away;

        CMatchData withFour;
        for (int id = 1; id <= 4; ++id)
            withFour.AddOdds(id, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
        withFour.AddOdds(99, c.home, c.draw, c.away, c.home, c.draw, c.away, 0, true);
        // The outlier checks start only once five entries are present. Four equal entries plus the
        // fifth always give a count of 5.
        EXPECT_EQ(withFour.GetOddsCount(), 5) << "four entries decide no outlier";
    }

    // Implausible odds never enter.
    CMatchData match;
    match.AddOdds(1, 1.0, 3.0, 4.0, 0, 0, 0, 0, true);
    // The shares here are 66.7+25+6.7 = 98.3%. The line before is refused for its home odds of
    // 1.0.
    match.AddOdds(1, 1.5, 4.0, 15.0, 0, 0, 0, 0, true); // shares below 100%
    EXPECT_EQ(match.GetOddsCount(), 0);
}

TEST(MatchOdds, ABookmakersSecondOddsUpdateItsEntry)
{
    CMatchData match;
    match.AddOdds(7, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 1, true);
    // Same bookmaker id 7, so the existing entry is updated instead of a second one being added.
    // The current odds, combination and in-offer flag take the new values, and with one entry the
    // average follows the new home odds of 2.2.
    match.AddOdds(7, 2.2, 3.2, 3.6, 2.5, 3.5, 3.5, 2, false);
    ASSERT_EQ(match.GetOddsCount(), 1);
    const COddsEntry& entry = match.GetOdds(0);
    EXPECT_EQ(entry.GetHomeOdds(), 2.2);
    EXPECT_EQ(entry.GetStartHomeOdds(), 2.0) << "known starting odds stay";
    EXPECT_EQ(entry.GetCombination(), 2);
    EXPECT_EQ(entry.IsInOffer(), 0);
    EXPECT_EQ(match.GetAverageHomeOdds(), 2.2);
}

TEST(MatchOdds, StartingOddsAreTakenOnlyWhileUnknown)
{
    COddsEntry entry;
    entry.Set(1, 2.0, 3.0, 4.0, 2.0, 0.0, 4.0, 0, true);
    // Home and away starting odds are already known, so they keep 2.0 and 4.0. The unknown draw
    // rejects 1.0, and a later update accepts 3.3.
    entry.Update(2.1, 3.1, 4.1, 9.0, 1.0, 9.0, 0, true);
    EXPECT_EQ(entry.GetStartHomeOdds(), 2.0);
    EXPECT_EQ(entry.GetStartDrawOdds(), 0.0) << "a new starting draw must be above 1";
    EXPECT_EQ(entry.GetStartAwayOdds(), 4.0);
    entry.Update(2.1, 3.1, 4.1, 9.0, 3.3, 9.0, 0, true);
    EXPECT_EQ(entry.GetStartDrawOdds(), 3.3);

    // Set takes all three while one is still unknown, and none afterwards.
    entry.Set(1, 2.0, 3.0, 4.0, 5.0, 5.0, 5.0, 0, true);
    // Every starting value is now known, so the 5.0 values in the Set above are ignored.
    EXPECT_EQ(entry.GetStartHomeOdds(), 2.0);
    COddsEntry fresh;
    // The draw's starting odds of 0.0 count as unknown, so the next Set replaces all three
    // starting values.
    fresh.Set(1, 2.0, 3.0, 4.0, 2.5, 0.0, 4.5, 0, true);
    fresh.Set(1, 2.0, 3.0, 4.0, 2.6, 3.6, 4.6, 0, true);
    EXPECT_EQ(fresh.GetStartHomeOdds(), 2.6);
    EXPECT_EQ(fresh.GetStartDrawOdds(), 3.6);
}

TEST(MatchOdds, OnlyWwwAndUnknownMarketsCount)
{
    // Each CBookmakerData's fourth argument is the id, and its second is the market code that
    // GetBookmakerMarket maps to 1, 2, 3 or -1.
    g_arrBookmakers = {CBookmakerData("Web", "www", "", 1, 0, ""), CBookmakerData("Tipos", "SVK", "", 2, 0, ""),
                       CBookmakerData("Fortuna", "CZE", "", 3, 0, "")};
    EXPECT_EQ(GetBookmakerMarket(1), 1);
    EXPECT_EQ(GetBookmakerMarket(2), 2);
    EXPECT_EQ(GetBookmakerMarket(3), 3);
    EXPECT_EQ(GetBookmakerMarket(4), -1);

    CMatchData match;
    match.AddOdds(1, 2.0, 3.0, 4.0, 0, 0, 0, 0, true);
    match.AddOdds(2, 9.0, 9.0, 1.2, 0, 0, 0, 0, true);
    match.AddOdds(3, 8.0, 9.0, 1.3, 0, 0, 0, 0, true);
    match.AddOdds(4, 2.5, 3.2, 3.0, 0, 0, 0, 0, true);
    // Only bookmaker 1 (www) and bookmaker 4 (unknown, -1) count. Averages: home (2+2.5)/2 = 2.25,
    // draw (3+3.2)/2 = 3.1, away (4+3)/2 = 3.5. The maxima also skip the uncounted 9.0 values.
    EXPECT_EQ(match.GetCountedOddsCount(), 2);
    EXPECT_EQ(match.GetAverageHomeOdds(), 2.25);
    EXPECT_EQ(match.GetAverageDrawOdds(), 3.1);
    EXPECT_EQ(match.GetAverageAwayOdds(), 3.5);
    double home, draw, away;
    match.GetMaxOdds(home, draw, away);
    EXPECT_EQ(home, 2.5);
    EXPECT_EQ(draw, 3.2);
    EXPECT_EQ(away, 4.0);
    // Clearing the list leaves the next tests with no bookmakers.
    g_arrBookmakers.clear();
}

TEST(MatchOdds, ABookmakerIdTakesTheFirstOfItsRecordsWithAKnownMarket)
{
    // Id 5 has three records. The XYZ one is skipped as unknown, and SVK comes before WWW, so the
    // result is 2. Id 6 has only XYZ and gives -1.
    g_arrBookmakers = {CBookmakerData("Other", "XYZ", "", 5, 0, ""), CBookmakerData("Tipos", "SVK", "", 5, 0, ""),
                       CBookmakerData("Web", "WWW", "", 5, 0, ""), CBookmakerData("Odd", "XYZ", "", 6, 0, "")};
    EXPECT_EQ(GetBookmakerMarket(5), 2);
    EXPECT_EQ(GetBookmakerMarket(6), -1);
    g_arrBookmakers.clear();
}

TEST(MatchOdds, TheStoredAverageTakesEveryCountedEntryTheMaximumOnlyOddsAboveOne)
{
    // Entries as a file stores them, past the plausibility test of new odds.
    CMatchData match;
    match.AppendOdds(1, 2.0, 0.0, 4.0, 0, 0, 0, 0, true);
    match.AppendOdds(2, 3.0, 3.0, 1.0, 0, 0, 0, 0, true);
    // AppendOdds skips the plausibility test, so the averages include the 0.0 and 1.0 values: draw
    // (0+3)/2 = 1.5, away (4+1)/2 = 2.5.
    match.RecalculateAverageOdds();
    EXPECT_EQ(match.GetAverageHomeOdds(), 2.5);
    EXPECT_EQ(match.GetAverageDrawOdds(), 1.5);
    EXPECT_EQ(match.GetAverageAwayOdds(), 2.5);
    double home, draw, away;
    match.GetMaxOdds(home, draw, away);
    EXPECT_EQ(home, 3.0);
    EXPECT_EQ(draw, 3.0);
    EXPECT_EQ(away, 4.0);
}

TEST(MatchOdds, OnlyPlausibleOddsAreValid)
{
    struct Case
    {
        double home, draw, away;
        bool valid;
    };
    // Valid means every price is above 1 and the inverse prices sum to more than 1. Both 3/3/3 and
    // 2/4/4 sum to exactly 1.0, and 2/3/4 sums to 108.3%.
    const Case cases[] = {
        {2.0, 3.0, 4.0, true},
        {1.5, 4.0, 6.0, true},   // shares of 108%
        {2.0, 3.0, 1.0, false},
        {1.0, 5.0, 5.0, false},  // odds of 1 even with shares above 100%
        {3.0, 3.0, 3.0, false},  // shares of exactly 100% are not enough
        {2.0, 4.0, 4.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidOdds(c.home, c.draw, c.away), c.valid) << c.home << ' ' << c.draw << ' ' << c.away;
}

TEST(MatchEvents, MinutesAndNamesAreNormalisedOnSet)
{
    CPlayerEvent event;
    // With a first argument of 0, minute 93 is capped to 90, and spaces and tabs are trimmed from
    // both ends. With 1, the minute stays 93.
    event.Set(0, 93, "  Rooney \t");
    EXPECT_EQ(event.GetMinute(), 90);
    EXPECT_EQ(event.GetPlayerName(), "Rooney");
    event.Set(1, 93, "Rooney");
    EXPECT_EQ(event.GetMinute(), 93);
}

TEST(MatchResults, ScoreTexts)
{
    EXPECT_EQ(Result(2, 1, 1, 1).GetScoreText(), "2:1 (aet)");
    EXPECT_EQ(Result(2, 1, 1, 2).GetScoreText(), "2:1 (ap)");
    EXPECT_EQ(Result(2, 1, 1, 2).GetScoreText(true), "2 1 (ap)");
    EXPECT_EQ(Result(2, 1, 0, 2).GetScoreText(), "2:1");
    // Home goals at 10 and 45 plus the away goal at -1 make up the first half, 2:1. Only minute 46
    // falls in the second half. Passing true replaces the colon with a space.
    const CMatchData halves = Result(3, 1, 0, 0, Goals({10, 45, 46}), Goals({-1}));
    EXPECT_EQ(halves.GetFirstHalfScoreText(), "2:1") << "minute 45 and -1 count to the first half";
    EXPECT_EQ(halves.GetSecondHalfScoreText(true), "1 0");
    EXPECT_EQ(halves.GetTotalGoals(0), 4);
    // With argument 1, the goal at minute 95 is left out, so minutes 10 and 60 give 2, although
    // the score is 2:1.
    EXPECT_EQ(Result(2, 1, 1, 1, Goals({10, 95}), Goals({60})).GetTotalGoals(1), 2);
}

TEST(MatchResults, ResultKinds)
{
    struct Case
    {
        int home, away, overtime;
        bool homeWin, awayWin, homeOvertime, awayOvertime, draw;
    };
    // With overtime set, a win counts only as an overtime win and never as a plain one. A 1:1
    // after overtime is still a draw.
    const Case cases[] = {
        {2, 1, 0, true, false, false, false, false},
        {2, 1, 1, false, false, true, false, false},
        {0, 3, 0, false, true, false, false, false},
        {0, 3, 1, false, false, false, true, false},
        {1, 1, 1, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const CMatchData match = Result(c.home, c.away, c.overtime, 1);
        EXPECT_EQ(match.IsHomeWin(), c.homeWin);
        EXPECT_EQ(match.IsAwayWin(), c.awayWin);
        EXPECT_EQ(match.IsHomeWinInOvertime(), c.homeOvertime);
        EXPECT_EQ(match.IsAwayWinInOvertime(), c.awayOvertime);
        EXPECT_EQ(match.IsDraw(), c.draw);
    }
}

TEST(MatchResults, RegularTimeGoalDifference)
{
    // The difference is counted from the events up to regular time. Minutes 10 and 60 give 1-1 =
    // 0, while 10, 80 and 60 give 2-1 = 1. Without events, an overtime match gives 0 and a plain
    // 3:1 gives 2.
    EXPECT_EQ(Result(2, 1, 1, 1, Goals({10, 95}), Goals({60})).GetRegularTimeGoalDifference(), 0);
    EXPECT_EQ(Result(2, 1, 1, 1, Goals({10, 80}), Goals({60})).GetRegularTimeGoalDifference(), 1);
    EXPECT_EQ(Result(2, 1, 1, 1).GetRegularTimeGoalDifference(), 0) << "won in overtime, no events";
    EXPECT_EQ(Result(3, 1, 0, 0).GetRegularTimeGoalDifference(), 2);
}

TEST(MatchDates, NearDatesCountCalendarDays)
{
    CMatchData match;
    // Dates are yyyymmdd integers, and nearness counts calendar days across the month end. With
    // true the allowed gap is one day (31 Jan to 1 Feb); with false it is two (2 Feb passes, 3 Feb
    // fails). Swapped teams never match.
    match.SetDate(20080131);
    match.SetTeams(1, 2);
    EXPECT_TRUE(match.IsSameTeamsNearDate(20080201, 1, 2, true));
    EXPECT_TRUE(match.IsSameTeamsNearDate(20080130, 1, 2, true));
    EXPECT_FALSE(match.IsSameTeamsNearDate(20080202, 1, 2, true));
    EXPECT_TRUE(match.IsSameTeamsNearDate(20080202, 1, 2, false));
    EXPECT_FALSE(match.IsSameTeamsNearDate(20080203, 1, 2, false));
    EXPECT_FALSE(match.IsSameTeamsNearDate(20080131, 2, 1, true));
    EXPECT_TRUE(match.IsSameMatch(20080131, 1, 2));
    EXPECT_EQ(match.GetDateText(), "31-Jan-2008");
}
