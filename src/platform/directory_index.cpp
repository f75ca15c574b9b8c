#include "platform/directory_index.h"

#include "platform/directory_walk.h"
#include "platform/number_text.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>

namespace {

// What a watched folder tells: an entry made, removed, moved in or out, or
// changed in its permissions (a folder that could not be listed may be
// listable now), and the same of the folder itself.
constexpr uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The walk's order of two paths below one folder: depth first, the entries of
// a folder in byte order of their names. That is the byte order of the paths
// with the separator sorting before every other byte.
bool IsBeforeInWalk(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = a[i] == '/' ? 0 : static_cast<unsigned char>(a[i]);
        const unsigned char y = b[i] == '/' ? 0 : static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// Whether the folder lies on a file system whose watches see only the
// changes made on this machine (network and user-space file systems): changes
// made elsewhere there would pass unseen.
bool IsWatchedInPart(const std::string& folder)
{
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0)
        return false;
    constexpr unsigned long kRemoteTypes[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE (sshfs and the like)
        0x01021997, // 9P
        0x5346414F, // AFS
        0x00C36400, // Ceph
        0x73757245, // Coda
    };
    const auto type = static_cast<unsigned long>(info.f_type);
    return std::find(std::begin(kRemoteTypes), std::end(kRemoteTypes), type) != std::end(kRemoteTypes);
}

// Counts the forks of the process, in the child: cheaper to compare at every
// question than the process id, which takes a call into the kernel.
std::atomic<unsigned> g_nForks {0};

unsigned CountForks()
{
    static const bool registered = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_nForks.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    (void)registered;
    return g_nForks.load(std::memory_order_relaxed);
}

template <class List, class Test>
void EraseIf(List& list, const Test& test)
{
    list.erase(std::remove_if(list.begin(), list.end(), test), list.end());
}

} // namespace

CDirectoryIndex::CDirectoryIndex(std::string folder, CNameFilter filter, CMountsProbe mountsChanged)
    : m_strFolder(std::move(folder)), m_filter(std::move(filter)), m_mountsChanged(std::move(mountsChanged))
{
}

CDirectoryIndex::~CDirectoryIndex()
{
    CloseWatches();
}

size_t CDirectoryIndex::GetWalkCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_nWalks;
}

void CDirectoryIndex::CloseWatches()
{
    if (m_nInotify >= 0)
        ::close(m_nInotify);
    m_nInotify = -1;
    if (m_nMountTable >= 0)
        ::close(m_nMountTable);
    m_nMountTable = -1;
    if (m_nPending >= 0)
        ::close(m_nPending);
    m_nPending = -1;
    m_watchedFolders.clear();
}

bool CDirectoryIndex::OpenQueues()
{
    m_nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_nPending = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_nInotify < 0 || m_nPending < 0)
        return false;
    epoll_event events {};
    events.events = EPOLLIN;
    events.data.fd = m_nInotify;
    if (::epoll_ctl(m_nPending, EPOLL_CTL_ADD, m_nInotify, &events) != 0)
        return false;
    if (m_mountsChanged) {
        m_mountsChanged();
        return true;
    }
    // The kernel marks the mount table with a priority event once per change.
    m_nMountTable = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    epoll_event mounts {};
    mounts.events = EPOLLPRI;
    mounts.data.fd = m_nMountTable;
    return m_nMountTable >= 0 && ::epoll_ctl(m_nPending, EPOLL_CTL_ADD, m_nMountTable, &mounts) == 0;
}

CDirectoryIndex::CPending CDirectoryIndex::GetPending()
{
    CPending pending;
    epoll_event ready[2];
    const int count = ::epoll_wait(m_nPending, ready, 2, 0);
    if (count < 0) {
        // Whatever it would have told is lost: taken as a change of mounts.
        pending.mounts = errno != EINTR;
        pending.changes = true;
    }
    for (int i = 0; i < count; ++i) {
        if (ready[i].data.fd == m_nInotify)
            pending.changes = true;
        else
            pending.mounts = true;
    }
    if (m_mountsChanged && m_mountsChanged())
        pending.mounts = true;
    return pending;
}

bool CDirectoryIndex::IsStartFolderMoved() const
{
    struct stat info {};
    return ::stat(m_strFolder.c_str(), &info) != 0 || info.st_dev != m_nStartDevice || info.st_ino != m_nStartInode;
}

void CDirectoryIndex::WalkAll()
{
    CloseWatches();
    m_folders.clear();
    m_unlistedFolders.clear();
    m_files.clear();
    m_otherLinks.clear();
    // The watches' queue, the mounts and the start folder's place are taken
    // before the walk, so that a change while it lasts is seen at the next
    // question.
    m_bWatching = OpenQueues();
    struct stat start {};
    if (::stat(m_strFolder.c_str(), &start) == 0) {
        m_nStartDevice = start.st_dev;
        m_nStartInode = start.st_ino;
    } else {
        m_bWatching = false;
    }
    m_nUser = ::geteuid();
    m_nGroup = ::getegid();
    m_nForks = CountForks();
    WalkFolder(m_strFolder, std::string(), true);
    m_bWalked = true;
    ++m_nWalks;
    CountFolderWalk();
}

