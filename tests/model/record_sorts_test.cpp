/*
 * Tests the record-specific sorts built on the shared scheme: matches by round and by date, teams
 * by a parallel list's power, import matches by date then home team, and history teams and series
 * by name in byte order. The scheme does not keep ties in input order, so several tests fix the
 * exact tie order it yields. Others compare the index-based date sort against SortRecordsByKey
 * applied to the records directly.
 */
#include "model/record_sort.h"
#include "model/record_sorts.h"

#include <gtest/gtest.h>

#include <random>

TEST(RecordSorts, MatchesByRound)
{
    CMatchArray matches(5);
    // The expected order puts rounds of 0 first, then the others in descending order: 49, 48, 31.
    // The two round-0 matches end with the 20080104 one ahead of 20080101.
    const int rounds[] = {0, 31, 49, 0, 48};
    for (int i = 0; i < 5; ++i) {
        matches[static_cast<size_t>(i)].SetRound(rounds[i]);
        matches[static_cast<size_t>(i)].SetDate(20080101 + i);
    }
    SortMatchesByRound(matches, 0, 4);
    std::vector<std::pair<int, int>> order;
    for (const CMatchData& match : matches)
        order.emplace_back(match.GetRound(), match.GetDate());
    const std::vector<std::pair<int, int>> expected = {
        {0, 20080104}, {0, 20080101}, {49, 20080103}, {48, 20080105}, {31, 20080102}};
    EXPECT_EQ(order, expected);
}

TEST(RecordSorts, MatchesByDateTieOrder)
{
    CMatchArray matches(5);
    const int dates[] = {2, 1, 2, 1, 2};
    for (int i = 0; i < 5; ++i) {
        matches[static_cast<size_t>(i)].SetDate(dates[i]);
        // Rounds are not compared here. Each one carries the match's original index, so the tie
        // order can be read back.
        matches[static_cast<size_t>(i)].SetRound(i); // marks a..e
    }
    SortMatchesByDate(matches, 0, 4, true);
    std::vector<int> marks;
    for (const CMatchData& match : matches)
        marks.push_back(match.GetRound());
    // Date 1 ends as index 3 then 1, and date 2 as 0, 2, 4. This is the scheme's own tie order,
    // not the input order.
    EXPECT_EQ(marks, (std::vector<int> {3, 1, 0, 2, 4}));
}

// Matches are sorted by their indexes and moved once: the order must be the
// one the scheme gives exchanging the records themselves, ties included, in
// every shape a list comes in (newest first as the replays collect them, in
// order, in none) and over a part of a list.
TEST(RecordSorts, MatchesByDateKeepTheSchemesOrderOverRecords)
{
    // A fixed seed makes the shuffled dates, and so each case, the same on every run.
    std::mt19937 random(7);
    const auto dated = [](const std::vector<int>& dates) {
        CMatchArray matches(dates.size());
        for (size_t i = 0; i < dates.size(); ++i) {
            matches[i].SetDate(dates[i]);
            matches[i].SetRound(static_cast<int>(i)); // the record's own mark
        }
        return matches;
    };
    std::vector<int> newestFirst, inOrder, shuffled;
    for (int i = 0; i < 90; ++i) {
        // Ninety matches with four per day falling, three per day rising, or twelve random days,
        // so every shape has long runs of equal dates.
        newestFirst.push_back(20250600 - i / 4); // four matches a day
        inOrder.push_back(20250500 + i / 3);
        shuffled.push_back(20250500 + static_cast<int>(random() % 12));
    }
    const struct Case
    {
        const char* shape;
        std::vector<int> dates;
        int first, last;
    } cases[] = {
        {"newest first", newestFirst, 0, 89},
        {"in order", inOrder, 0, 89},
        {"in no order, many ties", shuffled, 0, 89},
        {"a part of a list", shuffled, 17, 60},
        {"one match", shuffled, 5, 5},
    };
    for (const Case& c : cases) {
        for (const bool oldestFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.shape) + (oldestFirst ? ", oldest first" : ", newest first"));
            CMatchArray sorted = dated(c.dates);
            CMatchArray expected = sorted;
            // Both arrays start as the same copy. If tie order differs, the marks differ even
            // where the dates agree.
            SortMatchesByDate(sorted, c.first, c.last, oldestFirst);
            SortRecordsByKey(expected, c.first, c.last, [oldestFirst](const CMatchData& a, const CMatchData& pivot) {
                return oldestFirst ? a.GetDate() < pivot.GetDate() : a.GetDate() > pivot.GetDate();
            });
            std::vector<int> marks, expectedMarks;
            for (size_t i = 0; i < sorted.size(); ++i) {
                marks.push_back(sorted[i].GetRound());
                expectedMarks.push_back(expected[i].GetRound());
            }
            EXPECT_EQ(marks, expectedMarks);
        }
    }
}

