#pragma once

#include "platform/byte_stream.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

// A buffered, one-direction archive over a byte stream: the record readers and
// writers pass every value of a data file through it in file order.
//
// Layout of the plain values:
//  - an int is 4 bytes, little-endian;
//  - a length-prefixed string is its length (below 255: one byte; below 0xFFFE:
//    0xFF and a 16-bit length; else 0xFF, 0xFFFF and a 32-bit length, all
//    little-endian) followed by its bytes.
// Enciphered fields are passed as raw bytes.
//
// A read that the stream cannot satisfy throws CArchiveException::endOfFile with
// the stream's name.
class CArchive
{
public:
    enum class Mode { Load, Store };

    // The buffer is large so that a whole season file takes a handful of reads
    // from the system rather than one every few matches.
    CArchive(CByteStream& stream, Mode mode, size_t bufferSize = 65536);
    // A storing archive that was not closed drops its buffered bytes: a write
    // interrupted by an error must not look complete.
    ~CArchive() = default;

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == Mode::Load; }
    bool IsStoring() const { return m_mode == Mode::Store; }
    CByteStream& GetFile() { return m_stream; }
    const std::string& GetFileName() const { return m_stream.GetFilePath(); }

    void Write(const void* buffer, size_t count);
    void ReadExact(void* buffer, size_t count);
    // Writes buffered bytes to the stream.
    void Flush();
    // Flushes a storing archive; the stream stays open.
    void Close();

    // Bytes that can still be read: lets readers refuse counts that cannot be
    // satisfied before they allocate for them.
    uint64_t GetBytesLeft() const;

    CArchive& operator<<(int32_t value);
    CArchive& operator>>(int32_t& value);

    void WriteString(const std::string& text);
    void ReadString(std::string& text);

    // Throws CArchiveException with the archive's file name.
    [[noreturn]] void ThrowDamaged(CArchiveException::Cause cause, const std::string& detail = {}) const;

private:
    void Refill();

    CByteStream& m_stream;
    Mode m_mode;
    std::vector<unsigned char> m_buffer;
    size_t m_nBegin = 0; // load: next unread byte in the buffer
    size_t m_nEnd = 0;   // load: end of valid bytes; store: bytes waiting to be written
};