void CDirectoryIndex::WalkFolder(const std::string& path, const std::string& parent, bool isStart)
{
    // Watched before it is listed, so that a change made while it is listed
    // is told as well. A folder below the start is never a link (the walk
    // does not follow them); one that has just become one is not watched.
    int watch = -1;
    if (m_bWatching)
        watch = ::inotify_add_watch(m_nInotify, path.c_str(), kWatchedChanges | (isStart ? 0 : IN_DONT_FOLLOW));
    std::vector<CFolderEntry> entries;
    const FolderListing listing = ListFolder(path, entries);
    if (isStart && listing == FolderListing::Missing) {
        // Nothing watches the place where it may appear.
        m_bWatching = false;
        return;
    }
    // A folder that cannot be listed (for its permissions; no watch can be
    // set then either) is watched by its parent, which is told when they
    // change. The start folder has no parent here; a folder listed in part,
    // or not at all while it can be watched (an error that may pass), or a
    // listable one without a watch, may change unseen.
    bool seen = false;
    switch (listing) {
    case FolderListing::Listed: seen = watch >= 0; break;
    case FolderListing::Unlisted: seen = !isStart && watch < 0; break;
    // Gone since its parent was listed: the parent's watch tells of it.
    case FolderListing::Missing: seen = true; break;
    case FolderListing::Partly: seen = false; break;
    }
    if (!seen || IsWatchedInPart(path))
        m_bWatching = false;

    CFolder& folder = m_folders[path];
    folder.parent = parent;
    folder.listed = listing == FolderListing::Listed;
    if (!folder.listed)
        m_unlistedFolders.insert(path);
    if (watch >= 0) {
        folder.watch = watch;
        std::vector<std::string>& paths = m_watchedFolders[watch];
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    for (const CFolderEntry& entry : entries) {
        if (entry.kind == CFolderEntry::Kind::Folder)
            WalkFolder(JoinPath(path, entry.name), path, false);
        else
            AddEntry(path, entry);
    }
}

void CDirectoryIndex::AddEntry(const std::string& folder, const CFolderEntry& entry)
{
    if (!m_filter(entry.name))
        return;
    auto& list = entry.kind == CFolderEntry::Kind::File ? m_files : m_otherLinks;
    list[ToUpperAscii(entry.name)].push_back({folder, entry.name, JoinPath(folder, entry.name), entry.isLink});
    m_folders[folder].names.push_back(entry.name);
}

void CDirectoryIndex::DropEntry(const std::string& folder, const std::string& name)
{
    const std::string path = JoinPath(folder, name);
    for (auto* list : {&m_files, &m_otherLinks}) {
        const auto named = list->find(ToUpperAscii(name));
        if (named == list->end())
            continue;
        EraseIf(named->second, [&](const CFile& file) { return file.path == path; });
        if (named->second.empty())
            list->erase(named);
    }
}

void CDirectoryIndex::Forget(const std::string& folder, const std::string& name)
{
    DropEntry(folder, name);
    const std::string path = JoinPath(folder, name);
    if (const auto known = m_folders.find(folder); known != m_folders.end())
        EraseIf(known->second.names, [&](const std::string& entry) { return entry == name; });
    ForgetFolder(path);
}

void CDirectoryIndex::ForgetFolder(const std::string& path)
{
    const auto own = m_folders.find(path);
    if (own == m_folders.end())
        return;
    // The folders below it: their paths go on with a separator (and need not
    // follow its own in the map's order: "A!" comes between "A" and "A/B").
    const std::string below = JoinPath(path, "");
    auto first = m_folders.lower_bound(below);
    auto last = first;
    while (last != m_folders.end() && last->first.compare(0, below.size(), below) == 0)
        ++last;
    const auto forget = [&](const std::string& folderPath, const CFolder& folder) {
        for (const std::string& name : folder.names)
            DropEntry(folderPath, name);
        // A folder moved elsewhere in the tree keeps its watch, which may
        // serve its new place already, and so does one still reached at
        // another path.
        const auto watched = m_watchedFolders.find(folder.watch);
        if (watched != m_watchedFolders.end()) {
            EraseIf(watched->second, [&](const std::string& path) { return path == folderPath; });
            if (watched->second.empty()) {
                ::inotify_rm_watch(m_nInotify, folder.watch);
                m_watchedFolders.erase(watched);
            }
        }
        m_unlistedFolders.erase(folderPath);
    };
    for (auto folder = first; folder != last; ++folder)
        forget(folder->first, folder->second);
    m_folders.erase(first, last);
    forget(own->first, own->second);
    m_folders.erase(own);
}

void CDirectoryIndex::Resync(const std::string& folder, const std::string& name)
{
    // Only what lies in a folder the index holds: one forgotten meanwhile
    // takes its entries with it.
    if (m_folders.count(folder) == 0)
        return;
    Forget(folder, name);
    const std::string path = JoinPath(folder, name);
    CFolderEntry entry;
    if (!GetFolderEntry(path, entry))
        return;
    if (entry.kind == CFolderEntry::Kind::Folder)
        WalkFolder(path, folder, false);
    else
        AddEntry(folder, entry);
}

bool CDirectoryIndex::ReadEvents(std::vector<CEntryName>& changed)
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_nInotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno == EAGAIN;
        if (got == 0)
            return false;
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            // Changes were lost: only a walk knows them.
            if (event->mask & IN_Q_OVERFLOW)
                return false;
            const auto watched = m_watchedFolders.find(event->wd);
            if (watched == m_watchedFolders.end())
                continue; // a watch dropped with its folder
            // Every path of the folder sees the change.
            const std::vector<std::string> folders = watched->second;
            if (event->len > 0) {
                // The file names the index does not keep change nothing,
                // unless they name folders.
                const std::string name(event->name);
                if ((event->mask & IN_ISDIR) || m_filter(name)) {
                    for (const std::string& folder : folders)
                        changed.emplace_back(folder, name);
                }
                continue;
            }
            // The folder itself: its permissions changed, it was removed or
            // moved, or its watch is gone with it. Nothing watches the start
            // folder's place.
            if (std::find(folders.begin(), folders.end(), m_strFolder) != folders.end())
                return false;
            if (event->mask & IN_IGNORED)
                m_watchedFolders.erase(watched);
            for (const std::string& folder : folders) {
                const auto known = m_folders.find(folder);
                if (known == m_folders.end())
                    continue;
                if (event->mask & IN_IGNORED)
                    known->second.watch = -1;
                const std::string& parent = known->second.parent;
                changed.emplace_back(parent, folder.substr(JoinPath(parent, "").size()));
            }
        }
    }
}

