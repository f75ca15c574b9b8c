#pragma once

#include "model/match_data.h"

#include <string>

// The relative paths of the example text sources of the update-file builders
// in the sample data directory.
extern const char* const kExampleResultsSourcePath;    // ".tqri", "Make bin_imp"
extern const char* const kExampleLeaguesSourcePath;    // ".tlqr", "Comp lqr" and "Right matches"
extern const char* const kExampleNewLeaguesSourcePath; // ".tnqr", "Make bin new table"
extern const char* const kExamplePureTextSourcePath;   // ".sqri", "Soccerway"

// Writes the example sources for the listed competitions (the competition
// list must be set and their files written), dated dateText (DD.MM.YYYY):
// - the new-league blocks of every listed season as stored (".tnqr");
// - the competition list with the team names of the listed seasons and every
//   match of each, oldest first, as scorers report lines under a competition
//   line (".tqri"), the ".tlqr" holding both: a results update carries whole
//   seasons, so that what the sources build imports without a loss;
// - the same matches as free text under '@' lines (".sqri");
// and, in the data folder where the tools look for them, the dictionaries
// that the lines need: "Rnx_ID.dat" (the competition lines' keys), "Rnx.dat"
// and "RightNames.dat" (a few clubs spelt otherwise in the lines) and
// "PlayerNameMistakes.dat" (a few misspelt players, for the goals reports of
// the repair tools). Recognised against the stored seasons, the lines give
// the stored matches again, but for what the update format keeps no room for:
// the round code and a goal minute past the 90th of a match without overtime.
// Its bytes depend only on the date, the competition list and the seasons.
void WriteExampleTextSources(const std::string& dataFolder, const std::string& dateText);

// A season's last round: its matches of the four days up to its newest one,
// in date order.
CMatchArray LastRoundOf(const CMatchArray& matches);
