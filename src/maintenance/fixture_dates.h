#pragma once

// The dates of the stored fixtures held in memory: the oldest one, and the
// removal of those on or before a limit date.

#include "model/fixture_data.h"

#include <string>
#include <vector>

// The bare name of the limit-date file in the data directory.
extern const char* const kFixtureLimitFileName; // "RepFi.dat"

// The smallest date (yyyymmdd) of every fixture of every competition; 0 when
// there is none. A date of 0 is held as "none yet", so the next date met
// replaces it.
int GetOldestFixtureDate(const std::vector<CCompetitionFixtures>& competitions);

// The limit date a line gives: the number its leading digits form, 0 when it
// does not start with a digit.
int ParseFixtureLimitDate(const std::string& line);

// The limit date of the first line of "RepFi.dat" in the data directory; 0
// for an empty file. Throws CFileException when the file cannot be read.
int ReadFixtureLimitDate();

// Removes every fixture dated on or before limit, keeping the order of the
// rest; returns how many were removed.
int RemoveFixturesUpTo(std::vector<CCompetitionFixtures>& competitions, int limit);
