#pragma once

#include <cstdint>
#include <string>

// The relative paths of the generated companion odds texts in the sample data
// directory.
extern const char* const kCompanionComingOddsPath;  // coming matches, for "Comp Oqr"
extern const char* const kCompanionPastOddsPath;    // past matches, for "histoods" (with "HistFiles.dat")
extern const char* const kCompanionAverageOddsPath; // average odds, for "Import odds (avg)"

// Writes the files of the companion odds database for the competitions of the
// competition list (the list, the bookmakers and the fixtures must be set, the
// competition files written): "TeamsDb.dat" (every team of the listed seasons,
// mapped to its name; the real leagues' teams numbered from 100001, the demo's
// from 1), "LeaguesDb.dat" (one companion league per listed season, its folder
// named by the league code, marked "S" for the real leagues, whose texts write
// the team ids without the 100000), "Marvex2.dat" (each league's matches text
// and the average-odds text linked to their competition files),
// "Marvex3.dat" (two corrections of the average-odds text: a wrong date and
// swapped teams), "CompaniesDb.dat" (the bookmakers of g_arrBookmakers as the
// companion exports them), and, from the demo bookmakers' odds rule with a
// random generator of its own, the odds texts: the average odds of the first
// listed season without bookmakers' odds, the odds of the fixtures after
// buildDay, and the bookmakers' odds of the last round of the second listed
// season without odds, which "HistFiles.dat" names. The same input always
// gives the same bytes. Beside them lie the tab-separated exports that the
// converters read: "leagues.dat", "teams.dat" and "countries.dat", from which
// "MX gen data" gives "LeaguesDb.dat" and "States shortid" the lines of the
// teams numbered from 100001 again.
void WriteCompanionSamples(const std::string& dataFolder, int32_t buildDay);
