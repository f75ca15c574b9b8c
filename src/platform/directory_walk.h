#pragma once

#include <functional>
#include <string>
#include <vector>

// Joins a folder and a name with '/', adding none when the folder already ends
// with '/'; an empty folder gives the name alone. A trailing backslash is part
// of the folder's name, as it is on disk.
std::string JoinPath(const std::string& folder, const std::string& name);

// Position of the last path separator ('/' or '\'), or std::string::npos.
size_t FindLastPathSeparator(const std::string& path);

// Visits the regular files below a folder, depth first. The entries of one
// folder are visited in byte order of their names (files and folders mixed), so
// a walk gives the same order on every machine. Links to folders are not
// followed, so a link cycle cannot trap the walk.
//
// The visitor receives the full path ('/'-joined) and the bare name, and returns
// true to stop the walk. WalkDirectoryTree returns true when a visitor stopped it.
//
// A folder whose entries cannot be listed (permissions, an I/O error), wholly
// or in part, hides files the caller may be looking for, so it goes to
// unlisted, at its place in the walk's order, which returns true to stop the
// walk; the files that could be listed are visited all the same. Without
// unlisted such a folder is passed over. A start folder that does not exist
// has nothing to list and is not reported.
using FileVisitor = std::function<bool(const std::string& path, const std::string& name)>;
using UnlistedFolderVisitor = std::function<bool(const std::string& folder)>;
bool WalkDirectoryTree(const std::string& folder, const FileVisitor& visitor,
                       const UnlistedFolderVisitor& unlisted = {});

// How many whole walks of a folder tree the process has made, by
// WalkDirectoryTree and by the directory index (directory_index.h), each
// counting its own with CountFolderWalk: for the tests of what an operation
// costs in walks.
size_t GetFolderWalkCount();
void CountFolderWalk();

// One entry of a folder as the walk takes it: a folder (never a link to one),
// a file (a plain file or a link to one), or a link that leads to neither (a
// dangling link, a link to a folder), which the walk passes over. Other
// entries (pipes, sockets, devices) are none.
struct CFolderEntry
{
    enum class Kind
    {
        Folder,
        File,
        OtherLink,
    };
    std::string name;
    Kind kind = Kind::File;
    bool isLink = false;
};

enum class FolderListing
{
    Listed,
    // Listed in part: the entries read before the error are given.
    Partly,
    Unlisted,
    // No such folder (or no folder at all).
    Missing,
};

// The entries of one folder, in the order the file system lists them.
FolderListing ListFolder(const std::string& folder, std::vector<CFolderEntry>& entries);
// The entry at that path as ListFolder would give it; false when it is none.
bool GetFolderEntry(const std::string& path, CFolderEntry& entry);

// True when path lies inside folder (the folder itself does not count). Both are
// resolved first (links and "..", of the parts that exist), so a link inside
// the folder that points elsewhere, or a name climbing out with "..", is
// outside. A relative path is taken from the current directory.
bool IsPathInsideFolder(const std::string& path, const std::string& folder);

// True when the path names an existing folder.
bool FolderExists(const std::string& path);
// True when the path names an existing regular file.
bool FileExists(const std::string& path);
