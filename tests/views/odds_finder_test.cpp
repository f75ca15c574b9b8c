/*
 * Calls FindOdds and ChooseOddsRange directly, without a dialog, on fixtures built by
 * FinderFixture over OddsFinderFolder's data folder. Settings builds the list part of
 * COddsFinderSettings, and SetSeriesTest adds a series filter. Each result is read back as table
 * columns, kept results, the number of competition files read and the quit flag. The odds range
 * and selection come from globals that TearDown resets through SetDefaultConfiguration, so each
 * case sets them before it calls FindOdds.
 */
#include "odds_finder_fixtures.h"
#include "views/odds_finder.h"

#include <gtest/gtest.h>

namespace {

// Separator and message rows can have fewer cells than the table has columns; a missing cell reads
// as "", so every column lists one entry per row.
std::vector<std::string> FinderColumn(const CViewTable& table, size_t column)
{
    std::vector<std::string> texts;
    for (const CViewRow& row : table.rows)
        texts.push_back(column < row.cells.size() ? row.cells[column].text : "");
    return texts;
}

COddsFinderSettings Settings(int fixtureSet, bool filter, const std::vector<CFixtureData>& fixtures)
{
    COddsFinderSettings settings;
    settings.list.fixtureSet = fixtureSet;
    // fixtureCount, not the vector's size, decides whether there is anything to list; the first
    // test later sets it to 0 while still passing fixtures.
    settings.list.fixtureCount = static_cast<int>(fixtures.size());
    settings.list.filterApplied = filter;
    return settings;
}

void SetSeriesTest(COddsFinderSettings& settings, int team, int kind, int length)
{
    settings.seriesTeam = team;
    settings.seriesKind = kind;
    settings.seriesLength = length;
}

// The series kind used for home wins in the cases below.
constexpr int kHomeWinsKind = 7;

using OddsFinderTest = OddsFinderFolder;

} // namespace

TEST_F(OddsFinderTest, FirstListHasSeparatorsAndNoSeries)
{
    const std::vector<CFixtureData> fixtures = {
        FinderFixture("alpha.qr", 0, 1, "A1", "A2", {1.8, 2.2}), FinderFixture("alpha.qr", 2, 3, "A3", "A4"),
        FinderFixture("beta.qr", 0, 1, "B1", "B2"), FinderFixture("alpha.qr", 1, 0, "A2", "A1")};
    COddsFinderSettings settings = Settings(kAllCompetitionsFixtures, false, fixtures);
    // A series choice alone reads nothing: the filter is not applied.
    SetSeriesTest(settings, kFinderSeriesHomeTeam, kHomeWinsKind, 3);
    const COddsFinderResult result = FindOdds(settings, fixtures);

    ASSERT_EQ(result.table.columns.size(), 11u);
    // Fixtures keep their given order: a separator starts each run of one competition, so alpha
    // gets a second separator after beta.
    EXPECT_EQ(FinderColumn(result.table, 2), (std::vector<std::string> {"alpha", "A1", "A3", "beta", "B1", "alpha", "A2"}));
    EXPECT_EQ(FinderColumn(result.table, 0)[0], "");
    EXPECT_EQ(RowTexts(result.table.rows[1]), (std::vector<std::string> {"01-Sep-2024", "15:00", "A1", "A2", "", "2.00",
                                                                        "3.40", "3.80", "", "1.100", "---"}));
    EXPECT_EQ(FinderColumn(result.table, 10), (std::vector<std::string> {"", "---", "---", "", "---", "", "---"}));
    // A3-A4 has a single bookmaker, so its best and average odds are equal and no ratio is shown.
    EXPECT_EQ(FinderColumn(result.table, 9)[2], "---"); // the best equals the average
    // results counts fixture rows only: four fixtures, while the three separators are not counted.
    EXPECT_EQ(result.results.size(), 4u);
    // No competition file is opened while the filter is not applied.
    EXPECT_EQ(result.filesRead, 0);

    // The open competition's own fixtures, without separators.
    settings = Settings(kOpenedCompetitionFixtures, false, fixtures);
    // The name is matched against "alpha.qr" whatever the letter case, which gives alpha's three
    // fixtures in their order with no separator.
    settings.list.competitionName = "ALPHA.qr";
    EXPECT_EQ(FinderColumn(FindOdds(settings, fixtures).table, 2), (std::vector<std::string> {"A1", "A3", "A2"}));

    // With a count of 0, the table becomes a single column holding one message row.
    settings.list.fixtureCount = 0;
    const COddsFinderResult none = FindOdds(settings, fixtures);
    ASSERT_EQ(none.table.columns.size(), 1u);
    EXPECT_EQ(FinderColumn(none.table, 0), (std::vector<std::string> {"No fixtures available"}));
}

