#include "platform/byte_stream.h"

#include "platform/directory_walk.h"
#include "platform/exceptions.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of a write: the target's path followed by this and six characters.
constexpr const char* kTemporarySuffix = ".tmp-";
constexpr size_t kTemporarySuffixLength = std::char_traits<char>::length(kTemporarySuffix);
// How many letters and digits mkstemp puts in place of "XXXXXX".
constexpr size_t kTemporaryUniqueLength = 6;
// The links a write follows to its file, as many as the system follows itself.
constexpr int kMaxLinkHops = 40;

CFileReplacedHook g_fileReplacedHook = nullptr;

CFileException::Cause CauseOfErrno(int error, CFileException::Cause fallback)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    default: return fallback;
    }
}

[[noreturn]] void ThrowErrno(CFileException::Cause fallback, const std::string& path)
{
    const int error = errno;
    throw CFileException(CauseOfErrno(error, fallback), path, std::strerror(error));
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Makes a rename durable: without it a crash right after the rename may bring
// back the old directory entry.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a write replaces: the path itself, or the file at the end of its
// chain of symbolic links. Renaming over the link itself would turn it into a
// plain file and cut it from the file the user linked in (a "Quorlin.cfg"
// kept elsewhere) without a word. A link that leads nowhere yet leads to the
// file the write creates.
std::string WriteTargetOf(const std::string& path)
{
    std::string target = path;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        if (hops == kMaxLinkHops)
            throw CFileException(CFileException::generic, path, std::strerror(ELOOP));
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            throw CFileException(CauseOfErrno(error.value(), CFileException::generic), path, error.message());
        // A relative link is taken from the folder that holds it; an absolute one replaces the path.
        target = (std::filesystem::path(target).parent_path() / link).string();
    }
}

} // namespace

void CByteStream::ReadExact(void* buffer, size_t count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, GetFilePath());
}

CBinaryFile::CBinaryFile(const std::string& path, Mode mode)
{
    Open(path, mode);
}

CBinaryFile::~CBinaryFile()
{
    Abort();
}

void CBinaryFile::Open(const std::string& path, Mode mode)
{
    Abort();
    m_strPath = path;
    m_mode = mode;
    m_nLength = 0;
    m_nPosition = 0;
    if (mode == Mode::Read) {
        m_pFile = std::fopen(path.c_str(), "rb");
        if (!m_pFile)
            ThrowErrno(CFileException::generic, path);
        struct stat info {};
        if (::fstat(::fileno(m_pFile), &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                std::fclose(m_pFile);
                m_pFile = nullptr;
                throw CFileException(CFileException::accessDenied, path, "is a folder");
            }
            m_nLength = static_cast<uint64_t>(info.st_size);
        }
        return;
    }

    // The temporary file lies beside the file it replaces, so that the rename
    // stays within one file system.
    m_strTargetPath = WriteTargetOf(path);
    std::string pattern = m_strTargetPath + kTemporarySuffix + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        ThrowErrno(CFileException::generic, path);
    // The new file takes the old one's permissions, or the usual ones of a new file.
    struct stat info {};
    mode_t permissions;
    if (::stat(m_strTargetPath.c_str(), &info) == 0) {
        permissions = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
    }
    ::fchmod(fd, permissions);
    m_pFile = ::fdopen(fd, "wb");
    if (!m_pFile) {
        ::close(fd);
        ::unlink(pattern.c_str());
        ThrowErrno(CFileException::generic, path);
    }
    m_strTempPath = pattern;
}

bool IsTemporaryFileOf(const std::string& path, const std::string& target)
{
    const std::string prefix = target + kTemporarySuffix;
    return path.size() == prefix.size() + kTemporaryUniqueLength && path.compare(0, prefix.size(), prefix) == 0;
}

bool IsTemporaryFileName(const std::string& name)
{
    const size_t fixed = kTemporarySuffixLength + kTemporaryUniqueLength;
    if (name.size() <= fixed || name.compare(name.size() - fixed, kTemporarySuffixLength, kTemporarySuffix) != 0)
        return false;
    for (size_t i = name.size() - kTemporaryUniqueLength; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c > 0x7F || !std::isalnum(c))
            return false;
    }
    return true;
}

