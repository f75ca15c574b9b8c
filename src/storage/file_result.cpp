/*
 * Builds the user's message for a file result and turns the exception being handled into a result,
 * so callers of the storage layer see statuses instead of platform exceptions.
 */
#include "storage/file_result.h"

#include "platform/exceptions.h"

std::string CFileResult::GetProblemText() const
{
    switch (status) {
    case FileStatus::Ok: return {};
    case FileStatus::Damaged: return "Archive problem : " + path;
    case FileStatus::Duplicate:
        return "File problem : " + path + " and " + otherPath + " have one name; neither is used";
    case FileStatus::Missing:
    case FileStatus::Unreadable:
    case FileStatus::Unwritable: break;
    }
    return "File problem : " + path;
}

CFileResult TranslateCurrentFileError(FileAccess access)
{
    try {
        // Rethrows the exception in flight so the catch clauses below can sort it by type; an
        // exception of any other type leaves this function as it came.
        throw;
    } catch (const CFileException& e) {
        // While writing, every file error counts as Unwritable, whatever its cause.
        if (access == FileAccess::Write)
            return CFileResult::Failed(FileStatus::Unwritable, e.GetFileName());
        const bool missing = e.GetCause() == CFileException::fileNotFound;
        return CFileResult::Failed(missing ? FileStatus::Missing : FileStatus::Unreadable, e.GetFileName());
    } catch (const CArchiveException& e) {
        return CFileResult::Failed(FileStatus::Damaged, e.GetFileName());
    } catch (const CDuplicateFileException& e) {
        return CFileResult::Duplicated(e.GetFileName(), e.GetOtherFileName());
    }
}
