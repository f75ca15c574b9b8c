/*
 * Tests the functions behind the fixtures list without any dialog. They cover the contents of the
 * odds and percentage range combos, prediction percentages and cell texts, and the filter
 * predicate. They also cover predicting one fixture from a hand-made season, a whole list pass
 * into a CViewTable, and finding the fixture behind a clicked row. MakeFixture gives each fixture
 * one bookmaker's odds, and SetPredicted writes cached predicted values and flags directly, so
 * formatting and filtering are tested without running predictions. The filter's odds and
 * percentage bounds are globals set per case, while the other choices live in
 * CFixturesListSettings; TearDown restores the default configuration and clears the competition
 * globals.
 */
#include "bookmakers_odds_fixtures.h"
#include "model/competition_list.h"
#include "rating/current_power.h"
#include "view_fixtures.h"
#include "views/fixtures_list.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fixture of a competition whose one bookmaker offers these odds.
CFixtureData MakeFixture(const std::string& competition, int home, int away, const std::string& homeName,
                         const std::string& awayName, int date, double odds1 = 2.0, double oddsX = 3.4,
                         double odds2 = 3.8)
{
    CFixtureEntry entry;
    entry.Set(home, away, homeName, awayName, date, "15:00", 0);
    entry.AppendOdds(99, odds1, oddsX, odds2, odds1, oddsX, odds2, 1, true);
    CFixtureData fixture;
    fixture.SetFromEntry(competition, entry);
    return fixture;
}

// Marks the fixture as predicted and writes the five values directly. In these tests, indices 0 to
// 2 hold the predicted home, draw and away odds that the filter and the percentage cells read.
void SetPredicted(CFixtureData& fixture, std::array<double, 5> odds, bool predictable = true, bool enough = true)
{
    fixture.SetValuesCached(true);
    fixture.SetPredictionAvailable(predictable);
    fixture.SetEnoughMatches(enough);
    for (int i = 0; i < 5; ++i)
        fixture.SetPredictedValue(i, odds[static_cast<size_t>(i)]);
}

std::vector<std::string> Column(const CViewTable& table, size_t column)
{
    std::vector<std::string> texts;
    // A row with fewer cells than the column asked for gives an empty text.
    for (const CViewRow& row : table.rows)
        texts.push_back(column < row.cells.size() ? row.cells[column].text : "");
    return texts;
}

class FixturesListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        g_nPredictView = 0;
        g_nOddsSelection = 0;
    }
    void TearDown() override
    {
        SetDefaultConfiguration();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
    }
};

} // namespace

TEST_F(FixturesListTest, OddsAndPercentRangeLists)
{
    const struct
    {
        bool from;
        double bound;
        size_t count;
        std::string first, last;
    } odds[] = {
        {true, 2.00, 20, "1.05", "2.00"},  // ends at its bound
        {true, 2.15, 23, "1.05", "2.15"},  // 1.05 + 0.05 * 22 as a double lies above 2.15
        {true, 15.0, 80, "1.05", "10.00"}, // a From bound above 10 is 10
        {false, 2.15, 77, "2.20", "20.00"},
        {false, 3.00, 60, "3.10", "20.00"},
        {false, 1.00, 99, "1.10", "20.00"}, // a To bound below 1.05 is 1.05
    };
    for (const auto& c : odds) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.bound);
        // A From list runs from 1.05 up to and including its bound, at most 10.00. A To list holds
        // the values above its bound, up to 20.00. For a From bound of 2.00, steps of 0.05 give
        // 1.05 to 2.00, twenty items.
        const std::vector<std::string> items = FillOddsRangeCombo(c.from, c.bound);
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.front(), c.first);
        EXPECT_EQ(items.back(), c.last);
    }
    // The whole To grid has 99 items. It uses steps of 0.05 up to 3.00 at index 38, then coarser
    // steps: 3.10 at index 39, 5.25 at 59 and 10.50 at 79.
    const std::vector<std::string> grid = FillOddsRangeCombo(false, 1.05);
    EXPECT_EQ(grid[38], "3.00");
    EXPECT_EQ(grid[39], "3.10");
    EXPECT_EQ(grid[59], "5.25");
    EXPECT_EQ(grid[79], "10.50");

    const struct
    {
        bool from;
        int bound;
        size_t count;
        std::string first, last;
    } percents[] = {
        {true, 100, 16, "0", "75"}, {true, 40, 8, "0", "35"}, {true, 0, 1, "0", "0"},
        {false, 40, 12, "45", "100"}, {false, -5, 20, "5", "100"},
    };
    // Percent lists step by 5. A From list runs from 0 to below its bound, at most 75, and always
    // holds 0: 100 gives 0 to 75, sixteen items, and 40 gives 0 to 35. A To list starts above its
    // bound and not below 5: 40 gives 45 to 100, and -5 gives 5 to 100.
    for (const auto& c : percents) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.bound);
        const std::vector<std::string> items = FillPercentRangeCombo(c.from, c.bound);
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.front(), c.first);
        EXPECT_EQ(items.back(), c.last);
    }
}

