#pragma once

// The packer of the update files: a builder's unpacked file becomes the gzip
// stream that is downloaded and imported, proved at once by unpacking it again
// and comparing the result with the source. The folder check runs the same
// pack-and-compare over every file below a folder, as a self-check of the packer.

#include "platform/byte_stream.h"

#include <string>

enum class PackCheck
{
    Same,              // the stream unpacks to the source's bytes
    TargetNotWritten,  // the target could not be created or written
    TargetNotReadable, // the target is no whole, sound gzip stream
    DifferentLengths,
    DifferentData,
};

// Packs source into target in chunks of 100000 bytes, then proves it (below).
// Throws CFileException when the source cannot be read or the copy cannot be
// written.
PackCheck PackAndCompare(const std::string& source, const std::string& target, const std::string& copy);
// The proof alone: unpacks target into copy and compares copy with source
// chunk by chunk. Throws as PackAndCompare.
PackCheck CompareUnpacked(const std::string& source, const std::string& target, const std::string& copy);

// The stream read back next to the source: its name followed by "2".
std::string GetPackerCopyPath(const std::string& source);

// Packs source into target and proves it, the copy left as source + "2". A bad
// pack shows "ERROR Packed file is bad !" (once); a good one, with confirm,
// "Packed file is ok". A source that cannot be read or a copy that cannot be
// written shows "File problem : <path>"; the target may then be incomplete.
void PackUpdateFile(const std::string& source, const std::string& target, bool confirm);
// The proof of PackUpdateFile alone, with the same messages.
void CheckPackedUpdateFile(const std::string& source, const std::string& target, bool confirm);

// The folder check's log and work files, in the data directory.
inline constexpr const char* kPackerLogName = "ResPack.txt";
inline constexpr const char* kPackerStreamName = "Packer.out1";
inline constexpr const char* kPackerCopyName = "Packer.out2";

// Packs and proves every file below folder in the walk's order (an empty
// folder means the data directory, and is set to it), writing to the log a
// line "File <path>" per file and, for a file that fails, "ERROR Open problem
// Packer.out1", "ERROR Different lengths <path>" or "ERROR Data are different
// <path>"; lines end with CR LF. The log and the work files are passed over.
// Throws CFileException when a file cannot be read, a folder cannot be listed
// or the work copy cannot be written; the lines written so far stay in the log.
void PackFolderFiles(CByteStream& log, std::string& folder);
