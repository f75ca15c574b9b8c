#pragma once

// Carrying the Team settings dialog's working copy into the open competition
// and its files.

#include "model/team_data.h"
#include "storage/file_result.h"

// Each team of the open competition whose name (its matching key) equals a
// team of the working copy takes that team's shown name and start powers; the
// season is replayed from the new start powers and written to its file. Only
// when that write succeeded, the new shown names go into every earlier season
// of the chain too. Every failure is reported in a message box. Returns the
// result of writing the open competition: after a failure the program state
// holds changes that its file does not, and the caller reads the file again.
CFileResult ApplyTeamSettings(const CTeamArray& workingCopy);

// Gives every earlier season of the open competition the shown names of the
// open season's teams, matched by name. A season is read whole and written
// back only when a name changed; one that cannot be read or written is
// reported and left as it is.
void UpdateSeasonTeamNames();
