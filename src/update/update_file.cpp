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

#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kTextFieldBytes = 256;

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

bool CreateImportWorkFolder()
{
    std::error_code error;
    std::filesystem::create_directories(GetImportWorkFolder(), error);
    return !error && std::filesystem::is_directory(GetImportWorkFolder(), error);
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

std::string CutToBareName(const std::string& name)
{
    const size_t separator = FindLastPathSeparator(name);
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

std::string GetImportDownloadName(const std::string& name)
{
    return JoinPath(kImportWorkFolder, CutToBareName(name) + ".download");
}

std::string GetUnpackedCopyPath(const std::string& name)
{
    return JoinPath(GetImportWorkFolder(), CutToBareName(name) + ".unpacked");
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
