#include "view_fixtures.h"
#include "views/power_table.h"

#include <gtest/gtest.h>

namespace {

// Three teams and a handful of results, replayed as a season is.
class PowerTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeOpenSeason({"Alpha", "Beta", "Gamma"},
                       {{0, 1, 2, 0, 0}, {0, 2, 1, 1, 0}, {1, 0, 3, 2, 1}, {2, 1, 0, 1, 0}, {0, 1, 0, 1, 1}});
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    static const CViewRow& RowOf(const CViewTable& table, const std::string& team)
    {
        for (const CViewRow& row : table.rows) {
            if (row.teamName == team)
                return row;
        }
        throw std::runtime_error("no row of " + team);
    }
    static std::vector<std::string> Texts(const CViewRow& row)
    {
        std::vector<std::string> texts;
        for (const CViewCell& cell : row.cells)
            texts.push_back(cell.text);
        return texts;
    }
};

} // namespace

TEST_F(PowerTableTest, ThePercentIsTheShareOfTheRegularTimeMaximum)
{
    const struct
    {
        int wins, overtimeWins, draws, defeats, overtimeDefeats, pointsWin;
        const char* percent;
    } cases[] = {
        {5, 0, 3, 2, 0, 3, "60"},  // (15 + 3) * 100 / 30
        {1, 0, 2, 0, 0, 3, "55"},  // 500 / 9, truncated
        {1, 1, 0, 0, 1, 3, "66"},  // (3 + 2 + 1) * 100 / 9: overtime wins and defeats count with their points
        {0, 0, 0, 4, 0, 3, "0"},
        {0, 0, 0, 0, 0, 3, ""},    // no match at that venue
        {2, 0, 1, 0, 0, 0, ""},    // no points for a win: a damaged header
        {2, 0, 1, 0, 0, -3, ""},
    };
    for (const auto& c : cases) {
        g_nPointsWin = c.pointsWin;
        EXPECT_EQ(FormatPointsPercent(c.wins, c.overtimeWins, c.draws, c.defeats, c.overtimeDefeats), c.percent)
            << c.wins << "-" << c.overtimeWins << "-" << c.draws << "-" << c.defeats << "-" << c.overtimeDefeats
            << " at " << c.pointsWin;
    }
}

TEST_F(PowerTableTest, RowsCarryPowersAndEachVenuesRecord)
{
    const CViewTable table = BuildPowerTableRows();
    ASSERT_EQ(table.columns.size(), 13u);
    ASSERT_EQ(table.rows.size(), 3u);
    // Alpha at home: a 2:0 win, a 1:1 draw and a 0:1 defeat after overtime;
    // away: a 2:3 defeat after overtime. (3 + 1 + 1) * 100 / 9 = 55; 1 * 100 / 3 = 33.
    const CViewRow& alpha = RowOf(table, "Alpha");
    const CTeamData& team = g_arrTeams[0];
    EXPECT_EQ(Texts(alpha), (std::vector<std::string>{"Alpha", alpha.cells[1].text, std::to_string(team.GetOverallPower()),
                                                      std::to_string(team.GetHomePower()),
                                                      std::to_string(team.GetAwayPower()), "1", "1", "0", "55", "0", "0",
                                                      "0", "33"}));
    // Gamma played once at home and once away: both records are shown.
    EXPECT_EQ(Texts(RowOf(table, "Gamma")).back(), "33");
    // A team without home matches would show empty cells: Beta played two at home.
    const CViewRow& beta = RowOf(table, "Beta");
    EXPECT_EQ(beta.cells[5].text, "0") << "Beta's home win came after overtime";
    EXPECT_EQ(beta.cells[8].text, "66");
    for (size_t i = 1; i < table.rows.size(); ++i) {
        const int before = std::stoi(table.rows[i - 1].cells[1].text);
        const int after = std::stoi(table.rows[i].cells[1].text);
        EXPECT_GE(before, after) << "highest current power first";
    }
    EXPECT_EQ(table.columns[5].pBackground, &g_clrPowerHomeColumns);
    EXPECT_EQ(table.columns[12].pBackground, &g_clrPowerAwayColumns);
}

TEST_F(PowerTableTest, ATeamWithoutMatchesAtAVenueHasEmptyCells)
{
    CTeamData delta;
    delta.SetNameAndId(3, "Delta");
    delta.SetDisplayName("Delta");
    g_arrTeams.push_back(delta);
    CMatchData match;
    match.SetDate(20240901);
    match.SetTeams(0, 3);
    match.SetGoals(1, 0, {}, {}, {}, {});
    g_arrMatches.push_back(match);
    const CViewTable table = BuildPowerTableRows();
    const CViewRow& row = RowOf(table, "Delta");
    for (size_t column = 5; column <= 8; ++column)
        EXPECT_EQ(row.cells[column].text, "") << column;
    EXPECT_EQ(row.cells[9].text, "0");
    EXPECT_EQ(row.cells[11].text, "1");
    EXPECT_EQ(row.cells[12].text, "0");
}
