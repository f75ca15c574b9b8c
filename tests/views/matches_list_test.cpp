/*
 * Tests the list functions behind the matches window without any widgets, using a six-match,
 * four-team season. SelectListedMatches filters and orders matches from a CMatchesSelection, and
 * BuildMatchListRows turns them into a CViewTable of text cells. FormatMatchesCsv,
 * ResolveCellLook, FindListedMatch and GetMatchesTitle read that table or the same shared
 * settings. The competition kind, the calculation flag, the goal-details flag and the odds
 * settings are all shared, so each test sets the ones it depends on before building rows.
 */
#include "bookmakers_odds_fixtures.h"
#include "model/competition_list.h"
#include "view_fixtures.h"
#include "views/matches_list.h"

#include <gtest/gtest.h>

namespace {

// One day apart from 1 August 2024:
//   0 01-Aug Alpha-Beta   2:1  (goals 10, 60 : 70)
//   1 02-Aug Gamma-Delta  0:0
//   2 03-Aug Beta-Gamma   1:3
//   3 04-Aug Delta-Beta   2:1 (aet), level after 90 minutes
//   4 05-Aug Beta-Alpha   0:2
//   5 06-Aug Gamma-Alpha  1:1
class MatchesListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        g_strCompetitionName = "Test Cup";
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        MakeOpenSeason({"Alpha", "Beta", "Gamma", "Delta"},
                       {{0, 1, 2, 1, 0}, {2, 3, 0, 0, 0}, {1, 2, 1, 3, 0}, {3, 1, 2, 1, 1}, {1, 0, 0, 2, 0},
                        {2, 0, 1, 1, 0}});
        CMatchData& first = g_arrMatches[0];
        // Alpha's goals at minutes 10 and 60 against Beta's at 70 give a half-time score of 1:0,
        // which the power-layout CSV shows.
        first.SetGoals(2, 1, Goals({10, 60}), Goals({70}), {}, {});
        g_arrMatches[3].SetOvertimeKind(1);
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrBookmakers.clear();
        g_arrFavoriteBookmakers.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }

    static void SetLeague(bool useForCalculations)
    {
        g_nCompetitionKind = kKindLeague;
        // The calculation flag decides whether UsesPowerLayout adds the two power columns.
        g_bUseForCalculations = useForCalculations ? 1 : 0;
    }

    static std::vector<std::string> Column(const CViewTable& table, size_t column)
    {
        std::vector<std::string> texts;
        for (const CViewRow& row : table.rows)
            texts.push_back(row.cells.at(column).text);
        return texts;
    }

    static std::vector<std::string> Dates(const CMatchArray& matches)
    {
        std::vector<std::string> dates;
        for (const CMatchData& match : matches)
            dates.push_back(match.GetDateText().substr(0, 6));
        return dates;
    }
};

