#pragma once

// The average-odds import: the companion's odds texts, one per competition,
// give the stored matches their average 1/X/2 odds. The link table says which
// text of which companion folder feeds which competition file; the companion
// team table names the teams, the companion match table corrects single lines.
// Everything the import does is logged to "MarvexLog.dat" of the data directory.

#include "maintenance/competition_walks.h"
#include "storage/file_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The eight tokens of an odds-text line, as read.
struct CAverageOddsLine
{
    int32_t homeId = 0;
    int32_t awayId = 0;
    int32_t homeGoals = 0;
    int32_t awayGoals = 0;
    double odds1 = 0.0;
    double oddsX = 0.0;
    double odds2 = 0.0;
    std::string dateText;
};

// Reads the tokens of a line: tokens 1 to 7 each end at a blank or tab and
// are separated by exactly one (two in a row leave an empty token: false);
// after token 7's separator, blanks and tabs around the rest are dropped and
// token 8 runs to the next blank or tab. Numbers are read as atol and atof
// read the start of their token. Only the form is tested here, not the values.
bool ReadAverageOddsLine(const std::string& line, CAverageOddsLine& out);

using CLogWriter = std::function<void(const std::string& line)>;

// Splits a date text "day.month.year"; each of day and month must be at least
// one character long before its '.', else the rest of the text is logged with
// " !!! date problem !!!" and the result is false. The text is consumed: on
// return it holds what followed the second '.' (or the part that failed).
// No range test.
bool ParseDayMonthYear(std::string& dateText, const CLogWriter& log, int& day, int& month, int& year);

// How the import loads and forgets the open competition: the main window
// loads it as its tools do, and forgets one that could not be read so that no
// other competition's data is left open under its name.
struct CAverageOddsImportHooks
{
    CCompetitionLoader load;
    std::function<void()> forget;
};

struct CAverageOddsImportOutcome
{
    // "File problem : <path>" or "Archive problem : <path>", one per failure,
    // in the order met.
    std::vector<std::string> problems;
    // The full path of the last competition written, empty when none was.
    std::string lastImportedFile;
};

// Imports one text file (path textPath, in the companion folder folderName
// under the name fileName) into the competition file linked to it, logging
// every step. The competition is read whole before anything is done; the
// text too. A competition or text that cannot be read, or a log line that
// cannot be written, leaves the competition file untouched and adds a problem.
// Returns true when the competition was written.
bool ImportAverageOddsFile(const CLogWriter& log, const CAverageOddsImportHooks& hooks, const std::string& folderName,
                           const std::string& fileName, const std::string& textPath,
                           const std::string& competitionFileName, std::vector<std::string>& problems);

// The whole import: "MarvexLog.dat" is created empty, then every entry of each
// sub-folder of the data directory (depth first, names in byte order) that a
// link names in that folder, both compared ignoring case, is imported into the
// link's competition; entries directly in the data directory never are. A log
// that cannot be created imports nothing and is the one problem.
CAverageOddsImportOutcome RunAverageOddsImport(const CAverageOddsImportHooks& hooks);
