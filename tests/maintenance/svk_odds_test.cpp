/*
 * Checks the SVK odds tools, from reading the thresholds and the listing rule up to the two report
 * runs, RunSvkBook and RunSvkFinder. The pure helpers are driven by case tables. The fixture tests
 * build on CheckFixture with svk_data's bookmakers set, write a season with svk_data::WriteSeason
 * and compare the report file kSvkResultsFileName with svk_data's expected texts. The failure
 * tests fix the order the tools keep: the finder reads the thresholds before it touches the
 * results file, while the book creates that file first, and a damaged competition file leaves only
 * the header written.
 */
#include "maintenance/svk_odds.h"

#include "check_fixture.h"
#include "svk_data.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SvkThresholdsTest, EachValueIsTakenFromTheStartOfItsLine)
{
    struct Case
    {
        std::vector<std::string> lines;
        double coefficient, lowest, highest;
        int leastWww;
    };
    // The values come from lines one to four in order. In the first case each number leads its
    // line despite trailing words, a leading blank or a CR. In the second case line one has no
    // leading number, so the coefficient is 0, and the two missing lines also give 0.
    const Case cases[] = {
        {{"1.15 coefficient", " 2.5\r", "4 highest", "3 bookies"}, 1.15, 2.5, 4.0, 3},
        // A line without a number, and missing lines, give 0.
        {{"coefficient 1.15", "2.00"}, 0.0, 2.0, 0.0, 0},
        {{}, 0.0, 0.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        const CSvkThresholds thresholds = ParseSvkThresholds(c.lines);
        // The line count is streamed with each failure because it tells the three cases apart.
        EXPECT_EQ(thresholds.coefficient, c.coefficient) << c.lines.size();
        EXPECT_EQ(thresholds.lowestOdds, c.lowest) << c.lines.size();
        EXPECT_EQ(thresholds.highestOdds, c.highest) << c.lines.size();
        EXPECT_EQ(thresholds.leastWwwEntries, c.leastWww) << c.lines.size();
    }
}

TEST(SvkTestTest, TheSvkOddsMustBeatTheAverageTimesTheCoefficientWithinBothBounds)
{
    // The case comments below read 1.15 as the coefficient and 2.00 and 3.10 as the bounds on the
    // SVK odds, with no least WWW count.
    const CSvkThresholds thresholds{1.15, 2.00, 3.10, 0};
    struct Case
    {
        double average, svk;
        bool listed;
    };
    // With average 2.00 the SVK odds must reach 2.00 × 1.15 = 2.30, so 2.30 is listed and 2.29 is
    // not; 1.50 × 1.15 = 1.725 is beaten by 1.99, yet 1.99 falls below the lowest bound.
    const Case cases[] = {
        {2.00, 2.30, true},  // not below 2.00 × 1.15
        {2.00, 2.29, false},
        {1.50, 2.00, true},  // at the lowest bound
        {1.50, 1.99, false}, // far above the average, below the bound
        {2.60, 3.10, true},  // at the highest bound
        {2.60, 3.11, false},
        {1.20, 2.10, true},  // the bounds are on the SVK odds, not the average
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSvkOutcomeListed(c.average, c.svk, thresholds), c.listed) << c.average << " " << c.svk;
}

class SvkOddsTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        // Runs after the base set-up so every test below sees the same bookmakers.
        svk_data::SetBookmakers();
    }
};

TEST_F(SvkOddsTest, TheHighestSvkOddsKeepTheFirstBookmakerThatGaveThem)
{
    CMatchData match;
    // A "WWW" bookmaker's higher odds do not count.
    match.AppendOdds(1, 9.00, 3.00, 9.00, 0, 0, 0, 0, true);
    // Traced: bookmaker 12 sets home 2.40 and away 3.00, and bookmaker 11 raises home to 2.50. The
    // later 2.50 from 12 only equals the best, so 11 keeps home, and 12 keeps away.
    svk_data::AddSvkOdds(match, 12, 2.40, 3.00);
    svk_data::AddSvkOdds(match, 11, 2.50, 3.00);
    svk_data::AddSvkOdds(match, 12, 2.50, 2.90);

    const CSvkBestOdds best = GetBestSvkOdds(match.GetOddsArray());

    EXPECT_EQ(best.home, 2.50);
    EXPECT_EQ(best.homeBookmaker, 11);
    EXPECT_EQ(best.away, 3.00);
    EXPECT_EQ(best.awayBookmaker, 12);
    // An empty odds array gives no bookmaker (-1) and odds 0.
    const CSvkBestOdds none = GetBestSvkOdds({});
    EXPECT_EQ(none.homeBookmaker, -1);
    EXPECT_EQ(none.home, 0.0);
}