TEST_F(OddsFinderTest, OddsRangeAndRatioThreshold)
{
    // The ratio is the best odds over the average: an average of 2.00 with a best of 2.20 gives
    // 1.100, which reaches 1.10, while a best of 2.19 gives 1.095. With selection 1, the maximum
    // is the value tested against the range: 1.60 and 2.00 give 2.00, inside 1.80-2.00, and 2.00 /
    // 1.80 = 1.111; in the last case the maximum 2.20 lies outside.
    const struct
    {
        double from, to, threshold;
        int selection;
        std::vector<double> odds;
        bool kept;
        std::string ratio;
    } cases[] = {
        {1.05, 20.0, 1.10, 0, {1.80, 2.20}, true, "1.100"}, // ratio 1.100 reaches 1.10
        {1.05, 20.0, 1.10, 0, {1.81, 2.19}, false, ""},     // 1.095 does not
        {1.05, 20.0, 1.05, 0, {2.00, 2.00}, false, ""},     // no better odds: no ratio
        {1.05, 20.0, 0.0, 0, {2.00, 2.00}, true, "---"},
        {1.80, 2.00, 0.0, 0, {1.80}, true, "---"}, // both ends of the range count
        {1.80, 2.00, 0.0, 0, {2.00}, true, "---"},
        {1.80, 2.00, 0.0, 0, {1.75}, false, ""},
        {1.80, 2.00, 0.0, 0, {2.05}, false, ""},
        {1.80, 2.00, 0.0, 1, {1.60, 2.00}, true, "1.111"}, // the maximum is the shown odds
        {1.80, 2.00, 0.0, 1, {1.80, 2.20}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " " << c.threshold << " " << c.odds.front());
        // These globals feed FindOdds directly; TearDown's SetDefaultConfiguration restores them
        // after the test.
        g_dFilterOddsFrom = c.from;
        g_dFilterOddsTo = c.to;
        g_nOddsSelection = c.selection;
        const std::vector<CFixtureData> fixtures = {FinderFixture("beta.qr", 0, 1, "B1", "B2", c.odds)};
        COddsFinderSettings settings = Settings(kAllCompetitionsFixtures, true, fixtures);
        settings.ratioThreshold = c.threshold;
        const COddsFinderResult result = FindOdds(settings, fixtures);
        ASSERT_EQ(result.results.size(), c.kept ? 1u : 0u);
        // A kept fixture gives two rows, beta's separator and the fixture itself, hence the ""
        // before the ratio.
        if (c.kept)
            EXPECT_EQ(FinderColumn(result.table, 9), (std::vector<std::string> {"", c.ratio}));
        else
            EXPECT_TRUE(result.table.rows.empty()); // nor a separator
    }
}

