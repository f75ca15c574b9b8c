#pragma once

// The two ways the maintenance tools visit competition files: every competition
// file below a folder (the folder walk), or every part file of the competition
// list, found by name (the catalogue walk). Each visited file is loaded into the
// open competition's globals before the visitor sees it.

#include "storage/file_result.h"

#include <functional>
#include <string>

// True when the text after the last '.' of the full path is "qr", ignoring
// case. A path without a '.' after its first character has no extension; a
// '.' that only a folder name holds leaves a text with a '/', which is none.
bool IsCompetitionFilePath(const std::string& path);

// The competition file that a data editors' list or a companion table names.
// Such names come from outside the program: a bare name is searched below the
// data directory; a name with a path separator ('/' or '\') after its first
// character is a path, taken relative to the data directory, and one that
// leads outside it gives an empty result with outside set. Empty also when a
// bare name finds no file; a path is returned, normalised, whether or not it
// exists.
std::string FindListedCompetitionFile(const std::string& name, bool* outside = nullptr);

// The league code of a competition file as opening it gives the open
// competition: from the competition list, else from the file name.
std::string GetLeagueIdOfPath(const std::string& path);

using CCompetitionVisitor = std::function<void(const std::string& path)>;

// Visits every competition file below folder, depth first in the order of
// WalkDirectoryTree; an empty folder means the data directory and is set to it.
// Each file is loaded with its chain of earlier seasons, g_strCompetitionFile
// set to its full path, then visited. A file that cannot be read, or a folder
// that cannot be listed, ends the walk: the failure (naming that file or
// folder) is returned; Done otherwise.
CFileResult WalkCompetitionFolder(std::string& folder, const CCompetitionVisitor& visit);

// Loads a competition file (a full path) into the open competition's globals.
using CCompetitionLoader = std::function<CFileResult(const std::string& path)>;

// One part of the competition list as the catalogue walk met it. path is empty
// when no file of that name was found below the data directory; loaded is
// false then, and when the loader found no file either.
struct CCataloguePart
{
    std::string leagueCode;
    std::string fileName;
    int flag = 0;
    std::string path;
    bool loaded = false;
};

enum class CatalogueParts
{
    Every,
    Flagged, // only the parts whose flag is above 0
};

// Visits the parts of g_arrActualCompetitions in list order, each after
// finding its file and loading it with load. A part whose file is not found or
// Missing is still visited (loaded false); any other failure of the loader ends
// the walk and is returned, and so does a part not found while a folder could
// not be listed (Unreadable, naming the folder); Done otherwise.
CFileResult WalkCompetitionCatalogue(CatalogueParts parts, const CCompetitionLoader& load,
                                     const std::function<void(const CCataloguePart&)>& visit);
