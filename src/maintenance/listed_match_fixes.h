#pragma once

// Fixes of single matches named by a list file of the data editors, in the
// competition files the list points to. Fields are separated by '#':
//
//   "CupRoundsFix.txt"   league#day.month.year#home team#away team#round code
//   "OddsCleaner.txt"    league#day.month.year#home team#away team
//
// The league is a league code of the competition list. Its competition is
// loaded into the open competition while consecutive lines name the league
// exactly as the line before did (so 'sko2' then 'SKO2' writes the file and
// loads it again), and is written back when another league or the end of the
// list comes, changed or not.

#include "maintenance/repair_run.h"

#include <string>

// What a list line names; a part that does not read keeps its start value.
struct CListedMatchLine
{
    int homeTeam = -1; // index into g_arrTeams
    int awayTeam = -1;
    int date = 0;      // yyyymmdd
    int round = 0;
};

// Reads list lines, switching the loaded competition as their leagues change.
class CListedMatchReader
{
public:
    explicit CListedMatchReader(CRepairRun& run) : m_run(run) {}

    // league#date#home#away#round: the away team ends at the fourth '#'.
    CListedMatchLine ParseCupRoundLine(const std::string& line);
    // league#date#home#away: the away team is the rest of the line.
    CListedMatchLine ParseMatchListLine(const std::string& line);
    // Writes the loaded competition, if any.
    void Finish();

private:
    CListedMatchLine ParseLine(const std::string& line, bool withRound);
    bool SwitchTo(const std::string& league);

    CRepairRun& m_run;
    std::string m_strCurrentLeague;
};

enum class ListedMatchFix
{
    CupRounds, // "CupRoundsFix.txt": the match gets the line's round code
    ClearOdds, // "OddsCleaner.txt": the match loses its odds and average odds
};

// Runs one tool over its list file in the data directory. The open
// competition is the work area: the caller closes it before and after. Throws
// CFileException, before anything is changed, when the list cannot be read.
void FixListedMatches(ListedMatchFix fix, CRepairRun& run);
