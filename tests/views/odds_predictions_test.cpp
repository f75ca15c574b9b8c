/*
 * Tests the odds-and-predictions search over the open competition held in the global team and
 * match arrays. A fixture fills those arrays with hand-made results and average odds. Run then
 * builds the columns for the current match count and prediction type and calls
 * FindOddsAndPredictions with the test's filter. After every run it checks that the search left
 * the matches, the team names and the newest-first order as they were. Other tests check the bound
 * lists, the band checks on single matches, row marks, a selected team, history colour, stop and
 * resume, CSV per prediction type and an empty competition.
 */
#include "model/competition_list.h"
#include "model/globals.h"
#include "rating/predictor.h"
#include "view_fixtures.h"
#include "views/odds_predictions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using MatchKey = std::tuple<int, int, int, int, int, int>;

// The open competition in an order-free form: the search may only reorder it.
std::vector<MatchKey> OpenCompetitionKeys()
{
    std::vector<MatchKey> keys;
    for (const CMatchData& match : g_arrMatches)
        keys.emplace_back(match.GetDate(), match.GetHomeTeam(), match.GetAwayTeam(), match.GetHomeGoals(),
                          match.GetAwayGoals(), match.GetOvertime());
    // Sorting makes the list independent of match order, so a search that only reorders
    // g_arrMatches still compares equal.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> TeamNames()
{
    std::vector<std::string> names;
    for (const CTeamData& team : g_arrTeams)
        names.push_back(team.GetDisplayName());
    return names;
}

std::vector<std::string> PredictionColumn(const CViewTable& table, size_t column)
{
    std::vector<std::string> texts;
    for (const CViewRow& row : table.rows)
        texts.push_back(column < row.cells.size() ? row.cells[column].text : "");
    return texts;
}

// Switches on only the one filter and sets its From and To texts, so the result shows how
// ReadOddsPredictionsBands reads a single pair; an empty text leaves that side open, as the band
// tests expect.
COddsPredictionsBands Bands(int filter, const std::string& from, const std::string& to, bool percent = false)
{
    COddsPredictionsFilter settings;
    settings.switches[static_cast<size_t>(filter)] = true;
    settings.fromTexts[static_cast<size_t>(filter)] = from;
    settings.toTexts[static_cast<size_t>(filter)] = to;
    settings.percentBounds = percent;
    return ReadOddsPredictionsBands(settings);
}

class OddsPredictionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        // The competition kind is saved so TearDown can put it back after the tests force a
        // league.
        m_nKind = g_nCompetitionKind;
        g_nOddsRecorded = 1;
        // The base case records odds but is not used for calculations; the tests that need
        // predictions turn g_bUseForCalculations on themselves.
        g_bUseForCalculations = 0;
        g_nCompetitionKind = kKindLeague;
        g_nPredictionType = kPredictionStandard;
        g_nPredictView = 0;
    }
    void TearDown() override
    {
        SetDefaultConfiguration();
        // Clearing the global teams and matches keeps one test's season from reaching the next.
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_nOddsRecorded = 0;
        g_nCompetitionKind = m_nKind;
        g_bUseForCalculations = 0;
    }

    // Teams A, B, C; the matches dated 20240801 on, each with its averages.
    void MakeSeason(const std::vector<CHandResult>& results, const std::vector<std::array<double, 3>>& odds)
    {
        MakeOpenSeason({"A", "B", "C"}, results);
        // Odds are applied by index and bounded by both sizes, so surplus entries in either list
        // are ignored.
        for (size_t i = 0; i < odds.size() && i < g_arrMatches.size(); ++i)
            g_arrMatches[i].SetAverageOdds(odds[i][0], odds[i][1], odds[i][2]);
        // A period from 20240101 to 20251231 covers every generated match, so only the other
        // filters decide which rows appear.
        m_filter.fromDate = 20240101;
        m_filter.toDate = 20251231;
        // The snapshot is taken after the odds are set, so later comparisons use the season
        // exactly as the search receives it.
        m_keys = OpenCompetitionKeys();
        m_names = TeamNames();
    }

    CViewTable Run(COddsPredictionsState& state, const COddsPredictionsHooks& hooks = {})
    {
        CViewTable table;
        // The columns come from the match count and the current prediction type, so
        // g_nPredictionType must be set before Run.
        table.columns = BuildOddsPredictionsColumns(static_cast<int>(g_arrMatches.size()), g_nPredictionType);
        FindOddsAndPredictions(m_filter, table, state, hooks);
        // Every run ends with this check, so each test also shows that the search did not alter
        // the open competition.
        ExpectOpenCompetitionUnchanged();
        return table;
    }
    CViewTable Run()
    {
        COddsPredictionsState state;
        return Run(state);
    }

    void ExpectOpenCompetitionUnchanged()
    {
        EXPECT_EQ(OpenCompetitionKeys(), m_keys);
        EXPECT_EQ(TeamNames(), m_names);
        // Matches must remain ordered by date, newest first.
        EXPECT_TRUE(std::is_sorted(g_arrMatches.begin(), g_arrMatches.end(),
                                   [](const CMatchData& a, const CMatchData& b) { return a.GetDate() > b.GetDate(); }));
    }

    COddsPredictionsFilter m_filter;
    std::vector<MatchKey> m_keys;
    std::vector<std::string> m_names;
    int m_nKind = 0;
};

} // namespace

