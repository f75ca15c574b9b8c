/*
 * Checks the rating factor statistics: result counters written as seven dash-separated counts with
 * an optional "#" and score list, factor keys of five coded values and a league code, the
 * recent-form check, the coding of key parts and previous-season differences, and the accumulation
 * of matches into a map from key to counter text. Played and Weekly build match arrays between
 * teams 0 and 1 for these checks.
 */
#include "rating/factor_statistics.h"

#include <gtest/gtest.h>

TEST(FactorStatistics, CountersAndScores)
{
    CResultCounters counters;
    // Missing counts become zero, and what follows '#' does not touch the counters.
    counters.ParseText("5-4-3-2-1#x");
    EXPECT_EQ(counters.GetCounts(), (std::array<int, 7> {5, 4, 3, 2, 1, 0, 0}));
    // A text with no counts before '#' resets all seven to zero.
    counters.ParseText("#2:0|1:1");
    EXPECT_EQ(counters.GetCounts(), (std::array<int, 7> {}));
    counters.Clear();
    // The seven counts run from home wins by three or more (3 and 5 here), by two, by one, draws,
    // then away wins by one, two and three or more (-7), giving "2-0-1-1-1-1-1".
    for (int difference : {1, 3, 5, 0, -1, -2, -7})
        counters.AddResult(difference);
    EXPECT_EQ(counters.FormatText(), "2-0-1-1-1-1-1");

    CScoreArray scores;
    // Only "2:1 (aet)" is taken, as 2:1; entries with a missing side, no colon or a negative goal
    // count are dropped.
    ParseValueCountList(scores, "1-0-0-0-0-0-0#2:1 (aet)|:3|4:|x|5:-1");
    EXPECT_EQ(scores, (CScoreArray {CScoreData(2, 1)}));
    // A text without '#' empties the list.
    ParseValueCountList(scores, "1-0-0-0-0-0-0");
    EXPECT_TRUE(scores.empty());
}

TEST(FactorStatistics, FactorKeys)
{
    CResultCounters counters;
    counters.ParseText("1-2-3-4-5-6-7");
    CForecastData entry;
    // Each value is stored plus 5000 in four digits: 0000 is -5000, 5000 is 0 and 9999 is 4999;
    // the wins come from the counters, 1+2+3 = 6 home, 4 draws, 5+6+7 = 18 away.
    ASSERT_TRUE(entry.ParseFactorKey("0000_AF_5000_CF_9999_HA_5000_HIA_5000_HIH_ANG2", counters, {CScoreData(1, 0)}));
    EXPECT_EQ(entry.GetAfValue(), -5000);
    EXPECT_EQ(entry.GetCfValue(), 0);
    EXPECT_EQ(entry.GetHaValue(), 4999);
    EXPECT_EQ(entry.GetLeagueCode(), "ANG2");
    EXPECT_EQ(entry.GetHomeWins(), 6);
    EXPECT_EQ(entry.GetDraws(), 4);
    EXPECT_EQ(entry.GetAwayWins(), 18);
    EXPECT_EQ(entry.GetResults().size(), 1u);
    // Adding the same counters again doubles them: 6 home wins become 12.
    entry.AddResultCounters(counters);
    EXPECT_EQ(entry.GetHomeWins(), 12);

    CForecastData bad;
    // The same entry is reused, so each refusal must come from the key alone.
    for (const char* key : {"000_AF_5000_CF_9999_HA_5000_HIA_5000_HIH_X", // three characters before the tag
                            "5000_CF_5000_AF_5000_HA_5000_HIA_5000_HIH_X", // out of order
                            "5000_AF_5000_CF_5000_HA_5000_HIA_X",          // a tag missing
                            "-001_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_X"}) // below -5000
        EXPECT_FALSE(bad.ParseFactorKey(key, counters, {})) << key;
}

#include "model/helpers.h"
#include "rating/prediction_factors.h"

namespace {

// No goal details, cards or other lists, only the score.
CMatchData Played(int date, int home, int away, int homeGoals, int awayGoals)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    return match;
}

// Team 0 plays team 1 once a week, alternating home and away, from 2 January.
CMatchArray Weekly(int count, int homeGames)
{
    CMatchArray matches;
    int date = 20070102;
    for (int i = 0; i < count; ++i) {
        // The first homeGames matches have team 0 at home; every match is a 1:0 home win.
        const bool home = i < homeGames;
        matches.push_back(Played(date, home ? 0 : 1, home ? 1 : 0, 1, 0));
        date = AddDaysToDateNumber(date, 7);
    }
    return matches;
}

} // namespace

TEST(FactorStatistics, RecentForm)
{
    // The fourth argument decides whether three home matches are enough: with 0 they are not, with
    // 1 they are.
    const CMatchArray eight = Weekly(8, 3); // 3 home, 5 away, last on 20070221
    EXPECT_FALSE(HasEnoughRecentMatchesIn(eight, 0, 20070301, 0)) << "three home matches only";
    EXPECT_TRUE(HasEnoughRecentMatchesIn(eight, 0, 20070301, 1));
    // The gaps are differences of yyyymmdd numbers, not days: 20070322 - 20070221 = 101.
    EXPECT_FALSE(HasEnoughRecentMatchesIn(eight, 0, 20070322, 1)) << "last recent match 101 before the date";
    EXPECT_FALSE(HasEnoughRecentMatchesIn(eight, 0, 20070102, 1)) << "no match before the first one";

    // Across the turn of a year the gap of the yyyymmdd numbers jumps by
    // 8800: December matches count from January through the second band.
    const auto yearTurn = [](int firstOldDate) {
        // Four older matches three days apart, then four in January two days apart, the home side
        // alternating.
        CMatchArray matches;
        for (int i = 0; i < 4; ++i)
            matches.push_back(Played(firstOldDate + 3 * i, i % 2, 1 - i % 2, 1, 0));
        for (int i = 0; i < 4; ++i)
            matches.push_back(Played(20080102 + 2 * i, i % 2, 1 - i % 2, 1, 0));
        return matches;
    };
    // From 20071215 to 20071224 the gaps to 20080112 run from 8897 down to 8888.
    EXPECT_TRUE(HasEnoughRecentMatchesIn(yearTurn(20071215), 0, 20080112, 0)) << "gaps 8888..8897 count";
    // From 20071001 the gaps start at 9111 and end at 9102.
    EXPECT_FALSE(HasEnoughRecentMatchesIn(yearTurn(20071001), 0, 20080112, 0)) << "gaps from 9102 do not";
}

