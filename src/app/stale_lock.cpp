#include "app/stale_lock.h"

#include "platform/messages.h"

#include <QLockFile>
#include <QString>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

enum class PathKind { Missing, ReadableFile, UnreadableFile, Directory, Other };

struct CLockPathLook
{
    PathKind kind = PathKind::Missing;
    std::string form; // what it is, for the messages
};

// What stands at the lock's path, told from its directory entry alone:
// nothing here opens it.
CLockPathLook LookAtLockPath(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    std::error_code error;
    if (S_ISLNK(info.st_mode))
        return {PathKind::Other, "a link to " + std::filesystem::read_symlink(path, error).string()};
    if (S_ISDIR(info.st_mode))
        return {PathKind::Directory, "a directory"};
    if (S_ISFIFO(info.st_mode))
        return {PathKind::Other, "a named pipe"};
    if (!S_ISREG(info.st_mode))
        return {PathKind::Other, S_ISSOCK(info.st_mode) ? "a socket" : "a device"};
    // The effective user's rights, which the opening would meet.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0)
        return {PathKind::UnreadableFile, "a file this user cannot read"};
    return {PathKind::ReadableFile, info.st_size == 0 ? "an empty file" : "a file without a process number"};
}

// Whether the kernel's table of file locks lists the file. For a file this
// user cannot open, it is the only witness of a live holder; when it cannot
// be read the file counts as held, since refusing a start is safer than
// taking the lock of a program that runs.
bool IsListedAsLocked(const struct stat& info)
{
    std::ifstream locks("/proc/locks");
    if (!locks)
        return true;
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953011 0 EOF"; the lines of
        // waiters carry "->" after the number and are passed by: a waiter
        // holds nothing.
        std::istringstream fields(line);
        const std::vector<std::string> words{std::istream_iterator<std::string>(fields),
                                             std::istream_iterator<std::string>()};
        if (words.size() < 6 || words[1] == "->")
            continue;
        unsigned int majorNumber = 0, minorNumber = 0;
        unsigned long long inode = 0;
        if (std::sscanf(words[5].c_str(), "%x:%x:%llu", &majorNumber, &minorNumber, &inode) == 3 &&
            majorNumber == major(info.st_dev) && minorNumber == minor(info.st_dev) && inode == info.st_ino)
            return true;
    }
    return false;
}

// Whether a live process holds the file at path (a link followed) with the
// platform's file locks, as a program holds its lock for its whole run. Only
// a regular file can be such a lock.
bool IsHeldByLiveProcess(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Not blocking: the file may have been swapped for a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return IsListedAsLocked(info);
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// The lock names its holder, and the holder is a process of this machine that
// has ended.
bool NamesAnEndedProgram(QLockFile& lock)
{
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

LockOutcome AskToRemove(const std::string& path, const std::string& form)
{
    ShowMessage("The lock of this data directory names no running program, but it cannot be removed:\n" + path + "\n(" +
                    form +
                    ")\nRemove it. Until then Quorlin runs here without the lock, and nothing keeps a second start "
                    "off this data directory.",
                kApplicationTitle, MessageIcon::Warning);
    return LockOutcome::Unremovable;
}

// Removes what stands at path, which no live program holds, and takes the
// lock in its place. Only the entry goes: a link's file stays.
LockOutcome TakeOver(QLockFile& lock, const std::string& path, const std::string& form)
{
    // Two starts at once must not both remove it: the one that removes takes
    // the lock, and the other then finds a lock that a live program holds.
    // A folder in which it cannot be made keeps the lock too: the removal
    // below then fails and says so.
    QLockFile removing(QString::fromStdString(path + ".rmlock"));
    if (!removing.tryLock(0) && removing.error() == QLockFile::LockFailedError)
        return LockOutcome::HeldByAnother;
    struct stat info {};
    // Gone meanwhile, its holder has ended; otherwise looked at again under
    // the removal lock.
    if (::lstat(path.c_str(), &info) == 0) {
        if (IsHeldByLiveProcess(path))
            return LockOutcome::HeldByAnother;
        if (::unlink(path.c_str()) != 0)
            return AskToRemove(path, form);
    }
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError ? LockOutcome::HeldByAnother : LockOutcome::NotPossible;
    ShowMessage("The lock of this data directory named no running program and was taken over:\n" + path + "\n(" +
                    form + ")",
                kApplicationTitle, MessageIcon::Information);
    return LockOutcome::Taken;
}

} // namespace

LockOutcome TakeDataDirectoryLock(QLockFile& lock, const std::string& path)
{
    const CLockPathLook look = LookAtLockPath(path);
    switch (look.kind) {
    case PathKind::Directory:
        // Never removed with what it holds, whatever that is.
        return AskToRemove(path, look.form);
    case PathKind::UnreadableFile:
    case PathKind::Other:
        // Opening it could wait for ever (a pipe, or a link to one), or fail.
        return TakeOver(lock, path, look.form);
    case PathKind::Missing:
    case PathKind::ReadableFile: break;
    }
    if (lock.tryLock(0))
        return LockOutcome::Taken;
    if (lock.error() != QLockFile::LockFailedError)
        return LockOutcome::NotPossible;
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return TakeOver(lock, path, LookAtLockPath(path).form);
    // A lock that names its holder was judged by QLockFile: it runs, or the
    // lock could not be removed.
    if (NamesAnEndedProgram(lock))
        return TakeOver(lock, path, "the lock of a program that no longer runs");
    return LockOutcome::HeldByAnother;
}
