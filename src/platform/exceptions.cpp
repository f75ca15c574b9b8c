/*
 * Builds the what() text of both exception types from a fixed phrase for the cause, the file name
 * and an optional detail, so a loader can show the exception's message as it stands. A switch
 * turns each cause into its phrase, and a shared fallback after the switch covers the generic or
 * damaged-data cause and any value outside the enumeration.
 */
#include "platform/exceptions.h"

namespace {

// Example: ("read failed", "a.dat", "disk full") gives "read failed: a.dat (disk full)"; an empty
// detail drops the parentheses.
std::string Describe(const char* what, const std::string& fileName, const std::string& detail)
{
    std::string text = what;
    text += ": ";
    text += fileName;
    if (!detail.empty()) {
        text += " (";
        text += detail;
        text += ')';
    }
    return text;
}

const char* FileCauseText(CFileException::Cause cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return "file not found";
    case CFileException::accessDenied: return "access denied";
    case CFileException::readFailed: return "read failed";
    case CFileException::writeFailed: return "write failed";
    case CFileException::closeFailed: return "close failed";
    case CFileException::renameFailed: return "rename failed";
    case CFileException::generic: break;
    }
    return "file error";
}

const char* ArchiveCauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::badIndex: return "index out of range";
    case CArchiveException::badCount: return "impossible count";
    case CArchiveException::badData: break;
    }
    return "damaged data";
}

} // namespace

// The std::runtime_error base is built before the members whatever the listed order, so fileName
// is read for the message before it is moved into m_strFileName.
CFileException::CFileException(Cause cause, std::string fileName, const std::string& detail)
    : std::runtime_error(Describe(FileCauseText(cause), fileName, detail))
    , m_cause(cause)
    , m_strFileName(std::move(fileName))
{
}

CArchiveException::CArchiveException(Cause cause, std::string fileName, const std::string& detail)
    : std::runtime_error(Describe(ArchiveCauseText(cause), fileName, detail))
    , m_cause(cause)
    , m_strFileName(std::move(fileName))
{
}