TEST(FactorStatistics, KeysAndTheirParts)
{
    // With true, 5000 is added and the result is clamped to 0..9999: 6000 gives 9999 and -5000
    // gives 0.
    EXPECT_EQ(FormatFactorKeyPart("_AF_", 6000, true), "9999_AF_");
    EXPECT_EQ(FormatFactorKeyPart("_HA_", -5000, true), "0000_HA_");
    // -120.7 is cut toward zero to -120, and -120 + 5000 = 4880.
    EXPECT_EQ(FormatFactorKeyPart("_CF_", -120.7, true), "4880_CF_");
    // Without the offset the value is written in four places with its sign.
    EXPECT_EQ(FormatFactorKeyPart("_CF_", -12, false), "-012_CF_");
    // An unknown tag gives no text.
    EXPECT_EQ(FormatFactorKeyPart("_XX_", 5, true), "");

    std::vector<CFactorNameData> names;
    BuildAllFactorNames(names);
    // The tags come out in the order AF, CF, HA, HIA, HIH, each value plus 5000 (4800 gives 9800),
    // then the league code.
    EXPECT_EQ(BuildFactorKey(names, -120, 32, -50, 100, 4800, "ANG2"), "4880_AF_5032_CF_4950_HA_5100_HIA_9800_HIH_ANG2");
    EXPECT_TRUE(HasKnownPrevSeasonFactors(names, 0, 0, 0, 4800, 0));
    // A 9999 counts against the result only for a factor whose name is in the list, as the next
    // line shows with AF alone.
    EXPECT_FALSE(HasKnownPrevSeasonFactors(names, 0, 0, 0, 0, 9999));
    EXPECT_TRUE(HasKnownPrevSeasonFactors({CFactorNameData("_AF_")}, 0, 0, 0, 9999, 9999));

    // Two known powers give their plain difference; the negative powers below give the fixed codes
    // 4800, -4900 and 9999.
    EXPECT_EQ(CodePrevSeasonDifference(1100, 1050), 50);
    EXPECT_EQ(CodePrevSeasonDifference(1100, -2), 4800);
    EXPECT_EQ(CodePrevSeasonDifference(-1, -2), 4800);
    EXPECT_EQ(CodePrevSeasonDifference(-2, -1), -4900);
    EXPECT_EQ(CodePrevSeasonDifference(-3, 1000), 9999);
    EXPECT_EQ(CodePrevSeasonDifference(0, 0), 9999);
    int value = -5200;
    // Out of range without the offset: -5200 comes out as 0.
    CodeOverallPowerFactor(value, false);
    EXPECT_EQ(value, 0);
    value = 4880;
    // With true, 5000 is taken off again: 4880 becomes -120.
    CodeOverallPowerFactor(value, true);
    EXPECT_EQ(value, -120);
}

TEST(FactorStatistics, MatchesAccumulateUnderTheirKeys)
{
    // Two teams with a full recent record and known previous seasons.
    CTeamArray teams(2);
    // Equal previous powers for both teams, so the factors are the same for every match on the
    // same day.
    for (CTeamData& team : teams) {
        team.SetPrevOverallPower(1000);
        team.SetPrevHomePower(1000);
        team.SetPrevAwayPower(1000);
    }
    CMatchArray matches;
    // Sixteen 2:1 home wins five days apart, the home side alternating, to give both teams a
    // recent record.
    for (int i = 0, date = 20070202; i < 16; ++i, date = AddDaysToDateNumber(date, 5))
        matches.push_back(Played(date, i % 2, 1 - i % 2, 2, 1));
    matches.push_back(Played(20070430, 0, 1, 1, 1));
    matches.push_back(Played(20070430, 0, 1, 3, 0));
    std::vector<CFactorNameData> names;
    BuildAllFactorNames(names);
    CFactorStatisticsMap map;
    int count = 0;
    // Index 16 is the 1:1 draw: count goes up by one and its key gets the draws count and the
    // score 1:1.
    AddMatchToFactorStatisticsOf(map, names, count, matches, teams, 16, "ANG2");
    ASSERT_EQ(count, 1);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second, "0-0-0-1-0-0-0#1:1");
    // The same key again (same stored powers, same day).
    AddMatchToFactorStatisticsOf(map, names, count, matches, teams, 17, "ANG2");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(map.begin()->second, "1-0-0-1-0-0-0#1:1|3:0");

    // An unknown previous season keeps the match out.
    teams[1].SetPrevAwayPower(-3);
    // The -3 previous away power makes a factor unknown, so neither the map nor count changes.
    AddMatchToFactorStatisticsOf(map, names, count, matches, teams, 16, "ANG2");
    EXPECT_EQ(count, 2);
    // So does the first match of a team.
    AddMatchToFactorStatisticsOf(map, names, count, matches, teams, 0, "ANG2");
    EXPECT_EQ(count, 2);
}
