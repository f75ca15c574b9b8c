/*
 * Checks the fixture date tools: finding the oldest date across competitions, reading a limit date
 * from the leading digits of a line or from the first line of a data-directory file, and removing
 * each fixture dated on or before that limit. Tests build competitions with MakeFixtures and read
 * them back with Dates, so the order checked is the order in which fixtures were added.
 */
#include "maintenance/fixture_dates.h"

#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "storage/storage_fixture.h"

#include <gtest/gtest.h>

namespace {

// One competition's fixtures with these dates, in this order.
CCompetitionFixtures MakeFixtures(const std::string& name, const std::vector<int>& dates)
{
    // Each fixture gets index i and i + 1 as its two numbers, with fixed teams and time, so only
    // the dates and their order differ between fixtures.
    CCompetitionFixtures competition(name);
    for (size_t i = 0; i < dates.size(); ++i)
        competition.m_arrFixtures.emplace_back().Set(static_cast<int>(i), static_cast<int>(i) + 1, "Home", "Away",
                                                     dates[i], "18:00", 0);
    return competition;
}

std::vector<int> Dates(const CCompetitionFixtures& competition)
{
    std::vector<int> dates;
    for (const CFixtureEntry& fixture : competition.m_arrFixtures)
        dates.push_back(fixture.GetDate());
    return dates;
}

TEST(FixtureDatesTest, OldestDateOverEveryCompetition)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> competitions;
        int oldest;
    };
    // A list with no fixtures at all gives 0, so 0 is the result for no date.
    const Case cases[] = {
        {"no competitions", {}, 0},
        {"competitions without fixtures", {{}, {}}, 0},
        {"the oldest in a later competition", {{20061012, 20061011}, {}, {20061015, 20060930}}, 20060930},
        // A held 0 is "none yet": the date after it takes its place.
        {"a date of 0 is replaced by the next", {{20061012, 0, 20061015}}, 20061015},
    };
    for (const Case& c : cases) {
        std::vector<CCompetitionFixtures> competitions;
        for (const std::vector<int>& dates : c.competitions)
            competitions.push_back(MakeFixtures("Cup.qr", dates));
        EXPECT_EQ(GetOldestFixtureDate(competitions), c.oldest) << c.name;
    }
}

TEST(FixtureDatesTest, LimitDateIsTheLineLeadingDigits)
{
    struct Case
    {
        const char* line;
        int limit;
    };
    // Only digits at the very start count: a leading space, a sign or a word gives 0, and a run
    // too long for an int is held at 2147483647.
    const Case cases[] = {
        {"20061010", 20061010},
        {"20061010 until the autumn break", 20061010},
        {"", 0},
        {"limit 20061010", 0},
        {" 20061010", 0},
        {"-20061010", 0},
        {"999999999999999999999", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFixtureLimitDate(c.line), c.limit) << '"' << c.line << '"';
}

TEST(FixtureDatesTest, RemovesTheFixturesOnOrBeforeTheLimitAndKeepsTheOrderOfTheRest)
{
    struct Case
    {
        const char* name;
        int limit;
        std::vector<int> keptInLeague;
        std::vector<int> keptInCup;
        int removed;
    };
    const std::vector<int> league = {20061009, 20061010, 20061011, 20061010, 20061012, 20061001};
    // In the first case the league loses 20061009, both 20061010 and 20061001 (four) and the cup
    // loses its one 20061010, so 5 are removed. A limit of 0 removes nothing, and 20061231 removes
    // all six league fixtures and the cup's one, giving 7.
    const Case cases[] = {
        // The 9th and the 10th in a row are both removed; the 11th stays.
        {"the 10th and earlier", 20061010, {20061011, 20061012}, {}, 5},
        {"an empty first line gives no limit", 0, league, {20061010}, 0},
        {"a limit after every fixture", 20061231, {}, {}, 7},
    };
    for (const Case& c : cases) {
        // Rebuilt on each pass because RemoveFixturesUpTo changes the competitions in place.
        std::vector<CCompetitionFixtures> competitions = {
            MakeFixtures("League.qr", league), MakeFixtures("Cup.qr", {20061010}), MakeFixtures("Empty.qr", {})};
        EXPECT_EQ(RemoveFixturesUpTo(competitions, c.limit), c.removed) << c.name;
        // Competitions left without fixtures stay in the vector; only fixtures are removed.
        ASSERT_EQ(competitions.size(), 3u);
        EXPECT_EQ(Dates(competitions[0]), c.keptInLeague) << c.name;
        EXPECT_EQ(Dates(competitions[1]), c.keptInCup) << c.name;
        EXPECT_TRUE(competitions[2].m_arrFixtures.empty());
    }
}

class FixtureLimitFileTest : public StorageTest
{
};

TEST_F(FixtureLimitFileTest, ReadsTheFirstLineOfTheDataDirectoryFile)
{
    // Only the first line is read, with its CRLF ending dropped; an empty first line or an empty
    // file gives 0.
    WriteWholeFile(DataFile("RepFi.dat"), "20061010\r\n20071231\r\n");
    EXPECT_EQ(ReadFixtureLimitDate(), 20061010);
    WriteWholeFile(DataFile("RepFi.dat"), "\n20071231\n");
    EXPECT_EQ(ReadFixtureLimitDate(), 0);
    WriteWholeFile(DataFile("RepFi.dat"), "");
    EXPECT_EQ(ReadFixtureLimitDate(), 0);
}

TEST_F(FixtureLimitFileTest, AMissingFileThrows)
{
    // The file was never written here, so the read throws a CFileException instead of returning 0.
    EXPECT_THROW(ReadFixtureLimitDate(), CFileException);
}

} // namespace
