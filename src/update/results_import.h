#pragma once

// The results import: the competition list and every season that a results
// update file carries, merged into the competition files of the data
// directory. It works in the open competition's globals, one season at a
// time, so the open competition is lost in memory afterwards.

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <cstdint>
#include <functional>
#include <string>

class CCompetitionFileFailures;
class CImportMarks;

// Runs the import on an unpacked update file from its current position.
//
// With readHeader the file stands at its first byte ("import.qri"): the common
// header is read and fills dateText and dateNumber. Without it the file stands
// at the results section, where ImportNewLeagues left it ("import.lqr"), and
// dateText and dateNumber are the values that ImportNewLeagues filled.
//
// The whole section is read and checked before anything changes. Then the
// competition list is replaced (a competition enters only when every part
// file exists), and every season that the file carries is rebuilt from all of
// its records: team names from the list, powers replayed from the start powers
// in date order, odds of the stored matches and of the played fixtures carried
// over, stored with dateText as its last-results date, its played fixtures
// dropped. Finally the listed seasons that the file does not carry get dateText
// too (not with favourites only, not in the maintenance mode), and the
// fixtures file is written.
//
// Returns kUpdateOldVersion (readHeader only; the message was shown),
// kUpdateDone, or kUpdateFailed: the file ends inside the section or is
// unreadable (nothing changed), a name of its competition list, or a team
// name that a season would take anew (CheckNewTeamNames), holds a control
// character (nothing changed; the refusal names the record), a
// folder of the data directory cannot be
// listed (nothing changed: the list would lose the competitions in it), the
// user asked to quit (the run stops at once), or a season could not be read
// or written or the fixtures file could not be written, or a season's name is
// a path (IsOutwardPath: left alone) (the other seasons are imported; a season
// that failed keeps its date). A season that is found but
// cannot be opened is told at once as "Not loaded : <path>". Each season left
// alone, and each folder that could not be listed, goes to leftAlone.
//
// The run's mark (LongRun::ResultsImport, which the new-leagues step may have
// written already, naming the source of marks) is in place before the first
// season changes and goes only after the fixtures file, unless the user asked
// to quit: a run cut short is named at the next start. With marks it stays
// for the caller to remove after its own last write (CImportMarks). A mark
// that cannot be written stops the run before anything changes (said at once;
// kUpdateFailed).
int ImportResults(CByteStream& file, bool readHeader, std::string& dateText, int32_t& dateNumber,
                  IUpdateProgress& progress, CCompetitionFileFailures* leftAlone = nullptr,
                  CImportMarks* marks = nullptr);

// Gives the loaded competition's teams the names of the file: the team at i
// takes names[i] as its name and shown name; a name that no team has then is
// appended as a new team with start powers 1000 and its index as id.
void UpdateTeamNames(const CStringArray& names);
void UpdateTeamNames(CTeamArray& teams, const CStringArray& names);

// The teams that a season at a path will hold when the results section comes
// to it, where a step before (the new leagues) is about to write it; nullptr
// for a season that stays as stored.
using CPlannedTeams = std::function<const CTeamArray*(const std::string& path)>;

// Judges the team names that the section's list gives the seasons it carries
// (UpdateTeamNames), before anything changes. Only a name that a season takes
// anew is judged: one that differs from the name of the team at its place, or
// one appended as a team of its own. A name that the season holds already is
// its own stored text, whatever bytes it has (a tab, or an old single-byte
// name that reads as UTF-8). The seasons are found in index and given their
// team names as the run does; a season that is not found or cannot be read
// takes no name. With favourites only every carried season counts too: the
// choice may change while the run goes on. False, with the refusal shown
// ("competition 1 of the competition list, part 1, team 3 : a name may not
// hold ..."), when a new name holds a control character.
bool CheckNewTeamNames(const CResultsSection& section, const CCompetitionFileIndex& index,
                       const CPlannedTeams& planned = {});
