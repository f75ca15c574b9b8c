#pragma once

// What every update file shares: the common header at its start, the format
// version test with its message, and the unpacking of the packed file into
// the readable copy that the import engines read.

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
};

// The unpacked copy of a packed file: its path followed by "_".
std::string GetUnpackedCopyPath(const std::string& packedPath);

// Unpacks the packed file into its copy, a chunk of 100000 bytes at a time,
// letting waiting user input through before each chunk. kUpdateDone with
// file open for reading on the copy at its first byte; kUpdateFailed, without
// a message, when the packed file is missing, is not a gzip stream, ends
// early or fails its check value, when the copy cannot be written, or when
// the user asks to quit meanwhile. On kUpdateFailed no new copy is left.
int UnpackUpdateFile(CBinaryFile& file, const std::string& packedPath, IUpdateProgress& progress);
