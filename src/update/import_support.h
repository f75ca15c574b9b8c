#pragma once

// What the results and new-leagues imports share: one index of the competition
// files below the data directory (CCompetitionFileIndex), loading a season
// into the open competition, and moving through an update file whose counts
// were checked beforehand.

#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "storage/competition_file.h"
#include "storage/file_result.h"
#include "storage/unfinished_runs.h"
#include "update/update_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CCompetitionFileFailures;

// An import refused for the folders its index could not list: each goes to
// leftAlone (when given) as "File problem : <folder>". True when there were any.
bool RefuseForUnlistedFolders(const CCompetitionFileIndex& index, CCompetitionFileFailures* leftAlone);

// What an import flow hands its engines about their runs' marks
// (storage/unfinished_runs.h), and learns back from them: the update file the
// marks name, and the runs that reached their end. An engine given none
// removes its mark itself at its end.
class CImportMarks
{
public:
    // source: the local update file that the data editors chose, which the
    // next start names to import again; empty for a download.
    explicit CImportMarks(std::string source = {}) : m_strSource(std::move(source)) {}

    const std::string& GetSource() const { return m_strSource; }
    // The run reached its end (told what it left alone, if anything): its
    // mark stays until EndMarks.
    void AddReached(LongRun run) { m_arrReached.push_back(run); }
    bool IsEmpty() const { return m_arrReached.empty(); }
    // Removes the marks of the runs that reached their end. The flow calls it
    // once its own last write is done: the configuration, which holds the
    // competition list and the last-update dates that the import changed.
    void EndMarks() const;

private:
    std::string m_strSource;
    std::vector<LongRun> m_arrReached;
};

// Writes the import's mark before its first change, with its detail (one
// line): false, said at once ("File problem : <mark>"), when it cannot be
// written, and the import must not change anything: a crash of it would go
// unnoticed.
bool MarkImportStarted(LongRun run, const std::string& detail);
// The same with the source of marks (none without them) as the detail.
bool MarkImportStarted(LongRun run, const CImportMarks* marks);
// The run reached its end: its mark goes now, or with marks, when the flow
// ends them (CImportMarks::EndMarks).
void EndImportRun(LongRun run, CImportMarks* marks);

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

// A record of an update file that gives a name holding a control character
// (HoldsControlCharacter), where the reading alone shows that the name is to
// be written (a name of the competition list, a team that a league file
// appends): thrown by the readers where they meet it, so that the file is
// refused as damaged before anything changes. The engines catch it before the
// other damage and show the refusal, which names the record. A name that is
// new only against a stored season is judged where the season is known
// (AcceptNewName).
class CControlCharacterName : public CArchiveException
{
public:
    CControlCharacterName(const CByteStream& file, const std::string& record);
    // "<record> : a name may not hold ..." (FormatControlCharacterRefusal).
    const std::string& GetRefusal() const { return m_strRefusal; }

private:
    std::string m_strRefusal;
};
// Throws CControlCharacterName when the name holds a control character;
// record() says which record and field gave it, asked for only then.
template <class Record>
void CheckRecordName(const CByteStream& file, std::string_view name, const Record& record)
{
    if (HoldsControlCharacter(name))
        throw CControlCharacterName(file, record());
}

// The refusal of a name that an import was about to write, naming the record
// that gave it, as CControlCharacterName's (caption "Error").
void ShowNameRefusal(const std::string& record);
// A name that an import is about to write new, where the season held another
// name or none: true when it may be written; false, with the refusal shown,
// when it holds a control character. A name that the season holds already
// is its own stored text and is never judged; record() is asked for only on
// a refusal.
template <class Record>
bool AcceptNewName(std::string_view name, const Record& record)
{
    if (!HoldsControlCharacter(name))
        return true;
    ShowNameRefusal(record());
    return false;
}

// Goes back to an earlier position (the streams seek only to their start).
void ReturnToPosition(CByteStream& file, uint64_t position);

// A status line with two counters in it: "Creating competition data (%ld/%ld)".
std::string FormatCounterStatus(const char* format, long first, long second);
// The progress bar takes ints; the file position is shown by its low 32 bits
// as long as the file is shorter than 2 GB.
int ToProgressPosition(uint64_t position);

// One state of the progress (Set(true) at the start, Set(false) at the end)
// for the object's lifetime.
template <void (IUpdateProgress::*Set)(bool)>
class CProgressStateScope
{
public:
    explicit CProgressStateScope(IUpdateProgress& progress) : m_progress(progress) { (m_progress.*Set)(true); }
    ~CProgressStateScope() { (m_progress.*Set)(false); }
    CProgressStateScope(const CProgressStateScope&) = delete;
    CProgressStateScope& operator=(const CProgressStateScope&) = delete;

private:
    IUpdateProgress& m_progress;
};

// The busy state of the progress for one run of a flow or an engine; the
// scopes of the engines nest in the flow's.
using CBusyScope = CProgressStateScope<&IUpdateProgress::SetBusy>;
// A download under way, which the progress may show and stop.
using CDownloadingScope = CProgressStateScope<&IUpdateProgress::SetDownloading>;