TEST_F(OddsFinderTest, SeriesTestShowsTheWholeRun)
{
    const std::vector<CFixtureData> fixtures = {
        FinderFixture("alpha.qr", 0, 2, "A1", "A3"), FinderFixture("alpha.qr", 1, 3, "A2", "A4"),
        FinderFixture("beta.qr", 3, 0, "B4", "B1"),  FinderFixture("alpha.qr", 0, 1, "A1", "A2"),
        FinderFixture("alpha.qr", 0, 1, "a1", "A2"), // a name spelled otherwise has no series
        FinderFixture("open.qr", 0, 1, "O1", "O2")}; // the open competition: its arrays, no file
    // At length 3 for home wins, A1 (5 wins) passes both times and O1 (4) passes, while A2 (2) and
    // B4 do not; length 5 drops O1, and length 2 adds A2. The series column holds the whole run (5
    // or 4), not the length asked for.
    const struct
    {
        int team, kind, length;
        std::vector<std::string> listed, series;
    } cases[] = {
        // beta's fixture drops out between alpha's: alpha gets a second separator.
        {kFinderSeriesHomeTeam, kHomeWinsKind, 3, {"alpha", "A1", "alpha", "A1", "open", "O1"}, {"", "5", "", "5", "", "4"}},
        {kFinderSeriesHomeTeam, kHomeWinsKind, 5, {"alpha", "A1", "alpha", "A1"}, {"", "5", "", "5"}},
        {kFinderSeriesHomeTeam,
         kHomeWinsKind,
         2,
         {"alpha", "A1", "A2", "alpha", "A1", "open", "O1"},
         {"", "5", "2", "", "5", "", "4"}},
        // "Overall wins or draws" of the away team: B1 won its 5 home matches
        // after an away win.
        {kFinderSeriesAwayTeam, 4, 5, {"beta", "B4"}, {"", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.team << " " << c.kind << " " << c.length);
        COddsFinderSettings settings = Settings(kAllCompetitionsFixtures, true, fixtures);
        SetSeriesTest(settings, c.team, c.kind, c.length);
        // Consecutive fixtures of one competition share a read: A1-A3 and A2-A4 take one, beta
        // takes one, the two later alpha fixtures take one, and open.qr takes none.
        const COddsFinderResult result = FindOdds(settings, fixtures);
        EXPECT_EQ(FinderColumn(result.table, 2), c.listed);
        EXPECT_EQ(FinderColumn(result.table, 10), c.series);
        // alpha, beta, alpha again: one read at each change of competition.
        EXPECT_EQ(result.filesRead, 3);
    }
}

TEST_F(OddsFinderTest, NoSeparatorForACompetitionWithNothingListed)
{
    // With the range 1.50-2.50 and no series, beta's 3.0 and gamma's 1.2 fall outside, while
    // alpha's 2.0 and 2.5 stay because the upper end counts; so only alpha gets a separator.
    g_dFilterOddsFrom = 1.50;
    g_dFilterOddsTo = 2.50;
    const std::vector<CFixtureData> fixtures = {
        FinderFixture("beta.qr", 0, 1, "B1", "B2", {3.0}), FinderFixture("alpha.qr", 0, 1, "A1", "A2", {2.0}),
        FinderFixture("alpha.qr", 2, 3, "A3", "A4", {2.5}), FinderFixture("gamma.qr", 0, 1, "G1", "G2", {1.2})};
    const COddsFinderResult result = FindOdds(Settings(kAllCompetitionsFixtures, true, fixtures), fixtures);
    EXPECT_EQ(FinderColumn(result.table, 2), (std::vector<std::string> {"alpha", "A1", "A3"}));
    EXPECT_EQ(result.results.size(), 2u);
}

TEST_F(OddsFinderTest, MissingAndDamagedFilesFailBetweenGoodOnes)
{
    // The missing and the damaged competition name alpha's teams: alpha's
    // series, read just before, would let them pass.
    const std::vector<CFixtureData> fixtures = {
        FinderFixture("alpha.qr", 0, 1, "A1", "A2"), FinderFixture("missing.qr", 0, 1, "A1", "A2"),
        FinderFixture("damaged.qr", 0, 1, "A1", "A2"), FinderFixture("gamma.qr", 0, 1, "G1", "G2")};
    COddsFinderSettings settings = Settings(kAllCompetitionsFixtures, true, fixtures);
    SetSeriesTest(settings, kFinderSeriesHomeTeam, kHomeWinsKind, 3);
    // Both bad files are skipped on their own: their fixtures drop out, gamma is still read and
    // listed, and quit stays false.
    const COddsFinderResult result = FindOdds(settings, fixtures);
    EXPECT_EQ(FinderColumn(result.table, 2), (std::vector<std::string> {"alpha", "A1", "gamma", "G1"}));
    EXPECT_EQ(FinderColumn(result.table, 10), (std::vector<std::string> {"", "5", "", "3"}));
    EXPECT_FALSE(result.quit);
}

TEST_F(OddsFinderTest, AStaleBoundTakesTheOpenEnd)
{
    const struct
    {
        bool from;
        double other, setting;
        double after;
        std::string shown;
    } cases[] = {
        {true, 2.00, 3.00, 1.05, "1.05"},   // "From" 3.00 after "To" 2.00
        {false, 2.00, 2.00, 20.0, "20.00"}, // "To" 2.00 after "From" 2.00
        {true, 2.00, 2.00, 2.00, "2.00"},   // still offered: kept
        {false, 1.50, 2.00, 2.00, "2.00"},
        {true, 20.0, 12.0, 1.05, "1.05"}, // "From" ends at 10.00
        {false, 1.05, 2.03, 20.0, "20.00"}, // not on the grid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.other << " " << c.setting);
        double setting = c.setting;
        // Builds the items of one list (From when the first argument is true) against the other
        // bound. When the setting is not an item, it is rewritten to the open end: 1.05 for From,
        // 20.00 for To. From's items reach the other bound but stop at 10.00; To's items start
        // above it, so 2.00 against From 2.00 falls to 20.00, while against 1.50 it stays.
        const COddsRangeChoice choice = ChooseOddsRange(c.from, c.other, setting);
        EXPECT_DOUBLE_EQ(setting, c.after);
        // selected must index the item that matches the rewritten setting.
        ASSERT_GE(choice.selected, 0);
        ASSERT_LT(static_cast<size_t>(choice.selected), choice.items.size());
        EXPECT_EQ(choice.items[static_cast<size_t>(choice.selected)], c.shown);
    }
}
