#pragma once

// Replaying a season's matches into its teams' powers, and a team's powers as
// they stood before a date.

#include "model/match_data.h"
#include "model/team_data.h"

// The view windows show the powers: a replay first closes every one of them
// but the window of one kind (-1: all). The application installs the function
// that does it; without one nothing is closed.
using CCloseOtherWindowsFunction = void (*)(int keepKind);
void SetCloseOtherWindowsFunction(CCloseOtherWindowsFunction function);

// Applies one match to its two teams of the array: stores their powers before
// it in the match, then updates both. A match with a team outside the array
// is passed over.
void ApplyMatchToTeams(CTeamArray& teams, CMatchData& match);

// Sorts the matches oldest first and replays them into the teams from their
// start powers, storing every match's pre-match powers.
void RecalculateSeasonOfArrays(CTeamArray& teams, CMatchArray& matches);
// The same for the open competition.
void RecalculateSeason();
// Closes the view windows (but keepKind), then replays the open competition.
void RecalculatePowers(int keepKind);
// Closes the view windows, sorts the open competition's matches oldest first
// and, with add, adds every match to the factor statistics.
void RebuildFactorStatistics(int keepKind, bool add);

// A team's overall, home and away powers after its last matches strictly
// before the date (0: all matches), from the powers stored in those matches;
// its start powers where it played no such match.
void GetTeamPowersAtDateFromArrays(const CMatchArray& matches, const CTeamArray& teams, int date, int team,
                                   int& overall, int& home, int& away);
void GetTeamPowersAtDate(int date, int team, int& overall, int& home, int& away);
