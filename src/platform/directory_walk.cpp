#include "platform/directory_walk.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // On this system a backslash is a letter of a name: a folder named
    // "Backup\" is not "Backup" with a separator.
    if (folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

size_t FindLastPathSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

namespace {

// The entry's own type as the listing gave it (asked of the file system only
// when the listing did not say), not the link's target: a link to a folder is
// neither followed nor visited. A status call per entry was most of a walk of
// the whole data directory.
bool ClassifyEntry(const fs::directory_entry& entry, CFolderEntry::Kind& kind, bool& isLink)
{
    std::error_code error;
    isLink = entry.is_symlink(error);
    if (error)
        return false;
    if (!isLink) {
        if (entry.is_directory(error)) {
            kind = CFolderEntry::Kind::Folder;
            return true;
        }
        if (error || !entry.is_regular_file(error))
            return false;
        kind = CFolderEntry::Kind::File;
        return true;
    }
    // A link to a file is visited as the file.
    kind = entry.is_regular_file(error) ? CFolderEntry::Kind::File : CFolderEntry::Kind::OtherLink;
    return true;
}

} // namespace

FolderListing ListFolder(const std::string& folder, std::vector<CFolderEntry>& entries)
{
    // No skip_permission_denied: a folder the walk may not read must be told
    // from an empty one.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        const bool absent = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
        return absent ? FolderListing::Missing : FolderListing::Unlisted;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            return FolderListing::Partly;
        CFolderEntry entry;
        if (ClassifyEntry(*it, entry.kind, entry.isLink)) {
            entry.name = it->path().filename().string();
            entries.push_back(std::move(entry));
        }
    }
    return error ? FolderListing::Partly : FolderListing::Listed;
}

bool GetFolderEntry(const std::string& path, CFolderEntry& entry)
{
    std::error_code error;
    const fs::directory_entry found(path, error);
    if (error || !ClassifyEntry(found, entry.kind, entry.isLink))
        return false;
    entry.name = found.path().filename().string();
    return true;
}

namespace {

bool WalkFolder(const std::string& folder, bool isStart, const FileVisitor& visitor,
                const UnlistedFolderVisitor& unlisted)
{
    std::vector<CFolderEntry> entries;
    const FolderListing listing = ListFolder(folder, entries);
    if (listing == FolderListing::Missing && isStart)
        return false;
    if (listing != FolderListing::Listed && unlisted && unlisted(folder))
        return true;
    std::sort(entries.begin(), entries.end(),
              [](const CFolderEntry& a, const CFolderEntry& b) { return a.name < b.name; });

    for (const CFolderEntry& entry : entries) {
        const std::string path = JoinPath(folder, entry.name);
        if (entry.kind == CFolderEntry::Kind::Folder) {
            if (WalkFolder(path, false, visitor, unlisted))
                return true;
        } else if (entry.kind == CFolderEntry::Kind::File && visitor(path, entry.name)) {
            return true;
        }
    }
    return false;
}

std::atomic<size_t> g_nFolderWalks {0};

} // namespace

size_t GetFolderWalkCount()
{
    return g_nFolderWalks;
}

void CountFolderWalk()
{
    ++g_nFolderWalks;
}

bool WalkDirectoryTree(const std::string& folder, const FileVisitor& visitor, const UnlistedFolderVisitor& unlisted)
{
    CountFolderWalk();
    return WalkFolder(folder, true, visitor, unlisted);
}

namespace {

// The path with every link and "." or ".." of its existing part resolved;
// empty when that fails.
fs::path ResolvedPath(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return {};
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error)
        return {};
    // weakly_canonical leaves ".." after the first missing part as it is.
    return resolved.lexically_normal();
}

} // namespace

bool IsPathInsideFolder(const std::string& path, const std::string& folder)
{
    const fs::path root = ResolvedPath(folder);
    const fs::path target = ResolvedPath(path);
    if (root.empty() || target.empty())
        return false;
    auto rootPart = root.begin();
    auto targetPart = target.begin();
    for (; rootPart != root.end(); ++rootPart, ++targetPart) {
        // A root that ends with a separator has an empty last part.
        if (rootPart->empty() && std::next(rootPart) == root.end())
            break;
        if (targetPart == target.end() || *rootPart != *targetPart)
            return false;
    }
    for (; targetPart != target.end(); ++targetPart) {
        if (!targetPart->empty())
            return true;
    }
    return false;
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}
