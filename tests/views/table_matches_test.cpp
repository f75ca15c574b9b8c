/*
 * Tests how a league-table count cell (wins, draws, defeats or matches of one team) maps back to
 * the matches behind it, the title shown for them and the rows built to list them. SetUp opens a
 * three-team season and then attaches timed goal events, since half-time results are counted from
 * goal minutes rather than from the stored score. Team 0, Alpha, is the subject throughout, and
 * matches are compared by the day of their date. The options choose the table kind (overall, home,
 * away), the score part (full, first or second half), first-N or last-N limits and a date span.
 */
#include "view_fixtures.h"
#include "views/table_matches.h"

#include <gtest/gtest.h>

namespace {

// Alpha's season, one day apart from 1 August 2024, with the goal minutes
// that the halves are counted from. From Alpha's side (full score, first
// half, second half):
//   0 01-Aug Alpha-Beta  2:1        +1  +1   0
//   1 02-Aug Gamma-Alpha 1:1         0  +1  -1
//   2 03-Aug Alpha-Gamma 1:2 (aet)  -1  +1  -2
//   3 04-Aug Beta-Alpha  0:1 (aet)  +1   0  +1
//   4 05-Aug Alpha-Beta  0:0         0   0   0
//   5 06-Aug Beta-Gamma  3:0        (not Alpha's)
//   6 07-Aug Gamma-Alpha 0:2        +2  +1  +1
class TableMatchesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        // Each row is home team, away team, home goals, away goals and an extra-time flag; rows 2
        // and 3 are the two decided after extra time.
        MakeOpenSeason({"Alpha", "Beta", "Gamma"}, {{0, 1, 2, 1, 0},
                                                    {2, 0, 1, 1, 0},
                                                    {0, 2, 1, 2, 1},
                                                    {1, 0, 0, 1, 1},
                                                    {0, 1, 0, 0, 0},
                                                    {1, 2, 3, 0, 0},
                                                    {2, 0, 0, 2, 0}});
        // Per match, the home and the away goal events by minute. Minutes of 50 and later count to
        // the second half, extra time included: in match 2 Alpha's 30' against Gamma's 70' and
        // 100' gives a first half of 1:0 and a second half of 0:2, the -2 in the table above.
        const CPlayerEventArray events[7][2] = {
            {Goals({10, 60}), Goals({70})}, {Goals({50}), Goals({20})}, {Goals({30}), Goals({70, 100})},
            {Goals({}), Goals({95})},       {Goals({}), Goals({})},     {Goals({5, 50, 70}), Goals({})},
            {Goals({}), Goals({40, 80})},
        };
        for (size_t i = 0; i < g_arrMatches.size(); ++i) {
            CMatchData& match = g_arrMatches[i];
            // The stored score is passed back unchanged, so only the goal events are added.
            match.SetGoals(match.GetHomeGoals(), match.GetAwayGoals(), events[i][0], events[i][1], {}, {});
            if (match.GetOvertime())
                match.SetOvertimeKind(1);
        }
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    // The first two characters of the date text, the day: "03" for "03-Aug-2024".
    static std::vector<std::string> Dates(const CMatchArray& matches)
    {
        std::vector<std::string> dates;
        for (const CMatchData& match : matches)
            dates.push_back(match.GetDateText().substr(0, 2));
        return dates;
    }
};

} // namespace

TEST_F(TableMatchesTest, TheMatchesBehindACountFollowTheTableOptions)
{
    using V = std::vector<std::string>;
    // Options are listed as table kind, score part, first N, last N, date from, date to. Worked
    // case: overall wins with last 3 takes Alpha's three newest matches (07, 05, 04), and of those
    // only 07 and 04 are wins; with first 3 it takes 01, 02, 03 and only 01 is a win. A date end
    // of 0 leaves the span open: first 2 from 2 August gives 02 and 03.
    const struct
    {
        TableCountColumn cell;
        CTableMatchesOptions options;
        V days;
    } cases[] = {
        // Overtime decisions are wins and defeats here.
        {TableCountColumn::Wins, {}, V {"07", "04", "01"}},
        {TableCountColumn::Defeats, {}, V {"03"}},
        {TableCountColumn::Draws, {}, V {"05", "02"}},
        {TableCountColumn::Matches, {}, V {"07", "05", "04", "03", "02", "01"}},
        {TableCountColumn::Wins, {kHomeTable}, V {"01"}},
        {TableCountColumn::Wins, {kAwayTable}, V {"07", "04"}},
        // Last N: newest first; first N: oldest first. The limit counts every
        // match of the kind whatever its result.
        {TableCountColumn::Matches, {kHomeTable, kFullScore, 0, 2}, V {"05", "03"}},
        {TableCountColumn::Matches, {kHomeTable, kFullScore, 2, 0}, V {"01", "03"}},
        {TableCountColumn::Wins, {kOverallTable, kFullScore, 0, 3}, V {"07", "04"}},
        {TableCountColumn::Wins, {kOverallTable, kFullScore, 3, 0}, V {"01"}},
        // Halves: the half's goals decide, whatever the final score.
        {TableCountColumn::Draws, {kOverallTable, kSecondHalf}, V {"05", "01"}},
        {TableCountColumn::Wins, {kOverallTable, kFirstHalf}, V {"07", "03", "02", "01"}},
        {TableCountColumn::Defeats, {kAwayTable, kSecondHalf}, V {"02"}},
        // The limit counts only matches inside the date span.
        {TableCountColumn::Matches, {kOverallTable, kFullScore, 0, 2, 20240802, 20240805}, V {"05", "04"}},
        {TableCountColumn::Matches, {kOverallTable, kFullScore, 2, 0, 20240802, 0}, V {"02", "03"}},
    };
    for (const auto& c : cases) {
        // Team 0 is Alpha; the streamed title and limits name the failing case.
        const CMatchArray matches = CollectTableCellMatches(0, c.cell, c.options);
        EXPECT_EQ(Dates(matches), c.days) << GetTableMatchesTitle(0, c.cell, c.options) << " first "
                                          << c.options.firstN << " last " << c.options.lastN;
    }
    // The open competition keeps its order.
    EXPECT_EQ(g_arrMatches.front().GetDate(), 20240801);
    // Newest-first results must not come from reordering g_arrMatches itself.
    EXPECT_EQ(g_arrMatches.back().GetDate(), 20240807);
}

