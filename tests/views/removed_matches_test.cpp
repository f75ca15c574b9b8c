/*
 * Checks FindRemovedMatches, which turns stored fixtures into rows: a heading per competition, one
 * row per listed fixture with date, teams and a count such as "4/10 (40.0%)", then an empty row.
 * Removed mode lists a fixture with more than three entries out of offer. Lowered mode gives one
 * row per outcome, (1), (X) or (2), whose starting odds are at least 1.05 times the actual ones at
 * more than three in-offer entries outside market SVK. The count's second number is every entry of
 * the fixture.
 */
#include "stored_fixtures_fixtures.h"
#include "views/removed_matches.h"

#include <gtest/gtest.h>

namespace {

// n entries of bookmaker 1 with starting odds start and actual odds actual
// on every outcome, in offer or not.
std::vector<CTestOdds> Entries(int n, double start, double actual, bool inOffer = true, int bookmaker = 1)
{
    // The field order is bookmaker, the three actual odds, the three starting odds, then 1 and the
    // in-offer flag. All n entries share one bookmaker and still count as n, so entries, not
    // distinct bookmakers, are counted.
    return std::vector<CTestOdds>(static_cast<size_t>(n),
                                  {bookmaker, actual, actual, actual, start, start, start, 1, inOffer});
}

std::vector<CTestOdds> Join(std::vector<std::vector<CTestOdds>> parts)
{
    std::vector<CTestOdds> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class RemovedMatchesTest : public StoredFixturesTest
{
protected:
    void SetUp() override
    {
        StoredFixturesTest::SetUp();
        WriteCompetition("alpha.qr", "A", 4, "");
        // Beta's last results are dated 5 September; its fixtures before that day are left out.
        WriteCompetition("beta.qr", "B", 4, "05.09.2024");
    }

    std::vector<std::vector<std::string>> Find(RemovedMatchesMode mode)
    {
        CViewTable table;
        RunLeavingDataAlone([&] { table = FindRemovedMatches(g_arrCompetitionFixtures, mode); });
        return TableTexts(table);
    }

    // The rows of one fixture of alpha with these odds.
    std::vector<std::vector<std::string>> FindOne(RemovedMatchesMode mode, const std::vector<CTestOdds>& odds)
    {
        // Replaces the whole fixture list each time, so rows of an earlier call never mix in.
        g_arrCompetitionFixtures = {MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 1, 20240901, odds)})};
        return Find(mode);
    }
};

using Rows = std::vector<std::vector<std::string>>;

} // namespace

TEST_F(RemovedMatchesTest, MoreThanThreeBookmakersOutOfOffer)
{
    EXPECT_EQ(FindOne(RemovedMatchesMode::Removed, Join({Entries(4, 2.0, 2.0, false), Entries(6, 2.0, 2.0)})),
              (Rows {{"", "alpha", ""}, {"01-Sep-2024", "A1 - A2", "4/10 (40.0%)"}, {"", "", ""}}));
    // Three of ten is not more than three: no fixture row and not even a heading.
    EXPECT_TRUE(FindOne(RemovedMatchesMode::Removed, Join({Entries(3, 2.0, 2.0, false), Entries(7, 2.0, 2.0)})).empty());
    EXPECT_TRUE(FindOne(RemovedMatchesMode::Removed, {}).empty());
    // Lowered odds are no removal, removals no lowering.
    EXPECT_TRUE(FindOne(RemovedMatchesMode::Removed, Entries(5, 2.5, 2.0)).empty());
    EXPECT_TRUE(FindOne(RemovedMatchesMode::Lowered, Entries(5, 2.5, 2.0, false)).empty());
}

