#pragma once

// Repairs of results, scorers and red cards from a repair file of the data
// editors: one goals report line per match, each after a line type and a
// competition name,
//
//   type|competition name|date|home|away|score|x|result text|GOALS|..|RED CARDS|..|
//
// The type is the line's first character: 'D' deletes the match, 'N' adds it,
// any other repairs it. The competition name gives a league code through the
// competition ids; its competition file is loaded into the open competition
// while consecutive lines name that code, then its powers are replayed, the
// odds it had kept and its stored fixtures' odds merged in, and it is written.

#include "maintenance/name_dictionaries.h"
#include "maintenance/repair_run.h"
#include "maintenance/text_source.h"

struct CRepairGoalsDictionaries
{
    CNameDictionary names;      // "RightNamesVer3.dat"
    CNameMistakeArray mistakes; // "PlayerNameMistakes.dat"
    CNameIdArray ids;           // "RightIDs.dat"
};

// Runs the repair over the lines. The open competition is the work area: the
// caller closes it before (so no view keeps a stale copy) and after.
void RepairGoals(CTextSource& lines, const CRepairGoalsDictionaries& dictionaries, CRepairRun& run);

// The whole tool on a repair file: loads the dictionaries (each missing one is
// reported and the run goes on without it), repairs, then writes
// "Fixtures.dat". Throws CFileException, before anything is changed, when the
// repair file cannot be read.
void RepairGoalsFromFile(const std::string& path, CRepairRun& run);
