#include "stored_fixtures_fixtures.h"
#include "views/sure_wins.h"

#include "model/bookmaker_data.h"
#include "model/helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Bookmakers (see MakeTestBookmakers): 1 "Alpha Bet", 2 "Bet Zone", 3 "Casa"
// of market "WWW", 4 "Tipos" of market "SVK"; 99 is in no table.
class SureWinsTest : public StoredFixturesTest
{
protected:
    void SetUp() override
    {
        StoredFixturesTest::SetUp();
        WriteCompetition("alpha.qr", "A", 4, "");
        WriteCompetition("beta.qr", "B", 4, "05.09.2024");
    }

    std::vector<CSureWinData> Find(int minimumWin = 0)
    {
        std::vector<CSureWinData> found;
        RunLeavingDataAlone([&] { found = FindSureWins(g_arrCompetitionFixtures, minimumWin); });
        return found;
    }

    // The bookmaker names listed under one outcome.
    static std::vector<std::string> Names(const COddsArray& odds)
    {
        std::vector<std::string> names;
        for (const COddsEntry& entry : odds)
            names.push_back(GetBookmakerName(entry.GetBookmakerId()));
        return names;
    }
};

} // namespace

TEST_F(SureWinsTest, BestOddsOfThreeBookmakersGiveTheListedSureWin)
{
    g_arrCompetitionFixtures = {MakeCompetitionFixtures(
        "alpha.qr", {MakeStoredFixture(0, 1, 20240901,
                                       {{1, 2.10, 3.20, 4.00, 2.10, 3.20, 4.00, 7},
                                        {2, 1.90, 3.60, 4.00, 1.90, 3.60, 4.00, 1},
                                        {3, 2.00, 3.30, 4.50, 2.00, 3.30, 4.50, 0}})})};
    const std::vector<CSureWinData> found = Find();
    ASSERT_EQ(found.size(), 1u);
    const CViewTable table = BuildSureWinsTable(found);
    const std::vector<std::vector<std::string>> expected = {
        {"alpha", "", "", "", ""},
        {"01-Sep-2024", "", "", "", ""},
        {"A1 : A2", "", "", "", ""},
        {"Alpha Bet", "1", "2.10", "7", "48.78"},
        {"Bet Zone", "X", "3.60", "1", "28.46"},
        {"Casa", "2", "4.50", "---", "22.76"},
        {"Sure win : 2.44 %", "", "", "", ""},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(TableTexts(table), expected);
    // Only the bookmaker rows are underlined (and open a web address).
    for (size_t row = 0; row < table.rows.size(); ++row)
        EXPECT_EQ(IsSureWinsBookmakerRow(table.rows[row]), row >= 3 && row <= 5) << row;
    EXPECT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.columns[4].header, "Stake %");
}

TEST_F(SureWinsTest, WhatIsKeptAndUnderWhichOutcome)
{
    const struct
    {
        const char* name;
        int minimumWin;
        std::vector<CTestOdds> odds;
        std::vector<std::string> home, draw, away; // empty: nothing listed
    } cases[] = {
        // Inverse odds adding up to exactly 1: no win, which "All" does not keep.
        {"2/4/4", 0, {{1, 2.0, 3.0, 3.0, 0, 0, 0}, {2, 1.5, 4.0, 3.0, 0, 0, 0}, {3, 1.5, 3.0, 4.0, 0, 0, 0}}, {}, {}, {}},
        // The minimum is exceeded or not: 5.10 % against 4.90 %.
        {"5.1 at 5", 5, {{1, 2.20, 3.0, 3.0, 0, 0, 0}, {2, 2.0, 3.73, 3.0, 0, 0, 0}, {3, 2.0, 3.0, 4.37, 0, 0, 0}},
         {"Alpha Bet"}, {"Bet Zone"}, {"Casa"}},
        {"4.9 at 5", 5, {{1, 2.20, 3.0, 3.0, 0, 0, 0}, {2, 2.0, 3.07, 3.0, 0, 0, 0}, {3, 2.0, 3.0, 5.78, 0, 0, 0}}, {}, {}, {}},
        // Two bookmakers at the best draw odds: both under "X".
        {"two at X", 0,
         {{1, 2.10, 3.60, 4.00, 0, 0, 0}, {2, 1.90, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0}},
         {"Alpha Bet"}, {"Alpha Bet", "Bet Zone"}, {"Casa"}},
        // A bookmaker of market "SVK" equal to the best web odds is listed,
        // though its higher draw odds do not make the maximum.
        {"SVK", 0,
         {{1, 2.10, 3.20, 4.00, 0, 0, 0}, {2, 1.90, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0},
          {4, 2.10, 3.90, 1.50, 0, 0, 0}},
         {"Alpha Bet", "Tipos"}, {"Bet Zone"}, {"Casa"}},
        // A bookmaker of no table counts in the maxima but is never listed:
        // alone at the best draw odds, it leaves the fixture out.
        {"unknown beside", 0,
         {{1, 2.10, 3.60, 4.00, 0, 0, 0}, {99, 1.90, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0}},
         {"Alpha Bet"}, {"Alpha Bet"}, {"Casa"}},
        {"unknown alone", 0,
         {{1, 2.10, 3.20, 4.00, 0, 0, 0}, {99, 1.90, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0}}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_arrCompetitionFixtures = {MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 1, 20240901, c.odds)})};
        const std::vector<CSureWinData> found = Find(c.minimumWin);
        if (c.home.empty()) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(Names(found[0].GetOdds1()), c.home);
        EXPECT_EQ(Names(found[0].GetOddsX()), c.draw);
        EXPECT_EQ(Names(found[0].GetOdds2()), c.away);
        EXPECT_NEAR(found[0].GetStake1() + found[0].GetStakeX() + found[0].GetStake2(), 100.0, 1e-9);
    }
}