TEST_F(OddsPredictionsTest, BoundListsCountFromTheirStart)
{
    // Each case gives a From or To list, its bound, the percent flag, and the expected length and
    // ends. An odds From list runs from 1.05 up to the bound but stops at 10.00, even for 15.0. An
    // odds To list runs from the bound up to 20.00. Percent lists step by 5 %, so From 90 % gives
    // (90 − 5) / 5 + 1 = 18 items. For the 2.15 case, 0.05 steps from 1.05 give 22 steps and 23
    // items.
    const struct
    {
        bool from;
        double bound;
        bool percent;
        size_t count;
        std::string first, last;
    } cases[] = {
        {true, 10.0, false, 180, "1.05", "10.00"},
        {false, 1.05, false, 380, "1.05", "20.00"},
        {true, 2.15, false, 23, "1.05", "2.15"}, // adding 0.05 up would pass 2.15
        {true, 15.0, false, 180, "1.05", "10.00"},
        {false, 3.00, false, 341, "3.00", "20.00"},
        {true, 1.00, false, 1, "1.05", "1.05"},
        {true, 90.0, true, 18, "5 %", "90 %"},
        {false, 10.0, true, 18, "10 %", "95 %"},
        {false, 40.0, true, 12, "40 %", "95 %"},
        {true, 95.0, true, 19, "5 %", "95 %"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> items = FillBoundValues(c.from, c.bound, c.percent);
        ASSERT_EQ(items.size(), c.count) << c.bound;
        EXPECT_EQ(items.front(), c.first) << c.bound;
        EXPECT_EQ(items.back(), c.last) << c.bound;
    }
    // A To list that starts at its end holds nothing.
    EXPECT_TRUE(FillBoundValues(false, 95.0, true).empty());
    // A To list from 3.00 loses the 380 − 341 = 39 values below it, such as 2.50, and holds each
    // later value, like 4.00, exactly once.
    const std::vector<std::string> to = FillBoundValues(false, 3.00, false);
    EXPECT_EQ(std::count(to.begin(), to.end(), "2.50"), 0);
    EXPECT_EQ(std::count(to.begin(), to.end(), "4.00"), 1);
}

TEST_F(OddsPredictionsTest, OddsAndPredictionBands)
{
    const std::vector<int> noRoles;
    // One bound is enough; the other side stays open.
    EXPECT_TRUE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, Bands(kOddsHomeFilter, "1.80", ""), 20240101,
                                      20241231, 1.85, 3.40, 4.20));
    // 1.85 lies below a From bound of 1.90, so the home band rejects the match.
    EXPECT_FALSE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, Bands(kOddsHomeFilter, "1.90", ""), 20240101,
                                       20241231, 1.85, 3.40, 4.20));
    // The away odds of 4.20 exceed the To bound of 4.00.
    EXPECT_FALSE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, Bands(kOddsAwayFilter, "", "4.00"), 20240101,
                                       20241231, 1.85, 3.40, 4.20));
    // Without odds nothing passes, and the period includes both ends.
    EXPECT_FALSE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, {}, 20240101, 20241231, 0.0, 0.0, 0.0));
    // A one-day period equal to the match date passes, while a period starting the next day
    // excludes the match.
    EXPECT_TRUE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, {}, 20240801, 20240801, 1.85, 3.40, 4.20));
    EXPECT_FALSE(MatchPassesOddsFilter(0, 1, 20240801, noRoles, {}, 20240802, 20241231, 1.85, 3.40, 4.20));

    // 40 % to 60 % is the odds band 1.667 to 2.5.
    const COddsPredictionsBands percent = Bands(kPredictionHomeFilter, "40 %", "60 %", true);
    // Percent bounds become odds bounds by 100 / percent with the sides swapped: 60 % gives the
    // lower bound 1.667 and 40 % the upper bound 2.5.
    EXPECT_NEAR(percent[kPredictionHomeFilter].lower, 100.0 / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(percent[kPredictionHomeFilter].upper, 2.5);
    EXPECT_TRUE(MatchPassesPredictionFilter(0, 1, noRoles, percent, 2.00, 3.5, 4.0));
    // A home prediction of 3.00 lies above the upper bound of 2.5, so the match fails.
    EXPECT_FALSE(MatchPassesPredictionFilter(0, 1, noRoles, percent, 3.00, 3.5, 2.5));
    // No predicted value passes the band unchecked, but not a selected team's band.
    EXPECT_TRUE(MatchPassesPredictionFilter(0, 1, noRoles, percent, 0.0, 0.0, 0.0));
    // Roles are indexed by team: team 0 carries role 1 and the others -1, which makes team 0 the
    // selected team of this match.
    const std::vector<int> homeRole = {1, -1, -1};
    EXPECT_FALSE(MatchPassesPredictionFilter(0, 1, homeRole, Bands(kPredictionSelectedFilter, "1.50", ""), 0.0,
                                             0.0, 0.0));
    // A predicted 1.6 reaches the From bound of 1.50, so the selected team's band passes.
    EXPECT_TRUE(MatchPassesPredictionFilter(0, 1, homeRole, Bands(kPredictionSelectedFilter, "1.50", ""), 1.6, 0.0,
                                            0.0));
}

