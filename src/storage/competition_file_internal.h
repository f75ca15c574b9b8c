#pragma once

// For the storage layer only: the competition-file reader that throws, for
// readers that run inside another read (the chain of earlier seasons), where
// a damaged file must fail the whole read.

#include "storage/competition_file.h"

// Reads the competition file of that name (or path). False when it is not
// found or cannot be opened; throws CArchiveException when it is damaged and
// CFileException when reading it fails.
bool ReadCompetitionFileOrThrow(const std::string& fileName, CCompetition& competition, CCompetitionOptions options);

// Writes (storing archive) or reads (loading archive) a whole competition.
// Throws CArchiveException when a file ends early or holds impossible counts
// or team indexes, and CFileException on a file error.
void SerializeCompetition(CArchive& ar, CCompetitionHeader& header, CTeamArray& teams, CMatchArray& matches,
                          const CCompetitionOptions& options);
