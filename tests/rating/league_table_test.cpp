/*
 * Checks league table rows and whole tables: CTableRowData counts and corrections under the global
 * point values, SortTableRows' order for each table kind, ComputeLeagueTable with match limits,
 * date windows and halves, ComputeCurrentLeagueTable's effect on the global match array,
 * GetHalfGoals, and MergeHistoryTeams over the history seasons. The fixture saves the four point
 * globals and the global team, match and history arrays, sets 3/2/1/1 points and restores
 * everything afterwards, because the code under test reads these globals and several tests
 * overwrite them. MakeMatch, MakeSeason and the Result getter groups build the inputs and compare
 * whole groups of counters at once.
 */
#include "rating/league_table.h"

#include "model/globals.h"
#include "model/record_sorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One event per minute, all with the same name; for the halves only the minutes matter.
CPlayerEventArray Goals(const std::vector<int>& minutes)
{
    CPlayerEventArray events;
    for (int minute : minutes)
        events.emplace_back(minute, "Scorer");
    return events;
}

// By default there is no overtime and no goal details.
CMatchData MakeMatch(int date, int home, int away, int homeGoals, int awayGoals, int overtime = 0,
                     const std::vector<int>& homeMinutes = {}, const std::vector<int>& awayMinutes = {})
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, Goals(homeMinutes), Goals(awayMinutes), {}, {});
    match.SetOvertime(overtime);
    return match;
}

// Tables are ranked, so a row is found by its team rather than its place; on a miss the failure is
// recorded and the first row returned so the test can go on.
const CTableRowData& RowOf(const CTableRowArray& rows, int team)
{
    for (const CTableRowData& row : rows) {
        if (row.GetTeam() == team)
            return row;
    }
    ADD_FAILURE() << "no row for team " << team;
    return rows.front();
}

// The rank order written as team numbers.
std::vector<int> TeamOrder(const CTableRowArray& rows)
{
    std::vector<int> order;
    for (const CTableRowData& row : rows)
        order.push_back(row.GetTeam());
    return order;
}

// Every test runs under 3/2/1/1 points unless it sets its own, and leaves the
// open competition as it found it.
class LeagueTableTest : public testing::Test
{
protected:
    // The globals are saved before SetPoints so the destructor puts back what was there before the
    // test.
    LeagueTableTest()
        : m_savedPoints {g_nPointsWin, g_nPointsOvertimeWin, g_nPointsDraw, g_nPointsOvertimeLoss}
        , m_savedTeams(g_arrTeams)
        , m_savedMatches(g_arrMatches)
        , m_savedHistoryTeams(g_arrHistoryTeams)
    {
        SetPoints(3, 2, 1, 1);
    }
    ~LeagueTableTest() override
    {
        SetPoints(m_savedPoints[0], m_savedPoints[1], m_savedPoints[2], m_savedPoints[3]);
        g_arrTeams = m_savedTeams;
        g_arrMatches = m_savedMatches;
        g_arrHistoryTeams = m_savedHistoryTeams;
    }

    static void SetPoints(int win, int overtimeWin, int draw, int overtimeLoss)
    {
        g_nPointsWin = win;
        g_nPointsOvertimeWin = overtimeWin;
        g_nPointsDraw = draw;
        g_nPointsOvertimeLoss = overtimeLoss;
    }

private:
    // Win, overtime win, draw and overtime loss points, in SetPoints' order.
    int m_savedPoints[4];
    CTeamArray m_savedTeams;
    CMatchArray m_savedMatches;
    std::vector<CSeasonTeams> m_savedHistoryTeams;
};

// --- Rows ----------------------------------------------------------------------

