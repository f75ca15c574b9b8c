/*
 * Tests the functions behind the bookmakers' odds view without any widget: BuildBookmakersOddsRows
 * turns an odds array into an odds table and a three-row summary table, SortBookmakersOddsRows
 * reorders that table, and the title, CSV and web-link helpers read the same data. Every call
 * reads g_arrBookmakers, which SetUp fills with the four test bookmakers, to name rows and to keep
 * only the WWW market, and reads g_arrFavoriteBookmakers when only favourites are asked for. Texts
 * and SummaryTexts flatten a row to its cell texts, so whole rows compare in one check.
 */
#include "bookmakers_odds_fixtures.h"
#include "model/fixture_data.h"
#include "view_fixtures.h"
#include "views/bookmakers_odds.h"

#include <gtest/gtest.h>

namespace {

class BookmakersOddsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        MakeTestBookmakers();
        g_arrFavoriteBookmakers.clear();
    }
    void TearDown() override
    {
        g_arrBookmakers.clear();
        g_arrFavoriteBookmakers.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
    }

    static std::vector<std::string> Texts(const CViewRow& row)
    {
        std::vector<std::string> texts;
        for (const CViewCell& cell : row.cells)
            texts.push_back(cell.text);
        return texts;
    }
    // at() throws on a missing row, so a short summary fails the test instead of reading past the
    // end.
    static std::vector<std::string> SummaryTexts(const CBookmakersOddsRows& rows, size_t row)
    {
        return Texts(rows.summary.rows.at(row));
    }
};

} // namespace

