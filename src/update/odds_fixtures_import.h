#pragma once

// The odds and fixtures import: the bookmakers' odds of an odds update file
// ("import.oqr") merged into the stored matches and fixtures. It works in the
// open competition's globals, one competition at a time, so the open
// competition is lost in memory afterwards.

#include "platform/byte_stream.h"
#include "update/update_file.h"

class CCompetitionFileFailures;
class CImportMarks;

// "MarvexLog.dat": the data editors' log of the companion odds tools, in the
// data directory.
extern const char* const kMaintenanceLogName;

// Runs the import on an unpacked odds update file open at its first byte.
//
// The header and the whole body are read and checked before anything changes.
// Each section's competition is found by its bare name below the data
// directory and loaded; a section whose competition is missing or cannot be
// opened is passed over. Each record goes to the newest stored match of the
// same teams at most two days away (in a cup-like competition also of the
// reversed teams at most one day away), searched only up to the newest stored
// match's date; else, from that date on, to the competition's fixture of the
// same teams near its date, or to a new fixture. The odds merge of the match
// or fixture takes each entry (a reversed one with home and away exchanged).
// A competition whose matches were aimed at is stored, newest match first,
// with the file's date as its last-results date; "Fixtures.dat" is written and
// reloaded when some entry was aimed at a fixture. In the maintenance mode
// "MarvexLog.dat" of the data directory is emptied at the start and gets one
// line per odds entry of a record placed nowhere.
//
// Returns kUpdateOldVersion (the message was shown; nothing changed),
// kUpdateDone, or kUpdateFailed: the file is unreadable, ends inside the body
// or is damaged (nothing changed); a folder of the data directory cannot be
// listed (nothing changed but the emptied log: the odds of the competitions
// in it would be passed over without a word; the folder goes to leftAlone);
// the user asked to quit (the run stops at once); a competition file is
// damaged (its section is passed over) or a competition or the fixtures file
// could not be written (the other sections are imported).
//
// The run's mark (LongRun::OddsImport, naming the source of marks) is in
// place before the first competition changes and goes only after the fixtures
// file, unless the user asked to quit: a run cut short is named at the next
// start. With marks it stays for the caller to remove after its own last write
// (CImportMarks). A mark that cannot be written stops the run before anything
// changes (said at once; kUpdateFailed).
int ImportOddsFixtures(CByteStream& file, IUpdateProgress& progress, CCompetitionFileFailures* leftAlone = nullptr,
                       CImportMarks* marks = nullptr);