TEST_F(OddsPredictionsTest, ListsNewestFirstWithMarksAndScores)
{
    // A home win, an away win, a draw, a win after extra time and one on penalties.
    MakeSeason({{0, 1, 2, 0, 0}, {1, 2, 0, 1, 0}, {2, 0, 1, 1, 0}, {0, 2, 2, 1, 1}, {1, 0, 3, 4, 1}},
               {{1.85, 3.40, 4.20}, {2.10, 3.20, 3.30}, {2.50, 3.10, 2.80}, {1.70, 3.60, 5.00}, {2.40, 3.30, 2.90}});
    // Overtime kind 1 is shown as "(aet)" after the score and kind 2 as "(ap)", as rows 1 and 0
    // check.
    g_arrMatches[3].SetOvertimeKind(1);
    g_arrMatches[4].SetOvertimeKind(2);
    const CViewTable table = Run();
    ASSERT_EQ(table.rows.size(), 5u);
    // Rows come newest first, so the last generated match, 05-Aug-2024, heads the table.
    EXPECT_EQ(PredictionColumn(table, 0), (std::vector<std::string> {"05-Aug-2024", "04-Aug-2024", "03-Aug-2024",
                                                            "02-Aug-2024", "01-Aug-2024"}));
    // A row holds the date, the teams, a blank, odds 1, X and 2, another blank, three prediction
    // cells and the score; every prediction cell is "---" here.
    EXPECT_EQ(RowTexts(table.rows[1]), (std::vector<std::string> {"04-Aug-2024", "A", "C", "", "1.70", "3.60", "5.00",
                                                                   "", "---", "---", "---", "2:1 (aet)"}));
    EXPECT_EQ(table.rows[0].cells.back().text, "3:4 (ap)");
    // Marked odds cell per row: overtime decisions mark "X"; "---" is never marked.
    const size_t marked[] = {5, 5, 5, 6, 4};
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t column = 0; column < table.rows[r].cells.size(); ++column) {
            const bool isMarked = table.rows[r].cells[column].pBackground == &g_clrOddsPredictionsMark;
            EXPECT_EQ(isMarked, column == marked[r]) << r << " " << column;
        }
        // Not used for calculations: no history colour.
        EXPECT_EQ(table.rows[r].cells[0].pBackground, nullptr);
    }

    // A competition without recorded odds lists nothing.
    g_nOddsRecorded = 0;
    EXPECT_TRUE(Run().rows.empty());
}

