#include "storage/data_file.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>

namespace {

// Files that could not be read in this run and must not be written over.
std::set<std::string>& HeldFiles()
{
    static std::set<std::string> held;
    return held;
}

void Hold(const std::string& path)
{
    HeldFiles().insert(path);
}

bool IsHeld(const std::string& path)
{
    return HeldFiles().count(path) != 0;
}

std::string FirstLine(const CDataFileMessages& messages, const CFileResult& result)
{
    if (result.status == FileStatus::Damaged && !messages.fixedArchiveProblem.empty())
        return messages.fixedArchiveProblem;
    if (result.status != FileStatus::Damaged && !messages.fixedFileProblem.empty())
        return messages.fixedFileProblem;
    return result.GetProblemText();
}

// The first line, then each consequence that is not empty on a line of its own.
void Report(const CDataFileMessages& messages, const CFileResult& result,
            std::initializer_list<std::string> consequences)
{
    std::string text = FirstLine(messages, result);
    for (const std::string& line : consequences) {
        if (!line.empty())
            text += "\n" + line;
    }
    ShowError(text, messages.caption);
}

// The names a damaged copy of path may be kept as, in order: "<path>.bad",
// then "<path>.bad.1", "<path>.bad.2" and so on.
std::string KeptName(const std::string& path, int number)
{
    return path + ".bad" + (number == 0 ? std::string() : "." + std::to_string(number));
}

// Moves a damaged file out of the way under the first of its kept names that
// is free, and returns that name; empty when the file stays where it is. A
// name already taken holds an earlier damaged copy, which must not be
// replaced: rename would drop it without a word. A file reached through a
// link (one the user keeps elsewhere) is copied instead, and the link stays:
// what is written next goes where it leads.
std::string KeepAside(const std::string& path)
{
    for (int number = 0;; ++number) {
        const std::string kept = KeptName(path, number);
        struct stat info {};
        if (::lstat(kept.c_str(), &info) == 0)
            continue;
        if (errno != ENOENT)
            return {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            try {
                WriteWholeFile(kept, ReadWholeFile(path));
                return kept;
            } catch (const CFileException&) {
                return {};
            }
        }
        return std::rename(path.c_str(), kept.c_str()) == 0 ? kept : std::string();
    }
}

} // namespace

std::string GetDataFilePath(const std::string& name)
{
    return JoinPath(g_strDataDir, name);
}

std::string ResolveDataPath(const std::string& path)
{
    // Paths are relative to the data directory (the folder the program started in).
    if (path.empty() || path[0] == '/')
        return path;
    return JoinPath(g_strDataDir, path);
}

CFileResult LoadDataFile(const std::string& name, const std::function<void(CByteStream&)>& read,
                         const CDataFileMessages& messages)
{
    const std::string path = GetDataFilePath(name);
    CFileResult result = RunFileOperation(FileAccess::Read, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Read);
        read(file);
        file.Close();
    });
    // Only the file asked for can be missing: an error about another file read
    // on the way says nothing about this one, which must then be kept.
    if (result.status == FileStatus::Missing && result.path != path)
        result.status = FileStatus::Unreadable;
    switch (result.status) {
    case FileStatus::Ok: break;
    case FileStatus::Missing: Report(messages, result, {messages.loadConsequence}); break;
    case FileStatus::Damaged:
        if (const std::string kept = KeepAside(path); !kept.empty()) {
            Report(messages, result, {messages.loadConsequence, "The damaged file was kept as " + kept + "."});
            break;
        }
        Hold(path);
        Report(messages, result, {"The damaged file is left as it is, and this run does not write over it."});
        break;
    case FileStatus::Unreadable:
    case FileStatus::Unwritable:
    case FileStatus::Duplicate:
        Hold(path);
        result.status = FileStatus::Unreadable;
        Report(messages, result,
               {"The file exists but cannot be read. It is left as it is, and this run does not write over it."});
        break;
    }
    return result;
}

CFileResult SaveDataFile(const std::string& name, const std::function<void(CByteStream&)>& write,
                         const CDataFileMessages& messages)
{
    const std::string path = GetDataFilePath(name);
    if (IsHeld(path))
        return CFileResult::Failed(FileStatus::Unwritable, path);
    const CFileResult result = RunFileOperation(FileAccess::Write, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        write(file);
        file.Close();
    });
    if (!result)
        Report(messages, result, {messages.saveConsequence});
    return result;
}
