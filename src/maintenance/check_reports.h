#pragma once

// The check tools of the maintenance strip that only report: each walks the
// competition files, loading each into the open competition's globals, and
// writes its findings to a text file of a fixed name in the data directory
// (lines end with CR LF; a run that finds nothing leaves the file empty).
//
// Every run returns Unwritable with the report's path, before any file is
// visited, when the report cannot be created; else the failure of a file that
// could not be read (the report keeps the lines written before it), or
// Unwritable when the report could not be written; Done otherwise. The last
// file loaded stays in the globals: closing it is the caller's part.

#include "maintenance/competition_walks.h"
#include "model/match_data.h"
#include "model/team_data.h"
#include "storage/file_result.h"

#include <string>
#include <vector>

class CMaintenanceReport;

inline constexpr const char* kLastSeasonReportName = "LastSeason.txt";
inline constexpr const char* kTablesCheckReportName = "TablesCheck.txt";
inline constexpr const char* kGoalsCheckReportName = "GoalsCheck.txt";
inline constexpr const char* kZeroMatchesReportName = "ZeroMatches.txt";
inline constexpr const char* kStartPowersReportName = "StartPowers.txt";
inline constexpr const char* kPlayersCheckReportName = "PlayersCheck.txt";
inline constexpr const char* kCupRoundsCheckReportName = "CupRoundsCheck.txt";
inline constexpr const char* kCupRoundsReportName = "CupRounds.txt";

// --- Rules and lines ---------------------------------------------------------

// True when the goals of the match differ from its goal records. A match won
// on penalties (overtime flag 1, kind 2) counts the winner's shoot-out goal in
// its result but has no record of it, so the greater number is lowered by one.
bool GoalsDisagree(const CMatchData& match);

// "<league code> <date> <home name> <away name>", the names (not the shown
// names) of the open competition's teams.
std::string GetMatchReportLine(const std::string& leagueCode, const CMatchData& match);
// "<name>|<start overall>|<start home>|<start away>"
std::string GetStartPowersLine(const CTeamData& team);

// The lines that "Check last.s" writes for the open competition: the header,
// its previous-season files, its flags, its teams by shown name and its
// matches oldest first, each with its goal and red-card records. The match
// lines keep the team indexes of the file; the globals are not reordered.
std::vector<std::string> GetCompetitionDumpLines();

// --- The runs ----------------------------------------------------------------

// "Check last.s": the dump of every competition file below the data
// directory that is used for calculations and records no overtime results.
CFileResult RunCheckLastSeason();
// The folder walk of "Check last.s" (an empty folder means the data directory
// and is set to it), writing into report.
CFileResult DumpCompetitionFolder(CMaintenanceReport& report, std::string& folder);
// "TableCheck": an empty report.
CFileResult RunTableCheck();

// The catalogue tools, each loading the parts of the competition list with load.
// "Check goals": the matches of flagged leagues and cups without overtime
// results whose goals disagree with their goal records.
CFileResult RunCheckGoals(const CCompetitionLoader& load);
// "Zero matches": the parts whose file is not found, and the teams without a match.
CFileResult RunZeroMatches(const CCompetitionLoader& load);
// "Start.powers": every part's teams with their start powers.
CFileResult RunStartPowers(const CCompetitionLoader& load);
// "Check players": the goal and red-card records of flagged parts whose
// player name breaks the name rule (IsValidPlayerName).
CFileResult RunCheckPlayers(const CCompetitionLoader& load);
// "cuprnd": the matches without a round of competitions with overtime results.
CFileResult RunCupRoundsCheck(const CCompetitionLoader& load);
// "Rounds prev.": every match of competitions with overtime results, with its round.
CFileResult RunRoundsPrev(const CCompetitionLoader& load);
