#include "app/stale_lock.h"

#include "platform/messages.h"

#include <QLockFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

// A link is no lock a program made: it is stale unless the file it leads to
// is held by a live process. Only the link goes, never the file it leads to.
bool RemoveStaleLockLink(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (held)
            return false;
    }
    return ::unlink(path.c_str()) == 0;
}

// What the lock file was, for the message.
std::string DescribeLockFile(const std::string& path, bool isLink)
{
    std::error_code error;
    if (isLink)
        return "a link to " + std::filesystem::read_symlink(path, error).string();
    return std::filesystem::file_size(path, error) == 0 ? "an empty file" : "a file without a process number";
}

} // namespace

bool TakeOverLockNamingNobody(QLockFile& lock, const std::string& path)
{
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    // Two starts at once must not both remove it: the one that removes takes
    // the lock, and the other then finds a lock that names its holder.
    QLockFile removing(QString::fromStdString(path + ".rmlock"));
    if (!removing.tryLock(0))
        return false;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    struct stat info {};
    // Gone meanwhile: its holder has ended.
    if (::lstat(path.c_str(), &info) != 0)
        return lock.tryLock(0);
    const bool isLink = S_ISLNK(info.st_mode);
    const std::string form = DescribeLockFile(path, isLink);
    // The lock a program makes carries the platform's file locks from the
    // first moment: removing it fails while its holder lives.
    const bool removed = isLink ? RemoveStaleLockLink(path) : lock.removeStaleLockFile();
    if (!removed || !lock.tryLock(0))
        return false;
    ShowMessage("The lock of this data directory named no running program and was taken over:\n" + path + "\n(" +
                    form + ")",
                kApplicationTitle, MessageIcon::Information);
    return true;
}
