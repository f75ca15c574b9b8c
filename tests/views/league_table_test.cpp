/*
 * Tests the table that BuildLeagueTable derives from the four-team season. The cases cover points
 * corrections and the "Ded" column, home and away tables, first and last round limits and date
 * ranges with the clamping written back into the options. Others cover zone colours by place,
 * group ranges within the team list, team name lookup, and which cells a double-click turns into a
 * request for the matches behind a count. The fixture starts every test with no zone places and no
 * groups, so rows carry zone colours only where a test sets them.
 */
#include "league_table_fixtures.h"
#include "views/league_table.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class LeagueTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeFourTeamSeason();
        g_arrTableGroups.clear();
        g_nChampionsPromotionPlaces = 0;
        g_nUefaPromotionBaragePlaces = 0;
        g_nRelegationBaragePlaces = 0;
        g_nDirectRelegationPlaces = 0;
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrTableGroups.clear();
    }

    static Texts Cells(const CViewRow& row)
    {
        Texts texts;
        for (const CViewCell& cell : row.cells)
            texts.push_back(cell.text);
        return texts;
    }
    static Texts Column(const CViewTable& table, size_t column)
    {
        Texts texts;
        for (const CViewRow& row : table.rows)
            texts.push_back(row.cells.at(column).text);
        return texts;
    }
    // Throws rather than using ASSERT, which cannot be used in a function returning a reference.
    static const CViewRow& RowOf(const CViewTable& table, const std::string& team)
    {
        for (const CViewRow& row : table.rows) {
            if (row.teamName == team)
                return row;
        }
        throw std::runtime_error("no row of " + team);
    }
};

} // namespace

TEST_F(LeagueTableTest, CorrectionsCountInPointsButNotInTheAverageAndShowInDedOfTheOverallTableOnly)
{
    MakeCorrectedSeason(); // B: 4 - 3 = 1 point; D: 2 + 2 = 4 points
    CLeagueTableOptions options;
    const CViewTable overall = BuildLeagueTable(options).view;
    ASSERT_EQ(overall.rows.size(), 4u);
    // A's average is 7/3 = 2.33 and B's is 4/3 = 1.33: B's average uses its 4 earned points, not
    // the corrected 1.
    EXPECT_EQ(Cells(overall.rows[0]), (Texts {"1", "A", "3", "2", "1", "0", "4", "1", "7", "2.33", ""}));
    EXPECT_EQ(Cells(overall.rows[1]), (Texts {"2", "D", "3", "0", "2", "1", "3", "4", "4", "0.67", "+2"}));
    EXPECT_EQ(Cells(overall.rows[2]), (Texts {"3", "C", "3", "0", "2", "1", "3", "5", "2", "0.67", ""}));
    EXPECT_EQ(Cells(overall.rows[3]), (Texts {"4", "B", "3", "1", "1", "1", "5", "5", "1", "1.33", "-3"}));

    // The CSV: the type line, the column names, the last cell after a blank.
    EXPECT_EQ(FormatLeagueTableCsv(overall, "Overall table (T)", "Regular Time"),
              kCorrectedSeasonCsv);

    // The home table counts home matches only and leaves the points correction
    // out; on equal points and difference B's five goals rank it before A.
    options.kind = kHomeTable;
    // Home: B has 3-1 and 2-2 for 5:3 and 4 points, and A has 2-0 and 1-1 for 3:1 and 4 points.
    // Both have +2, so B's five goals decide; B's -3 is not applied here.
    const CViewTable home = BuildLeagueTable(options).view;
    EXPECT_EQ(Cells(home.rows[0]), (Texts {"1", "B", "2", "1", "1", "0", "5", "3", "4", "2.00", ""}));
    EXPECT_EQ(Cells(home.rows[1]), (Texts {"2", "A", "2", "1", "1", "0", "3", "1", "4", "2.00", ""}));
    EXPECT_EQ(Cells(home.rows[3]), (Texts {"4", "D", "1", "0", "0", "1", "0", "1", "0", "0.00", ""}));
    options.kind = kAwayTable;
    // B's only away match is the 0-2 at A, so it is last with no points and an empty "Ded".
    EXPECT_EQ(Cells(RowOf(BuildLeagueTable(options).view, "B")),
              (Texts {"4", "B", "1", "0", "0", "1", "0", "2", "0", "0.00", ""}));
}