TEST_F(MatchesListTest, SelectionFollowsTeamVenueAndDates)
{
    SetLeague(true);
    struct Case
    {
        CMatchesSelection selection;
        std::vector<std::string> dates;
    };
    const Case cases[] = {
        // Without a team the venue filter means nothing.
        {{-1, kHomeMatchesFilter, false, 0, 0}, {"06-Aug", "05-Aug", "04-Aug", "03-Aug", "02-Aug", "01-Aug"}},
        {{1, kAllMatchesFilter, false, 0, 0}, {"05-Aug", "04-Aug", "03-Aug", "01-Aug"}},
        {{1, kHomeMatchesFilter, false, 0, 0}, {"05-Aug", "03-Aug"}},
        {{1, kAwayMatchesFilter, false, 0, 0}, {"04-Aug", "01-Aug"}},
        // The away team's window filtered to home matches lists its home matches.
        {{3, kHomeMatchesFilter, false, 0, 0}, {"04-Aug"}},
        // Both bounds are included: one day.
        {{-1, kAllMatchesFilter, true, 20240803, 20240803}, {"03-Aug"}},
        {{0, kAllMatchesFilter, true, 20240801, 20240805}, {"05-Aug", "01-Aug"}},
        {{-1, kAllMatchesFilter, true, 20240805, 20240803}, {}},
        // The dates count only with the filter on.
        {{2, kAllMatchesFilter, false, 20240805, 20240803}, {"06-Aug", "03-Aug", "02-Aug"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.selection.team << " filter " << c.selection.filter << " dates "
                                        << c.selection.fromDate << "-" << c.selection.toDate);
        EXPECT_EQ(Dates(SelectListedMatches(c.selection)), c.dates);
    }
    // The open competition is left newest first.
    EXPECT_EQ(g_arrMatches.front().GetDate(), 20240806);
    EXPECT_EQ(g_arrMatches.back().GetDate(), 20240801);
}

TEST_F(MatchesListTest, CupMatchesWithoutRoundComeFirstThenOneHeaderPerRound)
{
    g_nCompetitionKind = kKindCupOvertime;
    g_bUseForCalculations = 0;
    g_bGoalDetails = 0;
    // 40 is a round code without a name.
    const int rounds[] = {0, 31, 47, 31, 0, 40};
    for (size_t i = 0; i < g_arrMatches.size(); ++i)
        g_arrMatches[i].SetRound(rounds[i]);

    const CMatchArray listed = SelectListedMatches({});
    // Matches without a round come first, newest first. The rounds follow in falling code order,
    // 47, 40 and 31, each newest first.
    EXPECT_EQ(Dates(listed), (std::vector<std::string> {"05-Aug", "01-Aug", "03-Aug", "06-Aug", "04-Aug", "02-Aug"}));
    const CViewTable table = BuildMatchListRows(listed, UsesPowerLayout());
    ASSERT_EQ(table.columns.size(), 8u);
    EXPECT_EQ(Column(table, 0), (std::vector<std::string> {"05-Aug-2024", "01-Aug-2024", "", "03-Aug-2024", "",
                                                           "06-Aug-2024", "", "04-Aug-2024", "02-Aug-2024"}));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string> {"Beta", "Alpha", "Quarter Final", "Beta", "", "Gamma",
                                                           "1st Round", "Delta", "Gamma"}));
    const CViewRow& header = table.rows[2];
    EXPECT_TRUE(header.cells[1].bold);
    for (const CViewCell& cell : header.cells)
        EXPECT_FALSE(cell.colorByResult);
    EXPECT_EQ(GetAwayTeamColumn(false), 2u);
    EXPECT_TRUE(header.cells[GetAwayTeamColumn(false)].text.empty());

    // A header row keeps its name in the second cell and a lone blank in the
    // date cell and in each of the last five.
    const std::string csv = FormatMatchesCsv(table, "League matches (Test Cup)", false);
    EXPECT_EQ(csv.substr(0, csv.find("\n", csv.find("\n\n") + 2) + 1),
              "League matches (Test Cup)\n\nDate;Home team;Away team;Half;Score\n");
    // The header line names only five columns, while every row has eight fields ending in a
    // semicolon. Cells other than the names start with a space.
    EXPECT_NE(csv.find("\n ;Quarter Final;; ; ; ; ; ;\n"), std::string::npos);
    EXPECT_NE(csv.find("\n ;;; ; ; ; ; ;\n"), std::string::npos);
    // With goal details off, the half-time cell shows "---", as do odds cells that have no odds.
    EXPECT_NE(csv.find("\n 04-Aug-2024;Delta;Beta; ---; 2:1 (aet); ---; ---; ---;\n"), std::string::npos);
}

TEST_F(MatchesListTest, PowerLayoutRowHoldsTenCellsWithBlanksBeforeDateHalfScoreAndOdds)
{
    SetLeague(true);
    g_bGoalDetails = 1;
    g_arrMatches[0].SetAverageOdds(1.85, 3.4, 4.2);
    const CMatchData first = g_arrMatches[0];
    ASSERT_TRUE(UsesPowerLayout());

    // A copy of the match is used, so the rows do not depend on the shared array's order.
    const CViewTable table = BuildMatchListRows({first}, true);
    ASSERT_EQ(table.columns.size(), 10u);
    EXPECT_EQ(table.columns[2].header, "OP");
    const std::string csv = FormatMatchesCsv(table, "League matches (Test Cup)", true);
    EXPECT_EQ(csv, "League matches (Test Cup)\n\n"
                   "Date;Home team;Home team power;Away team;Away team power;Half;Score\n"
                   " 01-Aug-2024;Alpha;" +
                       std::to_string(first.GetHomeTeamOverallPower()) + ";Beta;" +
                       std::to_string(first.GetAwayTeamOverallPower()) + "; 1:0; 2:1; 1.85; 3.40; 4.20;\n");

    // A league not used for calculations has no power columns.
    SetLeague(false);
    EXPECT_FALSE(UsesPowerLayout());
    g_bGoalDetails = 0;
    const CViewTable plain = BuildMatchListRows({first}, false);
    ASSERT_EQ(plain.columns.size(), 8u);
    // Without power columns, half time moves to column 3, and with goal details off it shows
    // "---".
    EXPECT_EQ(plain.columns[3].header, "HT");
    EXPECT_EQ(plain.rows[0].cells[3].text, "---");
}

