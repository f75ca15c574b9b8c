#include "storage/kept_competition_files.h"

#include "platform/number_text.h"
#include "storage/data_file.h"
#include "storage/field_cipher.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

namespace {

// What tells one version of a file from the next.
struct CFileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    friend bool operator==(const CFileStamp& a, const CFileStamp& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

bool GetFileStamp(const std::string& path, CFileStamp& stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return true;
}

struct CKeptRead
{
    CFileStamp stamp;
    std::shared_ptr<const CCompetition> competition;
};

// Keyed by the path as the readers spell it.
std::map<std::string, CKeptRead>& KeptReads()
{
    static std::map<std::string, CKeptRead> reads;
    return reads;
}

// The kept read of that file while it is as it was read, else null.
std::shared_ptr<const CCompetition> FindUnchangedRead(const std::string& path, const CFileStamp& stamp)
{
    const auto kept = KeptReads().find(path);
    return kept != KeptReads().end() && kept->second.stamp == stamp ? kept->second.competition : nullptr;
}

bool NamesSameFile(const std::string& a, const std::string& b)
{
    if (EqualsIgnoringCase(a, b))
        return true;
    CFileStamp first, second;
    return GetFileStamp(ResolveDataPath(a), first) && GetFileStamp(ResolveDataPath(b), second) && first.device == second.device &&
           first.inode == second.inode;
}

} // namespace

std::shared_ptr<const CCompetition> FindOrReadKeptCompetition(const std::string& path,
                                                              const CCompetitionFileReader& read)
{
    auto& reads = KeptReads();
    CFileStamp stamp;
    if (!GetFileStamp(ResolveDataPath(path), stamp)) {
        reads.erase(path);
        return nullptr;
    }
    if (auto kept = FindUnchangedRead(path, stamp))
        return kept;
    reads.erase(path);

    // The stamp is taken before the read: a file changed while it is read
    // does not match it later and is read again.
    std::shared_ptr<const CCompetition> competition = read(path);
    if (!competition)
        return nullptr;
    reads[path] = CKeptRead {stamp, competition};
    return competition;
}

void PrefetchKeptCompetitions(const CStringArray& paths, const CCompetitionFileReader& read)
{
    auto& reads = KeptReads();
    struct CPending
    {
        std::string path;
        CFileStamp stamp;
        std::shared_ptr<const CCompetition> competition;
    };
    std::vector<CPending> pending;
    for (const std::string& path : paths) {
        CFileStamp stamp;
        if (!GetFileStamp(ResolveDataPath(path), stamp))
            continue;
        if (FindUnchangedRead(path, stamp))
            continue;
        const bool listed = std::any_of(pending.begin(), pending.end(),
                                        [&](const CPending& entry) { return entry.path == path; });
        if (!listed)
            pending.push_back({path, stamp, nullptr});
    }
    if (pending.size() < 2)
        return; // nothing to gain over the reader's own read

    const size_t threadCount =
        std::min<size_t>(pending.size(), std::max(1u, std::thread::hardware_concurrency()));
    // Every thread deciphers with a module of its own, opened here.
    std::vector<std::unique_ptr<CFieldCipher>> ciphers;
    try {
        for (size_t i = 0; i < threadCount; ++i)
            ciphers.push_back(CloneFieldCipher());
    } catch (const std::exception&) {
        return; // the files are read one by one as before
    }
    std::atomic<size_t> next {0};
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < threadCount; ++i) {
            threads.emplace_back([&, cipher = ciphers[i].get()] {
                const CThreadFieldCipher scope(*cipher);
                for (size_t index = next++; index < pending.size(); index = next++) {
                    try {
                        pending[index].competition = read(pending[index].path);
                    } catch (...) {
                        // Damaged or unreadable: its reader reads it again and
                        // reports it.
                    }
                }
            });
        }
    }
    // The stamps were taken before the reads: a file changed meanwhile does
    // not match later and is read again.
    for (CPending& entry : pending)
        if (entry.competition)
            reads[entry.path] = CKeptRead {entry.stamp, std::move(entry.competition)};
}

void ForgetKeptCompetitionFile(const std::string& path)
{
    std::erase_if(KeptReads(), [&](const auto& entry) { return NamesSameFile(entry.first, path); });
}

void KeepOnlyCompetitionFiles(const CStringArray& paths)
{
    std::erase_if(KeptReads(), [&](const auto& entry) {
        return std::none_of(paths.begin(), paths.end(),
                            [&](const std::string& path) { return EqualsIgnoringCase(path, entry.first); });
    });
}

size_t GetKeptCompetitionFileCount()
{
    return KeptReads().size();
}