void CDirectoryIndex::Refresh()
{
    // What may be listed goes with the user and group the process acts as:
    // another one walks anew. So does a forked process: it shares the
    // watches' queue with its parent, and reading it would take the parent's
    // events away (its own copy of the queue is closed by the walk, which
    // leaves the parent's watches as they are).
    // A change of the mounts may hide or show whole trees, which no watch
    // tells of, and nothing watches the folders above the start folder: a
    // path that now leads elsewhere (or nowhere) walks anew.
    if (!m_bWalked || !m_bWatching || ::geteuid() != m_nUser || ::getegid() != m_nGroup ||
        CountForks() != m_nForks) {
        WalkAll();
        return;
    }
    const CPending pending = GetPending();
    if (pending.mounts || IsStartFolderMoved()) {
        WalkAll();
        return;
    }
    if (!pending.changes)
        return;
    std::vector<CEntryName> changed;
    if (!ReadEvents(changed)) {
        WalkAll();
        return;
    }
    // Each entry is read as it stands now, however many changes it saw.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const auto& [folder, name] : changed)
        Resync(folder, name);
}

bool CDirectoryIndex::CheckLinks(const std::string& key)
{
    std::vector<CEntryName> changed;
    // A link that led to no file may lead to one now...
    if (const auto links = m_otherLinks.find(key); links != m_otherLinks.end()) {
        for (const CFile& link : links->second) {
            CFolderEntry entry;
            if (GetFolderEntry(link.path, entry) && entry.kind == CFolderEntry::Kind::File)
                changed.emplace_back(link.folder, link.name);
        }
    }
    // ...and a linked file may lead to none.
    if (const auto files = m_files.find(key); files != m_files.end()) {
        for (const CFile& file : files->second) {
            CFolderEntry entry;
            if (file.isLink && !(GetFolderEntry(file.path, entry) && entry.kind == CFolderEntry::Kind::File))
                changed.emplace_back(file.folder, file.name);
        }
    }
    for (const auto& [folder, name] : changed)
        Resync(folder, name);
    return !changed.empty();
}

CDirectoryIndex::CFound CDirectoryIndex::Find(const std::string& name, size_t limit)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    Refresh();
    const std::string key = ToUpperAscii(name);
    CheckLinks(key);

    CFound found;
    if (const auto files = m_files.find(key); files != m_files.end() && limit > 0) {
        const std::vector<CFile>& named = files->second;
        // Most names are one file's: nothing to order.
        if (named.size() == 1) {
            found.files.push_back({named.front().path, named.front().isLink});
        } else {
            std::vector<const CFile*> ordered;
            ordered.reserve(named.size());
            for (const CFile& file : named)
                ordered.push_back(&file);
            std::sort(ordered.begin(), ordered.end(),
                      [](const CFile* a, const CFile* b) { return IsBeforeInWalk(a->path, b->path); });
            for (size_t i = 0; i < ordered.size() && i < limit; ++i)
                found.files.push_back({ordered[i]->path, ordered[i]->isLink});
        }
    }
    if (!m_unlistedFolders.empty()) {
        found.unlistedFolders.assign(m_unlistedFolders.begin(), m_unlistedFolders.end());
        std::sort(found.unlistedFolders.begin(), found.unlistedFolders.end(), IsBeforeInWalk);
    }
    return found;
}
