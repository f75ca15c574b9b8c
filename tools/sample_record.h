#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The record that the sample builder leaves in a sample data directory: one
// line per file it wrote, "<size> <CRC-32 in hex> <path below the folder>".
// It tells a sample as built from one the user has worked in, so that a newer
// builder replaces the first and keeps the second aside.
inline constexpr char kSampleRecordFileName[] = "Sample.manifest";

// Writes the record of every file below the folder; throws
// std::runtime_error when a file cannot be read or the record not written
// (CFileException, which is one).
void WriteSampleRecord(const std::string& folder);

// The paths (below the folder, '/'-joined, sorted) that differ from the
// record: files changed, added or removed. The files that a plain start and
// exit leave behind do not count: the program's lock, and what the start
// script puts beside the sample (the download server's "Server.cfg", the help
// page and its "pictures/"). The settings the program saves at exit are the
// same bytes unless the user changed one, which does count. A folder without
// a record gives the record's own name; a folder below that cannot be listed,
// its own path.
std::vector<std::string> FindChangesSinceBuild(const std::string& folder);

// Makes way for a new sample at the folder. A folder that does not exist or is
// empty is left as it is; one whose files are as the record says is removed;
// any other is renamed to "<folder>.kept-<yyyymmdd of today>", numbered
// "-2", "-3", ... when that name is taken, so that no earlier kept folder is
// ever overwritten. Returns the kept folder's name, empty when none was kept;
// changes gets what FindChangesSinceBuild found. Throws
// std::filesystem::filesystem_error when the folder cannot be removed or renamed.
std::string MakeWayForSample(const std::string& folder, int32_t today, std::vector<std::string>& changes);
