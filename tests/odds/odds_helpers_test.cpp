#include "odds/odds_helpers.h"

#include "model/globals.h"
#include "model/match_data.h"

#include <gtest/gtest.h>

TEST(OddsHelpers, SameAndFairOdds)
{
    EXPECT_TRUE(IsSameOdds(2.0, 2.005));
    EXPECT_FALSE(IsSameOdds(2.0, 2.0051));

    double home, draw, away;
    GetFairOdds(2.0, 3.0, 4.0, home, draw, away);
    const double margin = (50.0 + 100.0 / 3.0 + 25.0) / 100.0;
    EXPECT_DOUBLE_EQ(home, 2.0 * margin);
    EXPECT_DOUBLE_EQ(away, 4.0 * margin);
    GetFairOdds(1.0, 3.0, 4.0, home, draw, away);
    EXPECT_EQ(home + draw + away, 3.0);
}

TEST(OddsHelpers, AverageAndMaximumOfAllOrTheFavouriteBookmakers)
{
    double home, draw, away;
    CMatchData match;
    match.AddOdds(1, 2.0, 3.0, 4.0, 0, 0, 0, 0, true);
    match.AddOdds(2, 2.4, 3.4, 3.0, 0, 0, 0, 0, true);
    g_arrFavoriteBookmakers = {2};
    GetMatchOdds(0, true, match, home, draw, away);
    EXPECT_EQ(home, 2.4);
    GetMatchOdds(1, false, match, home, draw, away);
    EXPECT_EQ(home, 2.4);
    EXPECT_EQ(away, 4.0);
    GetMatchOdds(0, false, match, home, draw, away);
    EXPECT_EQ(home, 2.2);
    g_arrFavoriteBookmakers.clear();
}
