#pragma once

// The results section of the results update files ("import.qri" after the
// common header, "import.lqr" after the new-leagues section): the complete
// competition list with the team names of every part, then one section per
// competition season with that season's matches, up to the end of the file.

#include "model/globals.h"
#include "model/import_match.h"
#include "platform/byte_stream.h"

#include <cstdint>
#include <string>
#include <vector>

// A part of a competition: its league code, competition file name, the names
// of its teams in the order of their indexes, and its goal-details flag.
struct CResultsPart
{
    std::string leagueCode;
    std::string fileName;
    CStringArray teamNames;
    int32_t goalDetails = 0;
};

struct CResultsCompetition
{
    std::string name;
    std::vector<CResultsPart> parts;
};

// One competition section: a season's file name and matches.
struct CResultsSeasonSection
{
    std::string fileName;
    std::vector<CImportMatchData> matches;
    // Where the section ends in the file, for the progress bar.
    uint64_t endPosition = 0;
};

struct CResultsSection
{
    std::vector<CResultsCompetition> competitions;
    CStringArray reservedA;
    CStringArray reservedB;
    std::vector<CResultsSeasonSection> seasons;
};

// Writes the section from the file's current position.
void WriteResultsSection(CByteStream& file, const CResultsSection& section);
// Writes one competition section: the file name, the record count and the
// records in their order.
void WriteResultsSeasonSection(CByteStream& file, const std::string& fileName,
                               const std::vector<CImportMatchData>& matches);

// Reads the section from the current position to the end of the file. File
// names lose any folder in front of them, but for a season's name that is a
// path from anywhere (IsOutwardPath), which is kept as it is. Every count is checked against the
// bytes left; a file that ends inside the section, or a part whose team names
// would be stored as one (CheckTeamNamesKeepApart), throws CArchiveException,
// and section then holds what was read before. A competition name or league
// code of the list that holds a control character throws its kind of it,
// CControlCharacterName, which names the competition and the part by their
// places in the list (from 1). The team names are not judged here: whether
// one is new shows only against the season that takes it (CheckNewTeamNames).
void ReadResultsSection(CByteStream& file, CResultsSection& section);

// Checks that a whole results section stands from the current position to the
// end of the file, reading only the competition list, the seasons' file names
// and the counts and passing over the records; throws as ReadResultsSection
// does. section takes the list and the seasons without their records.
void CheckResultsSection(CByteStream& file, CResultsSection& section);
