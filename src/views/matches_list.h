#pragma once

// The matches lists of the open competition: all its matches, or the home or
// away team's chosen in the main window, with half-time score, score, cup
// rounds and the average or maximum odds of all or only the favourite
// bookmakers.

#include "model/match_data.h"
#include "views/view_table.h"

#include <string>

// The three windows of the list, by the team they follow.
enum class MatchesListKind { All, HomeTeam, AwayTeam };

// Which of a team's matches a list shows.
enum MatchesFilter { kAllMatchesFilter = 0, kHomeMatchesFilter = 1, kAwayMatchesFilter = 2 };

struct CMatchesSelection
{
    int team = -1; // -1: every match, whatever the filter
    int filter = kAllMatchesFilter;
    bool dateFilter = false;
    int fromDate = 0; // yyyymmdd, both bounds included
    int toDate = 0;
};

// Layout A (the teams' powers before the match beside their names) serves a
// league used for calculations; every other competition has layout B.
bool UsesPowerLayout();

// The matches of the open competition that the selection takes, in list
// order: by date, newest first, or in a competition with overtime results by
// round (matches without one first, then the highest round code down). Leaves
// the open competition's matches sorted newest first.
CMatchArray SelectListedMatches(const CMatchesSelection& selection);

// The odds shown: the stored choice, where anything but maximum odds (1)
// means average odds (0).
int GetShownOddsMode();

// The rows of the listed matches in the layout chosen; in a competition with
// overtime results each round is headed by a row with its name in bold. A
// match row is coloured by the regular-time result, a team cell (and its
// power cell) marked when it names a chosen team.
CViewTable BuildMatchListRows(const CMatchArray& listed, bool powerLayout);

// The first and last date of the open competition (yyyymmdd); both 0 when
// it has no match.
void GetMatchDateSpan(int& first, int& last);

// "League matches (<competition>)", "Team matches - <team>" or "Team matches".
std::string GetMatchesTitle(MatchesListKind kind, int team);

// The place among the listed matches of the match with this date text and
// teams of these shown names; position is left as it is when there is none.
void FindListedMatch(const CMatchArray& listed, const std::string& dateText, const std::string& homeName,
                     const std::string& awayName, int& position);

// The column of a row's away team, whose empty text marks a round header.
size_t GetAwayTeamColumn(bool powerLayout);

// The CSV of the list: title, one header line, then every row; the date and
// the last five cells (half-time score, score and the odds) with a blank in front.
std::string FormatMatchesCsv(const CViewTable& table, const std::string& title, bool powerLayout);