TEST_F(FixturesListTest, PredictionTexts)
{
    // The away win is the rest of 100, not 100 / o3.
    const std::array<double, 5> percentages = GetPredictionPercentages({2.0, 2.5, 7.0, 0.0, 0.0});
    // 100 / 2.0 = 50 and 100 / 2.5 = 40, so the away win takes 100 - 50 - 40 = 10, where 100 / 7
    // would give about 14.3.
    EXPECT_DOUBLE_EQ(percentages[0], 50.0);
    EXPECT_DOUBLE_EQ(percentages[1], 40.0);
    EXPECT_DOUBLE_EQ(percentages[2], 10.0);

    // View 0 shows percentages, view 1 odds with two decimals. Odds 2.15 give 100 / 2.15 = 46.5 %,
    // 4.0 gives 25 %, and the away win takes the rest, 28.5 %. Home odds of 150.0 count as no
    // value: the home cell reads "---" or stays empty, and the away win takes 100 - 50 = 50 %. For
    // Home vs Away, 2.0 and 4.0 give 50 and 25, which as shares of 75 are 66.7 % and 33.3 %, shown
    // as odds 1.50 and 3.00.
    const struct
    {
        int type, view;
        std::array<double, 5> odds;
        std::vector<std::string> cells;
    } cases[] = {
        {kFixtureColumnsStandard, 0, {2.15, 4.0, 4.0, 0, 0}, {"46.5%", "25.0%", "28.5%"}},
        {kFixtureColumnsStandard, 1, {2.15, 4.0, 4.0, 0, 0}, {"2.15", "4.00", "4.00"}},
        {kFixtureColumnsStandard, 0, {150.0, 2.0, 4.0, 0, 0}, {"---", "50.0%", "50.0%"}},
        {kFixtureColumnsStandard, 1, {150.0, 2.0, 4.0, 0, 0}, {"", "2.00", "4.00"}},
        // Nothing predicted: no texts in the percentage view.
        {kFixtureColumnsStandard, 0, {0, 0, 0, 0, 0}, {"", "", ""}},
        // Home vs Away: the two values as shares of their sum.
        {kFixtureColumnsHomeAway, 0, {2.0, 4.0, 4.0, 2.0, 4.0}, {"66.7%", "33.3%"}},
        {kFixtureColumnsHomeAway, 1, {2.0, 4.0, 4.0, 2.0, 4.0}, {"1.50", "3.00"}},
        // ...and with no values at all no "nan".
        {kFixtureColumnsHomeAway, 0, {2.0, 4.0, 4.0, 0, 0}, {"---", "---"}},
        {kFixtureColumnsHomeAway, 1, {2.0, 4.0, 4.0, 0, 0}, {"", ""}},
        {kFixtureColumnsUnderOver, 1, {1.8, 0.0, 2.25, 0, 0}, {"1.80", "2.25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.view << " " << c.odds[0] << " " << c.odds[3]);
        // Each case goes through percentages, then the formatted prediction, then its cells.
        EXPECT_EQ(GetPredictionCells(c.type, FormatPrediction(c.type, c.view, c.odds, GetPredictionPercentages(c.odds))),
                  c.cells);
    }
}

TEST_F(FixturesListTest, FilterStepsAtTheirInclusiveBounds)
{
    // Shown home odds 2.00, predicted 2.50 (40 %): the ratio is 0.80.
    CFixtureData fixture = MakeFixture("a.qr", 0, 1, "Alpha", "Beta", 20240901);
    // Predicted odds 2.5, 4.0 and 5.0 give 40 %, 25 % and the rest, 35 %. The shown odds are 2.0,
    // 3.4 and 3.8, MakeFixture's defaults.
    SetPredicted(fixture, {2.5, 4.0, 5.0, 0, 0});
    const struct
    {
        const char* step;
        double oddsFrom, oddsTo;
        int percentFrom, percentTo;
        double minimum, maximum;
        bool passes;
    } cases[] = {
        {"all", 1.05, 20.0, 0, 100, 0, 0, true},
        {"odds from", 2.00, 20.0, 0, 100, 0, 0, true},
        {"odds from", 2.05, 20.0, 0, 100, 0, 0, false},
        {"odds to", 1.05, 2.00, 0, 100, 0, 0, true},
        {"odds to", 1.05, 1.95, 0, 100, 0, 0, false},
        {"percent from", 1.05, 20.0, 40, 100, 0, 0, true},
        {"percent from", 1.05, 20.0, 45, 100, 0, 0, false},
        {"percent to", 1.05, 20.0, 0, 40, 0, 0, true},
        {"percent to", 1.05, 20.0, 0, 35, 0, 0, false},
        {"minimum ratio", 1.05, 20.0, 0, 100, 0.80, 0, true},
        {"minimum ratio", 1.05, 20.0, 0, 100, 0.85, 0, false},
        {"maximum ratio", 1.05, 20.0, 0, 100, 0, 0.80, true},
        {"maximum ratio", 1.05, 20.0, 0, 100, 0, 0.75, false},
    };
    // Each case puts one bound exactly at the fixture's value and then one step past it, so every
    // bound is shown to be inclusive. A ratio bound of 0 asks for no ratio.
    CFixturesListSettings settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.passes);
        g_dFilterOddsFrom = c.oddsFrom;
        g_dFilterOddsTo = c.oddsTo;
        g_nFilterPredictionFrom = c.percentFrom;
        g_nFilterPredictionTo = c.percentTo;
        settings.minimumRatio = c.minimum;
        settings.maximumRatio = c.maximum;
        EXPECT_EQ(PassesFixtureFilter(fixture, settings), c.passes);
    }

    // The away win's percentage is the rest: 100 - 40 - 25 = 35.
    settings = {};
    settings.outcome = 2;
    g_dFilterOddsFrom = 1.05;
    g_dFilterOddsTo = 20.0;
    g_nFilterPredictionFrom = 35;
    g_nFilterPredictionTo = 35;
    EXPECT_TRUE(PassesFixtureFilter(fixture, settings));

    // Reset again, so firstRounds is false and a fixture with too few matches stays hidden until
    // it is set.
    settings = {};
    g_nFilterPredictionFrom = 0;
    g_nFilterPredictionTo = 100;
    // Too few matches: shown only with the first rounds.
    SetPredicted(fixture, {2.5, 4.0, 5.0, 0, 0}, true, false);
    EXPECT_FALSE(PassesFixtureFilter(fixture, settings));
    settings.firstRounds = true;
    EXPECT_TRUE(PassesFixtureFilter(fixture, settings));
    // Not predictable, not predicted, or nothing predicted: never shown.
    SetPredicted(fixture, {2.5, 4.0, 5.0, 0, 0}, false);
    // A fixture that cannot be predicted stays hidden even with firstRounds still set.
    EXPECT_FALSE(PassesFixtureFilter(fixture, settings));
    SetPredicted(fixture, {0, 0, 0, 0, 0});
    settings.outcome = 2;
    EXPECT_FALSE(PassesFixtureFilter(fixture, settings));
    // A fresh fixture has no cached values.
    EXPECT_FALSE(PassesFixtureFilter(MakeFixture("a.qr", 0, 1, "Alpha", "Beta", 20240901), settings));
    // A ratio asked for needs odds above 1.
    SetPredicted(fixture, {2.5, 4.0, 5.0, 0, 0});
    settings.outcome = 0;
    settings.minimumRatio = 0.5;
    g_dFilterOddsFrom = 0.0;
    // With the odds bound at 0, the ratio check alone decides: 2.0 over 2.5 gives 0.8, above the
    // 0.5 asked for.
    EXPECT_TRUE(PassesFixtureFilter(fixture, settings));
    EXPECT_FALSE(PassesFixtureFilter(MakeFixture("a.qr", 0, 1, "Alpha", "Beta", 20240901, 0, 0, 0), settings));
}