TEST_F(OddsPredictionsTest, SelectedTeamAtHomeWithItsBand)
{
    MakeSeason({{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {0, 2, 1, 0, 0}, {2, 1, 1, 0, 0}, {0, 1, 0, 0, 0}},
               {{2.50, 3.20, 2.80}, {1.90, 3.30, 4.00}, {3.50, 3.30, 2.10}, {2.00, 3.20, 3.40}, {2.00, 3.30, 3.60}});
    m_filter.selectedScope = true;
    m_filter.teamEntries = {MakeTeamRoleEntry("A", 1)};
    EXPECT_EQ(m_filter.teamEntries.front(), "A (Home matches)");
    // A plays at home on 1, 3 and 5 Aug, so only those three rows remain.
    EXPECT_EQ(PredictionColumn(Run(), 0), (std::vector<std::string> {"05-Aug-2024", "03-Aug-2024", "01-Aug-2024"}));

    // A's home odds on those dates are 2.50, 3.50 and 2.00. The band 2.00 to 3.00 includes its
    // ends, so it drops only 3 Aug.
    m_filter.switches[kOddsSelectedFilter] = true;
    m_filter.fromTexts[kOddsSelectedFilter] = "2.00";
    m_filter.toTexts[kOddsSelectedFilter] = "3.00";
    EXPECT_EQ(PredictionColumn(Run(), 0), (std::vector<std::string> {"05-Aug-2024", "01-Aug-2024"}));

    // "Selected" with no team lists nothing.
    m_filter.teamEntries.clear();
    EXPECT_TRUE(Run().rows.empty());
}

TEST_F(OddsPredictionsTest, HistoryColourAndPredictionsOfACalculatedLeague)
{
    // Four rounds of a double round robin: 16 matches each, 8 at home.
    std::vector<CHandResult> results;
    std::vector<std::array<double, 3>> odds;
    // Each round plays every ordered pair of distinct teams once: 6 matches a round and 24 in all,
    // with the home goals shifting by round.
    for (int round = 0; round < 4; ++round) {
        for (int home = 0; home < 3; ++home) {
            for (int away = 0; away < 3; ++away) {
                if (home != away) {
                    results.push_back({home, away, (home + round) % 3, away % 2, 0});
                    odds.push_back({2.00, 3.30, 3.60});
                }
            }
        }
    }
    MakeSeason(results, odds);
    g_bUseForCalculations = 1;
    const CViewTable table = Run();
    // All 24 matches pass the open filter, one row each.
    ASSERT_EQ(table.rows.size(), results.size());
    // The newest match rests on 15 matches of each team, the oldest on none.
    EXPECT_EQ(table.rows.front().cells[0].pBackground, nullptr);
    EXPECT_EQ(table.rows.back().cells[0].pBackground, &g_clrInaccuratePredictions);
    for (const CViewRow& row : table.rows)
        EXPECT_EQ(row.cells.size(), 12u);
}

TEST_F(OddsPredictionsTest, StopThenContinueGivesTheRowsOfOneRun)
{
    std::vector<CHandResult> results;
    std::vector<std::array<double, 3>> odds;
    for (int i = 0; i < 9; ++i) {
        results.push_back({i % 3, (i + 1) % 3, i % 4, i % 3, 0});
        odds.push_back({1.50 + 0.25 * i, 3.30, 3.00});
    }
    MakeSeason(results, odds);
    // Home odds rise in 0.25 steps from 1.50 to 3.50, so a To bound of 3.00 keeps i = 0 to 6, the
    // seven rows of the whole run.
    m_filter.switches[kOddsHomeFilter] = true;
    m_filter.toTexts[kOddsHomeFilter] = "3.00";
    const CViewTable whole = Run();
    ASSERT_EQ(whole.rows.size(), 7u);

    COddsPredictionsState state;
    bool stop = false;
    COddsPredictionsHooks hooks;
    hooks.stop = &stop;
    // The hook raises the stop flag when the search reports index 4; the search then returns
    // Stopped with resumeIndex 5.
    hooks.progress = [&](int index) { stop = index == 4; };
    CViewTable table;
    // The resumed table needs the same columns as the whole run so the rows can be compared cell
    // by cell.
    table.columns = whole.columns;
    EXPECT_EQ(FindOddsAndPredictions(m_filter, table, state, hooks), OddsPredictionsEnd::Stopped);
    EXPECT_EQ(state.resumeIndex, 5);
    stop = false;
    // Without the hook, the second call continues from the saved state into the same table and
    // runs to the end.
    hooks.progress = nullptr;
    EXPECT_EQ(FindOddsAndPredictions(m_filter, table, state, hooks), OddsPredictionsEnd::Finished);
    ExpectOpenCompetitionUnchanged();
    ASSERT_EQ(table.rows.size(), whole.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r)
        EXPECT_EQ(RowTexts(table.rows[r]), RowTexts(whole.rows[r]));
}

TEST_F(OddsPredictionsTest, CsvOfEachPredictionType)
{
    // One match in a competition not used for calculations. The CSV varies between types only in
    // its prediction headers: three for standard and handicap, two for home-away and under-over.
    // Dates, odds and predictions get a leading space, team names do not, and each line ends with
    // a semicolon.
    MakeSeason({{0, 1, 2, 0, 0}}, {{1.85, 3.40, 4.20}});
    const struct
    {
        int type;
        std::string header, row;
    } cases[] = {
        {kPredictionStandard, "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;Pred 1;Pred X;Pred 2;Score;",
         " 01-Aug-2024;A;B;; 1.85; 3.40; 4.20;; ---; ---; ---; 2:0;"},
        {kPredictionHomeAway, "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;Pred 1X;Pred X2;Score;",
         " 01-Aug-2024;A;B;; 1.85; 3.40; 4.20;; ---; ---; 2:0;"},
        {kPredictionGoalsHandicap,
         "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;Pred 1(H);Pred X(H);Pred 2(H);Score;",
         " 01-Aug-2024;A;B;; 1.85; 3.40; 4.20;; ---; ---; ---; 2:0;"},
        {kPredictionUnderOver, "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;Pred Under;Pred Over;Score;",
         " 01-Aug-2024;A;B;; 1.85; 3.40; 4.20;; ---; ---; 2:0;"},
    };
    for (const auto& c : cases) {
        // The type must be set before Run, which builds its columns from g_nPredictionType.
        g_nPredictionType = c.type;
        EXPECT_EQ(FormatOddsPredictionsCsv(Run(), c.type), c.header + "\n" + c.row + "\n") << c.type;
    }
}

TEST_F(OddsPredictionsTest, EmptyCompetition)
{
    // With no matches, the table shrinks to one column and one row that carries the message.
    MakeSeason({}, {});
    const CViewTable table = Run();
    ASSERT_EQ(table.columns.size(), 1u);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells[0].text, "No past matches available");
}