TEST_F(SureWinsTest, OnlyFavoritesWithoutFavoritesFindsNothing)
{
    g_arrCompetitionFixtures = {MakeCompetitionFixtures(
        "alpha.qr", {MakeStoredFixture(0, 1, 20240901,
                                       {{1, 2.10, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0}})})};
    ASSERT_EQ(Find().size(), 1u);
    g_bOnlyFavoriteBookmakers = 1;
    EXPECT_TRUE(Find().empty());
    // With both as favourites the one sure win is back.
    g_arrFavoriteBookmakers = {3, 1};
    EXPECT_EQ(Find().size(), 1u);
}

TEST_F(SureWinsTest, LastResultsCutDamagedFilesAndStrayTeamsBetweenGoodCompetitions)
{
    WriteCompetition("broken.qr", "X", 4, "");
    DamageFile("broken.qr");
    WriteCompetition("gamma.qr", "G", 2, "not a date");
    const std::vector<CTestOdds> win244 = {
        {1, 2.10, 3.20, 4.00, 0, 0, 0}, {2, 1.90, 3.60, 4.00, 0, 0, 0}, {3, 2.00, 3.30, 4.50, 0, 0, 0}};
    const std::vector<CTestOdds> win533 = {
        {1, 3.16, 3.16, 3.16, 0, 0, 0}, {2, 3.16, 3.16, 3.16, 0, 0, 0}};
    g_arrCompetitionFixtures = {
        MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(2, 3, 20240801, win244)}),
        MakeCompetitionFixtures("broken.qr", {MakeStoredFixture(0, 1, 20240901, win533)}),
        MakeCompetitionFixtures("missing.qr", {MakeStoredFixture(0, 1, 20240901, win533)}),
        // Last results of 5 September: the 4th is cut, the 5th kept; team 9 is none of beta's.
        MakeCompetitionFixtures("beta.qr", {MakeStoredFixture(0, 1, 20240904, win533),
                                            MakeStoredFixture(0, 9, 20240906, win533),
                                            MakeStoredFixture(1, 0, 20240905, win244)}),
        // No date in its last-results text: every fixture is kept.
        MakeCompetitionFixtures("gamma.qr", {MakeStoredFixture(1, 0, 20200101, win533)}),
    };
    const std::vector<CSureWinData> found = Find();
    ASSERT_EQ(found.size(), 3u);
    // Highest first; equal percentages in either order.
    EXPECT_EQ(found[0].GetCompetition(), "gamma.qr");
    EXPECT_EQ(found[0].GetHomeTeam(), "G2");
    EXPECT_EQ(found[0].GetAwayTeam(), "G1");
    EXPECT_NEAR(found[0].GetSureWin(), 100.0 * 3.16 / 3.0 - 100.0, 1e-9);
    std::vector<std::string> rest;
    for (size_t i = 1; i < 3; ++i) {
        rest.push_back(FormatDateNumber(found[i].GetDate()) + " " + found[i].GetHomeTeam() + " : " +
                       found[i].GetAwayTeam());
    }
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string> {"01-Aug-2024 A3 : A4", "05-Sep-2024 B2 : B1"}));
}
