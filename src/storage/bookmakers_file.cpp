/*
 * Loads and saves the bookmaker list as a file of ciphered fields: a count, then for each
 * bookmaker its name, market code, carried value, web address, id and key name, in that order.
 * ReadBookmakers and WriteBookmakers both hold this layout and must change together.
 * LoadBookmakers and SaveBookmakers work on g_arrBookmakers through the program's data file, while
 * the File variants read or write any path to or from a list the caller supplies.
 */
#include "model/globals.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

const char* const kBookmakersFileName = "Bookmakers.dat";

namespace {

// The size of one stored bookmaker: three string fields, one text field and two ints counted at 8
// bytes each; it is handed to ArchiveCipherCount with the count.
constexpr size_t kBookmakerBytes = 3 * kStringFieldSize + kTextFieldSize + 2 * 8;

const CDataFileMessages kMessages = {kApplicationTitle,
                                     "New default bookmakers file will be created.",
                                     "No bookmakers file available."};

} // namespace

namespace {

void ReadBookmakers(CByteStream& file, std::vector<CBookmakerData>& bookmakers)
{
    CArchive ar(file, CArchive::Mode::Load);
    const int32_t count = ArchiveCipherCount(ar, 0, kBookmakerBytes);
    bookmakers.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string name, market, address, keyName;
        int32_t carried, id;
        ReadCipherString(ar, name);
        ReadCipherString(ar, market);
        ReadCipherInt(ar, carried);
        ReadCipherText(ar, address);
        ReadCipherInt(ar, id);
        ReadCipherString(ar, keyName);
        // The constructor takes id before carried, which is the reverse of their order in the
        // file.
        bookmakers.emplace_back(name, market, address, id, carried, keyName);
    }
    // Reading stops after count records, and CheckNothingLeft then examines whatever remains in
    // the archive.
    CheckNothingLeft(ar);
}

void WriteBookmakers(CByteStream& file, const std::vector<CBookmakerData>& bookmakers)
{
    CArchive ar(file, CArchive::Mode::Store);
    WriteCipherInt(ar, static_cast<int32_t>(bookmakers.size()));
    for (const CBookmakerData& bookmaker : bookmakers) {
        WriteCipherString(ar, bookmaker.GetName());
        WriteCipherString(ar, bookmaker.GetMarketCode());
        WriteCipherInt(ar, bookmaker.GetCarried());
        WriteCipherText(ar, bookmaker.GetWebAddress());
        WriteCipherInt(ar, bookmaker.GetId());
        WriteCipherString(ar, bookmaker.GetKeyName());
    }
    ar.Close();
}

} // namespace

void LoadBookmakers()
{
    // The list is taken over only when the whole file was read: after a
    // damage the run goes on with the list it had, and the new file holds no
    // half of the damaged one.
    std::vector<CBookmakerData> read;
    const CFileResult result =
        LoadDataFile(kBookmakersFileName, [&](CByteStream& file) { ReadBookmakers(file, read); }, kMessages);
    if (result)
        g_arrBookmakers = std::move(read);
    else
        SaveBookmakers();
}

CFileResult ReadBookmakersFile(const std::string& path, std::vector<CBookmakerData>& bookmakers)
{
    std::vector<CBookmakerData> read;
    // The read goes into a local list, so a failed read leaves the caller's list as it was.
    const CFileResult result = RunFileOperation(FileAccess::Read, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Read);
        ReadBookmakers(file, read);
    });
    if (result)
        bookmakers = std::move(read);
    return result;
}

CFileResult SaveBookmakers()
{
    return SaveDataFile(
        kBookmakersFileName, [](CByteStream& file) { WriteBookmakers(file, g_arrBookmakers); }, kMessages);
}

CFileResult WriteBookmakersFile(const std::string& path, const std::vector<CBookmakerData>& bookmakers)
{
    return RunFileOperation(FileAccess::Write, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        WriteBookmakers(file, bookmakers);
        file.Close();
    });
}
