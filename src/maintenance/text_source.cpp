/*
 * Holds a whole file's bytes and hands them out line by line from a moving position, counting the
 * lines read. GetDataDirectoryFile joins a bare name onto g_strDataDir.
 */
#include "maintenance/text_source.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

CTextSource::CTextSource(const std::string& path)
    : m_strPath(path)
    , m_bytes(ReadWholeFile(path))
{
}

bool CTextSource::ReadLine(std::string& line)
{
    if (m_nPosition >= m_bytes.size())
        return false;
    const size_t end = m_bytes.find('\n', m_nPosition);
    // A last line without LF moves the position to the end, so the next call returns false.
    const size_t next = end == std::string::npos ? m_bytes.size() : end + 1;
    size_t length = (end == std::string::npos ? m_bytes.size() : end) - m_nPosition;
    // A CR is dropped only right before an LF: "ab\r\n" gives "ab", while "ab\r" at the end of the
    // file stays whole.
    if (end != std::string::npos && length > 0 && m_bytes[end - 1] == '\r')
        --length;
    line.assign(m_bytes, m_nPosition, length);
    m_nPosition = next;
    ++m_nLineNumber;
    return true;
}

std::string GetDataDirectoryFile(const std::string& name)
{
    return JoinPath(g_strDataDir, name);
}