void RemoveTemporaryFiles(const std::string& folder)
{
    WalkDirectoryTree(folder, [](const std::string& path, const std::string& name) {
        // mkstemp makes plain files: a link of that name is someone else's.
        std::error_code error;
        if (IsTemporaryFileName(name) && std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
            ::unlink(path.c_str());
        return false;
    });
}

int CBinaryFile::GetDescriptor() const
{
    return m_pFile ? ::fileno(m_pFile) : -1;
}

void CBinaryFile::Close()
{
    if (!m_pFile)
        return;
    std::FILE* file = m_pFile;
    m_pFile = nullptr;
    if (m_mode == Mode::Read) {
        std::fclose(file);
        return;
    }
    const std::string temp = std::move(m_strTempPath);
    m_strTempPath.clear();
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) {
        ::unlink(temp.c_str());
        throw CFileException(CFileException::writeFailed, m_strPath,
                             std::strerror(flushed ? errno : flushError));
    }
    if (std::rename(temp.c_str(), m_strTargetPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw CFileException(CauseOfErrno(error, CFileException::renameFailed), m_strPath,
                             std::strerror(error));
    }
    SyncFolder(FolderOf(m_strTargetPath));
    if (g_fileReplacedHook)
        g_fileReplacedHook(m_strTargetPath);
}

void SetFileReplacedHook(CFileReplacedHook hook)
{
    g_fileReplacedHook = hook;
}

void CBinaryFile::Abort() noexcept
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (!m_strTempPath.empty()) {
        ::unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
}

size_t CBinaryFile::Read(void* buffer, size_t count)
{
    if (!m_pFile || m_mode != Mode::Read)
        throw CFileException(CFileException::readFailed, m_strPath, "not open for reading");
    const size_t done = std::fread(buffer, 1, count, m_pFile);
    m_nPosition += done;
    if (done < count && std::ferror(m_pFile))
        ThrowErrno(CFileException::readFailed, m_strPath);
    return done;
}

void CBinaryFile::Write(const void* buffer, size_t count)
{
    if (!m_pFile || m_mode != Mode::Write)
        throw CFileException(CFileException::writeFailed, m_strPath, "not open for writing");
    if (std::fwrite(buffer, 1, count, m_pFile) != count)
        ThrowErrno(CFileException::writeFailed, m_strPath);
    m_nPosition += count;
}

uint64_t CBinaryFile::GetLength() const
{
    if (!m_pFile)
        return 0;
    return m_mode == Mode::Write ? m_nPosition : m_nLength;
}

uint64_t CBinaryFile::GetPosition() const
{
    return m_pFile ? m_nPosition : 0;
}

void CBinaryFile::SeekToBegin()
{
    if (!m_pFile)
        return;
    if (std::fseek(m_pFile, 0, SEEK_SET) != 0)
        ThrowErrno(CFileException::generic, m_strPath);
    m_nPosition = 0;
}

CMemoryFile::CMemoryFile(std::string name, std::string bytes)
    : m_strName(std::move(name))
    , m_bytes(std::move(bytes))
{
}

size_t CMemoryFile::Read(void* buffer, size_t count)
{
    const size_t available = m_bytes.size() - m_nPosition;
    const size_t done = count < available ? count : available;
    std::memcpy(buffer, m_bytes.data() + m_nPosition, done);
    m_nPosition += done;
    return done;
}

void CMemoryFile::Write(const void* buffer, size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    if (m_nPosition == m_bytes.size()) {
        m_bytes.append(bytes, count);
    } else {
        if (m_nPosition + count > m_bytes.size())
            m_bytes.resize(m_nPosition + count);
        std::memcpy(m_bytes.data() + m_nPosition, bytes, count);
    }
    m_nPosition += count;
}

std::string ReadWholeFile(const std::string& path)
{
    CBinaryFile file(path, CBinaryFile::Mode::Read);
    std::string bytes(file.GetLength(), '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    file.Close();
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    CBinaryFile file(path, CBinaryFile::Mode::Write);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}