TEST_F(LeagueTableTest, CorrectionsWithoutMatches)
{
    CTableRowData row(0, 0, 0);
    // As the expected values bear out, the arguments after the team are five home counters (wins
    // 2, draws 0, a third left at 0, goals for 5, against 1), the same five away (0, 1, 0, 2, 3)
    // and a points correction.
    row.SetTeam(4, 2, 0, 0, 5, 1, 0, 1, 0, 2, 3, 0);
    EXPECT_EQ(row.GetTeam(), 4);
    EXPECT_EQ(row.GetMatches(), 3);
    EXPECT_EQ(row.GetWins(), 2);
    EXPECT_EQ(row.GetDraws(), 1);
    EXPECT_EQ(row.GetDefeats(), 0);
    // Points from corrections: 2 wins x 3 + 1 draw = 7, with 2 x 3 = 6 at home and 1 away.
    EXPECT_EQ(row.GetPoints(), 7);
    EXPECT_DOUBLE_EQ(row.GetPointsPerMatch(), 7.0 / 3);
    EXPECT_EQ(row.GetGoalsFor(), 7);
    EXPECT_EQ(row.GetGoalsAgainst(), 4);
    // 7 goals for and 4 against, yet the difference is 0: corrections to the goals do not reach
    // it.
    EXPECT_EQ(row.GetGoalDifference(), 0);
    EXPECT_EQ(row.GetHomeMatches(), 2);
    EXPECT_EQ(row.GetHomePoints(), 6);
    EXPECT_DOUBLE_EQ(row.GetHomePointsPerMatch(), 3.0);
    EXPECT_EQ(row.GetAwayMatches(), 1);
    EXPECT_EQ(row.GetAwayPoints(), 1);
    EXPECT_EQ(row.GetAwayGoalsAgainst(), 3);

    // Corrections turn into points with the values in force when read.
    SetPoints(2, 2, 1, 1);
    // Points are worked out at each read, so 2 wins x 2 + 1 draw = 5 once the win is worth 2.
    EXPECT_EQ(row.GetPoints(), 5);

    const CTableRowData empty(0, 0, 0);
    // Without matches the averages are 0, not a division by zero.
    EXPECT_EQ(empty.GetPointsPerMatch(), 0.0);
    EXPECT_EQ(empty.GetHomePointsPerMatch(), 0.0);
    EXPECT_EQ(empty.GetAwayPointsPerMatch(), 0.0);
}

TEST_F(LeagueTableTest, PointsCorrectionOnlyReachesAllPoints)
{
    CTableRowData row(0, 0, 0);
    row.SetTeam(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3);
    row.AddHomeMatch(2, 0, 0);
    row.AddAwayMatch(1, 1, 0);
    // A 2:0 home win (3) and a 1:1 away draw (1) make 4, less the correction of 3.
    EXPECT_EQ(row.GetPoints(), 1);
    EXPECT_EQ(row.GetPointsCorrection(), -3);
    // The average still uses the 4 points from matches: 4 / 2 = 2.0.
    EXPECT_DOUBLE_EQ(row.GetPointsPerMatch(), 2.0);
    EXPECT_EQ(row.GetHomePoints(), 3);
    EXPECT_EQ(row.GetAwayPoints(), 1);
    EXPECT_DOUBLE_EQ(row.GetHomePointsPerMatch(), 3.0);
    EXPECT_DOUBLE_EQ(row.GetAwayPointsPerMatch(), 1.0);
}

// The nine counters of a row as one of its getter groups reads them.
struct Result
{
    // The order of the three getter groups below and of the expected rows in ResultsAndOvertime.
    int played, wins, winsOvertime, draws, defeatsOvertime, defeats, goalsFor, goalsAgainst, points;
    friend bool operator==(const Result&, const Result&) = default;
};

Result AllResult(const CTableRowData& row)
{
    return {row.GetMatches(), row.GetWins(), row.GetWinsOvertime(),
            row.GetDraws(), row.GetDefeatsOvertime(), row.GetDefeats(),
            row.GetGoalsFor(), row.GetGoalsAgainst(), row.GetPoints()};
}

Result HomeResult(const CTableRowData& row)
{
    return {row.GetHomeMatches(), row.GetHomeWins(), row.GetHomeWinsOvertime(),
            row.GetHomeDraws(), row.GetHomeDefeatsOvertime(), row.GetHomeDefeats(),
            row.GetHomeGoalsFor(), row.GetHomeGoalsAgainst(), row.GetHomePoints()};
}

