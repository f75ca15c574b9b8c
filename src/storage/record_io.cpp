/*
 * Checks shared by the record readers on the counts and ends of files. Each list count is bounded
 * by the bytes left to read, through an archive or a bare byte stream. A file with bytes after its
 * content is refused as damaged.
 */
#include "storage/record_io.h"

#include "platform/exceptions.h"
#include "storage/field_cipher.h"

bool CountFits(int32_t count, size_t bytesPerEntry, uint64_t bytesLeft)
{
    // Negative is tested first, so -1 is never cast into a huge count. The product is taken in 64
    // bits; for example, 3 events of 72 bytes fit only with at least 216 bytes left.
    return count >= 0 && static_cast<uint64_t>(count) * bytesPerEntry <= bytesLeft;
}

void CheckCount(CArchive& ar, int32_t count, size_t bytesPerEntry)
{
    if (!CountFits(count, bytesPerEntry, ar.GetBytesLeft()))
        ar.ThrowDamaged(CArchiveException::badCount);
}

int32_t ReadFileCipherCount(CByteStream& file, size_t bytesPerEntry)
{
    int32_t count;
    ReadFileCipherInt(file, count);
    // The bytes left are clamped to zero when the position is past the length, so the subtraction
    // cannot wrap.
    const uint64_t left = file.GetLength() > file.GetPosition() ? file.GetLength() - file.GetPosition() : 0;
    if (!CountFits(count, bytesPerEntry, left))
        throw CArchiveException(CArchiveException::badCount, file.GetFilePath());
    return count;
}

int32_t ArchiveCipherCount(CArchive& ar, int32_t count, size_t bytesPerEntry)
{
    ArchiveCipherInt(ar, count);
    // Only loading is checked; storing writes the count it was given.
    if (ar.IsLoading())
        CheckCount(ar, count, bytesPerEntry);
    return count;
}

void CheckNothingLeft(CArchive& ar)
{
    if (ar.GetBytesLeft() > 0)
        ar.ThrowDamaged(CArchiveException::badData, "bytes after the end of the content");
}

void CheckNothingLeft(CByteStream& file)
{
    if (file.GetLength() > file.GetPosition())
        throw CArchiveException(CArchiveException::badData, file.GetFilePath(), "bytes after the end of the content");
}
