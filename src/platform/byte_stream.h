#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A sequence of bytes that can be read or written in order: a file on disk or a
// block of memory. Archives and the enciphered field helpers work on it.
class CByteStream
{
public:
    virtual ~CByteStream() = default;

    // Reads up to count bytes; returns how many were read (fewer only at the end).
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes all count bytes or throws CFileException.
    virtual void Write(const void* buffer, size_t count) = 0;

    virtual uint64_t GetLength() const = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual void SeekToBegin() = 0;

    // The name that errors report: the path of a file, or the name a memory block was given.
    virtual const std::string& GetFilePath() const = 0;

    // Reads exactly count bytes or throws CArchiveException::endOfFile.
    void ReadExact(void* buffer, size_t count);
};

// A binary file on disk.
//
// Its length and position are kept by the object, not asked of the system: the
// readers check counts against the bytes left many times a record. The length
// of a file opened for reading is the one it had when it was opened.
//
// Writing never touches the file in place: the bytes go to a temporary file in
// the same folder, and Close() flushes it to the disk and renames it over the
// target. A write that fails, or a file destroyed without Close(), leaves the
// old file as it was and removes the temporary one. A path that is a symbolic
// link is written through to the file the link leads to (the temporary file
// lies beside that file): the link stays a link. A link that cannot be
// followed (a loop) or whose file's folder cannot be written in fails as any
// other write does.
class CBinaryFile : public CByteStream
{
public:
    enum class Mode { Read, Write };

    CBinaryFile() = default;
    // Opens at once; throws CFileException when the file cannot be opened.
    CBinaryFile(const std::string& path, Mode mode);
    ~CBinaryFile() override;

    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;

    void Open(const std::string& path, Mode mode);
    bool IsOpen() const { return m_pFile != nullptr; }
    // The descriptor of the open file (of the temporary file while writing),
    // for a library that writes through descriptors of its own; -1 when closed.
    // Close() still commits what was written through it.
    int GetDescriptor() const;

    // Read mode: closes the file. Write mode: makes the written bytes the file's
    // content, or throws CFileException and leaves the old file in place.
    void Close();
    // Drops the file without committing what was written.
    void Abort() noexcept;

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t GetLength() const override;
    uint64_t GetPosition() const override;
    void SeekToBegin() override;
    const std::string& GetFilePath() const override { return m_strPath; }

private:
    std::FILE* m_pFile = nullptr;
    Mode m_mode = Mode::Read;
    uint64_t m_nLength = 0;   // read mode
    uint64_t m_nPosition = 0;
    std::string m_strPath;
    std::string m_strTargetPath; // write mode: the file renamed over, m_strPath with its links followed
    std::string m_strTempPath;
};

// A stream over bytes held in memory: for building and checking file images.
class CMemoryFile : public CByteStream
{
public:
    explicit CMemoryFile(std::string name = "memory", std::string bytes = {});

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t GetLength() const override { return m_bytes.size(); }
    uint64_t GetPosition() const override { return m_nPosition; }
    const std::string& GetFilePath() const override { return m_strName; }

    const std::string& GetBytes() const { return m_bytes; }
    void SeekToBegin() override { m_nPosition = 0; }

private:
    std::string m_strName;
    std::string m_bytes;
    size_t m_nPosition = 0;
};

// True when path names a temporary file that a CBinaryFile writing target
// uses until it is closed: a folder walk passes such files over.
bool IsTemporaryFileOf(const std::string& path, const std::string& target);
// True when a bare file name has the form of such a temporary file of any
// target: "<name>.tmp-" and six letters or digits.
bool IsTemporaryFileName(const std::string& name);
// Removes the temporary files that writes cut short (a killed program) left in
// folder and its sub-folders: plain files named as IsTemporaryFileName says,
// nothing else. They are never the data, which a write changes only by its
// final rename. Only for a folder in which no other program may be writing:
// its write in progress would be lost. Links to folders are not followed.
void RemoveTemporaryFiles(const std::string& folder);

// A kill point for the tests: called with the path of each file that a
// CBinaryFile write has put in place, right after it is there. A test ends
// its process in it to see what a crash right after that write leaves behind.
// Nothing else sets it; null (the default) calls nothing.
using CFileReplacedHook = void (*)(const std::string& path);
void SetFileReplacedHook(CFileReplacedHook hook);

// The whole content of a file, or throws CFileException.
std::string ReadWholeFile(const std::string& path);
// Replaces a file's content safely (see CBinaryFile).
void WriteWholeFile(const std::string& path, const std::string& bytes);
