#pragma once

#include <stdexcept>
#include <string>

// Two families of errors, kept apart because the data-file loaders report them
// with different messages ("File problem : %s" and "Archive problem : %s").
// Both carry the name of the file concerned.

// A file could not be opened, written, flushed, renamed or closed.
class CFileException : public std::runtime_error
{
public:
    enum Cause { generic, fileNotFound, accessDenied, readFailed, writeFailed, closeFailed, renameFailed };

    CFileException(Cause cause, std::string fileName, const std::string& detail = {});

    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_strFileName; }

private:
    Cause m_cause;
    std::string m_strFileName;
};

// The bytes of a file do not form what was expected: the file ended inside a
// value, or a value read from it is impossible (a damaged file).
class CArchiveException : public std::runtime_error
{
public:
    enum Cause { endOfFile, badIndex, badCount, badData };

    CArchiveException(Cause cause, std::string fileName, const std::string& detail = {});

    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_strFileName; }

private:
    Cause m_cause;
    std::string m_strFileName;
};
