#pragma once

// The results builders: the data editors' result texts become the results
// section of an update file, with match records whose team indexes are those
// of the local competition files.
//
// Both builders write one competition section per competition file, however
// often the source comes back to its league, in the order in which the files
// first appear: the results import rebuilds a season from its section, so a
// second section of the same season would erase the first one's matches.
// A section holds the file's records sorted by date, then home team index.
//
// A league code without a file in the competition list, or whose file is not
// found, skips its lines silently; a file that is found but cannot be read
// shows "Not loaded : <path>" and skips them too. A competition file that
// breaks off while it is read is a broken build: CBuildError with "Archive
// problem : <path>". Reading the source throws as CImportTextSource does.

#include "maintenance/import_text_source.h"
#include "model/match_data.h"

class CByteStream;

// A results text source (".tqri"): with header, the header lines; then the
// competition list and the two reserved lists; with matches, the report lines
// up to the end of the source. A report line starting with '#' names a
// competition key that "Rnx_ID.dat" turns into a league code; the other lines
// are scorers report lines of the last named league, read with "Rnx.dat" and
// "PlayerNameMistakes.dat" (loaded on every call, with or without matches).
// The date of a line without one carries over from the line before, but not
// into another league.
void BuildResultsImportFile(CByteStream& out, CImportTextSource& source, bool withHeader, bool withMatches);

// Goals that a report gives below its listed scorers rise to their number;
// a shoot-out then level gives its winner by the goals passed in one more.
void AdjustGoalsToEvents(int& homeGoals, int& awayGoals, const CPlayerEventArray& homeGoalsList,
                         const CPlayerEventArray& awayGoalsList, int overtime, int overtimeKind);

// A pure-text source (".sqri"): the header lines, the competition list and the
// reserved lists, then free-text result lines grouped under competition lines
// (any line holding '@': the league code follows it, up to a blank or tab).
// Writes the layout of "import.lqr" with no new league: the header, an int 0,
// then the results section. Team names pass "RightNames.dat"; a line without
// a date takes the one of the line before in the same group.
void BuildPureTextImportFile(CByteStream& out, CImportTextSource& source);
