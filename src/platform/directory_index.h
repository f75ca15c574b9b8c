#pragma once

// The files below a folder, by name, from one walk of it kept true.
//
// Looking a name up by walking the folder costs a walk of every folder and
// file below it, and the program looks names up by the hundred (every listed
// part at start-up, every earlier season of every read). The index walks once
// and then watches every folder it walked (inotify): whatever changes below
// the folder after the walk, the program's own writes and anyone else's alike,
// is told to it, and it takes in each change (re-reads the entry, walks a new
// folder, forgets a removed one) at the next question. So every answer is the
// one a walk (WalkDirectoryTree) made at the moment of the question would give:
// the same files in the same order, the same folders that could not be listed.
//
// Where nothing would tell it of a change, the index walks the whole folder
// again at every question, as a look-up did before: when it cannot watch a
// folder (no watches left, a folder listed only in part), when the start
// folder itself cannot be listed or is not there, when a folder lies on a
// file system whose watches miss the changes made on other machines (a
// network share), and after the watches' queue overflowed (once); and once
// when the process has come to act as another user or group, which may list
// other folders, or is a fork of the one that walked (it shares the watches'
// queue, and reading it would take the events from the other). Outside the
// folder two things can change what a walk finds: a mount or unmount anywhere
// (the kernel tells of one on the mount table, /proc/self/mountinfo), since a
// file system mounted over a folder below hides what the watches see; and the
// way down to the folder, when a folder above is renamed, removed, replaced
// or closed to the process, which every question checks (one stat: the path
// must still lead to the folder walked). Either walks again, as an overflow
// does. (Watching the folders above instead costs nothing per question, but
// a watch that tells of their permissions marks every entry the kernel holds
// of each of them, a whole temporary folder's at every walk.) A folder
// reached at two paths (a bind mount) has one watch, whose changes are taken
// in at both. A linked file
// is the one thing a watch of its folder does not cover (its target may lie
// anywhere): one is checked again when an answer holds it, and a link that
// led to no file when one of its name is asked for.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct CFolderEntry;

class CDirectoryIndex
{
public:
    // The file names the index keeps: a name it does not take is never found.
    using CNameFilter = std::function<bool(const std::string& name)>;

    // Whether the mounts changed since it was last asked; the index asks it
    // once after each walk (to start afresh) and at every question. By
    // default the mount table is watched.
    using CMountsProbe = std::function<bool()>;

    CDirectoryIndex(std::string folder, CNameFilter filter, CMountsProbe mountsChanged = {});
    ~CDirectoryIndex();
    CDirectoryIndex(const CDirectoryIndex&) = delete;
    CDirectoryIndex& operator=(const CDirectoryIndex&) = delete;

    struct CFoundFile
    {
        std::string path; // as the walk joins it (JoinPath from the folder)
        bool isLink = false;
    };
    struct CFound
    {
        // The files of the name, in the walk's order.
        std::vector<CFoundFile> files;
        // The folders that could not be listed (in whole or in part), in the
        // walk's order: a name not found may lie in one of them.
        std::vector<std::string> unlistedFolders;
    };

    // The files whose name equals name ignoring case (ASCII), at most limit of
    // them (the first in the walk's order), and the folders that could not be
    // listed. Safe to call from any thread.
    CFound Find(const std::string& name, size_t limit = static_cast<size_t>(-1));

    const std::string& GetFolder() const { return m_strFolder; }
    // How many times the whole folder was walked.
    size_t GetWalkCount() const;

private:
    struct CFolder
    {
        std::string parent; // empty for the start folder
        int watch = -1;
        bool listed = true;
        // The names of the entries the index holds of it: files, and links
        // that lead to no file.
        std::vector<std::string> names;
    };
    struct CFile
    {
        std::string folder; // its folder's path, the key in m_folders
        std::string name;
        std::string path;
        bool isLink = false;
    };

    using CEntryName = std::pair<std::string, std::string>; // folder, name

    void Refresh();
    void WalkAll();
    void WalkFolder(const std::string& path, const std::string& parent, bool isStart);
    void Resync(const std::string& folder, const std::string& name);
    // Forgets the entry (and the folders below it, when it is a folder).
    void Forget(const std::string& folder, const std::string& name);
    // Drops the file or link of that name from the names.
    void DropEntry(const std::string& folder, const std::string& name);
    void ForgetFolder(const std::string& path);
    void AddEntry(const std::string& folder, const CFolderEntry& entry);
    bool ReadEvents(std::vector<CEntryName>& changed);
    bool CheckLinks(const std::string& key);
    void CloseWatches();
    // Opens the watches' queue and what tells of pending changes; false when
    // a change could pass unseen.
    bool OpenQueues();
    struct CPending
    {
        bool changes = false; // events in the watches' queue
        bool mounts = false;  // the mounts changed
    };
    CPending GetPending();
    bool IsStartFolderMoved() const;

    std::string m_strFolder;
    CNameFilter m_filter;
    CMountsProbe m_mountsChanged;
    mutable std::mutex m_mutex;
    int m_nInotify = -1;
    // The mount table, open from the walk on (when no probe was given).
    int m_nMountTable = -1;
    // Tells at once, with one call, whether the watches' queue or the mount
    // table has something to say.
    int m_nPending = -1;
    // The start folder the walk listed (device and inode).
    dev_t m_nStartDevice = 0;
    ino_t m_nStartInode = 0;
    // False while a change could pass unseen: every question walks again.
    bool m_bWatching = false;
    bool m_bWalked = false;
    // The user and group the process acted as at the walk, and the forks
    // the process had come from then (a fork shares the watches' queue).
    uid_t m_nUser = 0;
    gid_t m_nGroup = 0;
    unsigned m_nForks = 0;
    size_t m_nWalks = 0;
    // Every folder walked, by path.
    std::map<std::string, CFolder> m_folders;
    std::set<std::string> m_unlistedFolders;
    // Watch -> the paths of its folder: more than one when the folder is
    // reached at two paths (a bind mount), which share the watch.
    std::unordered_map<int, std::vector<std::string>> m_watchedFolders;
    // Upper-case name -> the files of that name, in no order.
    std::unordered_map<std::string, std::vector<CFile>> m_files;
    // Upper-case name -> the links of that name that lead to no file.
    std::unordered_map<std::string, std::vector<CFile>> m_otherLinks;
};
