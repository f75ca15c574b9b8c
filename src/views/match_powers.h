#pragma once

// The power comparisons of the two chosen teams (window kinds 12, 13 and 14,
// the kind being the mode): current, overall or home and away powers match by
// match, each side's power now with its lowest and highest, and their
// difference. Plain C++ over the open competition, so that the window, its
// CSV exports and the tests read the same rows and texts.

#include "model/match_data.h"
#include "rating/current_power.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// What one power comparison shows: the home team's matches (left list) and
// the away team's (right list), newest first, their rows, and the seven
// texts of the boxes under and between the lists.
struct CMatchPowersView
{
    CMatchArray homeMatches, awayMatches;
    CViewTable homeList, awayList;
    std::string homePower, awayPower, difference;
    std::string homeLowest, homeHighest, awayLowest, awayHighest;
    // 0 none, 1 the power lies near its lowest, 2 near its highest.
    int homeMarker = 0, awayMarker = 0;
};

// The columns of both lists of a mode.
std::vector<CViewColumn> GetMatchPowersColumns(int mode);

// The last day a comparison counts for a date limit (yyyymmdd, 0 none): the
// day before it, so that a match on the limit's own day is left out; 0 (all
// matches) without a limit.
int GetPowersCutOff(int dateLimit);

// The mode's collector run for two teams of the open competition up to the
// cut-off. A team index outside the teams stands for a team without matches.
CPowerSeries CollectMatchPowers(int mode, int homeTeam, int awayTeam, int cutOff);

// The lists and box texts of a collected series.
CMatchPowersView BuildMatchPowersView(int mode, const CPowerSeries& series);

// Both at once, for the main window's date limit as it is given.
CMatchPowersView ComputeMatchPowers(int mode, int homeTeam, int awayTeam, int dateLimit);

// A score text's goal difference: the number before its first ":" minus the
// number after it ("2:1 (aet)" gives 1); 0 without a ":".
int GetScoreTextDifference(const std::string& score);

// Sets every cell's result from its row's score text (the last cell), so that
// rows recolour from what they show without reading the matches again.
void ReadResultsFromScores(CViewTable& list);

// "Current power", "Overall power" or "Home - Away power".
std::string GetMatchPowersTitle(int mode);
// The title of a printed list, and the title line of its CSV.
std::string GetMatchPowersPrintTitle(int mode, bool homeList);
std::string GetMatchPowersCsvTitle(int mode, bool homeList);

// The CSV of a list as shown: the title line, its one header line, then every
// row with a blank before the date and the score.
std::string FormatMatchPowersCsv(const CViewTable& list, const std::string& title);

// The position in the list's own matches of the match that a row shows
// (its date text and the first teams of its two shown names); -1 for none.
int FindMatchPowersRowMatch(const CMatchArray& matches, const CViewRow& row);

// The number the match details know a row's match by: 20000 (home list) or
// 40000 (away list) plus its position in the list's matches.
int GetMatchPowersMatchId(bool homeList, int position);