TEST_F(RemovedMatchesTest, LoweredByFivePercentAtMoreThanThreeBookmakers)
{
    // Each outcome's ratio is start over actual. In "1 and 2", home 2.20 / 2.00 = 1.10 and away
    // 4.00 / 3.80 ≈ 1.053 pass while the draw stays at 3.0, and the unchanged fifth entry only
    // adds to N: 4/5 = 80.0%. In the SVK case 3.50 / 3.30 ≈ 1.061 on every outcome and N is 4 + 1
    // + 2 = 7: 4/7 = 57.1%.
    const struct
    {
        const char* name;
        std::vector<CTestOdds> odds;
        Rows rows; // the fixture's rows between heading and empty row
    } cases[] = {
        // 2.10 / 2.00 is exactly 1.05; 2.09 / 2.00 is not enough.
        {"on the bound",
         {{1, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0}, {2, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0}, {3, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0},
          {1, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0}},
         {{"01-Sep-2024", "A1 - A2 (1)", "4/4 (100.0%)"}}},
        {"one below",
         {{1, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0}, {2, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0}, {3, 2.00, 3.0, 4.0, 2.10, 3.0, 4.0},
          {1, 2.00, 3.0, 4.0, 2.09, 3.0, 4.0}},
         {}},
        // Both home and away lowered: the " (1)" row first.
        {"1 and 2",
         {{1, 2.00, 3.0, 3.80, 2.20, 3.0, 4.00}, {2, 2.00, 3.0, 3.80, 2.20, 3.0, 4.00},
          {3, 2.00, 3.0, 3.80, 2.20, 3.0, 4.00}, {1, 2.00, 3.0, 3.80, 2.20, 3.0, 4.00}, {2, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0}},
         {{"01-Sep-2024", "A1 - A2 (1)", "4/5 (80.0%)"}, {"01-Sep-2024", "A1 - A2 (2)", "4/5 (80.0%)"}}},
        // Out of offer or of market "SVK": never lowered, but counted in N.
        {"draw, SVK and removed counted",
         Join({Entries(4, 3.50, 3.30), Entries(1, 3.50, 3.30, false), Entries(2, 3.50, 3.30, true, 4)}),
         {{"01-Sep-2024", "A1 - A2 (1)", "4/7 (57.1%)"},
          {"01-Sep-2024", "A1 - A2 (X)", "4/7 (57.1%)"},
          {"01-Sep-2024", "A1 - A2 (2)", "4/7 (57.1%)"}}},
        {"SVK makes no fourth", Join({Entries(3, 3.50, 3.30), Entries(2, 3.50, 3.30, true, 4)}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case expecting rows gets alpha's heading before them and the empty row after; a case
        // expecting nothing must give an empty table.
        Rows expected;
        if (!c.rows.empty()) {
            expected.push_back({"", "alpha", ""});
            expected.insert(expected.end(), c.rows.begin(), c.rows.end());
            expected.push_back({"", "", ""});
        }
        EXPECT_EQ(FindOne(RemovedMatchesMode::Lowered, c.odds), expected);
    }
}

TEST_F(RemovedMatchesTest, HeadingsEmptyRowsAndTheCompetitionsThatGiveNothing)
{
    // broken.qr is written and then damaged, and missing.qr is never written: neither yields a
    // heading or row, and the search goes on past them.
    WriteCompetition("broken.qr", "X", 4, "");
    DamageFile("broken.qr");
    const std::vector<CTestOdds> removed = Join({Entries(4, 2.0, 2.0, false), Entries(1, 2.0, 2.0)});
    g_arrCompetitionFixtures = {
        MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 1, 20240801, removed),
                                             MakeStoredFixture(2, 3, 20240802, Entries(5, 2.0, 2.0)),
                                             MakeStoredFixture(3, 2, 20240803, removed)}),
        MakeCompetitionFixtures("broken.qr", {MakeStoredFixture(0, 1, 20240901, removed)}),
        MakeCompetitionFixtures("missing.qr", {MakeStoredFixture(0, 1, 20240901, removed)}),
        // Before the last results of 5 September, or of no team of beta: left out.
        MakeCompetitionFixtures("beta.qr", {MakeStoredFixture(0, 1, 20240904, removed),
                                            MakeStoredFixture(9, 1, 20240910, removed),
                                            MakeStoredFixture(1, 0, 20240905, removed)}),
        // Nothing listable at all: no heading.
        MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 7, 20240901, removed)}),
    };
    // Alpha's 2-3 fixture has all five entries in offer and is left out; 3-2 reads "A4 - A3", the
    // prefix with team index plus one. In beta the 1-0 fixture on the day of the last results is
    // kept. The second alpha entry has a team 7 that alpha lacks, so it adds no second heading.
    EXPECT_EQ(Find(RemovedMatchesMode::Removed), (Rows {{"", "alpha", ""},
                                                        {"01-Aug-2024", "A1 - A2", "4/5 (80.0%)"},
                                                        {"03-Aug-2024", "A4 - A3", "4/5 (80.0%)"},
                                                        {"", "", ""},
                                                        {"", "beta", ""},
                                                        {"05-Sep-2024", "B2 - B1", "4/5 (80.0%)"},
                                                        {"", "", ""}}));
}

TEST_F(RemovedMatchesTest, LoweringOddsFileBytesAndAFailedWrite)
{
    // Every outcome is at 2.10 / 2.00 = 1.05 at four entries, so three rows follow, in the order
    // 1, X, 2.
    g_arrCompetitionFixtures = {MakeCompetitionFixtures("alpha.qr", {MakeStoredFixture(0, 1, 20240901,
                                                                                       Entries(4, 2.10, 2.00))})};
    const CViewTable table = FindRemovedMatches(g_arrCompetitionFixtures, RemovedMatchesMode::Lowered);
    // Each cell is followed by one space and each row by a newline: the heading's three cells give
    // " alpha  " and the empty row gives three spaces.
    const std::string expected = " alpha  \n"
                                 "01-Sep-2024 A1 - A2 (1) 4/4 (100.0%) \n"
                                 "01-Sep-2024 A1 - A2 (X) 4/4 (100.0%) \n"
                                 "01-Sep-2024 A1 - A2 (2) 4/4 (100.0%) \n"
                                 "   \n";
    EXPECT_EQ(FormatLoweringOddsText(table), expected);
    const std::string path = m_folder.File("LoweringOdds.txt");
    // The older, longer contents must leave nothing behind the new text.
    WriteWholeFile(path, "an older list, longer than the new one\n" + expected);
    ASSERT_TRUE(WriteLoweringOddsFile(table));
    EXPECT_EQ(ReadWholeFile(path), expected);

    // A folder in the file's place: nothing can be written, and it is reported.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    // The failure comes back as Unwritable with its problem text, and the folder stays.
    const CFileResult result = WriteLoweringOddsFile(table);
    EXPECT_EQ(result.status, FileStatus::Unwritable);
    EXPECT_EQ(result.GetProblemText(), "File problem : " + path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}
