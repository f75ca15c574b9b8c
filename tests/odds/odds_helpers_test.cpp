/*
 * Tests the odds helpers the views use. IsSameOdds compares two odds, GetFairOdds takes the margin
 * out of a home, draw, away triple, and GetMatchOdds gives the average or maximum odds of a match
 * from all bookmakers or only the favourites. The helpers return through out-parameters, which
 * MatchOdds and FairOdds gather into an array so whole triples can be compared. The fixture holds
 * a CBookmakersGuard because GetMatchOdds reads the favourites and the bookmakers table from
 * globals.
 */
#include "odds/odds_helpers.h"

#include "bookmakers_guard.h"
#include "model/globals.h"
#include "model/match_data.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Triple = std::array<double, 3>;

Triple MatchOdds(int mode, bool favoritesOnly, const CMatchData& match)
{
    Triple odds;
    GetMatchOdds(mode, favoritesOnly, match, odds[0], odds[1], odds[2]);
    return odds;
}

Triple FairOdds(double home, double draw, double away)
{
    Triple odds;
    GetFairOdds(home, draw, away, odds[0], odds[1], odds[2]);
    return odds;
}

// The views read the favourites and the bookmakers table as they stand.
class MatchOddsTest : public ::testing::Test
{
protected:
    // Entries as stored, without the plausibility test of new odds.
    static void Append(CMatchData& match, int bookmakerId, double home, double draw, double away)
    {
        match.AppendOdds(bookmakerId, home, draw, away, 0, 0, 0, 0, true);
    }

private:
    CBookmakersGuard m_guard;
};

} // namespace

TEST(OddsHelpers, SameOddsWithinHalfACentEitherWay)
{
    struct Case
    {
        double a, b;
        bool same;
    };
    // Odds count as the same up to 0.005 apart, that bound included. Each pair is checked in both
    // orders.
    const Case cases[] = {
        {2.0, 2.005, true}, {2.0, 2.0051, false}, {1.500, 1.504, true}, {1.50, 1.51, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameOdds(c.a, c.b), c.same) << c.a << ' ' << c.b;
        EXPECT_EQ(IsSameOdds(c.b, c.a), c.same) << c.b << ' ' << c.a;
    }
}

TEST(OddsHelpers, FairOddsRemoveTheMarginOrStayAtOne)
{
    Triple fair = FairOdds(2.0, 3.0, 4.0);
    // The margin is the sum of the shares 1/odds, here 0.5 + 0.333... + 0.25 = 1.0833..., and each
    // fair odds is the given odds times that sum.
    const double margin = (50.0 + 100.0 / 3.0 + 25.0) / 100.0;
    EXPECT_DOUBLE_EQ(fair[0], 2.0 * margin);
    EXPECT_DOUBLE_EQ(fair[2], 4.0 * margin);

    fair = FairOdds(2.0, 3.4, 3.6);
    // The shares are 0.5 + 0.2941 + 0.2778 = 1.0719, so the home odds become 2.0 * 1.0719 =
    // 2.1438.
    EXPECT_NEAR(fair[0], 2.1438, 5e-5);
    EXPECT_NEAR(fair[1], 3.6444, 5e-5);
    EXPECT_NEAR(fair[2], 3.8588, 5e-5);

    fair = FairOdds(4.0, 4.0, 4.0); // shares of exactly 75% still count
    for (const double odds : fair)
        EXPECT_DOUBLE_EQ(odds, 3.0);

    struct Case
    {
        double home, draw, away;
        const char* why;
    };
    // For these triples all three results come back as 1.0. Shares summing to 0.6 fall below the
    // accepted range, and an odds of 1 is refused whatever the sum.
    const Case unchanged[] = {
        {5.0, 5.0, 5.0, "shares of 60%"},
        {1.0, 3.0, 5.0, "odds of 1"},
        {1.0, 3.0, 4.0, "odds of 1 with shares above 100%"},
    };
    for (const Case& c : unchanged)
        EXPECT_EQ(FairOdds(c.home, c.draw, c.away), (Triple{1.0, 1.0, 1.0})) << c.why;
}

