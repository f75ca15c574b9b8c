#pragma once

// The archive of the open competition: the season files of its entry in the
// competition list and the earlier seasons they chain to, from which the user
// picks a season to open instead. Only files below the data directory
// (g_strDataDir) count: a link whose target lies outside it, or a name of the
// competition list that leads out of it (an absolute path, ".."), is passed
// over like a file that does not open.

#include <string>
#include <vector>

// The names the archive offers for the open competition's file (the name or
// path that g_strCompetitionFile holds), in this order:
// - the folder of that file is walked (the walk's order, a sub-folder at its
//   place) for the first competition file that is a part of an entry of
//   g_arrActualCompetitions (file names compared ignoring case);
// - when one is met, the names without extension of that entry's part files,
//   then the display names of the earlier seasons they chain to, each name
//   once; a part that does not open is passed over, and a damaged season ends
//   the reading there, keeping the names found before it;
// - when none is met (or no part of the entry is found), the file names, with
//   extension, of every competition file below that folder.
// The season files are read into records of their own: the open competition
// (g_arrTeams, g_arrMatches, g_arrHistorySeasons, g_arrHistoryTeams) stays as
// it is. Empty when the open competition's file is not found.
std::vector<std::string> BuildArchiveList(const std::string& competitionFile);

// The path of the competition file that a name of the archive list stands
// for: the name, with the competition extension added when it has none, looked
// up below the data directory as a file name (a text holding a path is never
// followed). Empty when there is no such file.
std::string FindArchiveFile(const std::string& chosen);

