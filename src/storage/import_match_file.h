#pragma once

#include "model/import_match.h"
#include "platform/byte_stream.h"

// One match record of a results update file, through the file field helpers.
// Reading throws CArchiveException when the file ends inside the record or a
// list count cannot fit in what is left of the file.
void ReadImportMatch(CByteStream& file, CImportMatchData& match);
void WriteImportMatch(CByteStream& file, const CImportMatchData& match);
