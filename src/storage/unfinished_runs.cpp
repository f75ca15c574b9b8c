#include "storage/unfinished_runs.h"

#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "storage/data_file.h"

#include <cerrno>
#include <cstdio>

const char* GetRunMarkName(LongRun run)
{
    switch (run) {
    case LongRun::PowerRecalculation: return "Recalculation.pending";
    case LongRun::FixDatabase: return "FixDatabase.pending";
    case LongRun::RepairPowers: return "RepairPowers.pending";
    case LongRun::ResultsImport: return "ResultsImport.pending";
    }
    return "Run.pending";
}

CFileResult MarkRunStarted(LongRun run, const std::string& detail)
{
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    // CBinaryFile puts the file in place only once it is complete and synced:
    // a mark is either whole or the old one.
    return RunFileOperation(FileAccess::Write, path, [&] { WriteWholeFile(path, detail + "\n"); });
}

CFileResult MarkRunEnded(LongRun run)
{
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        return CFileResult::Failed(FileStatus::Unwritable, path);
    return CFileResult::Done(path);
}

std::optional<std::string> FindRunMark(LongRun run)
{
    const std::string path = GetDataFilePath(GetRunMarkName(run));
    if (!FileExists(path))
        return std::nullopt;
    std::string detail;
    RunFileOperation(FileAccess::Read, path, [&] { detail = ReadWholeFile(path); });
    const size_t end = detail.find_first_of("\r\n");
    if (end != std::string::npos)
        detail.resize(end);
    return detail;
}
