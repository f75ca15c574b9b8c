#pragma once

// The repairs that rewrite the competition files below a folder: the factor
// statistics rebuilt from the calculated leagues ("Fix database"), the powers
// replayed ("Repair powers") and every file stored again in the current format
// ("Change files"). Each file is read whole before it is used; one that cannot
// be read is never written, its failure is collected and the walk goes on.

#include "rating/factor_statistics.h"
#include "storage/competition_file_walk.h"

#include <string>

extern const char* const kFixDatabaseListName; // "spracovane.lst"

// Empties statistics, then counts the matches of every league used for
// calculations that records no overtime results (oldest first, with the
// earlier seasons read for the previous-season factors) and stores each such
// league again. Lists the visited files in "spracovane.lst" of the data
// directory, which starts empty whenever the walk reaches a new folder.
// Throws CFileException when that list cannot be written.
void FixDatabaseFolder(const std::string& folder, CFactorStatisticsMap& statistics, const CWalkProgress& progress,
                       CCompetitionFileFailures& failures);

// Replays the powers from the start powers of every competition, of any kind,
// used for calculations that records no overtime results, and stores it again.
void RepairPowersFolder(const std::string& folder, const CWalkProgress& progress, CCompetitionFileFailures& failures);

// Stores every competition file again as it was read (without its earlier
// seasons), so the store rules in force apply to each.
void ChangeFilesFolder(const std::string& folder, const CWalkProgress& progress, CCompetitionFileFailures& failures);
