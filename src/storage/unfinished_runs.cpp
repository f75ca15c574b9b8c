/*
 * Run marks are kept as small text files in the data directory, one per LongRun, named by
 * GetRunMarkName. MarkRunStarted writes the detail as the first line, MarkRunLeftUndone adds a
 * second line "left undone", and MarkRunEnded deletes the file. FindRunMark reads the file back
 * into a CRunMark. A missing file means no mark, and its first and second lines give the detail
 * and the leftUndone flag.
 */
#include "storage/unfinished_runs.h"

#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The second line of a mark that a run kept at its end.
const char* const kLeftUndoneLine = "left undone";

CFileResult WriteRunMark(LongRun run, const std::string& text)
{
    // Both writing calls come here, so a started mark and a left-undone mark share one path and
    // one file.
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    // CBinaryFile puts the file in place only once it is complete and synced:
    // a mark is either whole or the old one.
    return RunFileOperation(FileAccess::Write, path, [&] { WriteWholeFile(path, text); });
}

} // namespace

const char* GetRunMarkName(LongRun run)
{
    switch (run) {
    case LongRun::PowerRecalculation: return "Recalculation.pending";
    case LongRun::FixDatabase: return "FixDatabase.pending";
    case LongRun::RepairPowers: return "RepairPowers.pending";
    case LongRun::ResultsImport: return "ResultsImport.pending";
    case LongRun::OddsImport: return "OddsImport.pending";
    case LongRun::LeagueImport: return "LeagueImport.pending";
    }
    // Reached only for a value outside the six enumerators, such as an integer cast to LongRun.
    return "Run.pending";
}

CFileResult MarkRunStarted(LongRun run, const std::string& detail)
{
    return WriteRunMark(run, detail + "\n");
}

CFileResult MarkRunEnded(LongRun run)
{
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    // A mark that is already gone counts as removed: ENOENT yields Done, so ending a run twice
    // still succeeds.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        return CFileResult::Failed(FileStatus::Unwritable, path);
    return CFileResult::Done(path);
}

CFileResult MarkRunLeftUndone(LongRun run, const std::string& detail)
{
    return WriteRunMark(run, detail + "\n" + kLeftUndoneLine + "\n");
}

CFileResult MarkRunReachedEnd(LongRun run, bool leftUndone, const std::string& detail)
{
    return leftUndone ? MarkRunLeftUndone(run, detail) : MarkRunEnded(run);
}

std::optional<CRunMark> FindRunMark(LongRun run)
{
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    if (!FileExists(path))
        return std::nullopt;
    std::string text;
    // The result of the read is not checked. When the read fails, text stays empty, so detail is
    // "" and leftUndone stays false.
    RunFileOperation(FileAccess::Read, path, [&] { text = ReadWholeFile(path); });
    CRunMark mark;
    // Example "a.upd\nleft undone\n": end is 5, detail is "a.upd", second is 6, and the compare
    // matches, so leftUndone is true. A text with no line break becomes the detail whole, and
    // leftUndone stays false.
    const size_t end = text.find_first_of("\r\n");
    mark.detail = text.substr(0, end);
    if (end != std::string::npos) {
        // Any run of line breaks is skipped, so "\r\n" and blank lines between the two lines still
        // find the second line.
        const size_t second = text.find_first_not_of("\r\n", end);
        mark.leftUndone = second != std::string::npos &&
                          text.compare(second, std::strlen(kLeftUndoneLine), kLeftUndoneLine) == 0;
    }
    return mark;
}