TEST_F(FixturesListTest, OneFixturePredictedOnAHandMadeSeason)
{
    g_nCompetitionKind = kKindLeague;
    g_bUseForCalculations = 1;
    const struct
    {
        // Counts of the home team's home and away matches and of the away team's away and home
        // matches. The failing cases either give the home team seven matches, or keep eight
        // matches but only three at home for the home team or three away for the away team.
        int homeAtHome, homeAway, awayAway, awayHome;
        bool enough;
    } cases[] = {
        {4, 4, 4, 4, true},
        {4, 3, 4, 4, false}, // 7 matches of the home team
        {3, 5, 4, 4, false}, // 8 matches, 3 at home
        {4, 4, 3, 5, false}, // 8 matches of the away team, 3 away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.homeAtHome << c.homeAway << c.awayAway << c.awayHome);
        std::vector<CHandResult> results;
        // Home plays Other at home, Third hosts Home, Other hosts Away, and Away hosts Third, so
        // the two fixture teams never meet.
        for (int i = 0; i < std::max({c.homeAtHome, c.homeAway, c.awayAway, c.awayHome}); ++i) {
            if (i < c.homeAtHome)
                results.push_back({0, 2, 2, i % 3, 0});
            if (i < c.homeAway)
                results.push_back({3, 0, 1, 1, 0});
            if (i < c.awayAway)
                results.push_back({2, 1, 0, 1, 0});
            if (i < c.awayHome)
                results.push_back({1, 3, i % 2, 2, 0});
        }
        // A match on the fixture's day does not count.
        results.push_back({0, 2, 3, 0, 0});
        MakeOpenSeason({"Home", "Away", "Other", "Third"}, results);
        // The fixture falls on the day of the last match pushed above.
        const int date = g_arrMatches.back().GetDate();

        CPredictionSource source;
        source.teams = &g_arrTeams;
        source.matches = &g_arrMatches;
        source.calculated = true;
        CFixtureData fixture = MakeFixture("a.qr", 0, 1, "Home", "Away", date);
        PredictFixture(fixture, source, kFixtureColumnsStandard);
        EXPECT_TRUE(fixture.AreValuesCached());
        EXPECT_TRUE(fixture.IsPredictionAvailable());
        EXPECT_EQ(fixture.HasEnoughMatches(), c.enough);

        // The powers stored with each team's newest match before the day, with
        // its result applied: those of the day before the last match.
        const CMatchData& last = g_arrMatches[g_arrMatches.size() - 2];
        // Read back as home overall, home current, home at home, away overall, away current, away
        // away.
        int powers[6];
        fixture.GetPredictionValues(powers[0], powers[1], powers[2], powers[3], powers[4], powers[5]);
        int overall, home, away;
        // The date after that match, so that match's result is included in the powers.
        GetTeamPowersAtDate(last.GetDate() + 1, 0, overall, home, away);
        EXPECT_EQ(powers[0], overall);
        EXPECT_EQ(powers[2], home);
        EXPECT_EQ(powers[1], GetCurrentPower(0, date - 1));
        GetTeamPowersAtDate(last.GetDate() + 1, 1, overall, home, away);
        EXPECT_EQ(powers[3], overall);
        EXPECT_EQ(powers[5], away);
        EXPECT_EQ(powers[4], GetCurrentPower(1, date - 1));
        // The two teams' powers differ, so swapped home and away values would be caught.
        EXPECT_NE(powers[0], powers[3]);
    }

    // Not a league used for calculations, no competition read, or a team id
    // outside its teams: predicted, not predictable.
    CPredictionSource cup;
    cup.teams = &g_arrTeams;
    cup.matches = &g_arrMatches;
    CPredictionSource league = cup;
    league.calculated = true;
    // A cup source with calculated left false, an empty source, and league sources with home ids 4
    // and -1, both outside the four teams.
    for (const auto& [source, home] : {std::pair {cup, 0}, std::pair {CPredictionSource {}, 0}, std::pair {league, 4},
                                       std::pair {league, -1}}) {
        CFixtureData fixture = MakeFixture("a.qr", home, 1, "Home", "Away", 20250101);
        // Preset to false: a fixture that cannot be predicted comes back marked as having enough
        // matches.
        fixture.SetEnoughMatches(false);
        PredictFixture(fixture, source, kFixtureColumnsStandard);
        EXPECT_TRUE(fixture.AreValuesCached());
        EXPECT_FALSE(fixture.IsPredictionAvailable());
        EXPECT_TRUE(fixture.HasEnoughMatches());
    }
}

