#pragma once

// Renaming a team of a competition: the name that imports and the history
// match on and the shown name both take the new text.

#include "model/team_data.h"

#include <string>

// Whether a team other than the one at index bears the name, as the name it
// is matched on or as its shown name, ignoring letter case. Names compare as
// their 64-byte fields store them, so a longer name is taken when its cut form
// is. The team itself is left out, so a change of letter case alone is allowed.
bool IsTeamNameTaken(const CTeamArray& teams, const std::string& name, int index);

// Gives the team at index the name as its field stores it (a longer name cut
// between two characters). False, with nothing changed, for an index outside
// the teams, an empty name or one that IsTeamNameTaken finds taken.
bool RenameTeam(CTeamArray& teams, int index, const std::string& name);
