#pragma once

// The new-leagues import: creates or refreshes the competition seasons that
// the new-leagues section of "import.lqr" lists, before the results import
// reads the results section of the same file.

#include "platform/byte_stream.h"
#include "update/update_file.h"

#include <cstdint>
#include <string>

class CCompetitionFileFailures;

// Runs the import on an unpacked "import.lqr" open at its first byte.
//
// The header, the new-leagues section and the results section behind it are
// read and checked before anything is written. Then each record is brought
// into a competition file: beside the last of its previous seasons that is
// found below the data directory, else in "Data/<folder>" of the data
// directory (the folder created when missing). A season whose file does not
// exist is created with the record's teams, start powers, corrections, league-
// change marks and settings, predictions range 250 and no matches; an existing
// one takes the record's settings and, by position, its teams' corrections,
// and keeps its teams, matches, points and table zones. Every file written gets
// dateText as its last-results date. With favourites only nothing is written.
//
// Returns kUpdateOldVersion (the message was shown; nothing written),
// kUpdateDone with the file at the first byte of the results section and
// dateText and dateNumber (0 when the text is no date) set from the header,
// or kUpdateFailed: the file is unreadable, ends inside a section or names a
// file or folder that is not a plain name (nothing written); or a folder of
// the data directory cannot be listed (nothing written: a season in it would
// be created a second time elsewhere; the folder goes to leftAlone); or the
// user asked to quit (the run stops at once); or a season could not be
// written, its folder not created, or its file exists but cannot be read (such
// a season is left alone, the others are imported).
int ImportNewLeagues(CByteStream& file, std::string& dateText, int32_t& dateNumber, IUpdateProgress& progress,
                     CCompetitionFileFailures* leftAlone = nullptr);
