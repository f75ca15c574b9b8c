#include "rating/factor_statistics.h"

#include <gtest/gtest.h>

TEST(FactorStatistics, CountersAndScores)
{
    CResultCounters counters;
    counters.ParseText("5-4-3-2-1#x");
    EXPECT_EQ(counters.GetCounts(), (std::array<int, 7> {5, 4, 3, 2, 1, 0, 0}));
    counters.ParseText("#2:0|1:1");
    EXPECT_EQ(counters.GetCounts(), (std::array<int, 7> {}));
    counters.Clear();
    for (int difference : {1, 3, 5, 0, -1, -2, -7})
        counters.AddResult(difference);
    EXPECT_EQ(counters.FormatText(), "2-0-1-1-1-1-1");

    CScoreArray scores;
    ParseValueCountList(scores, "1-0-0-0-0-0-0#2:1 (aet)|:3|4:|x|5:-1");
    EXPECT_EQ(scores, (CScoreArray {CScoreData(2, 1)}));
    ParseValueCountList(scores, "1-0-0-0-0-0-0");
    EXPECT_TRUE(scores.empty());
}

TEST(FactorStatistics, FactorKeys)
{
    CResultCounters counters;
    counters.ParseText("1-2-3-4-5-6-7");
    CForecastData entry;
    ASSERT_TRUE(entry.ParseFactorKey("0000_AF_5000_CF_9999_HA_5000_HIA_5000_HIH_ANG2", counters, {CScoreData(1, 0)}));
    EXPECT_EQ(entry.GetAfValue(), -5000);
    EXPECT_EQ(entry.GetCfValue(), 0);
    EXPECT_EQ(entry.GetHaValue(), 4999);
    EXPECT_EQ(entry.GetLeagueCode(), "ANG2");
    EXPECT_EQ(entry.GetHomeWins(), 6);
    EXPECT_EQ(entry.GetDraws(), 4);
    EXPECT_EQ(entry.GetAwayWins(), 18);
    EXPECT_EQ(entry.GetResults().size(), 1u);
    entry.AddResultCounters(counters);
    EXPECT_EQ(entry.GetHomeWins(), 12);

    CForecastData bad;
    for (const char* key : {"000_AF_5000_CF_9999_HA_5000_HIA_5000_HIH_X", // three characters before the tag
                            "5000_CF_5000_AF_5000_HA_5000_HIA_5000_HIH_X", // out of order
                            "5000_AF_5000_CF_5000_HA_5000_HIA_X",          // a tag missing
                            "-001_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_X"}) // below -5000
        EXPECT_FALSE(bad.ParseFactorKey(key, counters, {})) << key;
}
