#pragma once

// The previous-season values that the data editors give the teams of the
// open competition which have no namesake in its earlier seasons: they came
// from a higher or a lower competition, or they continue a team of an
// earlier season under another name.

#include "model/team_data.h"

#include <string>

// The values that mark a league change and may go with any number of teams.
inline constexpr const char* kHigherValue = "HIGHER";
inline constexpr const char* kLowerValue = "LOWER";

// -1 for "HIGHER", -2 for "LOWER" (exact text); 0 for anything else, which
// names an earlier-season team.
int GetLeagueChangeMarkOfValue(const std::string& value);

// Gives the first team named exactly teamName its value. A league change sets
// the mark and the three previous-season powers to -1 or -2. An earlier
// team's name gives the average powers of the team of exactly that name in
// firstLevel, the merged team list of the first earlier seasons as a load
// reads them, and its position there as the mark: the stored mark makes every
// later load give the team those averages again. False when no team has that
// name, or firstLevel no team the value's name.
bool ApplyHistoryValue(CTeamArray& teams, const std::string& teamName, const std::string& value,
                       const CSeasonTeams& firstLevel);

// The first earlier seasons change from before, the list the teams' marks of
// 0 or more are positions in, to after: a pairing follows its earlier team's
// name to its position in after, and ends (mark and values -3) where after
// has no team of that name.
void MovePairingsToEarlierSeasons(CTeamArray& teams, const CSeasonTeams& before, const CSeasonTeams& after);

// Every team without previous-season values and league change (-3).
void ClearPreviousSeasonValues(CTeamArray& teams);