TEST_F(SvkOddsTest, BookTotalsHaveARatioOnlyWhenSomeListedOutcomeWon)
{
    // The totals are count, correct and profit. With no correct outcome the ratio line is left
    // out, so five lines remain; 4 listed with profit 2.60 gives 2.60 / 4 = 0.65.
    EXPECT_EQ(FormatSvkBookTotalLines({3, 0, 0.0}),
              (std::vector<std::string>{"", "Count : 3", "", "Correct : 0 ", "Total profit : 0.00"}));
    EXPECT_EQ(FormatSvkBookTotalLines({0, 0, 0.0}).size(), 5u);
    EXPECT_EQ(FormatSvkBookTotalLines({4, 1, 2.60}).back(), "Ratio : 0.65");
}

TEST_F(SvkOddsTest, SvkBookListsTheOutcomesOfEveryCompetitionFileAndItsTotals)
{
    svk_data::WriteSeason();
    std::vector<std::string> seen;

    // The callback sees each competition file path before it is read; returning true lets the run
    // go on.
    const CFileResult result = RunSvkBook([&seen](const std::string& path) {
        seen.push_back(path);
        return true;
    });

    EXPECT_TRUE(result) << result.GetProblemText();
    EXPECT_EQ(seen, (std::vector<std::string>{DataFile("Alpha 2005.qr")}));
    EXPECT_EQ(Report(kSvkResultsFileName), svk_data::BookResults());
}

TEST_F(SvkOddsTest, SvkFinderListsTheFixturesByTheirTeamsOrTheirOwnNames)
{
    svk_data::WriteSeason();

    const CFileResult result = RunSvkFinder(svk_data::MakeFixtures());

    EXPECT_TRUE(result) << result.GetProblemText();
    EXPECT_EQ(Report(kSvkResultsFileName), svk_data::FinderResults());
}

TEST_F(SvkOddsTest, WithoutTheThresholdsBothToolsEndAtOnce)
{
    svk_data::WriteSeason();
    std::filesystem::remove(DataFile(kSvkParamFileName));
    const std::string problem = "File problem : " + DataFile(kSvkParamFileName);

    // An earlier report is planted so the test can see whether the run touched the results file
    // before it failed.
    WriteWholeFile(DataFile(kSvkResultsFileName), "an earlier run");
    EXPECT_EQ(RunSvkFinder(svk_data::MakeFixtures()).GetProblemText(), problem);
    EXPECT_EQ(Report(kSvkResultsFileName), "an earlier run") << "the thresholds are read first";

    EXPECT_EQ(RunSvkBook({}).GetProblemText(), problem);
    // The book run emptied the earlier report even though it then failed on the missing
    // thresholds.
    EXPECT_EQ(Report(kSvkResultsFileName), "") << "the results file is created first";
}

TEST_F(SvkOddsTest, ADamagedCompetitionFileEndsBothToolsWithTheLinesWrittenUpToIt)
{
    svk_data::WriteSeason();
    const std::string path = DataFile("Alpha 2005.qr");
    const std::string bytes = ReadWholeFile(path);
    // Dropping the last 10 bytes damages the archive while the file still exists.
    WriteWholeFile(path, bytes.substr(0, bytes.size() - 10));
    const std::string problem = "Archive problem : " + path;

    const CFileResult book = RunSvkBook({});
    EXPECT_EQ(book.status, FileStatus::Damaged);
    EXPECT_EQ(book.GetProblemText(), problem);
    EXPECT_EQ(Report(kSvkResultsFileName), svk_data::kHeader) << "no totals after a failure";

    EXPECT_EQ(RunSvkFinder(svk_data::MakeFixtures()).GetProblemText(), problem);
    EXPECT_EQ(Report(kSvkResultsFileName), svk_data::kHeader);
}

} // namespace
