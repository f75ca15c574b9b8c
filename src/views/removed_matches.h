#pragma once

// Removed matches: the stored fixtures that more than three bookmakers took
// out of their offer, or (the data editors' "Lowered") whose odds of one
// outcome fell by 5 % or more at more than three bookmakers since first
// offered. The search reads the competitions of the fixtures aside (see
// stored_fixtures.h); the lowered list is also written to "LoweringOdds.txt".

#include "model/fixture_data.h"
#include "storage/file_result.h"
#include "views/view_table.h"

#include <string>
#include <vector>

enum class RemovedMatchesMode { Removed, Lowered };

// "Date", "League/Match", "Bookmakers".
std::vector<CViewColumn> BuildRemovedMatchesColumns();

// The findings in stored order: per competition with findings a heading row
// (its file name without extension), its rows, an empty row. A row's
// "Bookmakers" is "count/entries (percentage%)"; lowered rows name their
// outcome after the match: " (1)", " (X)", " (2)".
CViewTable FindRemovedMatches(const std::vector<CCompetitionFixtures>& competitions, RemovedMatchesMode mode);

// The text of the lowered list: per row each cell followed by a blank, then a
// line break.
std::string FormatLoweringOddsText(const CViewTable& table);

// Writes that text to "LoweringOdds.txt" in the data directory; a failed
// write leaves any former file whole.
CFileResult WriteLoweringOddsFile(const CViewTable& table);