TEST_F(MatchesListTest, OddsFollowTheChosenModeAndFavourites)
{
    SetLeague(false);
    MakeTestBookmakers();
    g_arrFavoriteBookmakers = {2};
    CMatchData match = g_arrMatches[0];
    match.SetOdds(MakeOddsArray({{1, 1.90, 3.20, 4.00, 0, 0, 0}, {2, 2.10, 3.00, 0.90, 0, 0, 0}}));
    match.SetAverageOdds(2.0, 3.1, 2.45);
    CMatchData without = g_arrMatches[1];
    without.SetAverageOdds(1.0, 0.0, 1.0);

    struct Case
    {
        int selection;
        int favorites;
        std::vector<std::string> odds;
        std::vector<std::string> noOdds;
    };
    const Case cases[] = {
        {0, 0, {"2.00", "3.10", "2.45"}, {"---", "---", "---"}},
        {1, 0, {"2.10", "3.20", "4.00"}, {"---", "---", "---"}},
        {0, 1, {"2.10", "3.00", "---"}, {"---", "---", "---"}},
        {1, 1, {"2.10", "3.00", "---"}, {"---", "---", "---"}},
        // A stored choice other than 0 or 1 means average odds.
        {7, 0, {"2.00", "3.10", "2.45"}, {"---", "---", "---"}},
        {-1, 0, {"2.00", "3.10", "2.45"}, {"---", "---", "---"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selection " << c.selection << " favourites " << c.favorites);
        g_nOddsSelection = c.selection;
        g_bOnlyFavoriteBookmakers = c.favorites;
        const CViewTable table = BuildMatchListRows({match, without}, false);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(table.rows[0].cells[5 + i].text, c.odds[i]);
            EXPECT_EQ(table.rows[1].cells[5 + i].text, c.noOdds[i]);
        }
    }
}

TEST_F(MatchesListTest, RowsColourByRegularTimeAndMarkTheChosenTeamsCells)
{
    SetLeague(true);
    g_strHomeTeam = "Beta";
    g_strAwayTeam = "Delta";
    const CMatchData overtimeWin = g_arrMatches[3]; // Delta-Beta 2:1 (aet)
    const CViewTable table = BuildMatchListRows({overtimeWin}, true);
    const CViewRow& row = table.rows[0];
    for (size_t column = 0; column < row.cells.size(); ++column) {
        SCOPED_TRACE(column);
        const CCellLook look = ResolveCellLook(table, row, column);
        // The match was level after 90 minutes, so every cell takes the draw background even
        // though Delta won in extra time.
        EXPECT_EQ(look.back, g_clrDraw);
        // Delta's name and power are the away choice's, Beta's the home choice's.
        const ColorRef text = column == 1 || column == 2   ? g_clrAwayTeamResultText
                              : column == 3 || column == 4 ? g_clrHomeTeamResultText
                                                           : kDefaultColor;
        EXPECT_EQ(look.text, text);
        EXPECT_EQ(look.bold, column >= 1 && column <= 4);
    }
}

TEST_F(MatchesListTest, FindListedMatchByDateTextAndShownNames)
{
    SetLeague(true);
    const CMatchArray listed = SelectListedMatches({});
    int position = -1;
    FindListedMatch(listed, "04-Aug-2024", "Delta", "Beta", position);
    // Listed newest first, 06, 05 and then 04 August, so Delta-Beta is at position 2.
    EXPECT_EQ(position, 2);
    // A round header or an unknown match leaves the position as it was.
    position = -1;
    FindListedMatch(listed, "", "Quarter Final", "", position);
    EXPECT_EQ(position, -1);
    // The names must match home and away in order, so swapping them finds nothing.
    FindListedMatch(listed, "04-Aug-2024", "Beta", "Delta", position);
    EXPECT_EQ(position, -1);
}

TEST_F(MatchesListTest, Titles)
{
    // The all-matches title always says "League matches" with the competition name, here even for
    // a cup. Team titles add the team's name only when the index is not -1.
    EXPECT_EQ(GetMatchesTitle(MatchesListKind::All, -1), "League matches (Test Cup)");
    EXPECT_EQ(GetMatchesTitle(MatchesListKind::HomeTeam, 2), "Team matches - Gamma");
    EXPECT_EQ(GetMatchesTitle(MatchesListKind::AwayTeam, -1), "Team matches");
}

} // namespace
