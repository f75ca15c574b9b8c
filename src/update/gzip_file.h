#pragma once

// The packed form of the update files: one gzip stream, written and read with
// zlib's gzip file functions in chunks of kUpdateChunkSize bytes, so that no
// file is ever held in memory whole.

#include <cstddef>
#include <functional>
#include <string>

inline constexpr size_t kUpdateChunkSize = 100000;

enum class GzipReadResult
{
    Done,       // the whole stream was unpacked and its check value matched
    CannotOpen, // the packed file cannot be opened for reading
    NotGzip,    // not a gzip stream: zlib would pass such a file through unchanged
    Damaged,    // a read error, a stream that ends early or fails its check value
    Stopped,    // beforeChunk asked to stop
};

// Unpacks the gzip stream of packedPath into copyPath. The copy is written
// safely: it replaces an old file only once it is complete, so on any result
// but Done an old copy is left as it was (and no new one appears).
// beforeChunk, when given, runs before each chunk is read; returning false
// stops the step. Throws CFileException when the copy cannot be written.
GzipReadResult GunzipFile(const std::string& packedPath, const std::string& copyPath,
                          const std::function<bool()>& beforeChunk = {});

// Packs the bytes of sourcePath into a gzip stream at targetPath (zlib's
// default compression), written safely as above. False when the target
// cannot be created or written. Throws CFileException when the source cannot
// be opened or read.
bool GzipFile(const std::string& sourcePath, const std::string& targetPath);
