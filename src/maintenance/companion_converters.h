#pragma once

// The companion odds database's tab-separated exports turned into the
// "#"-separated files that the companion tables and the bookmakers table read.
// Every file lies in the data directory. A line that fails its file's tests is
// skipped without a word; so is a header line, whose first field is "XXX" or
// the file's column title. None of the tools changes a table in memory: what
// they write counts from the next start.

#include "model/bookmaker_data.h"
#include "storage/file_result.h"

#include <cstdint>
#include <string>

inline constexpr const char* kLeaguesExportName = "leagues.dat";
inline constexpr const char* kTeamsExportName = "teams.dat";
inline constexpr const char* kCountriesExportName = "countries.dat";
inline constexpr const char* kCompaniesExportName = "CompaniesDb.dat";
inline constexpr const char* kShortIdTeamsFileName = "aaa.aaa";

// --- Lines -------------------------------------------------------------------

// A "leagues.dat" line as a "LeaguesDb.dat" line "<number of field 3>#<field 1>#
// <field 4>#<field 17>"; false for a line that fails its tests. Field 17 is
// empty unless a tab follows it. It is "<folder>#<marker>" (perhaps with
// "#<number>" after it) or the marker alone, which is written after an empty
// folder ("...#<field 4>##<marker>"), so that the line loads from either form.
bool ConvertLeaguesExportLine(const std::string& line, std::string& leaguesDbLine);

// A "CompaniesDb.dat" line as a bookmaker: name, id, market code in small
// letters, the carried number, the web address, and as key name what follows
// the "##" that the rest after field 6 starts with (leading blanks dropped).
bool ParseCompaniesExportLine(const std::string& line, CBookmakerData& bookmaker);

// A "teams.dat" line: its team number, and the text after field 4 without
// blanks at either end, cut to the length of field 4.
bool ParseTeamsExportLine(const std::string& line, int32_t& teamNumber, std::string& otherNames);

// --- The runs ----------------------------------------------------------------

// What became of "LeaguesDb.dat". The file is replaced only when every line
// written would load; otherwise it keeps its bytes and failedLines counts the
// lines that would not (firstFailedLine from 1).
struct CLeaguesDbBuild
{
    CFileResult file;
    int failedLines = 0;
    int firstFailedLine = 0;
};

// "LeaguesDb.dat" from "leagues.dat". "teams.dat" and "countries.dat" must be
// readable too, though nothing of theirs goes into the file. file says which
// export could not be read, or that the file could not be written.
CLeaguesDbBuild BuildLeaguesDbFile();

// What became of "Bookmakers.dat": replaced by the list of count bookmakers
// when file is Ok and count is above 0; untouched otherwise. file names the
// export that could not be read or the file that could not be written.
struct CBookmakersBuild
{
    CFileResult file;
    size_t count = 0;
};

CBookmakersBuild BuildBookmakersFile();

// "aaa.aaa": "TeamsDb.dat" with the other names (field 4) of every companion
// team of id 100000 or more taken from the "teams.dat" line of that team
// number; such teams that "teams.dat" does not hold are dropped, lower ids are
// copied as they stand. The failure names the file that could not be read or written.
CFileResult BuildShortIdTeamsFile();