TEST(RecordSorts, TeamsByPowerMoveBothLists)
{
    CTeamArray teams(4), parallel(4);
    const int powers[] = {1000, 1200, 1000, 900};
    const int own[] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        parallel[i].SetOverallPower(powers[i]);
        parallel[i].SetName("p" + std::to_string(i));
        teams[i].SetOverallPower(own[i]);
        teams[i].SetName("t" + std::to_string(i));
    }
    // Sorting follows the parallel list's powers, highest first. 1200 comes first, the 1000 ties
    // end as index 2 before 0, and 900 comes last. The teams' own powers 1 to 4 play no part, and
    // matching t and p indices show both lists moved together.
    SortTeamsByPower(teams, parallel, 0, 3);
    std::vector<std::string> order;
    for (size_t i = 0; i < 4; ++i)
        order.push_back(teams[i].GetName() + parallel[i].GetName());
    EXPECT_EQ(order, (std::vector<std::string> {"t1p1", "t2p2", "t0p0", "t3p3"}));
}

TEST(RecordSorts, ImportMatchesByDateThenHomeTeam)
{
    std::vector<CImportMatchData> matches(4);
    const int keys[4][2] = {{20080102, 5}, {20080101, 7}, {20080102, 1}, {20080101, 2}};
    for (size_t i = 0; i < 4; ++i) {
        matches[i].SetDate(keys[i][0]);
        matches[i].SetHomeTeam(keys[i][1]);
    }
    // Dates ascend, and within a date the home team ascends: 20080101 gives 2 then 7, and 20080102
    // gives 1 then 5.
    SortImportMatches(matches, 0, 3);
    std::vector<int> teams;
    for (const CImportMatchData& match : matches)
        teams.push_back(match.GetHomeTeam());
    EXPECT_EQ(teams, (std::vector<int> {2, 7, 1, 5}));
}

TEST(RecordSorts, HistoryTeamsByNameMoveTheParallelList)
{
    CSeasonTeams teams(3);
    teams[0].SetName("b");
    teams[1].SetName("C");
    teams[2].SetName("a");
    std::vector<int> parallel = {0, 1, 2};
    // "C" is byte 0x43 and sorts before "a" at 0x61. The parallel list takes the same permutation,
    // 1, 2, 0, so it ends holding each team's original index.
    SortHistoryTeamsByName(teams, parallel, 0, 2);
    EXPECT_EQ(teams[0].GetName(), "C") << "byte order: capitals first";
    EXPECT_EQ(teams[1].GetName(), "a");
    EXPECT_EQ(parallel, (std::vector<int> {1, 2, 0}));
}

TEST(RecordSorts, SeriesByTeamNameInByteOrder)
{
    // Capitals before small letters, and a UTF-8 letter after every ASCII one.
    std::vector<CSeriesData> series;
    for (const char* name : {"b", "\xC3\x84gir", "C", "a", "Z"})
        series.emplace_back(name);
    // The multi-byte name starts with byte 0xC3, which is above every ASCII byte, so it comes
    // last.
    SortSeriesByTeamName(series, 0, 4);
    std::vector<std::string> names;
    for (const CSeriesData& record : series)
        names.push_back(record.GetName());
    EXPECT_EQ(names, (std::vector<std::string> {"C", "Z", "a", "b", "\xC3\x84gir"}));
}
