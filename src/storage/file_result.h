#pragma once

// What became of reading or writing a data file. The storage functions return
// it rather than throwing, so that no caller can forget a case and no file
// error travels up into a window's event handler; the platform's file and
// archive exceptions stay inside the storage layer.

#include <stdexcept>
#include <string>

enum class FileStatus
{
    Ok,
    // The file does not exist (reading only).
    Missing,
    // The file exists but cannot be opened or read: permissions, an I/O error,
    // a folder of that name. Its bytes may be perfectly good, so it must never
    // be replaced by defaults.
    Unreadable,
    // The bytes do not form what was expected: the file ends early or holds an
    // impossible value.
    Damaged,
    // The file cannot be created, written or put in place of the old one; the
    // old one is still there.
    Unwritable,
    // Two files below the data directory have the name looked for: either may
    // be a stray copy, so neither is read or written.
    Duplicate,
};

struct CFileResult
{
    FileStatus status = FileStatus::Ok;
    // The file concerned: the one that failed (an earlier season of a
    // competition, say), else the one asked for.
    std::string path;
    // Duplicate: the second file of that name.
    std::string otherPath;

    bool IsOk() const { return status == FileStatus::Ok; }
    explicit operator bool() const { return IsOk(); }

    // The first line of the user's message: "Archive problem : <path>" for a
    // damaged file, "File problem : <path>" for the other failures (with the
    // second file's path for a duplicate); empty when the operation succeeded.
    std::string GetProblemText() const;

    static CFileResult Done(std::string path) { return {FileStatus::Ok, std::move(path), {}}; }
    static CFileResult Failed(FileStatus status, std::string path) { return {status, std::move(path), {}}; }
    static CFileResult Duplicated(std::string path, std::string otherPath)
    {
        return {FileStatus::Duplicate, std::move(path), std::move(otherPath)};
    }
};

// Thrown inside the storage layer when a file looked for by its name is found
// twice below the data directory; RunFileOperation makes it a Duplicate result.
class CDuplicateFileException : public std::runtime_error
{
public:
    CDuplicateFileException(std::string fileName, std::string otherFileName)
        : std::runtime_error("two files of one name: " + fileName + " and " + otherFileName)
        , m_strFileName(std::move(fileName))
        , m_strOtherFileName(std::move(otherFileName))
    {
    }
    const std::string& GetFileName() const { return m_strFileName; }
    const std::string& GetOtherFileName() const { return m_strOtherFileName; }

private:
    std::string m_strFileName;
    std::string m_strOtherFileName;
};

// The direction of an operation, which decides what a file error means.
enum class FileAccess
{
    Read,
    Write
};

// Runs an operation that may throw the platform's file and archive exceptions
// and says what became of it. A file error while reading is Missing when the
// file is not there and Unreadable otherwise; while writing it is Unwritable;
// an archive error is Damaged. The path of the result is the one the error
// names, or path when the operation succeeded.
template <class Operation>
CFileResult RunFileOperation(FileAccess access, const std::string& path, Operation&& operation);

// The non-template part of RunFileOperation: translates the exception being
// handled. Call only inside a catch block.
CFileResult TranslateCurrentFileError(FileAccess access);

template <class Operation>
CFileResult RunFileOperation(FileAccess access, const std::string& path, Operation&& operation)
{
    try {
        operation();
        return CFileResult::Done(path);
    } catch (...) {
        return TranslateCurrentFileError(access);
    }
}
