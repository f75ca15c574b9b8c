#pragma once

// The league file of one competition season (".cqr"): the whole current data
// of the season as the download server keeps it, its teams with their powers
// and counters and all its matches. The opened-league import brings the open
// competition up to that state; the writer builds such files from a stored
// season.

#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "update/update_file.h"

#include <string>

class CImportMarks;

// The league file of a competition file: its file name cut before its first
// ".qr", followed by ".cqr" ("England 2007-2008.qr" gives "England 2007-2008.cqr").
std::string GetLeagueFileName(const std::string& competitionFile);

// Writes the unpacked league file of a season from the file's current
// position: the common header with dateText, then the team count, the team
// record version (the number of the season's previous-season files), the
// teams, the match count, the overtime flag (the season's overtime-results
// setting) and the matches, each in the layout of the competition file.
// Throws CFileException when the file cannot be written.
void WriteLeagueFile(CByteStream& file, const std::string& dateText, const CCompetition& season);
// The same file behind a header that the caller wrote.
void WriteLeagueFileBody(CByteStream& file, const CCompetition& season);

// Runs the import on an unpacked league file open at its first byte, into the
// open competition (g_strCompetitionFile and the globals).
//
// The whole file is read and checked before anything changes: every count
// against the bytes left, and every match's team indexes, which must lie
// below the larger of the open competition's team count and the file's. Then
// the teams are paired by position: an open team takes the file team's last
// match date, match counts, power sums and current, lowest and highest powers,
// and keeps its id, league-change mark, names, start powers and table
// corrections; a file team without an open team at its position is appended
// whole, and open teams beyond the file's stay as they are. The matches are
// replaced by the file's, with the powers before each match as the file gives
// them: no power is recalculated. The competition is stored with the file's
// date as its last-results date and its own settings otherwise.
//
// Returns kUpdateOldVersion (the message was shown; nothing changed),
// kUpdateDone, or kUpdateFailed: no competition is open, the file is unreadable
// or damaged, a team to be appended has a name that holds a control character
// (the refusal names the team), or the user asked to quit while it was read
// (nothing changed in memory or on disk), the run's mark could not be written
// (nothing changed on disk; said at once), or the store failed (its message was
// shown; the competition in memory is the imported one).
//
// The run's mark (LongRun::LeagueImport, with the season's file name) is in
// place before the store and goes after it, so a crash on the way is named at
// the next start; with marks it stays for the caller to remove after its own
// last write (CImportMarks).
int ImportOpenedLeague(CByteStream& file, IUpdateProgress& progress, CImportMarks* marks = nullptr);
