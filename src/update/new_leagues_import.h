#pragma once

// The new-leagues import: creates or refreshes the competition seasons that
// the new-leagues section of "import.lqr" lists, before the results import
// reads the results section of the same file.

#include "platform/byte_stream.h"
#include "update/update_file.h"

#include <cstdint>
#include <string>

class CCompetitionFileFailures;
class CImportMarks;

// Runs the import on an unpacked "import.lqr" open at its first byte.
//
// The header, the new-leagues section and the results section behind it are
// read and checked before anything is written. Then each record is brought
// into a competition file: the season's own file where it exists below the
// data directory, else beside the last of its previous seasons that is found,
// else in "Data/<folder>" of the data directory (the folders created when
// missing). A season whose file does not exist is created with the record's
// teams, start powers, corrections, league-change marks and settings,
// predictions range 250 and no matches; an existing one takes the record's
// settings and, by position, its teams' corrections, and keeps its teams,
// matches, points and table zones. Every file written gets dateText as its
// last-results date. With favourites only nothing is written.
//
// The section is imported whole or not at all: every season is found and read
// before the first file is written, and when a write fails (or the user asks
// to quit) the files written before it are put back as they were and the
// folders made for them removed.
//
// The first write comes under the results import's mark (MarkRunStarted with
// LongRun::ResultsImport, naming the source of marks), which stays after
// kUpdateDone: the results import of the same file, which the callers run
// next, removes it at its end, so a crash anywhere between this step's first
// write and the results' last is named at the next start. A run that puts its
// changes back removes the mark it wrote (not one an earlier run left); a mark
// that cannot be written stops it before anything changes (said at once).
//
// Returns kUpdateOldVersion (the message was shown; nothing written),
// kUpdateDone with the file at the first byte of the results section and
// dateText and dateNumber (0 when the text is no date) set from the header,
// or kUpdateFailed with nothing changed: the file is unreadable or ends inside
// a section; a name that holds a control character would be written new: a
// name of the results section's competition list, a name that a record gives
// a season anew (all of a new season's; an existing season's display name or
// group name that differs from its own), or a team name that the results give
// a season anew (CheckNewTeamNames) (the refusal names the record); a record names a file or folder that is not a
// plain name, or an earlier-season or related file that leads outside the
// data directory; a folder of the data directory cannot be listed (a season
// in it would be created a second time elsewhere; the folder goes to
// leftAlone); a season's
// file, or an earlier season it is placed beside, is found twice below the
// data directory (said with both paths); a season's file exists but cannot be
// read; a folder or a file cannot be written; or the user asked to quit.
int ImportNewLeagues(CByteStream& file, std::string& dateText, int32_t& dateNumber, IUpdateProgress& progress,
                     CCompetitionFileFailures* leftAlone = nullptr, const CImportMarks* marks = nullptr);
