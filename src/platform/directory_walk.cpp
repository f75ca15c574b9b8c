#include "platform/directory_walk.h"

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    const char last = folder.back();
    if (last == '/' || last == '\\')
        return folder + name;
    return folder + '/' + name;
}

size_t FindLastPathSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

namespace {

bool WalkFolder(const std::string& folder, bool isStart, const FileVisitor& visitor,
                const UnlistedFolderVisitor& unlisted)
{
    // No skip_permission_denied: a folder the walk may not read must be told
    // from an empty one.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        const bool absent = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
        if (isStart && absent)
            return false;
        return unlisted && unlisted(folder);
    }

    struct Entry
    {
        std::string name;
        bool isFolder;
    };
    std::vector<Entry> entries;
    bool listed = true;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            listed = false;
            break;
        }
        const fs::directory_entry& entry = *it;
        std::error_code statusError;
        // The entry's own type as the listing gave it (asked of the file
        // system only when the listing did not say), not the link's target:
        // a link to a folder is neither followed nor visited. A look-up walks
        // the whole data directory, and a status call per entry was most of
        // the walk.
        const bool isLink = entry.is_symlink(statusError);
        if (statusError)
            continue;
        if (!isLink && entry.is_directory(statusError)) {
            entries.push_back({entry.path().filename().string(), true});
        } else if (!statusError && entry.is_regular_file(statusError)) {
            // A plain file, or a link to one.
            entries.push_back({entry.path().filename().string(), false});
        }
    }
    if (!listed && unlisted && unlisted(folder))
        return true;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    for (const Entry& entry : entries) {
        const std::string path = JoinPath(folder, entry.name);
        if (entry.isFolder) {
            if (WalkFolder(path, false, visitor, unlisted))
                return true;
        } else if (visitor(path, entry.name)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool WalkDirectoryTree(const std::string& folder, const FileVisitor& visitor, const UnlistedFolderVisitor& unlisted)
{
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