TEST_F(BookmakersOddsTest, StartingOddsTakeTheLowerOrHigherColourUnlessTheyDidNotMove)
{
    struct Case
    {
        double actual, starting;
        const ColorRef* expected;
    };
    // Starting odds below the actual ones take the lower colour and above them the higher one; a
    // gap under half a cent, actual odds of zero or starting odds of 1.0 give no colour.
    const Case cases[] = {
        {2.00, 1.80, &g_clrLowerStartingOdds},
        {2.00, 2.20, &g_clrHigherStartingOdds},
        {2.104, 2.10, nullptr}, // within half a cent
        {0.0, 2.20, nullptr},   // no actual odds to compare with
        {2.00, 1.0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStartingOddsColor(c.actual, c.starting), c.expected) << c.actual << " " << c.starting;

    // In the rows: 1.80 against 2.00, 2.20 against 2.00, 2.10 against 2.104,
    // and 2.20 against no actual odds at all.
    const CBookmakersOddsRows rows = BuildBookmakersOddsRows(
        MakeOddsArray({{1, 2.00, 2.00, 2.104, 1.80, 2.20, 2.10}, {2, 0.0, 3.10, 4.00, 2.20, 0.0, 0.0, 0}}), false);
    ASSERT_EQ(rows.odds.rows.size(), 2u);
    const CViewRow& moved = rows.odds.rows[0];
    // 2.104 prints as 2.10; the starting 2.10 is blank because it did not move, while 1.80 and
    // 2.20 are shown.
    EXPECT_EQ(Texts(moved),
              (std::vector<std::string>{"Alpha Bet", "1", "2.00", "2.00", "2.10", "", "1.80", "2.20", ""}));
    EXPECT_EQ(moved.cells[6].pBackground, &g_clrLowerStartingOdds);
    EXPECT_EQ(moved.cells[7].pBackground, &g_clrHigherStartingOdds);
    EXPECT_EQ(moved.cells[8].pBackground, nullptr);
    // The name cell is underlined and, with the entry in the offer, has no background.
    EXPECT_TRUE(moved.cells[0].underline);
    EXPECT_EQ(moved.cells[0].pBackground, nullptr);
    const CViewRow& noActual = rows.odds.rows[1];
    // Zero home odds and combination 0 both show as "---"; the starting 2.20 is printed but, with
    // no actual odds beside it, stays uncoloured.
    EXPECT_EQ(Texts(noActual),
              (std::vector<std::string>{"Bet Zone", "---", "---", "3.10", "4.00", "", "2.20", "", ""}));
    EXPECT_EQ(noActual.cells[6].pBackground, nullptr);
}

TEST_F(BookmakersOddsTest, SummaryCountsEveryTakenEntryAndOnlyTakenOnes)
{
    // Home odds 2.00 (Alpha Bet), 0 (Bet Zone, removed from the offer), 2.20
    // of a bookmaker missing from the table, and 9.00 of a "SVK" bookmaker
    // that is not taken at all.
    const CBookmakersOddsRows rows = BuildBookmakersOddsRows(MakeOddsArray({
                                                                 {1, 2.00, 3.00, 4.00, 0, 0, 0},
                                                                 {2, 0.0, 3.30, 3.80, 0, 0, 0, 2, false},
                                                                 {99, 2.20, 3.60, 3.00, 0, 0, 0},
                                                                 {4, 9.00, 9.00, 9.00, 0, 0, 0},
                                                             }),
                                                             false);
    // Bookmaker 99 has no table row and Tipos belongs to market SVK, so two rows remain; yet 99's
    // odds still enter the summary, while Tipos's 9.00 do not.
    ASSERT_EQ(rows.odds.rows.size(), 2u) << "no row for the unknown and the \"SVK\" bookmaker";
    EXPECT_EQ(rows.odds.rows[1].cells[0].text, "Bet Zone");
    EXPECT_EQ(rows.odds.rows[1].cells[0].pBackground, &g_clrRemovedOdds) << "removed: the name cell only";
    EXPECT_EQ(rows.odds.rows[1].cells[2].text, "---");
    EXPECT_EQ(rows.odds.rows[1].cells[2].pBackground, nullptr);

    // Average home (2.00 + 0 + 2.20) / 3 = 1.40, draw (3.00 + 3.30 + 3.60) / 3
    // = 3.30, away (4.00 + 3.80 + 3.00) / 3 = 3.60.
    EXPECT_EQ(SummaryTexts(rows, 0), (std::vector<std::string>{"Average", "1.40", "3.30", "3.60"}));
    // The minimum passes over Bet Zone's zero home odds although the average counted them: home
    // minimum of 2.00 and 2.20 is 2.00, away minimum is 99's 3.00.
    EXPECT_EQ(SummaryTexts(rows, 1), (std::vector<std::string>{"Minimum", "2.00", "3.00", "3.00"}));
    EXPECT_EQ(SummaryTexts(rows, 2), (std::vector<std::string>{"Maximum", "2.20", "3.60", "4.00"}));
}

TEST_F(BookmakersOddsTest, NoEntryTakenOrNoOddsAtAll)
{
    struct Case
    {
        const char* name;
        std::vector<CTestOdds> odds;
        bool onlyFavorites;
    };
    // Casa (3) is the only favourite, so with onlyFavorites set neither Alpha Bet nor Bet Zone is
    // taken.
    g_arrFavoriteBookmakers = {3};
    const Case noneTaken[] = {
        {"only \"SVK\" odds", {{4, 2.0, 3.0, 4.0, 0, 0, 0}}, false},
        {"no favourite's odds", {{1, 2.0, 3.0, 4.0, 0, 0, 0}, {2, 2.1, 3.1, 4.1, 0, 0, 0}}, true},
    };
    for (const Case& c : noneTaken) {
        const CBookmakersOddsRows rows = BuildBookmakersOddsRows(MakeOddsArray(c.odds), c.onlyFavorites);
        // With entries but none taken, the table keeps its nine columns and no rows, and each
        // summary value reads "---".
        EXPECT_EQ(rows.odds.columns.size(), 9u) << c.name;
        EXPECT_TRUE(rows.odds.rows.empty()) << c.name;
        for (size_t row = 0; row < 3; ++row)
            EXPECT_EQ(SummaryTexts(rows, row)[1], "---") << c.name << " " << row;
    }

    // An empty array instead gives one centred column 500 wide with a message row, and the summary
    // cells left blank.
    const CBookmakersOddsRows empty = BuildBookmakersOddsRows({}, false);
    ASSERT_EQ(empty.odds.columns.size(), 1u);
    EXPECT_EQ(empty.odds.columns[0].width, 500);
    EXPECT_EQ(empty.odds.columns[0].align, ViewAlign::Center);
    ASSERT_EQ(empty.odds.rows.size(), 1u);
    EXPECT_EQ(empty.odds.rows[0].cells[0].text, "No bookmakers odds available");
    EXPECT_FALSE(empty.odds.rows[0].cells[0].underline);
    EXPECT_EQ(SummaryTexts(empty, 0), (std::vector<std::string>{"Average", "", "", ""}));
}

TEST_F(BookmakersOddsTest, SavedPairOrDefaultNameOrder)
{
    // Given as Bet Zone, Casa, Alpha Bet, so the default sort has to move rows.
    const COddsArray odds =
        MakeOddsArray({{2, 2.10, 3.0, 4.0, 0, 0, 0}, {3, 1.90, 3.0, 4.0, 0, 0, 0}, {1, 2.50, 3.0, 4.0, 0, 0, 0}});
    CViewTable table = BuildBookmakersOddsRows(odds, false).odds;
    // Order 0 with column 2 sorts home odds descending: 2.50, 2.10, 1.90; order 1 reverses that,
    // and -1 with -1 restores names ascending.
    SortBookmakersOddsRows(table, 0, 2); // home odds, descending
    EXPECT_EQ(table.rows[0].cells[0].text, "Alpha Bet");
    EXPECT_EQ(table.rows[1].cells[0].text, "Bet Zone");
    EXPECT_EQ(table.rows[2].cells[0].text, "Casa");
    SortBookmakersOddsRows(table, 1, 2);
    EXPECT_EQ(table.rows[0].cells[0].text, "Casa");
    SortBookmakersOddsRows(table, -1, -1);
    EXPECT_EQ(table.rows[0].cells[0].text, "Alpha Bet");
    EXPECT_EQ(table.rows[2].cells[0].text, "Casa");
}

TEST_F(BookmakersOddsTest, CsvOfAFixtureAndLineOneOfAMatch)
{
    CFixtureEntry entry;
    entry.Set(0, 1, "Home FC", "Away United", 20240817, "15:30", 0);
    // Starting home 1.80 differs from the actual 2.00 and is printed; combination 3 fills the Comb
    // column.
    entry.AppendOdds(1, 2.00, 3.20, 3.90, 1.80, 0.0, 0.0, 3, true);
    CFixtureData fixture;
    fixture.SetFromEntry("league.qr", entry);
    const CBookmakersOddsSource source = GetFixtureOddsSource(fixture);
    EXPECT_EQ(GetBookmakersOddsTitle(source), "Bookmakers odds (Home FC - Away United)");
    const CViewTable table = BuildBookmakersOddsRows(source.odds, false).odds;
    // The first line joins the same date text the dialog shows, start time included, with the two
    // team names.
    EXPECT_EQ(FormatBookmakersOddsCsv(source, table), "17-Aug-2024    Start : 15:30 Home FC - Away United\n"
                                                      "\n"
                                                      ";;;Actual odds;;;;Starting Odds;\n"
                                                      "Bookmaker name;Comb;1;X;2;;1;X;2\n"
                                                      "Alpha Bet;3; 2.00; 3.20; 3.90; ; 1.80; ; ;\n");

    MakeOpenSeason({"Rovers", "City"}, {{0, 1, 2, 1, 1}});
    CMatchData match = g_arrMatches[0];
    // Overtime kind 1 adds "(aet)" after the score on the first line.
    match.SetOvertimeKind(1);
    const CBookmakersOddsSource played = GetMatchOddsSource(match);
    const std::string csv = FormatBookmakersOddsCsv(played, BuildBookmakersOddsRows(played.odds, false).odds);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "01-Aug-2024 Rovers - City 2:1 (aet)");
}

TEST_F(BookmakersOddsTest, OnlyHttpAddressesAreWebLinks)
{
    // Names are matched regardless of case.
    EXPECT_EQ(GetBookmakerWebLink("alpha bet"), "http://alpha.example/");
    EXPECT_EQ(GetBookmakerWebLink("Bet Zone"), "HTTPS://zone.example/odds");
    EXPECT_EQ(GetBookmakerWebLink("Casa"), "") << "a file address is never opened";
    EXPECT_EQ(GetBookmakerWebLink("Nobody"), "");
    // A scheme with nothing after it, or "http" met only later in the address, gives no link.
    g_arrBookmakers.push_back({"Bare", "WWW", "http://", 5, 0, ""});
    g_arrBookmakers.push_back({"Script", "WWW", "javascript:http://x", 6, 0, ""});
    EXPECT_EQ(GetBookmakerWebLink("Bare"), "");
    EXPECT_EQ(GetBookmakerWebLink("Script"), "");
}
