/*
 * Builds the series table straight from teams and matches, without a window. It checks the columns
 * (a team column and three groups of six split by empty columns) with their headers, widths,
 * alignment and backgrounds, and the rows in name order.
 */
#include "view_fixtures.h"
#include "views/series_table.h"

#include <gtest/gtest.h>

TEST(SeriesTable, ThreeGroupsPartedByEmptyColumnsInNameOrder)
{
    SetDefaultConfiguration();
    // Oldest first: Beta 2:0 Alpha, Alpha 1:1 gamma, gamma 0:3 Beta.
    MakeOpenSeason({"Beta", "Alpha", "gamma"}, {{0, 1, 2, 0, 0}, {1, 2, 1, 1, 0}, {2, 0, 0, 3, 0}});
    // The open competition's matches stand newest first here; the build keeps that.
    std::swap(g_arrMatches.front(), g_arrMatches.back());
    // After the swap of the first and last of three matches, the array runs newest first; this
    // copy checks that the build leaves it unchanged, order included.
    const CMatchArray before = g_arrMatches;

    const CViewTable table = BuildSeriesTableRows(g_arrTeams, g_arrMatches);

    EXPECT_EQ(g_arrMatches, before);
    ASSERT_EQ(table.columns.size(), 21u);
    std::vector<std::string> headers;
    for (const CViewColumn& column : table.columns)
        headers.push_back(column.header);
    EXPECT_EQ(headers, (std::vector<std::string> {"Team", "W", "NL", "D", "ND", "L", "NW", "", "W", "NL", "D", "ND",
                                                  "L", "NW", "", "W", "NL", "D", "ND", "L", "NW"}));
    for (size_t column = 0; column < table.columns.size(); ++column) {
        // Backgrounds are compared by address with the three global colours; the team column and
        // separators 7 and 14 have none.
        const ColorRef* expected = column >= 1 && column <= 6     ? &g_clrAllSeriesColumns
                                   : column >= 8 && column <= 13  ? &g_clrHomeSeriesColumns
                                   : column >= 15 && column <= 20 ? &g_clrAwaySeriesColumns
                                                                  : nullptr;
        EXPECT_EQ(table.columns[column].pBackground, expected) << column;
        // Widths are 100 for the team, 10 for a separator and 32 for a count; text columns align
        // left, counts right.
        const int width = column == 0 ? 100 : column == 7 || column == 14 ? 10 : 32;
        EXPECT_EQ(table.columns[column].width, width) << column;
        EXPECT_EQ(table.columns[column].align, column == 0 || column == 7 || column == 14 ? ViewAlign::Left
                                                                                         : ViewAlign::Right)
            << column;
    }

    // Alpha: D(h) L(a); Beta: W(a) W(h); gamma: L(h) D(a), newest first.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].teamName, "Alpha");
    // Alpha's newest match is the 1:1 at home and its older the 0:2 away, so the draw series is 1
    // and the no-win series 2.
    EXPECT_EQ(RowTexts(table.rows[0]), (std::vector<std::string> {"Alpha", "0", "1", "1", "0", "0", "2", "",
                                                               "0", "1", "1", "0", "0", "1", "",
                                                               "0", "0", "0", "1", "1", "1"}));
    EXPECT_EQ(RowTexts(table.rows[1]), (std::vector<std::string> {"Beta", "2", "2", "0", "2", "0", "0", "",
                                                               "1", "1", "0", "1", "0", "0", "",
                                                               "1", "1", "0", "1", "0", "0"}));
    EXPECT_EQ(RowTexts(table.rows[2]), (std::vector<std::string> {"gamma", "0", "0", "0", "1", "1", "2", "",
                                                               "0", "0", "0", "1", "1", "1", "",
                                                               "0", "1", "1", "0", "0", "1"}));
    // No fixture clears the season for this plain test, so it does so itself.
    g_arrTeams.clear();
    g_arrMatches.clear();
}
