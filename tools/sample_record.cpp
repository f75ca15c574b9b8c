#include "sample_record.h"

#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Below the folder, the files a plain start and exit leave beside the sample:
// they say nothing of the user's work. The program's lock (held while it runs,
// left behind when it is killed) and the files of its writes that a kill cut
// short, which it removes itself at its next start; what tools/start.sh
// writes there before every start.
bool IsLeftByAStart(const std::string& relative, const std::string& name)
{
    return relative == kSampleRecordFileName || relative == "Quorlin.lock" || relative == "Server.cfg" ||
           relative == "quorlin.html" || relative.starts_with("pictures/") || IsTemporaryFileName(name);
}

// "<size> <CRC-32>" of a file's bytes, as the record keeps it.
std::string DescribeBytes(const std::string& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a length of at most 4 GiB at a time.
    for (size_t done = 0; done < bytes.size();) {
        const size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(chunk));
        done += chunk;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%zu %08lx", bytes.size(), static_cast<unsigned long>(crc));
    return text;
}

// Every file below the folder but those a start leaves, by its path below the
// folder, described as the record describes it; a file that cannot be read is
// described as such. The folders that cannot be listed go to unlisted.
std::map<std::string, std::string> DescribeFiles(const std::string& folder, std::vector<std::string>& unlisted)
{
    const size_t prefix = JoinPath(folder, "").size();
    std::map<std::string, std::string> files;
    WalkDirectoryTree(
        folder,
        [&](const std::string& path, const std::string& name) {
            const std::string relative = path.substr(prefix);
            if (IsLeftByAStart(relative, name))
                return false;
            try {
                files[relative] = DescribeBytes(ReadWholeFile(path));
            } catch (const CFileException&) {
                files[relative] = "unreadable";
            }
            return false;
        },
        [&](const std::string& path) {
            unlisted.push_back(path.size() > prefix ? path.substr(prefix) : ".");
            return false;
        });
    return files;
}

// The record's lines back as paths with their descriptions.
std::map<std::string, std::string> ParseRecord(const std::string& record)
{
    std::map<std::string, std::string> files;
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second != std::string::npos)
            files[line.substr(second + 1)] = line.substr(0, second);
    }
    return files;
}

} // namespace

void WriteSampleRecord(const std::string& folder)
{
    std::vector<std::string> unlisted;
    const std::map<std::string, std::string> files = DescribeFiles(folder, unlisted);
    if (!unlisted.empty())
        throw std::runtime_error("cannot list " + JoinPath(folder, unlisted.front()));
    std::string record;
    for (const auto& [path, description] : files) {
        if (description == "unreadable")
            throw std::runtime_error("cannot read " + JoinPath(folder, path));
        record += description + " " + path + "\n";
    }
    WriteWholeFile(JoinPath(folder, kSampleRecordFileName), record);
}

std::vector<std::string> FindChangesSinceBuild(const std::string& folder)
{
    std::string record;
    try {
        record = ReadWholeFile(JoinPath(folder, kSampleRecordFileName));
    } catch (const CFileException&) {
        return {kSampleRecordFileName};
    }
    const std::map<std::string, std::string> built = ParseRecord(record);
    std::vector<std::string> changes;
    const std::map<std::string, std::string> now = DescribeFiles(folder, changes);
    for (const auto& [path, description] : now) {
        const auto found = built.find(path);
        if (found == built.end() || found->second != description)
            changes.push_back(path);
    }
    for (const auto& [path, description] : built) {
        if (now.count(path) == 0)
            changes.push_back(path);
    }
    std::sort(changes.begin(), changes.end());
    return changes;
}

std::string MakeWayForSample(const std::string& folder, int32_t today, std::vector<std::string>& changes)
{
    changes.clear();
    if (!fs::exists(folder) || (fs::is_directory(folder) && fs::is_empty(folder)))
        return {};
    changes = FindChangesSinceBuild(folder);
    if (changes.empty()) {
        fs::remove_all(folder);
        return {};
    }
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    base += ".kept-" + std::to_string(today);
    std::string kept = base;
    for (int number = 2; fs::symlink_status(kept).type() != fs::file_type::not_found; ++number)
        kept = base + "-" + std::to_string(number);
    fs::rename(folder, kept);
    return kept;
}