TEST_F(TableMatchesTest, ATeamOutsideTheCompetitionHasNoMatches)
{
    // -1, 3 (one past the three teams) and 100 all give no matches and a title with an empty team
    // name.
    for (const int team : {-1, 3, 100}) {
        EXPECT_TRUE(CollectTableCellMatches(team, TableCountColumn::Matches, {}).empty()) << team;
        EXPECT_EQ(GetTableMatchesTitle(team, TableCountColumn::Matches, {}), "All matches - ") << team;
    }
}

TEST_F(TableMatchesTest, TitlesNameTheKindTheCountAndTheHalf)
{
    // A title joins the kind, the count word (none for plain matches), the half in brackets if
    // any, and " - " with the team's name.
    EXPECT_EQ(GetTableMatchesTitle(0, TableCountColumn::Matches, {kOverallTable}), "All matches - Alpha");
    EXPECT_EQ(GetTableMatchesTitle(1, TableCountColumn::Defeats, {kOverallTable}), "All defeats - Beta");
    EXPECT_EQ(GetTableMatchesTitle(2, TableCountColumn::Wins, {kHomeTable, kFirstHalf}), "Home matches wins (1st Half) - Gamma");
    EXPECT_EQ(GetTableMatchesTitle(0, TableCountColumn::Draws, {kAwayTable, kSecondHalf}),
              "Away matches draws (2nd Half) - Alpha");
}

TEST_F(TableMatchesTest, RowsShowTheMatchAndMarkTheTeam)
{
    const CTableMatchesOptions options {kOverallTable, kSecondHalf};
    // With the competition not used for calculations, the power cells stay empty and the
    // second-half option adds a seventh column.
    g_bUseForCalculations = 0;
    // Alpha's only defeat is 3 August; 2 August is appended so the second row has Alpha as the
    // away team, and rows follow the given order rather than the date.
    CMatchArray matches = CollectTableCellMatches(0, TableCountColumn::Defeats, {});
    matches.push_back(g_arrMatches[1]);
    CViewTable table = BuildTableMatchesRows(0, matches, options);
    ASSERT_EQ(table.columns.size(), 7u);
    EXPECT_EQ(table.columns[6].header, "2nd Half");
    EXPECT_EQ(table.columns[0].width, 75);
    ASSERT_EQ(table.rows.size(), 2u);
    std::vector<std::string> texts;
    for (const CViewCell& cell : table.rows[0].cells)
        texts.push_back(cell.text);
    EXPECT_EQ(texts, (std::vector<std::string> {"03-Aug-2024", "Alpha", "", "Gamma", "", "1:2 (aet)", "0:2"}));
    // Coloured by the half's result, Alpha's cell marked on either side.
    EXPECT_TRUE(table.rows[0].cells[0].colorByResult);
    // -2 is Alpha's second-half goal difference in the 3 August match, 0:2.
    EXPECT_EQ(table.rows[0].cells[0].result, -2);
    EXPECT_TRUE(table.rows[0].cells[1].markedTeam);
    EXPECT_FALSE(table.rows[0].cells[3].markedTeam);
    EXPECT_FALSE(table.rows[1].cells[1].markedTeam);
    EXPECT_TRUE(table.rows[1].cells[3].markedTeam);
    // Alpha's away cell on 2 August: bold as the marked team, with the background of Gamma's 1:0
    // second half.
    const CCellLook look = ResolveCellLook(table, table.rows[1], 3);
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.text, g_clrHomeTeamResultText);
    EXPECT_EQ(look.back, g_clrHomeWin) << "Gamma won the second half 1:0";

    // In a competition used for calculations the powers before the match show.
    g_bUseForCalculations = 1;
    // Without a half option only six columns remain and the date column widens from 75 to 80.
    table = BuildTableMatchesRows(0, matches, {});
    ASSERT_EQ(table.columns.size(), 6u);
    EXPECT_EQ(table.columns[0].width, 80);
    EXPECT_EQ(table.rows[0].cells[2].text, std::to_string(matches[0].GetHomeTeamOverallPower()));
    EXPECT_EQ(table.rows[0].cells[4].text, std::to_string(matches[0].GetAwayTeamOverallPower()));
    EXPECT_FALSE(table.rows[0].cells[2].text.empty());
}
