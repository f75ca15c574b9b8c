/*
 * Checks ComputeMatchPowers, which takes a mode (12 current, 13 overall, 14 home - away), a home
 * and an away team index, and a date limit, and returns a CMatchPowersView. The view holds two
 * match lists, the power and range boxes, a marker for each side, and the matches behind each
 * list's rows. Expected figures are worked by hand from the season of match_powers_fixtures.h and
 * its stored powers. Further tests cover the helpers the window builds on: score texts read back
 * as results, CSV text, titles per mode, finding a row's match and its id, and the date cut-off.
 * SetUp builds the season over the default configuration, and TearDown empties the global arrays.
 */
#include "match_powers_fixtures.h"
#include "views/match_powers.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Flattens a table to its cell texts, so that whole lists can be compared in one expectation;
// colours and marks are ignored.
std::vector<Texts> PowerRowTexts(const CViewTable& list)
{
    std::vector<Texts> rows;
    for (const CViewRow& row : list.rows) {
        Texts texts;
        for (const CViewCell& cell : row.cells)
            texts.push_back(cell.text);
        rows.push_back(texts);
    }
    return rows;
}

class MatchPowersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakePowersSeason();
    }
    void TearDown() override
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
    }
};

// Each case computed by hand from the season of the fixture.
struct PowersCase
{
    const char* name;
    // A dateLimit of 0 cuts off no match.
    int mode, home, away, dateLimit;
    // Rows are listed newest first; each is date, home team, home power, away team, away power and
    // score.
    std::vector<Texts> homeRows, awayRows;
    // home power, away power, difference, home lowest, home highest, away lowest, away highest
    Texts boxes;
    // 0 leaves a box unmarked; 1 and 2 are the two marker kinds, which the window shows as red and
    // blue.
    int homeMarker, awayMarker;
};

