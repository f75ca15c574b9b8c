#pragma once

// The packed form of the update files: one gzip stream, written and read with
// zlib's gzip file functions in chunks of kUpdateChunkSize bytes, so that no
// file is ever held in memory whole.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

inline constexpr size_t kUpdateChunkSize = 100000;

enum class GzipReadResult
{
    Done,       // the whole stream was unpacked and its check value matched
    CannotOpen, // the packed file cannot be opened for reading
    NotGzip,    // not a gzip stream: zlib would pass such a file through unchanged
    Damaged,    // a read error, a stream that ends early or fails its check value
    Stopped,    // beforeChunk asked to stop
    TooLarge,   // the stream unpacks to more than maxSize bytes
    OnlyZeros,  // refuseOnlyZeros: the stream unpacks to bytes that are all zero
};

// What a caller may ask of one unpacking beyond the two paths.
struct CGunzipOptions
{
    // Runs before each chunk is read; returning false stops the step.
    std::function<bool()> beforeChunk;
    // The most bytes the copy may hold. A few hundred bytes of gzip can stand
    // for gigabytes: the step stops as soon as the stream goes over, before
    // the disk fills.
    uint64_t maxSize = std::numeric_limits<uint64_t>::max();
    // A stream of one or more bytes that are all zero is refused: zeros are
    // what a broken server or disk delivers, never a file that was written.
    bool refuseOnlyZeros = false;
};

// Unpacks the gzip stream of packedPath into copyPath. The copy is written
// safely: it replaces an old file only once it is complete, so on any result
// but Done an old copy is left as it was (and no new one appears, nor any
// temporary file). Throws CFileException when the copy cannot be written.
GzipReadResult GunzipFile(const std::string& packedPath, const std::string& copyPath,
                          const CGunzipOptions& options = {});

// Packs the bytes of sourcePath into a gzip stream at targetPath (zlib's
// default compression), written safely as above. False when the target
// cannot be created or written. Throws CFileException when the source cannot
// be opened or read.
bool GzipFile(const std::string& sourcePath, const std::string& targetPath);
