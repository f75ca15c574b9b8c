#pragma once

#include "platform/archive.h"
#include "platform/byte_stream.h"

#include <cstddef>
#include <cstdint>

// Sizes on disk that bound the counts a file may claim.
constexpr size_t kEventBytes = 72;        // minute and player name
constexpr size_t kOddsEntryBytes = 72;    // id, six odds, combination, flag
constexpr size_t kTeamBytes = 440;        // 31 integers and 3 strings
constexpr size_t kMinimumMatchBytes = 144;

// Whether count entries of bytesPerEntry bytes fit in bytesLeft: the one test
// of every count read from a file. A negative count never fits.
bool CountFits(int32_t count, size_t bytesPerEntry, uint64_t bytesLeft);

// A list count as an enciphered integer. Storing writes count; loading reads it
// and refuses (CArchiveException::badCount) a negative count or one whose
// entries could not fit in the bytes left, so a damaged count can neither drive
// a huge loop nor a huge allocation; a field that holds no number is refused
// by the field reader (badData).
int32_t ArchiveCipherCount(CArchive& ar, int32_t count, size_t bytesPerEntry);
// The same check for a count that was read some other way.
void CheckCount(CArchive& ar, int32_t count, size_t bytesPerEntry);
// A count read with the file helpers (no archive), checked the same way
// against what is left of the file.
int32_t ReadFileCipherCount(CByteStream& file, size_t bytesPerEntry);

// A file ends where its content ends: bytes after the last record are damage
// (CArchiveException::badData). A file that merely starts like one of ours
// may hold anything after that start, and a reader that stopped there would
// take it for whole and the next save would write over the rest.
void CheckNothingLeft(CArchive& ar);
void CheckNothingLeft(CByteStream& file);