TEST_F(MatchPowersTest, RowsBoxesAndMarkersOfEachMode)
{
    // 06-Aug Beta-Alpha and 01-Aug Alpha-Beta are in both teams' lists, so several cases share
    // them.
    const Texts sixth = {"06-Aug-2024", "Beta", "980", "Alpha", "985", "1:1"};
    const Texts first = {"01-Aug-2024", "Alpha", "1000", "Beta", "1000", "2:1"};
    const PowersCase cases[] = {
        // The stored overall powers; the season's powers after it.
        {"overall",
         13, 0, 1, 0,
         {sixth, {"04-Aug-2024", "Alpha", "1067", "Gamma", "904", "0:1"},
          {"02-Aug-2024", "Gamma", "1000", "Alpha", "1050", "1:1"}, first},
         {sixth, {"05-Aug-2024", "Delta", "1100", "Beta", "1029", "2:1 (aet)"},
          {"03-Aug-2024", "Beta", "950", "Gamma", "983", "3:0"}, first},
         {"1004", "961", "43", "985", "1067", "950", "1029"},
         1, 1},
        // The limit's own day is left out; the replay stops at the later
        // newest match of the two (5 August), where Beta's power lies 49
        // under its highest: no marker.
        {"overall before a date limit",
         13, 0, 1, 20240806,
         {{"04-Aug-2024", "Alpha", "1067", "Gamma", "904", "0:1"},
          {"02-Aug-2024", "Gamma", "1000", "Alpha", "1050", "1:1"}, first},
         {{"05-Aug-2024", "Delta", "1100", "Beta", "1029", "2:1 (aet)"},
          {"03-Aug-2024", "Beta", "950", "Gamma", "983", "3:0"}, first},
         {"985", "980", "5", "985", "1067", "950", "1029"},
         1, 0},
        // Home matches of the home team, away matches of the away team, with
        // the home side's home power and the away side's away power.
        {"home and away",
         14, 0, 1, 0,
         {{"04-Aug-2024", "Alpha", "1050", "Gamma", "920", "0:1"}, first},
         {{"05-Aug-2024", "Delta", "1100", "Beta", "950", "2:1 (aet)"}, first},
         {"970", "907", "63", "970", "1050", "907", "950"},
         1, 0},
        // Every team from 1000 over each list's own span: Delta's start power
        // plays no part.
        {"current",
         12, 0, 1, 0,
         {{"06-Aug-2024", "Beta", "977", "Alpha", "985", "1:1"}, {"04-Aug-2024", "Alpha", "1067", "Gamma", "904", "0:1"},
          {"02-Aug-2024", "Gamma", "1000", "Alpha", "1050", "1:1"}, first},
         {{"06-Aug-2024", "Beta", "977", "Alpha", "985", "1:1"},
          {"05-Aug-2024", "Delta", "1000", "Beta", "1029", "2:1 (aet)"},
          {"03-Aug-2024", "Beta", "950", "Gamma", "983", "3:0"}, first},
         {"1004", "958", "46", "985", "1067", "950", "1029"},
         1, 1},
        // Gamma's span is 2 to 4 August, Delta's its one match: Gamma ends at
        // its highest (blue), a negative difference keeps its sign.
        {"current over two spans",
         12, 2, 3, 0,
         {{"04-Aug-2024", "Alpha", "1020", "Gamma", "903", "0:1"}, {"03-Aug-2024", "Beta", "1000", "Gamma", "980", "3:0"},
          {"02-Aug-2024", "Gamma", "1000", "Alpha", "1000", "1:1"}},
         {{"05-Aug-2024", "Delta", "1000", "Beta", "1000", "2:1 (aet)"}},
         {"980", "1050", "-70", "903", "980", "1050", "1050"},
         2, 0},
        // Near the highest in the overall replay: Gamma 986 (904 to 986).
        {"overall near the highest", 13, 2, 4, 0, {}, {}, {}, 2, 0},
        // A team without matches: its start power, no lowest or highest.
        {"overall without matches", 13, 4, 0, 0, {}, {}, {}, 0, 1},
        {"current without matches", 12, 4, 0, 0, {}, {}, {}, 0, 1},
    };
    for (const PowersCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CMatchPowersView view = ComputeMatchPowers(c.mode, c.home, c.away, c.dateLimit);
        // Cases with no boxes check only the markers.
        if (!c.boxes.empty()) {
            EXPECT_EQ(PowerRowTexts(view.homeList), c.homeRows);
            EXPECT_EQ(PowerRowTexts(view.awayList), c.awayRows);
            EXPECT_EQ((Texts{view.homePower, view.awayPower, view.difference, view.homeLowest, view.homeHighest,
                             view.awayLowest, view.awayHighest}),
                      c.boxes);
            // Each list keeps one match per row, in row order, which is how a row's place maps to
            // its match.
            EXPECT_EQ(view.homeMatches.size(), c.homeRows.size());
            EXPECT_EQ(view.awayMatches.size(), c.awayRows.size());
        }
        EXPECT_EQ(view.homeMarker, c.homeMarker);
        EXPECT_EQ(view.awayMarker, c.awayMarker);
    }
    // Epsilon has no match: the overall mode shows its start power of 1200, while the current mode
    // starts it from 1000; neither shows a lowest or highest.
    const CMatchPowersView overall = ComputeMatchPowers(13, 4, 0, 0);
    EXPECT_TRUE(overall.homeList.rows.empty());
    EXPECT_EQ(overall.homePower, "1200");
    EXPECT_EQ(overall.homeLowest, "");
    EXPECT_EQ(overall.homeHighest, "");
    const CMatchPowersView current = ComputeMatchPowers(12, 4, 0, 0);
    EXPECT_EQ(current.homePower, "1000");
    EXPECT_EQ(current.homeLowest, "");
}

