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

// One invented bookmaker's home, draw and away odds on a stored match: the
// rule of AddDemoOdds from the match's pre-match powers, with the given margin
// and a noise drawn for each outcome.
struct CDemoOddsLine
{
    double home, draw, away;
};
CDemoOddsLine DrawDemoOddsLine(CDemoRandom& random, const CMatchData& match, int marginPerMille);

// Four fixtures of teams 0-1, 2-3, 4-5 and 6-7 a week after the last of the
// fixtures, priced by hand for the odds searches: a sure win of 2.44 % (2.10,
// 3.60 and 4.50 at three bookmakers), one of 11.45 %, one that four of six
// bookmakers took out of their offer and one whose home odds fell from 2.40
// to 2.20 at four of five bookmakers.
void AppendOddsSearchFixtures(std::vector<CFixtureEntry>& fixtures, const CTeamArray& teams);
