#pragma once

// Competitions written out as text for the companion odds database and the
// data editors' own checks. The text files lie in the data directory; their
// lines end with CR LF.

#include "maintenance/competition_walks.h"
#include "storage/competition_file.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

inline constexpr const char* kMdServiceListName = "MDDataService.dat";
inline constexpr const char* kMdServiceOutputName = "MDDataServiceOutput.dat";

// The name of a competition file's text: its file name without folders, cut
// before its first ".qr", then ".mxc".
std::string GetMarvexCheckFileName(const std::string& competitionFile);

// The lines of the open competition's text: for a competition without
// overtime results its overall league table, then three empty lines, then
// its matches newest first (g_arrMatches is left in that order) with their
// average odds and counted odds entries.
std::vector<std::string> GetMarvexCheckLines();

// "Marvex check": one text per part of the competition list whose file is
// found and loaded with load. A file that cannot be read ends the run (the
// texts written before it stay); so does a text that cannot be written.
CFileResult RunMarvexCheck(const CCompetitionLoader& load);

// The lines of one competition as "MDDataServiceOutput.dat" holds them: one
// per match, oldest first (the competition's matches are left in that order),
// then an empty line.
std::vector<std::string> GetMdServiceLines(CCompetition& competition);

// "MD Srv": the competition files that "MDDataService.dat" lists, one name a
// line, read into lists of the run's own; the open competition stays as it is.
// A listed file that is not found or cannot be opened is passed over; a
// damaged one ends the run with the lines of the files before it written.
CFileResult RunMdService();
