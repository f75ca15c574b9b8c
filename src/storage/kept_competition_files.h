#pragma once

// Competition files kept in memory as they were last read. The open
// competition's earlier seasons are read whole when it opens, and every team
// choice lists their common matches again: kept, they are read once.
//
// A kept read is handed out only while its file is unchanged since it was
// read. Every write of a competition file (WriteCompetitionFile) drops the
// file's kept read on the way, and a file changed by any other means is told
// by its identity, size and modification time: a write through CBinaryFile
// puts a new file in place. So no caller has to remember to drop anything.
//
// The kept reads lie under the competition file's reader and writer, which
// fill and drop them: they are handed the reader (competition_file.h reads
// through them with its own), so that they need to know nothing of the file.

#include "model/globals.h"

#include <functional>
#include <memory>
#include <string>

struct CCompetition;

// Reads the competition file at that path whole (header, teams and matches; no
// chain of earlier seasons). Null when the file is not there or cannot be
// opened; it throws when the file is damaged or reading it fails.
using CCompetitionFileReader = std::function<std::shared_ptr<const CCompetition>(const std::string& path)>;

// The kept read of the file at that path while the file is unchanged, else
// the file read with read and kept. Null, with nothing kept, when read finds
// no file; what read throws goes to the caller, with nothing kept.
std::shared_ptr<const CCompetition> FindOrReadKeptCompetition(const std::string& path,
                                                              const CCompetitionFileReader& read);

// Reads those files (full paths) with read side by side, one thread a file up
// to the machine's cores, and keeps what was read whole; a file kept and
// unchanged is not read again, and one that fails is left to the reader that
// asks for it, which then reports it as before. read runs on those threads,
// each with a field cipher of its own.
void PrefetchKeptCompetitions(const CStringArray& paths, const CCompetitionFileReader& read);

// Drops the kept read of that file (any spelling of its path that names it).
void ForgetKeptCompetitionFile(const std::string& path);
// Keeps only the reads of those files (ignoring case), dropping the others:
// the open competition keeps its own chain, and nothing more, while it stays
// open. An empty list drops everything.
void KeepOnlyCompetitionFiles(const CStringArray& paths);
// How many reads are kept; for tests.
size_t GetKeptCompetitionFileCount();
