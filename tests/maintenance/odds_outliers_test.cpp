// Odds far off a match's market leave its entries: the limits themselves,
// the suspect bookmakers' step, the second pass, and matches without averages.

#include "maintenance/odds_outliers.h"

#include "model/globals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct COdds
{
    int bookmaker;
    double home, draw, away;
};

CMatchData MakeMatch(const std::vector<COdds>& odds)
{
    CMatchData match;
    for (const COdds& entry : odds)
        match.AppendOdds(entry.bookmaker, entry.home, entry.draw, entry.away, entry.home, entry.draw, entry.away, 0,
                         true);
    match.RecalculateAverageOdds();
    return match;
}

std::vector<int> Bookmakers(const CMatchData& match)
{
    std::vector<int> ids;
    for (const COddsEntry& entry : match.GetOddsArray())
        ids.push_back(entry.GetBookmakerId());
    return ids;
}

class OddsOutliersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Bookmaker 90 sells on a market that does not count in the averages.
        g_arrBookmakers = {CBookmakerData("Counted", "WWW", "", 1, 0, ""),
                           CBookmakerData("Local", "SVK", "", 90, 0, "")};
        g_arrMatches.clear();
    }
    void TearDown() override
    {
        g_arrBookmakers.clear();
        g_arrMatches.clear();
    }
};

TEST_F(OddsOutliersTest, TheLimitsThemselvesCountAsFarOff)
{
    struct Case
    {
        const char* name;
        std::vector<COdds> odds;
        std::vector<int> kept;
    };
    const std::vector<Case> cases = {
        // Average 1 of 2.00: 4.00 is exactly twice it.
        {"home twice the average", {{7, 4.00, 3.30, 3.40}, {1, 1.50, 3.30, 3.40}, {2, 1.50, 3.30, 3.40},
                                    {3, 1.50, 3.30, 3.40}, {5, 1.50, 3.30, 3.40}}, {1, 2, 3, 5}},
        // Average X of 3.20: 1.60 is exactly half of it, 1.61 is not.
        {"draw half the average", {{7, 2.00, 1.60, 3.00}, {1, 2.00, 3.60, 3.00}, {2, 2.00, 3.60, 3.00},
                                   {3, 2.00, 3.60, 3.00}, {5, 2.00, 3.60, 3.00}}, {1, 2, 3, 5}},
        {"draw above half the average", {{7, 2.00, 1.61, 3.00}, {1, 2.00, 3.60, 3.00}, {2, 2.00, 3.60, 3.00},
                                         {3, 2.00, 3.60, 3.00}, {5, 2.00, 3.60, 3.00}}, {7, 1, 2, 3, 5}},
        {"away twice the average", {{1, 2.00, 3.00, 1.50}, {2, 2.00, 3.00, 1.50}, {7, 2.00, 3.00, 4.00},
                                    {3, 2.00, 3.00, 1.50}, {5, 2.00, 3.00, 1.50}}, {1, 2, 3, 5}},
        // An entry that does not count in the averages is judged by them all the same.
        {"uncounted market", {{1, 2.00, 3.00, 4.00}, {2, 2.00, 3.00, 4.00}, {90, 4.00, 3.00, 4.00}}, {1, 2}},
        // Without a counted entry the averages are 0: nothing can be judged.
        {"no counted entry", {{90, 2.00, 3.00, 4.00}, {90, 9.00, 1.10, 9.00}}, {90, 90}},
    };
    for (const Case& c : cases) {
        CMatchArray matches = {MakeMatch(c.odds)};
        RemoveOddsOutliers(matches);
        EXPECT_EQ(Bookmakers(matches[0]), c.kept) << c.name;
    }
}

TEST_F(OddsOutliersTest, SuspectBookmakersGoInTheirOwnStepOthersInTheGeneralOne)
{
    // Home odds 2.00 four times and 6.00: the average is 2.80 and 6.00 lies
    // beyond 5.60.
    for (const int bookmaker : {4, 38, 130, 5, 39}) {
        const bool suspect = bookmaker != 5 && bookmaker != 39;
        CMatchData match = MakeMatch({{1, 2.00, 3.30, 3.40}, {2, 2.00, 3.30, 3.40}, {bookmaker, 6.00, 3.30, 3.40},
                                      {3, 2.00, 3.30, 3.40}, {6, 2.00, 3.30, 3.40}});
        RemoveSuspectBookmakerOdds(match);
        EXPECT_EQ(match.GetOddsCount(), suspect ? 4 : 5) << bookmaker;

        CMatchArray matches = {match};
        RemoveOddsOutliersPass(matches);
        EXPECT_EQ(Bookmakers(matches[0]), (std::vector<int> {1, 2, 3, 6})) << bookmaker;
        EXPECT_DOUBLE_EQ(matches[0].GetAverageHomeOdds(), 2.00) << bookmaker;
    }
}

TEST_F(OddsOutliersTest, TheSecondPassJudgesBySurvivorsAverages)
{
    // 20.00 goes against the first averages (5.67); 6.00 stays below their
    // double but lies beyond twice the survivors' 2.80.
    g_arrMatches = {MakeMatch({{1, 2.00, 3.30, 3.40}, {2, 2.00, 3.30, 3.40}, {3, 6.00, 3.30, 3.40},
                               {5, 2.00, 3.30, 3.40}, {6, 2.00, 3.30, 3.40}, {7, 20.00, 3.30, 3.40}})};
    CMatchArray onePass = g_arrMatches;
    RemoveOddsOutliersPass(onePass);
    EXPECT_EQ(Bookmakers(onePass[0]), (std::vector<int> {1, 2, 3, 5, 6}));
    EXPECT_DOUBLE_EQ(onePass[0].GetAverageHomeOdds(), 2.80);

    RemoveOddsOutliers();
    ASSERT_EQ(g_arrMatches.size(), 1u);
    EXPECT_EQ(Bookmakers(g_arrMatches[0]), (std::vector<int> {1, 2, 5, 6}));
    EXPECT_DOUBLE_EQ(g_arrMatches[0].GetAverageHomeOdds(), 2.00);
}

} // namespace
