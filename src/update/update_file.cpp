#include "update/update_file.h"

#include "model/helpers.h"
#include "model/product_info.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"
#include "update/gzip_file.h"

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

std::string GetUnpackedCopyPath(const std::string& packedPath)
{
    return packedPath + "_";
}

int UnpackUpdateFile(CBinaryFile& file, const std::string& packedPath, IUpdateProgress& progress)
{
    progress.SetStatusText("Preparing data");
    const std::string copyPath = GetUnpackedCopyPath(packedPath);
    try {
        const GzipReadResult result = GunzipFile(packedPath, copyPath, [] {
            PumpMessages();
            return !IsQuitRequested();
        });
        if (result != GzipReadResult::Done)
            return kUpdateFailed;
        file.Open(copyPath, CBinaryFile::Mode::Read);
    } catch (const CFileException&) {
        return kUpdateFailed;
    }
    return kUpdateDone;
}