TEST_F(FixturesListTest, BuildPassHeaderRows)
{
    std::vector<CFixtureData> fixtures = {
        MakeFixture("a.qr", 0, 1, "Alpha", "Beta", 20240901), MakeFixture("a.qr", 2, 3, "Gamma", "Delta", 20240902),
        MakeFixture("b.qr", 0, 1, "Kappa", "Lambda", 20240901), MakeFixture("a.qr", 1, 0, "Beta", "Alpha", 20240903)};
    CFixturesListSettings settings;
    settings.fixtureSet = kAllCompetitionsFixtures;
    settings.fixtureCount = static_cast<int>(fixtures.size());
    CViewTable table;
    // Eighteen columns: date, time, the two teams with three powers each, the bookmaker's 1 X 2
    // and the predicted 1 X 2, each of the last two groups after an empty separator column.
    table.columns = BuildFixtureColumns(settings.fixtureCount, settings.columnsType);
    ASSERT_EQ(table.columns.size(), 18u);
    CFixturesListState state;
    CFixtureCompetitions competitions;
    CFixturesPassResult result = RunFixturesPass(true, settings, fixtures, table, state, competitions, {});
    // Header rows carry the file name without ".qr", one at each change: a, b, then a again for
    // a.qr's third fixture after b's.
    EXPECT_EQ(Column(table, 2), (std::vector<std::string> {"a", "Alpha", "Gamma", "b", "Kappa", "a", "Beta"}));
    // Dates read as a two-digit day, a month abbreviation and the year. Column 11 holds the
    // bookmaker's home odds, and column 3 stays empty while nothing is predicted.
    EXPECT_EQ(Column(table, 0)[1], "01-Sep-2024");
    EXPECT_EQ(Column(table, 11)[1], "2.00");
    EXPECT_EQ(Column(table, 3)[1], "");
    EXPECT_EQ(state.shownFixtures.size(), 4u);
    // shownFixtures holds the four fixture rows, and rowCounter is back at 0 after the pass.
    EXPECT_EQ(state.rowCounter, 0);
    EXPECT_TRUE(result.createEnabled);
    EXPECT_FALSE(result.filterEnabled);

    // Each fixture's row is found again from its cells, header rows are not.
    for (size_t row = 0; row < table.rows.size(); ++row) {
        // The row's date and team cells lead back to its fixture; header rows, with an empty date,
        // find none.
        const std::vector<CViewCell>& cells = table.rows[row].cells;
        const CSelectedFixture selected = FindSelectedFixture(static_cast<int>(row), cells[0].text, cells[2].text,
                                                              cells[6].text, settings, fixtures);
        const CFixtureData* shown = FindShownFixture(selected, state.shownFixtures);
        EXPECT_EQ(shown != nullptr, !cells[0].text.empty()) << row;
        if (shown != nullptr) {
            EXPECT_EQ(shown->GetFixture().GetHomeTeamName(), cells[2].text);
        }
    }

    // With the filter applied, a competition with no fixture left gets no header row.
    for (CFixtureData& fixture : fixtures)
        SetPredicted(fixture, {2.5, 4.0, 5.0, 0, 0});
    // b.qr's only fixture cannot be predicted, so with the filter applied both it and b's header
    // row disappear.
    SetPredicted(fixtures[2], {2.5, 4.0, 5.0, 0, 0}, false);
    settings.filterApplied = true;
    table.rows.clear();
    result = RunFixturesPass(true, settings, fixtures, table, state, competitions, {});
    EXPECT_EQ(Column(table, 2), (std::vector<std::string> {"a", "Alpha", "Gamma", "a", "Beta"}));
    EXPECT_EQ(Column(table, 3)[1], "---"); // no powers stored
    // 100 / 2.5 = 40.0 %.
    EXPECT_EQ(Column(table, 15)[1], "40.0%");
    // Every fixture is cached, so a pass is no longer offered and the filter is.
    EXPECT_FALSE(result.createEnabled);
    EXPECT_TRUE(result.filterEnabled);

    // Nothing to list at all.
    settings.fixtureCount = 0;
    // fixtureCount decides, not the vector's size: with 0 the pass ends as NoFixtures and lists
    // one placeholder row.
    table.columns = BuildFixtureColumns(0, settings.columnsType);
    table.rows.clear();
    result = RunFixturesPass(true, settings, fixtures, table, state, competitions, {});
    EXPECT_EQ(result.end, FixturesPassEnd::NoFixtures);
    EXPECT_EQ(Column(table, 0), std::vector<std::string> {"No fixtures available"});
    EXPECT_FALSE(result.createEnabled);
}

