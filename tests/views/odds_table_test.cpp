/*
 * Checks the pure table builder and its CSV formatter without opening a window. SetUp loads the
 * default configuration and the fixture season; TearDown clears the global teams and matches. Each
 * test builds a CViewTable for a layout and a mode, then compares cell texts and background
 * pointers. Backgrounds are compared as pointers to the configured colour globals, so a test sees
 * which role a cell was given, not only the colour it has now.
 */
#include "odds_table_fixtures.h"
#include "views/odds_table.h"

#include <gtest/gtest.h>

namespace {

class OddsTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeOddsSeason();
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
    }
};

} // namespace

TEST_F(OddsTableTest, AverageOddsOfAllHomeAndAwayMatches)
{
    const CViewTable table = BuildOddsTableRows(OddsTableLayout::League, OddsTableMode::AverageOdds);
    ASSERT_EQ(table.columns.size(), 12u);
    EXPECT_EQ(table.columns[4].header, "");
    EXPECT_EQ(table.columns[4].width, 10);
    ASSERT_EQ(table.rows.size(), 3u);
    // Rows are ordered by team name even though the fixture lists Gamma first.
    EXPECT_EQ(table.rows[0].teamName, "Alpha") << "by name";
    EXPECT_EQ(table.rows[2].teamName, "Gamma");

    // The match with odds of exactly 1 counts for neither Beta nor Gamma.
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Alpha")), (std::vector<std::string> {"Alpha", "2.00", "3.60", "4.40", "", "2.50",
                                                                          "3.20", "2.80", "", "1.50", "4.00", "6.00"}));
    // Beta counts only its two away matches: on team (2.80 + 3.00) / 2 = 2.90, draw (3.20 + 3.50)
    // / 2 = 3.35, against (2.50 + 2.00) / 2 = 2.25.
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Beta")), (std::vector<std::string> {"Beta", "2.90", "3.35", "2.25", "", "---",
                                                                         "---", "---", "", "2.90", "3.35", "2.25"}));
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Gamma")), (std::vector<std::string> {"Gamma", "4.00", "3.75", "2.25", "", "4.00",
                                                                          "3.75", "2.25", "", "---", "---", "---"}));

    // Every value cell keeps its group's colour, "---" too; the gaps and names none.
    const CViewRow& beta = RowOfTeam(table, "Beta");
    // Column 0 is the name and columns 4 and 8 the gaps, so these get no background.
    const std::pair<size_t, const ColorRef*> colors[] = {
        {0, nullptr}, {1, &g_clrAvgOddsAllMatches}, {4, nullptr}, {5, &g_clrAvgOddsHomeMatches},
        {8, nullptr}, {11, &g_clrAvgOddsAwayMatches}};
    for (const auto& [column, color] : colors)
        EXPECT_EQ(beta.cells[column].pBackground, color) << column;
}

TEST_F(OddsTableTest, BetRatiosOfBackingEveryMatch)
{
    const CViewTable table = BuildOddsTableRows(OddsTableLayout::League, OddsTableMode::BetRatios);
    // 2.50 won and 1.50 lost: 125.00 per 100 staked on Alpha.
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Alpha")),
              (std::vector<std::string> {"Alpha", "125.00", "0.00", "300.00", "", "250.00", "0.00", "0.00", "",
                                         "0.00", "0.00", "600.00"}));
    // The extra-time win is a draw for both teams: its draw odds 3.50 won.
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Beta")), (std::vector<std::string> {"Beta", "0.00", "175.00", "125.00", "", "---",
                                                                         "---", "---", "", "0.00", "175.00", "125.00"}));
    // Gamma's counted home matches are the 6.00 win over Alpha and the extra-time draw: on team
    // 6.00 of 2 staked is 300.00, the draw 3.50 of 2 is 175.00.
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Gamma")), (std::vector<std::string> {"Gamma", "300.00", "175.00", "0.00", "",
                                                                          "300.00", "175.00", "0.00", "", "---", "---",
                                                                          "---"}));

    // Profit from 100, loss below; no home match: "---" uncoloured.
    const CViewRow& beta = RowOfTeam(table, "Beta");
    // Beta lost its on-team bets, 0.00, and won both draw bets, 175.00.
    const std::pair<size_t, const ColorRef*> colors[] = {
        {1, &g_clrBetRatioLoss}, {2, &g_clrBetRatioProfit}, {4, nullptr}, {5, nullptr},
        {6, nullptr},           {7, nullptr},              {10, &g_clrBetRatioProfit}};
    for (const auto& [column, color] : colors)
        EXPECT_EQ(beta.cells[column].pBackground, color) << column;
    // Columns never carry a background in either mode.
    for (const CViewColumn& column : table.columns)
        EXPECT_EQ(column.pBackground, nullptr) << "the cells carry the colours, the same columns in both modes";
}

