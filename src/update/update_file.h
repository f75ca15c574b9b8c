#pragma once

// What every update file shares: the common header at its start, the format
// version test with its message, and the unpacking of the packed file into
// the readable copy that the import engines read, in the work folder of the
// imports.

#include "platform/byte_stream.h"
#include "platform/messages.h"

#include <cstdint>
#include <string>
#include <vector>

// The only format version this program reads.
inline constexpr const char* kUpdateFileVersion = "05.20";

// Results of the header reader, the unpacking and the import engines.
constexpr int kUpdateOldVersion = 0; // another format version: its message was shown
constexpr int kUpdateDone = 1;
constexpr int kUpdateFailed = 2;     // a file error or damaged data, no message shown

// The common header: format version, the data's date "DD.MM.YYYY" with its
// yyyymmdd number (0 when the text is no date), and the reserved texts.
struct CUpdateFileHeader
{
    std::string version;
    std::string dateText;
    int32_t date = 0;
    std::vector<std::string> reserved;
};

// True only for exactly "05.20": case, blanks and every character count.
bool IsSupportedUpdateVersion(const std::string& version);
// The message that the program is too old for the file, with the address of
// the download page.
std::string GetOldVersionMessage();
void ShowOldVersionMessage();

// Reads the header from the file's current position. kUpdateDone with the
// file at the first byte after it; kUpdateOldVersion after showing the old-
// version message; kUpdateFailed, without a message, when the file cannot
// hold the header (it ends inside a field, or the reserved count is negative
// or larger than the bytes left) or cannot be read.
int ReadUpdateFileHeader(CByteStream& file, CUpdateFileHeader& header);
// Writes the header of the current format version: the date text and no
// reserved texts.
void WriteUpdateFileHeader(CByteStream& file, const std::string& dateText);

// What the unpacking and the import engines show while they work and what
// they ask of their caller: a status text, a progress bar, the busy state, the
// choice "Import data only for favorite competitions" and whether to go on.
// The Import dialog shows and answers them; tests record and script them.
class IUpdateProgress
{
public:
    virtual ~IUpdateProgress() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProgressRange(int /*lower*/, int /*upper*/) {}
    virtual void SetProgressPosition(int /*position*/) {}
    // An engine is busy from its start to its return, and so is the flow
    // around the engines: the dialog refuses OK and Close meanwhile. The calls
    // nest; the busy state ends with the outermost SetBusy(false).
    virtual void SetBusy(bool /*busy*/) {}
    // Read before every competition, so a click during a run counts for the
    // competitions not yet reached.
    virtual bool IsOnlyFavorites() const { return false; }
    // Lets waiting user input through; false when the user asked to quit, which
    // ends the engine at once as not done.
    virtual bool KeepGoing()
    {
        PumpMessages();
        return !IsQuitRequested();
    }
    // A download of the flow begins (true) and ends (false): the dialog lets
    // the user stop it meanwhile.
    virtual void SetDownloading(bool /*downloading*/) {}
    // Called every little while during a download with the body bytes
    // received so far, to show them and to let waiting user input through;
    // false when the user stopped the download or asked to quit, which ends
    // it at once as stopped.
    virtual bool KeepDownloading(uint64_t /*received*/)
    {
        PumpMessages();
        return !IsQuitRequested();
    }
};

// The folder of the data directory where the imports keep their downloads and
// unpacked copies while they run. The maintenance tools write their update
// files into the data directory itself under the names the server uses, so a
// work file never takes the place of a file a tool has built.
inline constexpr const char* kImportWorkFolder = "ImportWork";

// Far above any real update file (a few megabytes unpacked): a small packed
// file that unpacks to more is refused before it fills the disk.
inline constexpr uint64_t kMaxUnpackedUpdateSize = uint64_t{512} * 1024 * 1024;

// The name after the last '/' or '\': the update files name competition files,
// never places, so any folder in front is dropped.
std::string CutToBareName(const std::string& name);
// True when a part of the name between separators is "..".
bool NamesParentFolder(const std::string& name);
// True when a name is a path that leads from anywhere: absolute ('/' or '\'
// first, or a drive letter) or with a ".." part. Cut to its bare name it
// would hit a file of the data directory it never meant.
bool IsOutwardPath(const std::string& name);

std::string GetImportWorkFolder();

// What an import finds when it asks for its work folder.
enum class ImportWorkPlace
{
    Ready,        // a folder inside the data directory, the work files' places free of links
    Unusable,     // no folder can be had there (a file stands in its place); nothing told
    LeadsOutside, // a link to a place outside the data directory: the message naming it was shown
};
// Readies the work folder for an import that writes the work files at
// workFiles (paths inside it). The folder is used only where it really lies
// inside the data directory: a link that resolves inside is used as it is; a
// dangling link, or one to an empty folder, is replaced by a folder of its
// own; any other link leads outside and is refused with a message that names
// it. A work file's place that holds a link is cleared of the link (never of
// what it leads to): a write would follow it out of the folder. Nothing
// outside the data directory is written or removed.
ImportWorkPlace PrepareImportWork(const std::vector<std::string>& workFiles);
// Removes the work folder when nothing is left in it; an error is ignored.
void RemoveImportWorkFolderIfEmpty();
// Removes what imports that a crash cut short left in the work folder of
// dataDirectory: their downloads and unpacked copies (an unpacked copy may
// hold up to kMaxUnpackedUpdateSize bytes), then the folder when that leaves
// it empty. Only plain files of those names go: a user's file there, or a
// link, stays, and a link in the folder's place is not followed. Only for a
// data directory that this program holds (its lock taken): another program's
// import would lose its files half way.
void RemoveImportLeftovers(const std::string& dataDirectory);
// The work files of the file of that name; only its bare name counts, so a
// name read from a file stays inside the work folder. The download is named
// inside the data directory, as HttpDownload takes it:
// "ImportWork/<name>.download"; the unpacked copy is a full path:
// "<data directory>/ImportWork/<name>.unpacked".
std::string GetImportDownloadName(const std::string& name);
std::string GetUnpackedCopyPath(const std::string& name);

// Unpacks the packed file into copyPath, a chunk of 100000 bytes at a time,
// letting waiting user input through before each chunk. kUpdateDone with
// file open for reading on the copy at its first byte; kUpdateFailed, without
// a message, when the packed file is missing, is not a gzip stream, ends
// early or fails its check value, unpacks to more than maxSize bytes or to
// bytes that are all zero, when the copy cannot be written (its folder must
// exist), or when the user asks to quit meanwhile. On kUpdateFailed no new
// copy is left. An empty stream unpacks: the header reader refuses it.
int UnpackUpdateFile(CBinaryFile& file, const std::string& packedPath, const std::string& copyPath,
                     IUpdateProgress& progress, uint64_t maxSize = kMaxUnpackedUpdateSize);