TEST_F(FixturesListTest, FindSelectedFixtureRules)
{
    // Only b.qr belongs to the favourite competition, so the favourites set counts rows over its
    // one fixture.
    g_arrActualCompetitions = {CActualCompetition("Beta League")};
    g_arrActualCompetitions[0].AddPart("B", "b.qr", 0);
    g_arrFavoriteCompetitions = {"Beta League"};
    const std::vector<CFixtureData> fixtures = {
        MakeFixture("a.qr", 0, 1, "Alpha", "Beta", 20240901), MakeFixture("a.qr", 2, 3, "Gamma", "Delta", 20240902),
        MakeFixture("b.qr", 4, 5, "Alpha", "Beta", 20240905)};
    // Set 2 is all competitions, 1 favourites and 0 the opened competition. In the all set, row 1
    // is a.qr's Alpha-Beta after a's header, row 3 is b's header and row 4 the b.qr fixture; row 2
    // holds Gamma-Delta, so the names Alpha and Beta there find nothing. The open set ignores the
    // row number and matches the names within a.qr. With the filter applied or the date filter in
    // use, names and date text decide: the month may differ in case, but the day needs two digits.
    const struct
    {
        const char* rule;
        int set;
        bool filterApplied, noDateFilter;
        int row;
        std::string date, home, away;
        bool found;
        std::string competition;
        int homeTeam;
    } cases[] = {
        // All competitions: rows counted with a header row per competition.
        {"all", 2, false, true, 1, "", "Alpha", "Beta", true, "a.qr", 0},
        {"all", 2, false, true, 4, "", "Alpha", "Beta", true, "b.qr", 4},
        {"all header", 2, false, true, 3, "", "", "", false, "", -1},
        {"all other names", 2, false, true, 2, "", "Alpha", "Beta", false, "", -1},
        // Favourites: the same count over the favourite competitions' fixtures.
        {"favourites", 1, false, true, 1, "", "Alpha", "Beta", true, "b.qr", 4},
        // The open competition: by names within it, case aside.
        {"open", 0, false, true, 7, "", "Gamma", "Delta", true, "a.qr", 2},
        // Otherwise by names and the date of the row.
        {"dated", 2, true, true, 0, "05-Sep-2024", "Alpha", "Beta", true, "b.qr", 4},
        {"dated", 0, false, false, 0, "01-sep-2024", "Alpha", "Beta", true, "a.qr", 0},
        {"dated", 2, true, true, 0, "1-Sep-2024", "Alpha", "Beta", false, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rule << " " << c.row);
        CFixturesListSettings settings;
        settings.fixtureSet = c.set;
        // Differs only in case from the fixtures' "a.qr".
        settings.competitionName = "A.QR";
        settings.filterApplied = c.filterApplied;
        settings.noDateFilter = c.noDateFilter;
        const CSelectedFixture selected = FindSelectedFixture(c.row, c.date, c.home, c.away, settings, fixtures);
        EXPECT_EQ(selected.found, c.found);
        EXPECT_EQ(selected.competition, c.competition);
        EXPECT_EQ(selected.homeTeam, c.homeTeam);
    }
}
