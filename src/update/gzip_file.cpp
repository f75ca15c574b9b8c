#include "update/gzip_file.h"

#include "platform/byte_stream.h"
#include "platform/exceptions.h"

#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct CGzCloser
{
    void operator()(gzFile_s* file) const { gzclose(file); }
};
using CGzFilePtr = std::unique_ptr<gzFile_s, CGzCloser>;

} // namespace

GzipReadResult GunzipFile(const std::string& packedPath, const std::string& copyPath, const CGunzipOptions& options)
{
    CGzFilePtr packed(gzopen(packedPath.c_str(), "rb"));
    if (!packed)
        return GzipReadResult::CannotOpen;
    // zlib reads a file without a gzip header through unchanged: an HTML page
    // or a plain text would otherwise reach the readers as an update file.
    if (gzdirect(packed.get()))
        return GzipReadResult::NotGzip;

    CBinaryFile copy(copyPath, CBinaryFile::Mode::Write);
    std::vector<char> buffer(kUpdateChunkSize);
    uint64_t written = 0;
    bool onlyZeros = true;
    for (;;) {
        if (options.beforeChunk && !options.beforeChunk())
            return GzipReadResult::Stopped;
        const int read = gzread(packed.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0)
            return GzipReadResult::Damaged;
        const size_t count = static_cast<size_t>(read);
        if (count > options.maxSize - written)
            return GzipReadResult::TooLarge;
        if (onlyZeros && options.refuseOnlyZeros)
            onlyZeros = std::all_of(buffer.data(), buffer.data() + count, [](char byte) { return byte == 0; });
        copy.Write(buffer.data(), count);
        written += count;
        if (count < buffer.size())
            break;
    }
    // gzread ends a stream that was cut short like a whole one; only the error
    // state tells them apart (Z_BUF_ERROR).
    int error = Z_OK;
    gzerror(packed.get(), &error);
    if (error != Z_OK)
        return GzipReadResult::Damaged;
    if (options.refuseOnlyZeros && onlyZeros && written > 0)
        return GzipReadResult::OnlyZeros;
    copy.Close();
    return GzipReadResult::Done;
}

bool GzipFile(const std::string& sourcePath, const std::string& targetPath)
{
    CBinaryFile source(sourcePath, CBinaryFile::Mode::Read);
    CBinaryFile target;
    CGzFilePtr packed;
    try {
        target.Open(targetPath, CBinaryFile::Mode::Write);
        // zlib writes through its own descriptor; the target's file object then
        // flushes it to the disk and puts it in place.
        const int descriptor = ::dup(target.GetDescriptor());
        if (descriptor < 0)
            return false;
        packed.reset(gzdopen(descriptor, "wb"));
        if (!packed) {
            ::close(descriptor);
            return false;
        }
    } catch (const CFileException&) {
        return false;
    }

    std::vector<char> buffer(kUpdateChunkSize);
    for (;;) {
        const size_t read = source.Read(buffer.data(), buffer.size());
        if (read > 0 && gzwrite(packed.get(), buffer.data(), static_cast<unsigned>(read)) != static_cast<int>(read))
            return false;
        if (read < buffer.size())
            break;
    }
    if (gzclose(packed.release()) != Z_OK)
        return false;
    try {
        target.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}
