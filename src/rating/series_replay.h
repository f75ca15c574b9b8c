#pragma once

// The current result series of every team of a competition, from the arrays
// it is given: the series table of the open competition and the odds
// finder's series test over competitions it reads itself use the same replay.

#include "model/match_data.h"
#include "model/team_data.h"
#include "model/view_records.h"

#include <vector>

// One record per team, named with its shown name, filled by every match from
// the newest back (a copy of the matches is sorted; the caller's order stays)
// and returned in name order (byte order). A match is scored by the sign of
// its stored goal difference, so a win after overtime counts as a win of the
// team that won it, home or away. A match whose home or away team index lies
// outside the teams is passed over.
std::vector<CSeriesData> ReplaySeries(const CTeamArray& teams, const CMatchArray& matches);