TEST_F(LeagueTableTest, FirstAndLastCountsDatesAndTheirClamping)
{
    // firstAfter and lastAfter are the counts BuildLeagueTable leaves in the options: an
    // out-of-range or unset count is replaced by the largest count, for example -1 or -5 becoming
    // 3.
    const struct
    {
        const char* name;
        int fromDate, toDate;
        bool showFirst, showLast;
        int firstCount, lastCount;
        Texts order, points;
        int largest, firstAfter, lastAfter;
    } cases[] = {
        // Last 2: A 1-1 C and D 0-1 A; B 2-2 D and 3-1 C; C 1-1, 1-3; D 2-2, 0-1.
        {"last 2", 0, 0, false, true, -1, 2, {"B", "A", "D", "C"}, {"4", "4", "1", "1"}, 3, 3, 2},
        // First 2: A 2-0, 1-0; B 0-2, 3-1; C 1-1, 1-3; D 1-1, 0-1.
        {"first 2", 0, 0, true, false, 2, -1, {"A", "B", "D", "C"}, {"6", "3", "1", "1"}, 3, 2, 3},
        // A count out of range becomes the largest: the whole table.
        {"last 99", 0, 0, false, true, -1, 99, {"A", "B", "D", "C"}, {"7", "4", "2", "2"}, 3, 3, 3},
        {"first -5", 0, 0, true, false, -5, -1, {"A", "B", "D", "C"}, {"7", "4", "2", "2"}, 3, 3, 3},
        // Matches 3 and 4 only: one match each, so "Show last 3" counts it.
        {"two days", 20240803, 20240804, false, true, -1, 3, {"B", "A", "D", "C"}, {"3", "3", "0", "0"}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        CLeagueTableOptions options;
        options.fromDate = c.fromDate;
        options.toDate = c.toDate;
        options.showFirst = c.showFirst;
        options.showLast = c.showLast;
        options.firstCount = c.firstCount;
        options.lastCount = c.lastCount;
        const CLeagueTable table = BuildLeagueTable(options);
        EXPECT_EQ(Column(table.view, 1), c.order) << c.name;
        EXPECT_EQ(Column(table.view, 8), c.points) << c.name;
        EXPECT_EQ(table.largestCount, c.largest) << c.name;
        EXPECT_EQ(options.firstCount, c.firstAfter) << c.name;
        EXPECT_EQ(options.lastCount, c.lastAfter) << c.name;
    }
}

TEST_F(LeagueTableTest, AStartAfterTheEndCountsOnlyTheCarriedInResults)
{
    SetTableCorrection(2, kHomeWinsCorrection, 1);
    SetTableCorrection(1, kPointsCorrection, -3);
    CLeagueTableOptions options;
    options.fromDate = 20240806;
    options.toDate = 20240801;
    // The start lies after the end, so no match counts. C's home win correction gives it one won
    // match, 3 points and an average of 3.00, while B shows -3 points with a 0.00 average.
    const CLeagueTable table = BuildLeagueTable(options);
    EXPECT_EQ(table.largestCount, 1);
    EXPECT_EQ(Cells(RowOf(table.view, "C")), (Texts {"1", "C", "1", "1", "0", "0", "0", "0", "3", "3.00", ""}));
    const Texts b = Cells(RowOf(table.view, "B"));
    EXPECT_EQ(Texts(b.begin() + 2, b.end()), (Texts {"0", "0", "0", "0", "0", "0", "-3", "0.00", "-3"}));
    const Texts a = Cells(RowOf(table.view, "A"));
    EXPECT_EQ(Texts(a.begin() + 2, a.end()), (Texts {"0", "0", "0", "0", "0", "0", "0", "0.00", ""}));
}

TEST_F(LeagueTableTest, ZonesFollowThePlacesAmongTheListedRows)
{
    g_nChampionsPromotionPlaces = 2;
    g_nUefaPromotionBaragePlaces = 1;
    g_nRelegationBaragePlaces = 1;
    g_nDirectRelegationPlaces = 2;
    // Ten places: two champions, one UEFA barrage, four without a zone (nullptr), one relegation
    // barrage and two direct relegation.
    const ColorRef* expected[] = {&g_clrChampionshipPromotion, &g_clrChampionshipPromotion, &g_clrUefaPromotionBarage,
                                  nullptr, nullptr, nullptr, nullptr, &g_clrRelegationBarage, &g_clrDirectRelegation,
                                  &g_clrDirectRelegation};
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(GetLeagueZoneColor(place, 10), expected[place]) << place;

    // Two groups of two: each numbered from 1 with its own zones.
    g_nChampionsPromotionPlaces = 1;
    g_nUefaPromotionBaragePlaces = 0;
    g_nRelegationBaragePlaces = 0;
    g_nDirectRelegationPlaces = 1;
    // Group ranges come from the counts: North holds teams 0-1 (A 7, B 4) and South teams 2-3.
    // There D's 3:4 beats C's 3:5 on equal points, so D is first.
    g_arrTableGroups = {{2, "North"}, {2, "South"}};
    for (int group = 0; group < 2; ++group) {
        CLeagueTableOptions options;
        const CTeamRange range = GetTableGroupRange(g_arrTableGroups, group, 4);
        options.groupFirst = range.first;
        options.groupLast = range.last;
        const CViewTable table = BuildLeagueTable(options).view;
        EXPECT_EQ(Column(table, 1), group == 0 ? (Texts {"A", "B"}) : (Texts {"D", "C"}));
        EXPECT_EQ(Column(table, 0), (Texts {"1", "2"}));
        EXPECT_EQ(table.rows[0].cells[0].pBackground, &g_clrChampionshipPromotion);
        EXPECT_EQ(table.rows[1].cells[0].pBackground, &g_clrDirectRelegation);
        // The place keeps its zone on a chosen team's row.
        EXPECT_TRUE(table.rows[0].cells[0].ignoreChoice);
        EXPECT_FALSE(table.rows[0].cells[1].ignoreChoice);
    }
}

TEST_F(LeagueTableTest, GroupRangesStayInsideTheTeamList)
{
    // A group starts after the sum of the earlier counts, with negative counts taken as zero, and
    // is clipped to the last team. "Count past the list" starts at 3 and ends at 3, and a start
    // past the list gives first 4 and last 3, an empty range. -1/-1 is the pair that lists all
    // teams.
    const struct
    {
        const char* name;
        CNamedValueArray groups;
        int index, teams, first, last;
    } cases[] = {
        {"second of two", {{2, "X"}, {2, "Y"}}, 1, 4, 2, 3},
        {"negative count before", {{-3, "X"}, {2, "Y"}}, 1, 4, 0, 1},
        {"negative count itself", {{-3, "X"}, {2, "Y"}}, 0, 4, 0, -1},
        {"count past the list", {{3, "X"}, {5, "Y"}}, 1, 4, 3, 3},
        {"block past the list", {{9, "X"}, {2, "Y"}}, 1, 4, 4, 3},
        {"one group: all", {{4, "X"}}, 0, 4, -1, -1},
        {"no group chosen", {{2, "X"}, {2, "Y"}}, -1, 4, -1, -1},
        {"index past the groups", {{2, "X"}, {2, "Y"}}, 2, 4, -1, -1},
    };
    for (const auto& c : cases) {
        const CTeamRange range = GetTableGroupRange(c.groups, c.index, c.teams);
        EXPECT_EQ(range.first, c.first) << c.name;
        EXPECT_EQ(range.last, c.last) << c.name;
    }

    // An empty group lists no team (not every team).
    CLeagueTableOptions options;
    // A first index past the last is an empty range, unlike the -1/-1 pair that lists every team.
    options.groupFirst = 4;
    options.groupLast = 3;
    EXPECT_TRUE(BuildLeagueTable(options).view.rows.empty());
}

TEST_F(LeagueTableTest, TeamNamesOutsideTheTeamsAreEmpty)
{
    EXPECT_EQ(GetOpenTeamName(2), "C");
    EXPECT_EQ(GetOpenTeamName(-1), "");
    EXPECT_EQ(GetOpenTeamName(4), "");
}

TEST_F(LeagueTableTest, ACountCellDoubleClickNamesTheTeamColumnAndTheTableOptions)
{
    CLeagueTableOptions options;
    options.kind = kAwayTable;
    options.half = kSecondHalf;
    options.fromDate = 20240802;
    options.toDate = 20240805;
    options.showLast = true;
    options.lastCount = 2;
    options.firstCount = 3; // not shown: no limit
    CViewRow row;
    row.team = 3;
    // Column 3 is "W". The first limit is 0 because showFirst is off; the last limit is 2 because
    // showLast is on.
    const std::optional<CTableCellRequest> wins = DescribeCountCellDoubleClick(row, 3, options);
    ASSERT_TRUE(wins.has_value());
    CTableCellRequest expected;
    expected.team = 3;
    expected.column = TableCountColumn::Wins;
    expected.kind = kAwayTable;
    expected.half = kSecondHalf;
    expected.firstLimit = 0;
    expected.lastLimit = 2;
    expected.fromDate = 20240802;
    expected.toDate = 20240805;
    EXPECT_EQ(*wins, expected);

    // Place, team name, goals scored, points and "Ded" give no request, nor does a count cell of a
    // team outside 0-3.
    for (int column : {0, 1, 6, 8, 10})
        EXPECT_FALSE(DescribeCountCellDoubleClick(row, column, options).has_value()) << column;
    for (int team : {-1, 4}) {
        row.team = team;
        EXPECT_FALSE(DescribeCountCellDoubleClick(row, 2, options).has_value()) << team;
    }
}
