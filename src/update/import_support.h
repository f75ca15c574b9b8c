#pragma once

// What the results and new-leagues imports share: one index of the competition
// files below the data directory, loading a season into the open competition,
// and moving through an update file whose counts were checked beforehand.

#include "platform/byte_stream.h"
#include "storage/file_result.h"
#include "update/update_file.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CCompetitionFileFailures;

// The competition files (extension "qr", ignoring case) below a folder, found
// once, by their bare names ignoring case. A name that two files have (a stray
// copy in another folder, say) is no file of the index: either could be the
// live one, so the imports leave both alone and say so.
class CCompetitionFileIndex
{
public:
    explicit CCompetitionFileIndex(const std::string& folder);

    // The full path of the one file of that bare name, else an empty text.
    std::string Find(const std::string& name) const;
    // The same with what became of the look-up: Missing, or Duplicate naming
    // both files. A linked file that leads outside the data directory is
    // Missing.
    CFileResult LookUp(const std::string& name, std::string& path) const;
    // True when files of that name were found, once or more.
    bool Contains(const std::string& name) const;
    // A file created during the run.
    void Add(const std::string& path);
    // The folders that could not be listed, in the walk's order: a name not
    // found may lie in one of them, so an import must not go on without them.
    const std::vector<std::string>& GetUnlistedFolders() const { return m_unlistedFolders; }

private:
    // upper-case name -> the paths of that name, in the walk's order
    std::unordered_map<std::string, std::vector<std::string>> m_paths;
    std::vector<std::string> m_unlistedFolders;
};

// An import refused for the folders its index could not list: each goes to
// leftAlone (when given) as "File problem : <folder>". True when there were any.
bool RefuseForUnlistedFolders(const CCompetitionFileIndex& index, CCompetitionFileFailures* leftAlone);

// Reads the season at path into the open competition (the globals), without
// its chain of earlier seasons, which no import needs. The globals change only
// when the whole file was read; g_strCompetitionFile then names the path.
CFileResult LoadOpenCompetition(const std::string& path);

// The bytes left after the current position.
uint64_t GetBytesLeft(const CByteStream& file);
// Passes over count bytes; CArchiveException::endOfFile when fewer are left.
void SkipBytes(CByteStream& file, uint64_t count);
// A count, then that many enciphered 256-byte texts. Reading checks the count
// against the bytes left (CArchiveException).
void WriteFileCipherTexts(CByteStream& file, const std::vector<std::string>& texts);
void ReadFileCipherTexts(CByteStream& file, std::vector<std::string>& texts);
// Two different team names of one competition that their 64-byte fields would
// store as one name make the file damaged (CArchiveException::badData): brought
// in, they would make two teams one.
void CheckTeamNamesKeepApart(const CByteStream& file, const std::vector<std::string>& names);
// Goes back to an earlier position (the streams seek only to their start).
void ReturnToPosition(CByteStream& file, uint64_t position);

// A status line with two counters in it: "Creating competition data (%ld/%ld)".
std::string FormatCounterStatus(const char* format, long first, long second);
// The progress bar takes ints; the file position is shown by its low 32 bits
// as long as the file is shorter than 2 GB.
int ToProgressPosition(uint64_t position);

// The busy state of the progress for one run of a flow or an engine; the
// scopes of the engines nest in the flow's.
class CBusyScope
{
public:
    explicit CBusyScope(IUpdateProgress& progress) : m_progress(progress) { m_progress.SetBusy(true); }
    ~CBusyScope() { m_progress.SetBusy(false); }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    IUpdateProgress& m_progress;
};
