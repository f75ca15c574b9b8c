/*
 * Finds the oldest date among the fixtures held in memory, reads a limit date from the first line
 * of a file in the data directory, and removes every fixture dated on or before that limit. The
 * limit line is parsed by keeping only its leading digits. Fixtures are removed in place,
 * competition by competition.
 */
#include "maintenance/fixture_dates.h"

#include "maintenance/text_source.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cctype>

const char* const kFixtureLimitFileName = "RepFi.dat";

int GetOldestFixtureDate(const std::vector<CCompetitionFixtures>& competitions)
{
    int oldest = 0;
    for (const CCompetitionFixtures& competition : competitions)
        for (const CFixtureEntry& fixture : competition.m_arrFixtures)
            if (oldest == 0 || fixture.GetDate() < oldest)
                oldest = fixture.GetDate();
    return oldest;
}

int ParseFixtureLimitDate(const std::string& line)
{
    // Only the leading run of digits is kept. For the line "12345678 old" the text "12345678" is
    // parsed, giving 12345678.
    const auto end = std::find_if(line.begin(), line.end(),
                                  [](unsigned char c) { return std::isdigit(c) == 0; });
    // ParseLong clamps a run of digits too long for a date instead of overflowing.
    return ParseLong(std::string(line.begin(), end).c_str());
}

int ReadFixtureLimitDate()
{
    CTextSource source(GetDataDirectoryFile(kFixtureLimitFileName));
    std::string line;
    // An empty file gives no first line, so the limit is 0. RemoveFixturesUpTo with 0 then removes
    // only fixtures dated 0 or below.
    return source.ReadLine(line) ? ParseFixtureLimitDate(line) : 0;
}

int RemoveFixturesUpTo(std::vector<CCompetitionFixtures>& competitions, int limit)
{
    int removed = 0;
    for (CCompetitionFixtures& competition : competitions)
        removed += static_cast<int>(std::erase_if(competition.m_arrFixtures, [limit](const CFixtureEntry& fixture) {
            return fixture.GetDate() <= limit;
        }));
    return removed;
}
