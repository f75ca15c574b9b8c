#pragma once

#include "demo_random.h"

#include "model/bookmaker_data.h"
#include "model/fixture_data.h"
#include "model/match_data.h"
#include "model/team_data.h"

#include <vector>

// Twelve invented bookmakers with ids 1 to 12: most of market "WWW", two of
// "SVK" and two of "CZE", their web addresses under the reserved ".example"
// domain.
CBookmakerArray MakeDemoBookmakers();

// Gives every match the odds of the demo bookmakers, drawn from its stored
// pre-match powers (see data/README.md for the rule), through
// CMatchData::AddOdds so that the averages are the match's own. The
// bookmakers must be in g_arrBookmakers already: an entry takes its market
// from there as it is added.
void AddDemoOdds(CDemoRandom& random, CMatchArray& matches);
// The same for fixtures, from the teams' current powers.
void AddDemoOdds(CDemoRandom& random, std::vector<CFixtureEntry>& fixtures, const CTeamArray& teams);