TEST_F(MatchPowersTest, ModesHeadTheirPowerColumns)
{
    // Modes 12 and 13 head both power columns alike, while mode 14 heads the home side's column HP
    // and the away side's AP.
    const std::pair<int, Texts> cases[] = {{12, {"CP", "CP"}}, {13, {"OP", "OP"}}, {14, {"HP", "AP"}}};
    for (const auto& [mode, headers] : cases) {
        const CMatchPowersView view = ComputeMatchPowers(mode, 0, 1, 0);
        for (const CViewTable* list : {&view.homeList, &view.awayList}) {
            Texts shown;
            for (const CViewColumn& column : list->columns)
                shown.push_back(column.header);
            EXPECT_EQ(shown, (Texts{"Date", "Home Team", headers[0], "Away Team", headers[1], "Score"})) << mode;
        }
    }
}

TEST_F(MatchPowersTest, TeamOutsideTheTeamsHasNoMatches)
{
    for (const int mode : {12, 13, 14}) {
        // -1 and 5 fall outside the five teams, so in every mode both lists and all four range
        // boxes are empty.
        for (const int team : {-1, 5}) {
            const CMatchPowersView view = ComputeMatchPowers(mode, team, team, 0);
            EXPECT_TRUE(view.homeList.rows.empty()) << mode << " " << team;
            EXPECT_TRUE(view.awayList.rows.empty()) << mode << " " << team;
            EXPECT_EQ(view.homeLowest + view.homeHighest + view.awayLowest + view.awayHighest, "");
        }
    }
}

TEST_F(MatchPowersTest, CurrentPowerListsHoldTheLastEightMatches)
{
    std::vector<CHandResult> results;
    for (int round = 0; round < 10; ++round)
        results.push_back({round % 2, 1 - round % 2, round % 3, 1, 0});
    MakeOpenSeason({"Alpha", "Beta"}, results);
    const CMatchPowersView current = ComputeMatchPowers(12, 0, 1, 0);
    ASSERT_EQ(current.homeList.rows.size(), 8u);
    EXPECT_EQ(current.awayList.rows.size(), 8u);
    // The current mode keeps the newest eight of the ten matches, from 10-Aug back to 03-Aug,
    // while the overall mode keeps all ten.
    EXPECT_EQ(current.homeList.rows.front().cells[0].text, "10-Aug-2024");
    EXPECT_EQ(current.homeList.rows.back().cells[0].text, "03-Aug-2024");
    EXPECT_EQ(ComputeMatchPowers(13, 0, 1, 0).homeList.rows.size(), 10u);
}

TEST_F(MatchPowersTest, CellsAreColouredByResultAndMarkedBySide)
{
    const CMatchPowersView view = ComputeMatchPowers(13, 0, 1, 0);
    const CViewRow& row = view.awayList.rows[1]; // 05-Aug Delta-Beta 2:1 (aet)
    // Columns 1 and 2 carry the home side's name as their mark and columns 3 and 4 the away
    // side's; the date and score carry none.
    const std::string marks[] = {"", "Delta", "Delta", "Beta", "Beta", ""};
    for (size_t column = 0; column < row.cells.size(); ++column) {
        EXPECT_TRUE(row.cells[column].colorByResult) << column;
        // The result is home goals minus away goals: 2:1 (aet) gives 1, so a match won in extra
        // time still counts as a home win.
        EXPECT_EQ(row.cells[column].result, 1) << column;
        EXPECT_EQ(row.cells[column].choiceName, marks[column]) << column;
    }
    EXPECT_EQ(view.homeList.rows[1].cells[0].result, -1); // 04-Aug Alpha-Gamma 0:1
}

