#pragma once

// The new-leagues section of "import.lqr" (after the common header, before the
// results section): one record per competition season to create or refresh.

#include "model/globals.h"
#include "model/team_data.h"
#include "platform/byte_stream.h"

#include <cstdint>
#include <string>
#include <vector>

struct CCompetition;

struct CNewLeagueTeam
{
    std::string name; // the matching name
    std::string alias;
    int32_t startOverall = 1000;
    int32_t startHome = 1000;
    int32_t startAway = 1000;
};

// A team's eleven league-table corrections, found by its name.
struct CNewLeagueCorrection
{
    std::string teamName;
    CTableCorrections values{};
};

struct CNewLeagueRecord
{
    std::string fileName; // with ".qr", no folder
    int32_t kind = 1;
    int32_t oddsRecorded = 0;
    // Below the folder "Data" of the data directory: where a season without a
    // known earlier season goes.
    std::string folder;
    std::string displayName;
    int32_t overtimeResults = 0;
    int32_t useForCalculations = 0;
    int32_t goalDetails = 0;
    std::vector<CNewLeagueTeam> teams;
    std::vector<CNewLeagueCorrection> corrections;
    int32_t pointsWin = 3;
    int32_t pointsOvertimeWin = 2;
    int32_t pointsDraw = 1;
    int32_t pointsOvertimeLoss = 1;
    int32_t championsPromotionPlaces = 0;
    int32_t uefaPromotionBaragePlaces = 0;
    int32_t relegationBaragePlaces = 0;
    int32_t directRelegationPlaces = 0;
    CStringArray previousSeasonFiles;
    CStringArray fromHigherCompetition; // team names
    CStringArray fromLowerCompetition;
    CStringArray texts1;
    CStringArray texts2;
    CStringArray texts3;
    CStringArray texts4;
    CNamedValueArray tableGroups;
    CStringArray relatedFiles;
};

// The record that describes a stored season as it is: its settings, its teams
// in the order of their indexes with their aliases, start powers, table
// corrections (those that are not all zero) and league-change marks. Brought
// into an existing file, it changes nothing but the last-results date; folder
// is where a season whose previous seasons are not found would be created.
CNewLeagueRecord MakeNewLeagueRecord(const CCompetition& season, const std::string& fileName,
                                     const std::string& folder);

// Writes the competition count and the records from the current position.
void WriteNewLeaguesSection(CByteStream& file, const std::vector<CNewLeagueRecord>& records);
// Reads them; every count is checked against the bytes left, and a file that
// ends inside the section, or a record whose team names would be stored as one
// (CheckTeamNamesKeepApart), throws CArchiveException. The names that a record
// gives a season are judged by the import, which knows whether the season
// takes them anew.
void ReadNewLeaguesSection(CByteStream& file, std::vector<CNewLeagueRecord>& records);

// The names of a record are data from the server, never paths: the file name
// must be a bare name ending ".qr", and the folder a relative path of plain
// name parts (no "." or "..", no root); an empty folder is the folder "Data".
bool IsBareCompetitionFileName(const std::string& name);
bool IsPlainRelativeFolder(const std::string& folder);
