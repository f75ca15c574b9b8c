/*
 * Helpers that the import engines share: the marks of their runs, loading a season into the open
 * competition, and moving through an update file's stream. MarkImportStarted writes a run's mark
 * before its first change. EndImportRun either removes the mark at once or, given a CImportMarks,
 * keeps the run so that EndMarks removes it after the flow's configuration save. The stream
 * helpers throw CArchiveException on short or damaged data, so a file can be refused before
 * anything is written.
 */
#include "update/import_support.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/team_data.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/competition_file_walk.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

#include <algorithm>
#include <cstdio>
#include <limits>

bool RefuseForUnlistedFolders(const CCompetitionFileIndex& index, CCompetitionFileFailures* leftAlone)
{
    if (leftAlone) {
        for (const std::string& folder : index.GetUnlistedFolders())
            leftAlone->Add(CFileResult::Failed(FileStatus::Unreadable, folder));
    }
    // True even when leftAlone is null, so the caller refuses the import either way.
    return !index.GetUnlistedFolders().empty();
}

void CImportMarks::EndMarks() const
{
    for (const LongRun run : m_arrReached)
        MarkRunEnded(run);
}

bool MarkImportStarted(LongRun run, const std::string& detail)
{
    // Converted to bool, the result is the success. The problem is shown here, so a caller only
    // has to stop.
    const CFileResult marked = MarkRunStarted(run, detail);
    // The mark is no season or data file that the import left alone: it is
    // said on its own, before the import's failure.
    if (!marked)
        ShowError(marked.GetProblemText() + "\nThe import did not go on.", "Error");
    return static_cast<bool>(marked);
}

bool MarkImportStarted(LongRun run, const CImportMarks* marks)
{
    // Without marks the detail is an empty string, since a download names no source.
    return MarkImportStarted(run, marks ? marks->GetSource() : std::string());
}

void EndImportRun(LongRun run, CImportMarks* marks)
{
    // With marks, removal waits for the flow's EndMarks after its save. Without them the mark goes
    // now.
    if (marks)
        marks->AddReached(run);
    else
        MarkRunEnded(run);
}

CFileResult LoadOpenCompetition(const std::string& path)
{
    CCompetition competition;
    CCompetitionOptions options;
    options.strFileName = CutToBareName(path);
    options.deriveLeagueId = true;
    // No global is touched before this read succeeds, so a failed read leaves the open competition
    // as it was.
    const CFileResult read = ReadCompetitionFile(path, competition, options);
    if (!read)
        return read;
    SetOpenCompetitionHeader(competition.header);
    g_arrTeams = std::move(competition.teams);
    g_arrMatches = std::move(competition.matches);
    // The earlier seasons are not read, so any history still held would belong to another
    // competition.
    g_arrHistorySeasons.clear();
    g_arrHistoryTeams.clear();
    g_strCompetitionFile = path;
    return read;
}

uint64_t GetBytesLeft(const CByteStream& file)
{
    // A position past the end gives 0 rather than a wrapped unsigned difference: length 100 at
    // position 120 gives 0.
    return file.GetLength() > file.GetPosition() ? file.GetLength() - file.GetPosition() : 0;
}

void SkipBytes(CByteStream& file, uint64_t count)
{
    // Checked before any read, so a count that is too large throws before it consumes anything.
    if (count > GetBytesLeft(file))
        throw CArchiveException(CArchiveException::endOfFile, file.GetFilePath());
    char buffer[65536];
    while (count > 0) {
        // Reads in 64 KB pieces: a count of 150000 reads 65536, 65536 and then 18928 bytes.
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(count, sizeof buffer));
        file.ReadExact(buffer, chunk);
        count -= chunk;
    }
}

void WriteFileCipherTexts(CByteStream& file, const std::vector<std::string>& texts)
{
    WriteFileCipherInt(file, static_cast<int32_t>(texts.size()));
    for (const std::string& text : texts)
        WriteFileCipherText(file, text);
}

void ReadFileCipherTexts(CByteStream& file, std::vector<std::string>& texts)
{
    // The count is checked before the vector is sized, so a damaged count cannot allocate beyond
    // what the file holds.
    texts.assign(static_cast<size_t>(ReadFileCipherCount(file, kTextFieldSize)), std::string());
    for (std::string& text : texts)
        ReadFileCipherText(file, text);
}

void CheckTeamNamesKeepApart(const CByteStream& file, const std::vector<std::string>& names)
{
    if (const std::optional<CTeamNameClash> clash = FindTeamNameClash(names))
        throw CArchiveException(CArchiveException::badData, file.GetFilePath(),
                                "the team names \"" + clash->first + "\" and \"" + clash->second +
                                    "\" are stored alike");
}

CControlCharacterName::CControlCharacterName(const CByteStream& file, const std::string& record)
    : CArchiveException(CArchiveException::badData, file.GetFilePath(), record + " holds a control character")
    , m_strRefusal(FormatControlCharacterRefusal(record))
{
}

void ShowNameRefusal(const std::string& record)
{
    ShowError(FormatControlCharacterRefusal(record), "Error");
}

void ReturnToPosition(CByteStream& file, uint64_t position)
{
    file.SeekToBegin();
    // The position must not be past the end; otherwise SkipBytes throws endOfFile after the
    // rewind.
    SkipBytes(file, position);
}

std::string FormatCounterStatus(const char* format, long first, long second)
{
    char text[256];
    // The format must take exactly two longs, and the text is cut at 255 characters.
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

int ToProgressPosition(uint64_t position)
{
    // Clamps rather than wraps: a position of 3000000000 shows as 2147483647.
    return static_cast<int>(std::min<uint64_t>(position, std::numeric_limits<int>::max()));
}