TEST_F(MatchPowersTest, ScoreTextsGiveTheResult)
{
    // GetScoreTextDifference reads the leading "home:away" and ignores any suffix: "10:2 (ap)"
    // gives 8, and an empty text or "---" gives 0.
    const std::pair<const char*, int> cases[] = {
        {"2:1 (aet)", 1}, {"0:3", -3}, {"1:1", 0}, {"10:2 (ap)", 8}, {"", 0}, {"---", 0}};
    for (const auto& [text, difference] : cases)
        EXPECT_EQ(GetScoreTextDifference(text), difference) << text;

    // Rows recolour from what they show, not from what they were built with.
    CMatchPowersView view = ComputeMatchPowers(13, 0, 1, 0);
    // Zeroing every result first proves that ReadResultsFromScores sets each one again.
    for (CViewRow& row : view.awayList.rows)
        for (CViewCell& cell : row.cells)
            cell.result = 0;
    view.awayList.rows[2].cells[5].text = "0:2";
    ReadResultsFromScores(view.awayList);
    // The results follow the shown scores: 06-Aug 1:1 gives 0, 05-Aug 2:1 gives 1, the edited 0:2
    // gives -2, and 01-Aug 2:1 gives 1.
    const int expected[] = {0, 1, -2, 1};
    for (size_t row = 0; row < view.awayList.rows.size(); ++row)
        for (const CViewCell& cell : view.awayList.rows[row].cells)
            EXPECT_EQ(cell.result, expected[row]) << row;
}

TEST_F(MatchPowersTest, CsvOfAList)
{
    const CMatchPowersView view = ComputeMatchPowers(14, 0, 1, 0);
    // The CSV title for mode 14's away list is "Away power"; the caller adds the team name after
    // it.
    EXPECT_EQ(FormatMatchPowersCsv(view.awayList, GetMatchPowersCsvTitle(14, false) + " Beta"),
              "Away power Beta\n\n"
              "Date;Home team;Home team power;Away team;Away team power;Score\n"
              " 05-Aug-2024;Delta;1100;Beta;950; 2:1 (aet);\n"
              " 01-Aug-2024;Alpha;1000;Beta;1000; 2:1;\n");
}

TEST_F(MatchPowersTest, TitlesOfTheModes)
{
    EXPECT_EQ(GetMatchPowersTitle(12), "Current power");
    EXPECT_EQ(GetMatchPowersTitle(13), "Overall power");
    EXPECT_EQ(GetMatchPowersTitle(14), "Home - Away power");
    // Only mode 14 prints its lists under separate home and away titles; the other modes use the
    // mode title for both.
    EXPECT_EQ(GetMatchPowersPrintTitle(14, true), "Home matches power");
    EXPECT_EQ(GetMatchPowersPrintTitle(14, false), "Away matches power");
    EXPECT_EQ(GetMatchPowersPrintTitle(12, false), "Current power");
    EXPECT_EQ(GetMatchPowersCsvTitle(14, true), "Home power");
    EXPECT_EQ(GetMatchPowersCsvTitle(13, false), "Overall power");
}

TEST_F(MatchPowersTest, RowsFindTheirMatchAndItsNumber)
{
    const CMatchPowersView view = ComputeMatchPowers(13, 0, 1, 0);
    // A row is found by its place among the list's matches, so row 1 of the away list gives 1.
    EXPECT_EQ(FindMatchPowersRowMatch(view.awayMatches, view.awayList.rows[1]), 1);
    EXPECT_EQ(FindMatchPowersRowMatch(view.homeMatches, view.homeList.rows[3]), 3);
    // A row of another list's match that this list does not hold.
    EXPECT_EQ(FindMatchPowersRowMatch(view.homeMatches, view.awayList.rows[1]), -1);
    // Match ids are 20000 plus the place for the home list and 40000 plus the place for the away
    // list.
    EXPECT_EQ(GetMatchPowersMatchId(true, 3), 20003);
    EXPECT_EQ(GetMatchPowersMatchId(false, 1), 40001);
    // The cut-off is the day before the limit, so matches on the limit's own day are left out; a
    // limit of 0 stays 0 and cuts off nothing.
    EXPECT_EQ(GetPowersCutOff(20240806), 20240805);
    EXPECT_EQ(GetPowersCutOff(0), 0);
}

} // namespace
