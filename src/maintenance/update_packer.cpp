/*
 * Gzips an update file and proves the result by gunzipping it into a copy, then comparing the copy
 * with the source in kUpdateChunkSize chunks. PackUpdateFile and CheckPackedUpdateFile run the
 * proof through ReportPackCheck, which turns a CFileException or any result other than Same into a
 * single message. PackFolderFiles runs PackAndCompare over a directory tree, reusing the same work
 * files for every file, and logs one line per file plus one per failure.
 */
#include "maintenance/update_packer.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "update/gzip_file.h"

#include <cstring>
#include <vector>

namespace {

PackCheck CompareFiles(const std::string& first, const std::string& second)
{
    CBinaryFile a(first, CBinaryFile::Mode::Read);
    CBinaryFile b(second, CBinaryFile::Mode::Read);
    // Lengths are compared before any data is read, so files of unequal length are never read.
    if (a.GetLength() != b.GetLength())
        return PackCheck::DifferentLengths;
    std::vector<char> bufferA(kUpdateChunkSize);
    std::vector<char> bufferB(kUpdateChunkSize);
    for (;;) {
        const size_t readA = a.Read(bufferA.data(), bufferA.size());
        const size_t readB = b.Read(bufferB.data(), bufferB.size());
        // With equal lengths, unequal read counts can still arise if a file changes during the
        // comparison.
        if (readA != readB)
            return PackCheck::DifferentLengths;
        if (std::memcmp(bufferA.data(), bufferB.data(), readA) != 0)
            return PackCheck::DifferentData;
        // A short read marks the end. For an exact multiple of the chunk size the last pass reads
        // 0 bytes. Example: 200000 bytes with 100000-byte chunks reads 100000, 100000, then 0 and
        // returns Same.
        if (readA < bufferA.size())
            return PackCheck::Same;
    }
}

void WriteLogLine(CByteStream& log, const std::string& line)
{
    const std::string text = line + "\r\n";
    log.Write(text.data(), text.size());
}

} // namespace

PackCheck CompareUnpacked(const std::string& source, const std::string& target, const std::string& copy)
{
    // Any gunzip outcome other than Done is reported as an unreadable target, whatever the cause.
    if (GunzipFile(target, copy) != GzipReadResult::Done)
        return PackCheck::TargetNotReadable;
    return CompareFiles(source, copy);
}

PackCheck PackAndCompare(const std::string& source, const std::string& target, const std::string& copy)
{
    if (!GzipFile(source, target))
        return PackCheck::TargetNotWritten;
    return CompareUnpacked(source, target, copy);
}

std::string GetPackerCopyPath(const std::string& source)
{
    return source + "2";
}

namespace {

template <typename Check>
void ReportPackCheck(bool confirm, Check check)
{
    PackCheck result;
    try {
        result = check();
    } catch (const CFileException& error) {
        ShowError("File problem : " + error.GetFileName(), kApplicationTitle);
        return;
    }
    // Every failure kind gives the same message. Only a CFileException names a file.
    if (result != PackCheck::Same)
        ShowError("ERROR Packed file is bad !", kApplicationTitle);
    else if (confirm)
        ShowMessage("Packed file is ok", kApplicationTitle, MessageIcon::Information);
}

} // namespace

void PackUpdateFile(const std::string& source, const std::string& target, bool confirm)
{
    ReportPackCheck(confirm, [&] { return PackAndCompare(source, target, GetPackerCopyPath(source)); });
}

void CheckPackedUpdateFile(const std::string& source, const std::string& target, bool confirm)
{
    ReportPackCheck(confirm, [&] { return CompareUnpacked(source, target, GetPackerCopyPath(source)); });
}

void PackFolderFiles(CByteStream& log, std::string& folder)
{
    if (folder.empty())
        folder = g_strDataDir;
    const std::string logPath = JoinPath(g_strDataDir, kPackerLogName);
    const std::string streamPath = JoinPath(g_strDataDir, kPackerStreamName);
    const std::string copyPath = JoinPath(g_strDataDir, kPackerCopyName);
    // The walk skips its own log and work files, and their temporary files, so it never packs its
    // own output.
    const auto isOwnFile = [&](const std::string& path) {
        for (const std::string* own : {&logPath, &streamPath, &copyPath}) {
            if (path == *own || IsTemporaryFileOf(path, *own))
                return true;
        }
        return false;
    };
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string&) {
        if (isOwnFile(path))
            return false;
        WriteLogLine(log, "File " + path);
        // Every file is packed into the same stream and copy paths, each overwriting the previous
        // file's work files.
        switch (PackAndCompare(path, streamPath, copyPath)) {
        case PackCheck::Same: break;
        case PackCheck::TargetNotWritten: WriteLogLine(log, "ERROR Open problem Packer.out1"); break;
        case PackCheck::TargetNotReadable:
        // An unreadable target is logged with the same line as a length mismatch.
        case PackCheck::DifferentLengths: WriteLogLine(log, "ERROR Different lengths " + path); break;
        case PackCheck::DifferentData: WriteLogLine(log, "ERROR Data are different " + path); break;
        }
        return false;
    }, [](const std::string& unlisted) -> bool {
        // Its files would be missing from the log without a word.
        throw CFileException(CFileException::accessDenied, unlisted);
    });
}