TEST_F(MatchOddsTest, AverageAndMaximumOfAllOrTheFavouriteBookmakers)
{
    CMatchData match;
    match.AddOdds(1, 2.0, 3.0, 4.0, 0, 0, 0, 0, true);
    match.AddOdds(2, 2.4, 3.4, 3.0, 0, 0, 0, 0, true);
    g_arrFavoriteBookmakers = {2};
    // Mode 0 is the average and mode 1 the maximum. With favoritesOnly the average takes only
    // bookmaker 2, giving its 2.4.
    EXPECT_EQ(MatchOdds(0, true, match)[0], 2.4);
    EXPECT_EQ(MatchOdds(1, false, match), (Triple{2.4, 3.4, 4.0}));
    EXPECT_EQ(MatchOdds(0, false, match)[0], 2.2) << "the stored average";
    // Mode 2 is neither average nor maximum and leaves all three at 0.0, with or without
    // favourites.
    EXPECT_EQ(MatchOdds(2, false, match), (Triple{0.0, 0.0, 0.0})) << "no such mode";
    EXPECT_EQ(MatchOdds(2, true, match), (Triple{0.0, 0.0, 0.0}));
}

TEST_F(MatchOddsTest, TheFavouritesAverageTakesEveryEntryOfTheirs)
{
    g_arrBookmakers = {CBookmakerData("Tipos", "SVK", "", 7, 0, "")};
    CMatchData match;
    Append(match, 5, 2.0, 0.0, 4.0);
    Append(match, 7, 2.5, 3.0, 3.0); // another market: a favourite counts whatever it is
    Append(match, 9, 9.0, 9.0, 9.0);

    g_arrFavoriteBookmakers = {3};
    EXPECT_EQ(MatchOdds(0, true, match), (Triple{0.0, 0.0, 0.0})) << "no odds of a favourite";

    g_arrFavoriteBookmakers = {5, 7};
    // The favourites' average is taken over their own entries only, leaving out bookmaker 9. Home
    // is (2.0 + 2.5) / 2 = 2.25, and the draw is (0.0 + 3.0) / 2 = 1.5.
    EXPECT_EQ(MatchOdds(0, true, match), (Triple{2.25, 1.5, 3.5})) << "draw odds of 0 are averaged too";

    g_arrFavoriteBookmakers = {5, 7, 7};
    const Triple twice = MatchOdds(0, true, match);
    EXPECT_DOUBLE_EQ(twice[0], (2.0 + 2.5 + 2.5) / 3.0) << "a favourite listed twice counts twice";
    // The draw becomes (0.0 + 3.0 + 3.0) / 3 = 2.0 for the same reason.
    EXPECT_DOUBLE_EQ(twice[1], 2.0);
}

TEST_F(MatchOddsTest, TheMaximumTakesOddsOfOneAndMoreOfEveryMarket)
{
    g_arrBookmakers = {CBookmakerData("Tipos", "SVK", "", 2, 0, ""), CBookmakerData("Fortuna", "CZE", "", 3, 0, "")};
    CMatchData match;
    Append(match, 1, 1.0, 2.05, 0.0);
    Append(match, 2, 0.0, 2.10, 0.5);
    Append(match, 3, 0.5, 1.5, 6.0);
    ASSERT_TRUE(match.GetOdds(1).IsSvkMarket());

    // Without favourites, the maximum accepts odds of exactly 1.0 and the 6.0 of the CZE
    // bookmaker, while 0.0 and 0.5 never win.
    EXPECT_EQ(MatchOdds(1, false, match), (Triple{1.0, 2.10, 6.0}));

    g_arrFavoriteBookmakers = {1, 2};
    EXPECT_EQ(MatchOdds(1, true, match), (Triple{1.0, 2.10, 0.0})) << "odds below 1 are passed over";
    g_arrFavoriteBookmakers = {4};
    // A favourite with no entry leaves all three at 0.0.
    EXPECT_EQ(MatchOdds(1, true, match), (Triple{0.0, 0.0, 0.0}));
}
