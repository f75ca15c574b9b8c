#pragma once

// Loading the companion odds database into its four tables.

#include "storage/file_result.h"

extern const char* const kMarvexTeamsFileName;   // "TeamsDb.dat"
extern const char* const kMarvexLeaguesFileName; // "LeaguesDb.dat"
extern const char* const kMarvexLinksFileName;   // "Marvex2.dat"
extern const char* const kMarvexMatchesFileName; // "Marvex3.dat"

// Reads "TeamsDb.dat", "LeaguesDb.dat", "Marvex2.dat" and "Marvex3.dat" of the
// data directory, in this order, into g_arrMarvexTeams, g_arrMarvexLeagues,
// g_arrMarvexLinks and g_arrMarvexMatches; each table is emptied just before
// its file is read and gets the lines its file's rules take, in file order.
// The first file that cannot be read ends the loading: the tables read before
// it stay filled, its own keeps the lines read before the failure and the
// later ones stay empty. The result names that file.
CFileResult LoadMarvexTables();

// Empties the four tables.
void ClearMarvexTables();
