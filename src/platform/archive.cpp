/*
 * Implements the buffered archive. Writes gather in m_buffer and reach the stream when the buffer
 * fills or on Flush; reads refill the buffer from the stream in whole blocks and copy out of it.
 * Ints are packed little-endian byte by byte, so the layout does not depend on the host. Strings
 * carry a one-, three- or seven-byte length prefix. Every short read ends in a CArchiveException
 * with the stream's name.
 */
#include "platform/archive.h"

#include "platform/exceptions.h"

#include <cstring>

namespace {

void PutLittleEndian(unsigned char* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetLittleEndian(const unsigned char* in, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

} // namespace

CArchive::CArchive(CByteStream& stream, Mode mode, size_t bufferSize)
    : m_stream(stream)
    , m_mode(mode)
    , m_buffer(bufferSize < 16 ? 16 : bufferSize)
{
}

void CArchive::Write(const void* buffer, size_t count)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    while (count > 0) {
        // A full buffer goes to the stream first, so a count larger than the buffer is passed on
        // in buffer-sized pieces.
        if (m_nEnd == m_buffer.size())
            Flush();
        const size_t room = m_buffer.size() - m_nEnd;
        const size_t part = count < room ? count : room;
        std::memcpy(m_buffer.data() + m_nEnd, bytes, part);
        m_nEnd += part;
        bytes += part;
        count -= part;
    }
}

void CArchive::Refill()
{
    m_nBegin = 0;
    m_nEnd = m_stream.Read(m_buffer.data(), m_buffer.size());
}

void CArchive::ReadExact(void* buffer, size_t count)
{
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    while (count > 0) {
        if (m_nBegin == m_nEnd) {
            Refill();
            // If Refill reads nothing, the stream is at its end while count bytes are still owed.
            if (m_nEnd == 0)
                ThrowDamaged(CArchiveException::endOfFile);
        }
        const size_t available = m_nEnd - m_nBegin;
        const size_t part = count < available ? count : available;
        std::memcpy(bytes, m_buffer.data() + m_nBegin, part);
        m_nBegin += part;
        bytes += part;
        count -= part;
    }
}

void CArchive::Flush()
{
    if (m_mode == Mode::Store && m_nEnd > 0) {
        m_stream.Write(m_buffer.data(), m_nEnd);
        m_nEnd = 0;
    }
}

void CArchive::Close()
{
    Flush();
}

uint64_t CArchive::GetBytesLeft() const
{
    if (m_mode == Mode::Store)
        return 0;
    const uint64_t length = m_stream.GetLength();
    const uint64_t position = m_stream.GetPosition();
    // Bytes already pulled into the buffer but not yet handed out also count as left.
    return (length > position ? length - position : 0) + (m_nEnd - m_nBegin);
}

CArchive& CArchive::operator<<(int32_t value)
{
    unsigned char bytes[4];
    PutLittleEndian(bytes, static_cast<uint32_t>(value), 4);
    Write(bytes, 4);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value)
{
    unsigned char bytes[4];
    ReadExact(bytes, 4);
    value = static_cast<int32_t>(GetLittleEndian(bytes, 4));
    return *this;
}

void CArchive::WriteString(const std::string& text)
{
    unsigned char prefix[7];
    size_t prefixLength;
    const size_t length = text.size();
    if (length < 0xFF) {
        prefix[0] = static_cast<unsigned char>(length);
        prefixLength = 1;
    } else if (length < 0xFFFE) {
        prefix[0] = 0xFF;
        PutLittleEndian(prefix + 1, static_cast<uint32_t>(length), 2);
        prefixLength = 3;
    } else {
        if (length > 0xFFFFFFFFu)
            throw CFileException(CFileException::writeFailed, GetFileName(), "text too long");
        prefix[0] = 0xFF;
        PutLittleEndian(prefix + 1, 0xFFFF, 2);
        PutLittleEndian(prefix + 3, static_cast<uint32_t>(length), 4);
        prefixLength = 7;
    }
    Write(prefix, prefixLength);
    Write(text.data(), length);
}

void CArchive::ReadString(std::string& text)
{
    unsigned char bytes[4];
    ReadExact(bytes, 1);
    uint32_t length = bytes[0];
    if (length == 0xFF) {
        ReadExact(bytes, 2);
        length = GetLittleEndian(bytes, 2);
        // A 16-bit field of 0xFFFF marks the 32-bit length, matching the seven-byte prefix that
        // WriteString uses from 0xFFFE on.
        if (length == 0xFFFF) {
            ReadExact(bytes, 4);
            length = GetLittleEndian(bytes, 4);
        }
    }
    // The length is checked before the resize, so a damaged length cannot make the string allocate
    // gigabytes.
    if (length > GetBytesLeft())
        ThrowDamaged(CArchiveException::endOfFile);
    text.resize(length);
    ReadExact(text.data(), length);
}

void CArchive::ThrowDamaged(CArchiveException::Cause cause, const std::string& detail) const
{
    throw CArchiveException(cause, GetFileName(), detail);
}