Result AwayResult(const CTableRowData& row)
{
    return {row.GetAwayMatches(), row.GetAwayWins(), row.GetAwayWinsOvertime(),
            row.GetAwayDraws(), row.GetAwayDefeatsOvertime(), row.GetAwayDefeats(),
            row.GetAwayGoalsFor(), row.GetAwayGoalsAgainst(), row.GetAwayPoints()};
}

TEST_F(LeagueTableTest, ResultsAndOvertime)
{
    struct Case
    {
        int points[4]; // win, overtime win, draw, overtime loss
        int homeGoals, awayGoals, overtime;
        Result home, away; // of the home team's row and of the away team's row
    };
    const Case cases[] = {
        {{3, 2, 1, 1}, 2, 1, 1, {1, 0, 1, 0, 0, 0, 2, 1, 2}, {1, 0, 0, 0, 1, 0, 1, 2, 1}},
        {{3, 2, 1, 1}, 0, 3, 1, {1, 0, 0, 0, 1, 0, 0, 3, 1}, {1, 0, 1, 0, 0, 0, 3, 0, 2}},
        {{5, 4, 2, 1}, 2, 1, 0, {1, 1, 0, 0, 0, 0, 2, 1, 5}, {1, 0, 0, 0, 0, 1, 1, 2, 0}},
        {{5, 4, 2, 1}, 1, 2, 1, {1, 0, 0, 0, 1, 0, 1, 2, 1}, {1, 0, 1, 0, 0, 0, 2, 1, 4}},
        // A level score is a draw even with the overtime flag.
        {{5, 4, 2, 1}, 1, 1, 1, {1, 0, 0, 1, 0, 0, 1, 1, 2}, {1, 0, 0, 1, 0, 0, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.homeGoals << ":" << c.awayGoals << " overtime " << c.overtime
                                        << " win points " << c.points[0]);
        SetPoints(c.points[0], c.points[1], c.points[2], c.points[3]);
        CTableRowData home(0, 0, 0), away(0, 0, 0);
        home.AddHomeMatch(c.homeGoals, c.awayGoals, c.overtime);
        away.AddAwayMatch(c.homeGoals, c.awayGoals, c.overtime);
        EXPECT_EQ(AllResult(home), c.home);
        // A home match shows up in both the overall and home groups and leaves the away group at
        // zero; the reverse holds for the away row.
        EXPECT_EQ(HomeResult(home), c.home);
        EXPECT_EQ(AwayResult(home), Result {});
        EXPECT_EQ(AllResult(away), c.away);
        EXPECT_EQ(AwayResult(away), c.away);
        EXPECT_EQ(HomeResult(away), Result {});
        EXPECT_EQ(home.GetHomeMatchesCounted(), 1);
        EXPECT_EQ(away.GetAwayMatchesCounted(), 1);
    }
}

TEST_F(LeagueTableTest, RowLimits)
{
    // Overall limit 3: the matches after the third are ignored at either venue.
    CTableRowData overall(3, 0, 0);
    overall.AddHomeMatch(1, 0, 0);
    overall.AddAwayMatch(0, 1, 0);
    overall.AddHomeMatch(1, 0, 0);
    overall.AddAwayMatch(0, 1, 0);
    overall.AddHomeMatch(1, 0, 0);
    // Of the five matches the first three count, two at home and one away.
    EXPECT_EQ(overall.GetMatches(), 3);
    EXPECT_EQ(overall.GetHomeMatches(), 2);
    EXPECT_EQ(overall.GetAwayMatches(), 1);

    // A home limit leaves the away matches alone, and the reverse.
    CTableRowData home(0, 1, 0);
    CTableRowData away(0, 0, 1);
    for (int i = 0; i < 3; ++i) {
        home.AddHomeMatch(1, 0, 0);
        home.AddAwayMatch(1, 0, 0);
        away.AddHomeMatch(1, 0, 0);
        away.AddAwayMatch(1, 0, 0);
    }
    EXPECT_EQ(home.GetHomeMatches(), 1);
    EXPECT_EQ(home.GetAwayMatches(), 3);
    EXPECT_EQ(away.GetHomeMatches(), 3);
    EXPECT_EQ(away.GetAwayMatches(), 1);
    EXPECT_EQ(home.GetHomeLimit(), 1);
    EXPECT_EQ(away.GetAwayLimit(), 1);
}

// --- Ranking -------------------------------------------------------------------

TEST_F(LeagueTableTest, RankingKeysPerKind)
{
    // One match at the kind's venue plus corrections there. Expected: 4 points
    // first; of the 3-point rows the stored goal difference (3 > 1 > 0, however
    // the corrections would change it), then goals for with the corrections.
    struct RowCase
    {
        // One match at the kind's venue, goals as the row's own, plus corrections for that venue.
        int goalsFor, goalsAgainst, winsCorrection, drawsCorrection, goalsForCorrection, goalsAgainstCorrection;
    };
    const RowCase rowCases[] = {
        {1, 0, 0, 0, 0, 0},   // 3 points, difference 1, goals 1
        {1, 0, 0, 0, 5, 10},  // 3 points, difference 1, goals 6
        {0, 0, 1, 0, 0, 0},   // 4 points
        {3, 0, 0, 0, 0, 0},   // 3 points, difference 3
        {0, 0, 0, 2, 20, 0},  // 3 points, difference 0, goals 20
    };
    // For the away kind the corrections go in the away slots and AddAwayMatch gets the home side's
    // goals first, so goalsAgainst comes before goalsFor.
    for (int kind : {kOverallTable, kHomeTable, kAwayTable}) {
        SCOPED_TRACE(kind);
        CTableRowArray rows;
        for (int i = 0; i < 5; ++i) {
            const RowCase& c = rowCases[i];
            CTableRowData row(0, 0, 0);
            if (kind == kAwayTable) {
                row.SetTeam(i, 0, 0, 0, 0, 0, c.winsCorrection, c.drawsCorrection, 0, c.goalsForCorrection,
                            c.goalsAgainstCorrection, 0);
                row.AddAwayMatch(c.goalsAgainst, c.goalsFor, 0);
                // Results at the other venue must not matter: the last row wins big.
                row.AddHomeMatch(10 * i, 0, 0);
            } else {
                row.SetTeam(i, c.winsCorrection, c.drawsCorrection, 0, c.goalsForCorrection,
                            c.goalsAgainstCorrection, 0, 0, 0, 0, 0, 0);
                row.AddHomeMatch(c.goalsFor, c.goalsAgainst, 0);
                if (kind == kHomeTable)
                    row.AddAwayMatch(0, 10 * i, 0);
            }
            rows.push_back(row);
        }
        SortTableRows(rows, 0, 4, kind);
        // Team 2 has 3 from its win correction and 1 from its 0:0 match; team 3 leads the 3-point
        // rows on difference 3; teams 1 and 0 both have difference 1 and are split by goals with
        // corrections, 6 against 1; team 4's 20 goals cannot lift it past its difference of 0.
        EXPECT_EQ(TeamOrder(rows), (std::vector<int> {2, 3, 1, 0, 4}));

        // Another kind ranks nothing.
        SortTableRows(rows, 0, 4, 23);
        EXPECT_EQ(TeamOrder(rows), (std::vector<int> {2, 3, 1, 0, 4}));
    }
}

// --- Tables --------------------------------------------------------------------

constexpr int kDay = 20080801;

// Teams 0, 1, 2 over six match days. Team 0: home days 0 (1:0), 2 (3:0), 4
// (0:4); away days 1 (0:2), 3 (0:0), 5 (1:1). Stored out of date order.
CMatchArray MakeSeason()
{
    return {
        MakeMatch(kDay + 3, 1, 0, 0, 0), MakeMatch(kDay + 0, 0, 1, 1, 0), MakeMatch(kDay + 5, 2, 0, 1, 1),
        MakeMatch(kDay + 2, 0, 2, 3, 0), MakeMatch(kDay + 4, 0, 1, 0, 4), MakeMatch(kDay + 1, 2, 0, 2, 0),
    };
}

TEST_F(LeagueTableTest, LimitsAndDateWindow)
{
    struct Case
    {
        const char* name;
        int kind, fromDate, toDate, firstN, lastN;
        int matches, homeMatches, awayMatches, points, goalsFor;
    };
    const Case cases[] = {
        {"all", kOverallTable, 0, 0, 0, 0, 6, 3, 3, 8, 5},
        {"overall first 3", kOverallTable, 0, 0, 3, 0, 3, 2, 1, 6, 4},
        {"overall last 3", kOverallTable, 0, 0, 0, 3, 3, 1, 2, 2, 1},
        {"first N wins over last N", kOverallTable, 0, 0, 1, 5, 1, 1, 0, 3, 1},
        {"home first 2", kHomeTable, 0, 0, 2, 0, 5, 2, 3, 8, 5},
        {"home last 1", kHomeTable, 0, 0, 0, 1, 4, 1, 3, 2, 1},
        {"away first 1", kAwayTable, 0, 0, 1, 0, 4, 3, 1, 6, 4},
        {"away last 1", kAwayTable, 0, 0, 0, 1, 4, 3, 1, 7, 5},
        {"no limit for another kind", 23, 0, 0, 2, 0, 6, 3, 3, 8, 5},
        {"window inclusive", kOverallTable, kDay + 1, kDay + 3, 0, 0, 3, 1, 2, 4, 3},
        {"window from only", kOverallTable, kDay + 4, 0, 0, 0, 2, 1, 1, 1, 1},
        {"window to only", kOverallTable, 0, kDay, 0, 0, 1, 1, 0, 3, 1},
        {"single day", kOverallTable, kDay + 2, kDay + 2, 0, 0, 1, 1, 0, 3, 3},
        {"last 2 of the window", kOverallTable, kDay + 1, kDay + 3, 0, 2, 2, 1, 1, 4, 3},
        {"first 2 of the window", kOverallTable, kDay + 1, kDay + 3, 2, 0, 2, 1, 1, 3, 3},
    };
    const CTeamArray teams(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the season for each case, so every case starts from the stored, unsorted
        // order.
        CMatchArray matches = MakeSeason();
        CTableRowArray rows;
        ComputeLeagueTable(teams, matches, rows, c.kind, c.fromDate, c.toDate, c.firstN, c.lastN, kFullScore);
        ASSERT_EQ(rows.size(), 3u);
        const CTableRowData& row = RowOf(rows, 0);
        EXPECT_EQ(row.GetMatches(), c.matches);
        EXPECT_EQ(row.GetHomeMatches(), c.homeMatches);
        EXPECT_EQ(row.GetAwayMatches(), c.awayMatches);
        EXPECT_EQ(row.GetPoints(), c.points);
        EXPECT_EQ(row.GetGoalsFor(), c.goalsFor);
    }
}

TEST_F(LeagueTableTest, TablesRankTeamsAndTakeCorrections)
{
    // Points over the season: overall 0: 8, 1: 4 (+3), 2: 4 (-1); home 0: 6,
    // 2: 4, 1: 1; away 1: 3, 0: 2, 2: 0.
    struct Case
    {
        int kind;
        std::vector<int> order;
    };
    const Case cases[] = {
        {kOverallTable, {0, 1, 2}},
        {kHomeTable, {0, 2, 1}},
        {kAwayTable, {1, 0, 2}},
    };
    CTeamArray teams(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CMatchArray matches = MakeSeason();
        CTableRowArray rows;
        ComputeLeagueTable(teams, matches, rows, c.kind, 0, 0, 0, 0, kFullScore);
        EXPECT_EQ(TeamOrder(rows), c.order);
    }

    // Row i belongs to team i and carries its corrections: 3 points in hand
    // lift team 2 to the top.
    CTableRowData expected(0, 0, 0);
    // The corrections given to team 2 must arrive in its row in the same order as SetTeam's
    // arguments.
    expected.SetTeam(2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    CTableCorrections corrections {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    teams[2].SetTableCorrections(corrections);
    CMatchArray none;
    CTableRowArray rows;
    // With no matches only the corrections score, and teams 0 and 1, level at nothing, stay in
    // team order.
    ComputeLeagueTable(teams, none, rows, kOverallTable, 0, 0, 0, 0, kFullScore);
    EXPECT_EQ(TeamOrder(rows), (std::vector<int> {2, 0, 1}));
    EXPECT_EQ(rows[0], expected);

    // An empty team array gives an empty table, and the rows of the earlier call are gone.
    ComputeLeagueTable(CTeamArray(), none, rows, kOverallTable, 0, 0, 0, 0, kFullScore);
    EXPECT_TRUE(rows.empty());
}

TEST_F(LeagueTableTest, CurrentTableLeavesMatchesInDateOrder)
{
    struct Case
    {
        int firstN, lastN;
        bool oldestFirst;
    };
    // With a first limit the global matches end oldest first, otherwise newest first, whatever the
    // last limit.
    const Case cases[] = {{0, 0, false}, {0, 2, false}, {2, 0, true}, {2, 2, true}};
    g_arrTeams = CTeamArray(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstN << " last " << c.lastN);
        // Equal dates, told apart by the round, end where the sort scheme puts them.
        g_arrMatches = MakeSeason();
        // A second match on day 2, so two dates are equal and only the round can order them.
        g_arrMatches.push_back(MakeMatch(kDay + 2, 1, 2, 0, 0));
        // Each match's round is its stored index, which SortMatchesByDate uses for equal dates.
        for (size_t i = 0; i < g_arrMatches.size(); ++i)
            g_arrMatches[i].SetRound(static_cast<int>(i));
        CMatchArray expected = g_arrMatches;
        SortMatchesByDate(expected, 0, static_cast<int>(expected.size()) - 1, c.oldestFirst);

        CTableRowArray rows;
        ComputeCurrentLeagueTable(rows, kOverallTable, 0, 0, c.firstN, c.lastN, kFullScore);
        // The whole array is compared, so the tie on day 2 must be broken as SortMatchesByDate
        // breaks it.
        EXPECT_EQ(g_arrMatches, expected);
        EXPECT_EQ(rows.size(), 3u);
        const int firstDate = g_arrMatches.front().GetDate();
        EXPECT_EQ(firstDate, c.oldestFirst ? kDay : kDay + 5);
    }
}

// --- Halves --------------------------------------------------------------------

TEST_F(LeagueTableTest, HalfGoals)
{
    // 3:2 with goals at 10, 45, 80 and 46, 70.
    const CMatchData match = MakeMatch(kDay, 0, 1, 3, 2, 0, {10, 45, 80}, {46, 70});
    const CMatchData noDetails = MakeMatch(kDay, 0, 1, 2, 1);
    struct Case
    {
        const CMatchData* match;
        int half, homeGoals, awayGoals;
    };
    // Goals up to minute 45 are first-half ones: 10 and 45 make 2:0, then 80 against 46 and 70
    // make 1:2.
    const Case cases[] = {
        {&match, kFullScore, 3, 2},
        {&match, kFirstHalf, 2, 0},
        {&match, kSecondHalf, 1, 2},
        {&match, 3, 0, 0},
        {&match, -1, 0, 0},
        {&noDetails, kFullScore, 2, 1},
        {&noDetails, kFirstHalf, 0, 0},
        {&noDetails, kSecondHalf, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        int homeGoals = -7;
        int awayGoals = -7;
        GetHalfGoals(*c.match, c.half, homeGoals, awayGoals);
        EXPECT_EQ(homeGoals, c.homeGoals);
        EXPECT_EQ(awayGoals, c.awayGoals);
    }
}

TEST_F(LeagueTableTest, HalfTables)
{
    // Team 0 wins 2:1 after overtime: 1:0 in the first half, 1:1 in the
    // second (the overtime goal counts there). Team 1 beats team 2 without goal
    // details, which is 0:0 in either half.
    CMatchArray matches = {
        MakeMatch(kDay, 0, 1, 2, 1, 1, {30, 105}, {60}),
        MakeMatch(kDay + 1, 1, 2, 1, 0),
    };
    struct Case
    {
        int half;
        int winsOvertime0, draws0, defeatsOvertime0, points0, goalsFor0;
        int points1, draws2;
    };
    const Case cases[] = {
        {kFullScore, 1, 0, 0, 2, 2, 4, 0},
        // The overtime flag of the whole match reaches the half tables.
        {kFirstHalf, 1, 0, 0, 2, 1, 2, 1},
        // A level half is a draw whatever the flag says.
        {kSecondHalf, 0, 1, 0, 1, 1, 2, 1},
    };
    const CTeamArray teams(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        CTableRowArray rows;
        ComputeLeagueTable(teams, matches, rows, kOverallTable, 0, 0, 0, 0, c.half);
        const CTableRowData& row0 = RowOf(rows, 0);
        EXPECT_EQ(row0.GetWinsOvertime(), c.winsOvertime0);
        EXPECT_EQ(row0.GetDraws(), c.draws0);
        EXPECT_EQ(row0.GetDefeatsOvertime(), c.defeatsOvertime0);
        EXPECT_EQ(row0.GetPoints(), c.points0);
        EXPECT_EQ(row0.GetGoalsFor(), c.goalsFor0);
        EXPECT_EQ(RowOf(rows, 1).GetPoints(), c.points1);
        EXPECT_EQ(RowOf(rows, 2).GetDraws(), c.draws2);
    }
}

// --- History -------------------------------------------------------------------

CHistoryTeamData HistoryTeam(const std::string& name, CHistoryCounters counters, int mark = kNoLeagueChange)
{
    // The mark defaults to kNoLeagueChange, so only the marks test sets its own.
    CHistoryTeamData team;
    team.SetName(name);
    team.SetCounters(counters);
    team.SetLeagueChangeMark(mark);
    return team;
}

// A comparable copy of one merged team's name, counters and mark.
struct HistoryEntry
{
    std::string name;
    CHistoryCounters counters;
    int mark;
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

std::vector<HistoryEntry> Entries(const CSeasonTeams& teams)
{
    std::vector<HistoryEntry> entries;
    for (const CHistoryTeamData& team : teams)
        entries.push_back({team.GetName(), team.GetCounters(), team.GetLeagueChangeMark()});
    return entries;
}

TEST_F(LeagueTableTest, MergeHistoryTeams)
{
    constexpr int none = kNoLeagueChange;
    // Counters: home W, WO, D, DO, L; away W, WO, D, DO, L; home goals for,
    // against, away goals against, for.
    const CHistoryCounters beta0 {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2};
    const CHistoryCounters alpha0 {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    const CHistoryCounters goalsOnly {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4};
    const CHistoryCounters alpha1 {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    const CHistoryCounters gamma1 {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const CHistoryCounters gamma2 {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    const CHistoryCounters beta2 {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    const CHistoryCounters zero {};
    const CHistoryCounters alphaSum {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0};
    const CHistoryCounters betaSum {0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2};
    const CHistoryCounters gammaSum {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};

    // Season 0 is the latest; names differ in case between seasons, and "Idle" has goals but no
    // result in any season.
    const std::vector<CSeasonTeams> history = {
        {HistoryTeam("Beta", beta0), HistoryTeam("Alpha", alpha0), HistoryTeam("Idle", goalsOnly)},
        {HistoryTeam("ALPHA", alpha1), HistoryTeam("Gamma", gamma1), HistoryTeam("Idle", goalsOnly)},
        {HistoryTeam("gamma", gamma2), HistoryTeam("Delta", zero), HistoryTeam("beta", beta2)},
    };
    struct Case
    {
        const char* name;
        int count;
        std::vector<HistoryEntry> latest, summed;
    };
    const Case cases[] = {
        {"previous season only",
         1,
         {{"Alpha", alpha0, none}, {"Beta", beta0, none}},
         {{"Alpha", alpha0, none}, {"Beta", beta0, none}}},
        {"two seasons",
         2,
         {{"Alpha", alpha0, none}, {"Beta", beta0, none}, {"Gamma", zero, none}},
         {{"Alpha", alphaSum, none}, {"Beta", beta0, none},
          {"Gamma", gamma1, none}}},
        {"all seasons",
         0,
         {{"Alpha", alpha0, none}, {"Beta", beta0, none}, {"Gamma", zero, none}},
         {{"Alpha", alphaSum, none}, {"Beta", betaSum, none}, {"Gamma", gammaSum, none}}},
        {"more than there are", 7,
         {{"Alpha", alpha0, none}, {"Beta", beta0, none}, {"Gamma", zero, none}},
         {{"Alpha", alphaSum, none}, {"Beta", betaSum, none}, {"Gamma", gammaSum, none}}},
    };
    g_arrHistoryTeams = history;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four lists given are replaced, and exactly two come back.
        std::vector<CSeasonTeams> seasons(4);
        MergeHistoryTeams(seasons, c.count);
        ASSERT_EQ(seasons.size(), 2u);
        EXPECT_EQ(Entries(seasons[0]), c.latest);
        EXPECT_EQ(Entries(seasons[1]), c.summed);
    }
    // The seasons themselves are left as they were.
    ASSERT_EQ(g_arrHistoryTeams.size(), history.size());
    for (size_t s = 0; s < history.size(); ++s)
        EXPECT_EQ(Entries(g_arrHistoryTeams[s]), Entries(history[s]));

    // Nothing to merge, or nobody with a result: no lists.
    std::vector<CSeasonTeams> seasons(2);
    g_arrHistoryTeams.clear();
    MergeHistoryTeams(seasons, 0);
    // With no seasons the output is emptied, not left at two lists.
    EXPECT_TRUE(seasons.empty());
    g_arrHistoryTeams = {{HistoryTeam("Idle", goalsOnly)}};
    // Teams with goals but no result count as nobody, so again no lists.
    MergeHistoryTeams(seasons, 0);
    EXPECT_TRUE(seasons.empty());
}

TEST_F(LeagueTableTest, MergeHistoryTeamsLeagueChangeMarks)
{
    const CHistoryCounters played {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A mark of 0 or more of a known team is replaced by the mark of the team
    // at that position of the older season; negative marks, marks past that
    // season's end and the teams that season brought in keep theirs.
    g_arrHistoryTeams = {
        {HistoryTeam("A", played, 1), HistoryTeam("B", played, kCameFromHigherCompetition),
         HistoryTeam("C", played, 5)},
        {HistoryTeam("D", played, 1), HistoryTeam("E", played, kCameFromLowerCompetition)},
    };
    std::vector<CSeasonTeams> seasons;
    MergeHistoryTeams(seasons, 0);
    ASSERT_EQ(seasons.size(), 2u);
    std::vector<int> latestMarks, summedMarks;
    for (const CHistoryTeamData& team : seasons[0])
        latestMarks.push_back(team.GetLeagueChangeMark());
    for (const CHistoryTeamData& team : seasons[1])
        summedMarks.push_back(team.GetLeagueChangeMark());
    // The latest list keeps every mark as stored, adding D and E from the older season with
    // theirs.
    EXPECT_EQ(latestMarks, (std::vector<int> {1, kCameFromHigherCompetition, 5, 1, kCameFromLowerCompetition}));
    // A's mark 1 is replaced by the mark at position 1 of the older season, E's; B's negative mark
    // stays, C's 5 stays as it lies past that season's two teams, and D and E keep theirs.
    EXPECT_EQ(summedMarks, (std::vector<int> {kCameFromLowerCompetition, kCameFromHigherCompetition, 5, 1,
                                              kCameFromLowerCompetition}));
}

} // namespace
