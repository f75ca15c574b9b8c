#include "update/update_file.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/product_info.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"
#include "update/gzip_file.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kTextFieldBytes = 256;
// The names of an import's work files end so.
constexpr const char* kDownloadSuffix = ".download";
constexpr const char* kUnpackedSuffix = ".unpacked";

// Clears the places of the work files of links: the writes follow links to
// the file they lead to, wherever that lies. False when a link stays.
bool PrepareWorkFilePlaces(const std::vector<std::string>& workFiles)
{
    namespace fs = std::filesystem;
    for (const std::string& path : workFiles) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(path, error)) && !fs::remove(path, error))
            return false;
    }
    return true;
}

} // namespace

bool IsSupportedUpdateVersion(const std::string& version)
{
    return version == kUpdateFileVersion;
}

std::string GetOldVersionMessage()
{
    return std::string("Import not successful !\nThe version of Quorlin you are using is old.\n"
                       "You can download a new one at our website :\n") +
           kProductWebAddress + "/index.php?menu=download";
}

void ShowOldVersionMessage()
{
    ShowError(GetOldVersionMessage(), "Error");
}

int ReadUpdateFileHeader(CByteStream& file, CUpdateFileHeader& header)
{
    try {
        ReadFileCipherText(file, header.version);
        if (!IsSupportedUpdateVersion(header.version)) {
            ShowOldVersionMessage();
            return kUpdateOldVersion;
        }
        ReadFileCipherText(file, header.dateText);
        header.date = ParseDateText(header.dateText);
        const int32_t count = ReadFileCipherCount(file, kTextFieldBytes);
        header.reserved.assign(static_cast<size_t>(count), {});
        for (std::string& text : header.reserved)
            ReadFileCipherText(file, text);
    } catch (const CArchiveException&) {
        // A file that ends inside the header, an empty one included, is
        // damaged rather than old: no message.
        return kUpdateFailed;
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    return kUpdateDone;
}

void WriteUpdateFileHeader(CByteStream& file, const std::string& dateText)
{
    WriteFileCipherText(file, kUpdateFileVersion);
    WriteFileCipherText(file, dateText);
    WriteFileCipherInt(file, 0);
}

std::string GetImportWorkFolder()
{
    return JoinPath(g_strDataDir, kImportWorkFolder);
}

ImportWorkPlace PrepareImportWork(const std::vector<std::string>& workFiles)
{
    namespace fs = std::filesystem;
    const std::string folder = GetImportWorkFolder();
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(folder, error))) {
        std::error_code unresolved;
        const fs::path target = fs::canonical(folder, unresolved);
        if (!unresolved && IsInsideDataDirectory(folder))
            return fs::is_directory(target, error) && PrepareWorkFilePlaces(workFiles) ? ImportWorkPlace::Ready
                                                                                      : ImportWorkPlace::Unusable;
        // A link that leads nowhere, or to an empty folder, keeps nothing of
        // the user's there: a folder of the imports' own takes its place.
        // Any other would have the imports write and delete where the user
        // keeps files of their own.
        std::error_code looked;
        const bool emptyFolder = !unresolved && fs::is_directory(target, looked) && fs::is_empty(target, looked) &&
                                 !looked;
        if (!unresolved && !emptyFolder) {
            ShowError("The imports keep their work files in\n" + folder +
                          "\nwhich leads outside the data directory, to\n" + target.string() +
                          "\nNothing was imported. Remove the link: the next import makes a folder of its own there.",
                      "Error");
            return ImportWorkPlace::LeadsOutside;
        }
        fs::remove(folder, error); // the link itself
    }
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(fs::symlink_status(folder, error)))
        return ImportWorkPlace::Unusable;
    return PrepareWorkFilePlaces(workFiles) ? ImportWorkPlace::Ready : ImportWorkPlace::Unusable;
}

void RemoveImportWorkFolderIfEmpty()
{
    // Only a folder of that name goes: a user's file that stands in its place
    // stays. Removing a folder that still holds a file fails, and leaves it be.
    std::error_code error;
    const std::string folder = GetImportWorkFolder();
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)))
        std::filesystem::remove(folder, error);
}

void RemoveImportLeftovers(const std::string& dataDirectory)
{
    namespace fs = std::filesystem;
    const std::string folder = JoinPath(dataDirectory, kImportWorkFolder);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return;
    std::vector<std::string> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool workFile = name.ends_with(kUnpackedSuffix) || name.ends_with(kDownloadSuffix);
        std::error_code status;
        if (workFile && fs::is_regular_file(it->symlink_status(status)))
            leftovers.push_back(it->path().string());
    }
    for (const std::string& path : leftovers)
        fs::remove(path, error);
    fs::remove(folder, error); // only while empty
}

std::string CutToBareName(const std::string& name)
{
    const size_t separator = FindLastPathSeparator(name);
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

bool NamesParentFolder(const std::string& name)
{
    size_t begin = 0;
    while (true) {
        const size_t end = name.find_first_of("/\\", begin);
        if (name.compare(begin, end == std::string::npos ? std::string::npos : end - begin, "..") == 0)
            return true;
        if (end == std::string::npos)
            return false;
        begin = end + 1;
    }
}

bool IsOutwardPath(const std::string& name)
{
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    const bool drive = name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    return absolute || drive || NamesParentFolder(name);
}

std::string GetImportDownloadName(const std::string& name)
{
    return JoinPath(kImportWorkFolder, CutToBareName(name) + kDownloadSuffix);
}

std::string GetUnpackedCopyPath(const std::string& name)
{
    return JoinPath(GetImportWorkFolder(), CutToBareName(name) + kUnpackedSuffix);
}

int UnpackUpdateFile(CBinaryFile& file, const std::string& packedPath, const std::string& copyPath,
                     IUpdateProgress& progress, uint64_t maxSize)
{
    progress.SetStatusText("Preparing data");
    CGunzipOptions options;
    options.beforeChunk = [] {
        PumpMessages();
        return !IsQuitRequested();
    };
    options.maxSize = maxSize;
    // Zeros would reach the readers as a format version that is no text, and
    // the user would be told to fetch a newer program.
    options.refuseOnlyZeros = true;
    try {
        if (GunzipFile(packedPath, copyPath, options) != GzipReadResult::Done)
            return kUpdateFailed;
        file.Open(copyPath, CBinaryFile::Mode::Read);
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    return kUpdateDone;
}
