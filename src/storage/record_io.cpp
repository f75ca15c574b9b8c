#include "storage/record_io.h"

#include "storage/field_cipher.h"

void CheckCount(CArchive& ar, int32_t count, size_t bytesPerEntry)
{
    if (count < 0 || static_cast<uint64_t>(count) * bytesPerEntry > ar.GetBytesLeft())
        ar.ThrowDamaged(CArchiveException::badCount);
}

int32_t ArchiveCipherCount(CArchive& ar, int32_t count, size_t bytesPerEntry)
{
    ArchiveCipherInt(ar, count);
    if (ar.IsLoading())
        CheckCount(ar, count, bytesPerEntry);
    return count;
}
