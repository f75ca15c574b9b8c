#pragma once

// For the storage layer only: the competition-file reader that throws, for
// readers that run inside another read (the chain of earlier seasons), where
// a damaged file must fail the whole read.

#include "storage/competition_file.h"

#include <memory>
#include <string>

// Reads the competition file of that name (or path). False when it is not
// found or cannot be opened; throws CArchiveException when it is damaged and
// CFileException when reading it fails.
bool ReadCompetitionFileOrThrow(const std::string& fileName, CCompetition& competition, CCompetitionOptions options);
// The same for a path that a look-up (an index's, in a read of a chain or of
// a run) has just given: that look-up made the checks (one file of the name,
// inside the data directory), so the file is opened without a second one.
// Never for a name or path read from a file: look it up first.
bool ReadFoundCompetitionFileOrThrow(const std::string& path, CCompetition& competition, CCompetitionOptions options);
// ReadCompetitionFile (competition_file.h) of a path that a look-up of the
// data directory has just given, under the same rule: the file is read
// without asking the index again (no chain of earlier seasons).
CFileResult ReadFoundCompetitionFile(const std::string& path, CCompetition& competition, CCompetitionOptions options);

// Writes (storing archive) or reads (loading archive) a whole competition.
// Throws CArchiveException when a file ends early, holds impossible counts or
// team indexes or an integer field that is no number, or goes on after its
// last match (a whole read: the header alone stops before), and
// CFileException on a file error.
// With keepEarlierSeasons, a chain read on the way comes from, and stays in,
// the kept reads (kept_competition_files.h): only the open competition asks,
// so that a walk over the database keeps nothing.
void SerializeCompetition(CArchive& ar, CCompetitionHeader& header, CTeamArray& teams, CMatchArray& matches,
                          const CCompetitionOptions& options, bool keepEarlierSeasons = false);

// Writes (storing archive) or reads (loading archive) a whole competition,
// looking up the files of a chain read on the way in that index.
void SerializeCompetition(CArchive& ar, CCompetitionHeader& header, CTeamArray& teams, CMatchArray& matches,
                          const CCompetitionOptions& options, bool keepEarlierSeasons,
                          CCompetitionFileIndex& index);

// ReadEarlierSeasons (competition_file.h), the seasons looked up in that
// index; with keep, the season files are read through the kept reads, with
// reads through those of the run, else each is read here (and shared by the
// seasons it gives, never copied).
void ReadEarlierSeasons(const CStringArray& previousSeasonFiles, CTeamArray& teams, CEarlierSeasons& seasons,
                        const std::string& ownPath, bool keep, CCompetitionFileIndex& index,
                        CCompetitionReads* reads);

// The competition in the file at that path from the run's reads, read the
// first time it is asked for (no chain of earlier seasons). Null when it is
// not there or cannot be opened; throws as ReadCompetitionFileOrThrow.
std::shared_ptr<const CCompetition> ReadSharedCompetitionFileOrThrow(CCompetitionReads& reads,
                                                                   const std::string& path);

// The competition in the file at that path, from the kept reads (see
// kept_competition_files.h). Null when the file is not there or cannot be
// opened; throws CArchiveException when it is damaged and CFileException when
// reading it fails.
std::shared_ptr<const CCompetition> ReadKeptCompetitionFileOrThrow(const std::string& path);
