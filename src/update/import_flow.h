#pragma once

// The Import dialog's update flow without the dialog: download an update file
// of the download server into the import work folder of the data directory,
// unpack it there, hand the copy to its import engines, delete both files and
// report the outcome; and the
// download of a fresh bookmakers list. The dialog shows what the flow reports
// through the progress interface; messages go through the platform's message
// service, so tests run exactly what the dialog runs.

#include "update/http_download.h"
#include "update/update_file.h"

#include <cstddef>
#include <string>

// The download imports of the dialog's buttons.
enum class DownloadImport
{
    ResultsNewLeagues, // "Results / New Leagues": "import.lqr"
    Results,           // maintenance "Results": "import.qri"
    OddsFixtures,      // "Odds / Fixtures": "import.oqr"
    OpenedLeague,      // "Opened league import": the league file of the open competition
};

// The name of an import's file, which its work files take, and the script of
// the download server; the opened-league import's file is the open
// competition's league file.
std::string GetDownloadImportFile(DownloadImport kind);
const char* GetDownloadImportScript(DownloadImport kind);
// The script's address with the program version: "<server><script>?param=06.03";
// the league file's name follows as "&liga=", percent-encoded.
std::string MakeDownloadImportUrl(DownloadImport kind);

// The most bytes an update file or a bookmakers list may have: far above any
// real one, so only a server that sends something else endlessly reaches it.
inline constexpr size_t kMaxUpdateFileSize = size_t{256} * 1024 * 1024;

// The options of the update-file and bookmakers downloads: the shared
// connection and stall limits (SetDownloadTimeouts) but no total time, even
// when one is set, since a slow line may take long over a whole file that
// still moves; and at most maxSize body bytes.
CDownloadOptions GetUpdateFileDownloadOptions(size_t maxSize = kMaxUpdateFileSize);

struct CImportRun
{
    // The engines' result: kUpdateOldVersion, kUpdateDone or kUpdateFailed;
    // kUpdateFailed too when the download failed.
    int result = kUpdateFailed;
    // The unpacking was tried: competition files may have changed, so the
    // open competition must be closed.
    bool dataChanged = false;
};

// One download import: busy from start to end; "Download was not succesful !"
// when the download fails, holds 1000 bytes or less or would go over
// maxFileSize bytes; otherwise the file is unpacked, the engines run on the
// copy and the outcome is told: the button's message and today's date as the
// last results (odds for OddsFixtures) update on kUpdateDone, "Import was not
// succesful !" and what was left alone (ShowImportFailure) on kUpdateFailed,
// nothing more on kUpdateOldVersion. The outcome is told only once the
// configuration holds the import's changes and the engines' marks are gone
// (RecordImport). The download and the copy are work files
// (GetImportDownloadName, GetUnpackedCopyPath), deleted whatever the outcome;
// a file of the data directory with the import's name is never touched, so a
// maintenance tool's build stays. A work folder that leads outside the data
// directory (PrepareImportWork) ends the import before the download, with its
// own message alone. A quit request ends it
// without a message. The opened-league import has no size test and sets no
// date; a league file that does not unpack or does not begin with a dotted
// version is deleted unread and told as "Download was not succesful !".
CImportRun RunDownloadImport(DownloadImport kind, IUpdateProgress& progress,
                             size_t maxFileSize = kMaxUpdateFileSize);

// "Bookmakers": the list is downloaded into a work file, which must hold
// more than 1000 bytes, at most maxFileSize, and read whole before it becomes
// the bookmakers list and is written to "Bookmakers.dat"; otherwise "Download
// was not succesful !" and the file and the list stay as they were. True when
// the list was replaced. Its work folder is readied as the imports' is.
bool RunBookmakersImport(IUpdateProgress& progress, size_t maxFileSize = kMaxUpdateFileSize);
