#pragma once

// The update files built from the local database: the odds of every stored
// match ("import.oqr") and the league file of every season of the competition
// list ("<season>.cqr"). Only their header lines come from a text source; the
// competitions are read into local lists, never into the open competition.

#include <string>
#include <vector>

class CByteStream;
class CImportTextSource;

inline constexpr const char* kDatabaseOddsFileName = "import.oqr";

// Writes the body of "import.oqr" from the file's current position: the number
// of parts of the competition list, then per part, in list order, its bare
// file name and every stored match of its competition file, in stored order,
// with all its odds entries (any market, in offer or not). A part whose file
// does not load is told as "Not loaded : <path>" (an empty path when no file
// of that name exists) and gets a record count of 0, so that readers stay in
// step. Throws CFileException when the output cannot be written.
void BuildDatabaseOddsImportFile(CByteStream& out);

// Builds the league file of every part of the competition list from the
// header lines of source: "<season>.cqr" in the data directory, named after
// the competition file whatever folder the part names, packed and proved; the
// unpacked and proof copies are removed. A part whose file is missing or does
// not read whole gets no league file, and an older one of its name is removed,
// so that none can pass for this run's. Returns one line per such part
// ("File problem : <name>", "Archive problem : <path>"); the other parts are
// built all the same. Throws CBuildError when the source ends inside its
// header, before any league file is touched.
std::vector<std::string> BuildLeagueImportFiles(CImportTextSource& source);

// The message that names the parts BuildLeagueImportFiles could not build.
std::string FormatFailedLeagueFiles(const std::vector<std::string>& problems);
