#pragma once

#include "model/fixture_data.h"
#include "storage/competition_file.h"

#include <cstdint>
#include <string>
#include <vector>

// League codes of the generated competitions in the competition list.
inline constexpr const char* kDemoLeagueCode = "DEMO";
inline constexpr const char* kDemoCupCode = "DEMOC";

// One generated competition season and the league code it is listed with.
struct CDemoCompetition
{
    std::string leagueCode;
    CCompetition competition;
    // The matches still to come, as fixtures without odds.
    std::vector<CFixtureEntry> fixtures;
    // Earlier editions, newest first, each naming the next one as its
    // previous season (the competition names the first); not listed.
    std::vector<CCompetition> earlierEditions;
};

// Two invented competitions of the season of the build day (a date number;
// from July on a season is named after that year and the next): "Demo League",
// a league used for calculations, played up to the week before the build day
// with its last rounds still to come as fixtures on the Saturdays after the
// build day (the home club of the first of them having won its last three
// home matches), and "Demo Cup", a knock-out cup with extra time, penalties and an
// awarded match. Each is chained to earlier editions of the same kind, a year
// (52 weeks) apart: the league to its season before, played in full with the
// same clubs, the cup to its two before. Goals carry minutes and scorers. The
// matches come from generators with fixed seeds, so one build day always gives
// the same competitions. The powers before the matches and the last results
// dates are left to the caller, which replays what it writes.
std::vector<CDemoCompetition> MakeDemoCompetitions(int32_t buildDay);
