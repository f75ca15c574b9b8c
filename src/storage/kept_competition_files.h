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

#include "storage/competition_file.h"

#include <memory>
#include <string>

// The competition in the file at that path (header, teams and matches; no
// chain of earlier seasons), from the kept read while the file is unchanged,
// else read again and kept. Null when the file cannot be read whole (missing,
// unreadable or damaged); never throws.
std::shared_ptr<const CCompetition> ReadKeptCompetitionFile(const std::string& path);

// Reads those files (full paths) side by side, one thread a file up to the
// machine's cores, and keeps what was read whole; a file kept and unchanged is
// not read again, and one that fails is left to the reader that asks for it,
// which then reports it as before. The open competition's chain is a dozen
// files read one after another otherwise.
void PrefetchKeptCompetitionFiles(const CStringArray& paths);

// Drops the kept read of that file (any spelling of its path that names it).
void ForgetKeptCompetitionFile(const std::string& path);
// Keeps only the reads of those files (ignoring case), dropping the others:
// the open competition keeps its own chain, and nothing more, while it stays
// open. An empty list drops everything.
void KeepOnlyCompetitionFiles(const CStringArray& paths);
// How many reads are kept; for tests.
size_t GetKeptCompetitionFileCount();
