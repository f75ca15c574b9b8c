#pragma once

// The data editors' checks and repairs of the bookmakers' odds stored with the
// matches of every competition file below a folder (the data directory when
// the folder is empty). Each file is read whole, with its earlier seasons,
// before it is used; a file that cannot be read is never written and goes
// into the failures, and the walk goes on.

#include "storage/competition_file_walk.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

class CMaintenanceReport;

extern const char* const kDifferentOddsReportName; // "DifferentOdds.txt"
extern const char* const kMissingOddsReportName;   // "MissingBookieOdds.txt"

// The match dates "Check odds" looks at, both included.
constexpr int kFirstCheckedOddsDate = 20050101;
constexpr int kLastCheckedOddsDate = 20050601;

// What one competition adds to the two reports of "Check odds".
struct COddsCheckLines
{
    // "<date> <home> <away>  1 : <stored> vs <recomputed>..." per match whose
    // stored averages differ, as two-decimal texts, from those of its entries.
    std::vector<std::string> different;
    // "<date> <home> <away>" per match with an average of its entries at 1.0
    // or below (no counted entry), whatever its stored averages.
    std::vector<std::string> missing;
};

// The lines of one competition: none unless it records odds; only matches
// dated within the checked dates, in file order.
COddsCheckLines CheckCompetitionOdds(const CCompetition& competition);

// "Check odds" over the folder: each file's lines go into the reports, each
// report's lines of a file after an empty line. progress sees each file first
// and stops the walk by returning false. Throws CFileException when a report
// cannot be written.
void CheckOddsInFolder(const std::string& folder, const CWalkProgress& progress, CMaintenanceReport& different,
                       CMaintenanceReport& missing, CCompetitionFileFailures& failures);
// The whole check: both reports written in the data directory; a failure
// when one of them cannot be.
CFileResult CheckOdds(const CWalkProgress& progress, CCompetitionFileFailures& failures);

// "OddsAv": a file whose bare name equals exactly (case counts) a part file
// name of the competition list records odds from now on (value 1); every file
// loses its last-results date. A file that is not listed and has no such date
// is not written.
void SetOddsAvailabilityInFolder(const std::string& folder, CCompetitionFileFailures& failures);

// "Clear All Odds": every match loses its odds entries and its averages; the
// competition's odds-recorded value stays.
void ClearOddsInFolder(const std::string& folder, CCompetitionFileFailures& failures);