TEST_F(OddsTableTest, AHundredIsAProfitJustBelowALoss)
{
    struct Case
    {
        double wonOdds;
        const char* ratio;
        const ColorRef* color;
    };
    // The limit sits at 100: 2.00 won of two stakes is exactly 100.00 and counts as profit, while
    // 1.9998 gives 99.99 and counts as loss.
    const Case cases[] = {{2.00, "100.00", &g_clrBetRatioProfit}, {1.9998, "99.99", &g_clrBetRatioLoss}};
    for (const Case& c : cases) {
        // Alpha wins one of two home matches at those odds.
        MakeOpenSeason({"Alpha", "Beta"}, {{0, 1, 1, 0, 0}, {0, 1, 0, 1, 0}});
        g_arrMatches[0].SetAverageOdds(c.wonOdds, 3.00, 4.00);
        g_arrMatches[1].SetAverageOdds(2.00, 3.00, 4.00);
        const CViewTable table = BuildOddsTableRows(OddsTableLayout::League, OddsTableMode::BetRatios);
        const CViewCell& cell = RowOfTeam(table, "Alpha").cells[5];
        EXPECT_EQ(cell.text, c.ratio);
        EXPECT_EQ(cell.pBackground, c.color) << c.ratio;
    }
}

TEST_F(OddsTableTest, TheCupLayoutShowsAllMatchesOnly)
{
    // The cup layout keeps only the name and the all-matches group, with the same values as the
    // league's first four columns.
    const CViewTable table = BuildOddsTableRows(OddsTableLayout::Cup, OddsTableMode::BetRatios);
    ASSERT_EQ(table.columns.size(), 4u);
    EXPECT_EQ(table.columns[3].header, "Against");
    EXPECT_EQ(RowTexts(RowOfTeam(table, "Alpha")), (std::vector<std::string> {"Alpha", "125.00", "0.00", "300.00"}));
}

TEST_F(OddsTableTest, NoRecordedOddsGiveDashesEverywhere)
{
    // Zero average odds count as no odds recorded, so every value cell reads "---" with no
    // background.
    for (CMatchData& match : g_arrMatches)
        match.SetAverageOdds(0.0, 0.0, 0.0);
    const CViewTable table = BuildOddsTableRows(OddsTableLayout::Cup, OddsTableMode::BetRatios);
    for (const CViewRow& row : table.rows) {
        for (size_t column = 1; column < row.cells.size(); ++column) {
            EXPECT_EQ(row.cells[column].text, "---");
            EXPECT_EQ(row.cells[column].pBackground, nullptr);
        }
    }
}

TEST_F(OddsTableTest, CsvOfBothLayouts)
{
    const CViewTable league = BuildOddsTableRows(OddsTableLayout::League, OddsTableMode::AverageOdds);
    const std::string leagueCsv = FormatOddsTableCsv(league, "Bookmakers odds (Test)", OddsTableLayout::League);
    // Only the title, both header lines and Alpha's row are compared, cut off where Beta's line
    // starts.
    EXPECT_EQ(leagueCsv.substr(0, leagueCsv.find("Beta;")),
              "Bookmakers odds (Test)\n\n"
              ";All team matches;;;;Team home matches;;;;Team away matches\n"
              ";On team;Draw;Against;;On team;Draw;Against;;On team;Draw;Against\n"
              "Alpha; 2.00; 3.60; 4.40; ; 2.50; 3.20; 2.80; ; 1.50; 4.00; 6.00;\n");

    const CViewTable cup = BuildOddsTableRows(OddsTableLayout::Cup, OddsTableMode::BetRatios);
    EXPECT_EQ(FormatOddsTableCsv(cup, "Bet ratios (Test)", OddsTableLayout::Cup),
              "Bet ratios (Test)\n\n"
              ";All team matches\n"
              ";On team;Draw;Against;\n"
              "Alpha; 125.00; 0.00; 300.00;\n"
              "Beta; 0.00; 175.00; 125.00;\n"
              "Gamma; 300.00; 175.00; 0.00;\n");
}
