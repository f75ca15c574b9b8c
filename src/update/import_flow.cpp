#include "update/import_flow.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "platform/messages.h"
#include "storage/competition_file.h"
#include "storage/competition_file_walk.h"
#include "storage/data_files.h"
#include "update/http_download.h"
#include "update/import_outcome.h"
#include "update/import_support.h"
#include "update/new_leagues_import.h"
#include "update/odds_fixtures_import.h"
#include "update/opened_league_import.h"
#include "update/results_import.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

namespace {

const char* const kDownloadFailed = "Download was not succesful !";
// The bookmakers list arrives in the work folder until it has proved whole.
const char* const kBookmakersFile = "Bookmakers.dat";

// Downloads url into the work file download. The download lets input through
// and can be stopped: the progress sees it begin and end, and is asked every
// little while whether it goes on.
int DownloadWorkFile(const std::string& url, const std::string& download, IUpdateProgress& progress,
                     size_t maxFileSize)
{
    CDownloadOptions options = GetUpdateFileDownloadOptions(maxFileSize);
    options.onWait = [&progress](uint64_t received) { return progress.KeepDownloading(received); };
    const CDownloadingScope downloading(progress);
    return HttpDownload(url, download, nullptr, options);
}

// A download that brought no update: stopped by the user, or failed. After a
// quit request nothing is told.
void ShowDownloadFailure(int downloaded)
{
    if (IsQuitRequested())
        return;
    if (downloaded == kDownloadStopped)
        ShowMessage("Operation stopped !", "Information", MessageIcon::Information);
    else
        ShowMessage(kDownloadFailed, "Error", MessageIcon::Error);
}

// Readies the work folder for the work files at paths before the download;
// false, with the user told, when the import cannot have it. A folder that
// cannot be made fails the download as a file that cannot be written does.
bool PrepareWorkFiles(const std::vector<std::string>& paths)
{
    const ImportWorkPlace place = PrepareImportWork(paths);
    if (place == ImportWorkPlace::Unusable)
        ShowDownloadFailure(kDownloadConnectionError);
    return place == ImportWorkPlace::Ready;
}

// Work files go after use, and their folder with them once it is empty.
void RemoveWorkFiles(std::initializer_list<std::string> paths)
{
    for (const std::string& path : paths) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    RemoveImportWorkFolderIfEmpty();
}

// The engines of an import on its unpacked copy; the larger result counts.
int RunEngines(DownloadImport kind, CBinaryFile& copy, IUpdateProgress& progress, CCompetitionFileFailures& leftAlone,
               CImportMarks& marks)
{
    std::string dateText;
    int32_t dateNumber = 0;
    if (kind == DownloadImport::Results)
        return ImportResults(copy, true, dateText, dateNumber, progress, &leftAlone, &marks);
    if (kind == DownloadImport::OpenedLeague)
        return ImportOpenedLeague(copy, progress, &marks);
    if (kind == DownloadImport::OddsFixtures)
        return ImportOddsFixtures(copy, progress, &leftAlone, &marks);
    const int leagues = ImportNewLeagues(copy, dateText, dateNumber, progress, &leftAlone, &marks);
    if (leagues != kUpdateDone)
        return leagues;
    return ImportResults(copy, false, dateText, dateNumber, progress, &leftAlone, &marks);
}

} // namespace

std::string GetDownloadImportFile(DownloadImport kind)
{
    if (kind == DownloadImport::OpenedLeague)
        return GetLeagueFileName(g_strCompetitionFile);
    if (kind == DownloadImport::OddsFixtures)
        return "import.oqr";
    return kind == DownloadImport::Results ? "import.qri" : "import.lqr";
}

const char* GetDownloadImportScript(DownloadImport kind)
{
    if (kind == DownloadImport::OpenedLeague)
        return "/download/import_league.php";
    if (kind == DownloadImport::OddsFixtures)
        return "/download/import_oqr.php";
    return kind == DownloadImport::Results ? "/download/import.php" : "/download/import_lqr.php";
}

std::string MakeDownloadImportUrl(DownloadImport kind)
{
    std::string url = MakeDownloadUrl(GetDownloadImportScript(kind)) + "?param=" + g_strVersion;
    if (kind == DownloadImport::OpenedLeague)
        url += "&liga=" + EncodeUrlValue(GetDownloadImportFile(kind));
    return url;
}

CDownloadOptions GetUpdateFileDownloadOptions(size_t maxSize)
{
    CDownloadOptions options;
    options.maxBodySize = maxSize;
    options.timeouts = GetDownloadTimeouts();
    options.timeouts->total = {};
    return options;
}

CImportRun RunDownloadImport(DownloadImport kind, IUpdateProgress& progress, size_t maxFileSize)
{
    CImportRun run;
    const CBusyScope busy(progress);
    const std::string file = GetDownloadImportFile(kind);
    const std::string download = GetImportDownloadName(file);
    const std::string path = JoinPath(g_strDataDir, download);
    const std::string copyPath = GetUnpackedCopyPath(file);
    if (!PrepareWorkFiles({path, copyPath}))
        return run;
    progress.SetStatusText("Downloading data file");
    const int downloaded = DownloadWorkFile(MakeDownloadImportUrl(kind), download, progress, maxFileSize);
    // A league file may be small: whether it came whole shows in its first field.
    const bool sizeTested = kind != DownloadImport::OpenedLeague;
    if (downloaded != kDownloadDone || (sizeTested && !IsDownloadComplete(path))) {
        RemoveWorkFiles({path});
        progress.SetStatusText("");
        ShowDownloadFailure(downloaded);
        return run;
    }

    bool unreadLeague = false;
    CCompetitionFileFailures leftAlone;
    CImportMarks marks;
    {
        CBinaryFile copy;
        run.result = UnpackUpdateFile(copy, path, copyPath, progress);
        if (kind == DownloadImport::OpenedLeague)
            unreadLeague = run.result != kUpdateDone || IsLeagueImportFileValid(copy);
        if (unreadLeague)
            run.result = kUpdateFailed;
        else if (run.result == kUpdateDone)
            run.result = RunEngines(kind, copy, progress, leftAlone, marks);
        run.dataChanged = true;
    }
    progress.SetStatusText("");
    RemoveWorkFiles({path, copyPath});
    progress.SetProgressPosition(0);
    std::string* updateDate = nullptr;
    if (kind != DownloadImport::OpenedLeague)
        updateDate = kind == DownloadImport::OddsFixtures ? &g_strLastOddsUpdate : &g_strLastResultsUpdate;
    run.result = RecordImport(run.result, marks, updateDate, leftAlone,
                              kind == DownloadImport::OpenedLeague ? ConfigurationChange::None
                                                                   : ConfigurationChange::Held);
    if (IsQuitRequested())
        return run;
    if (unreadLeague) {
        ShowMessage(kDownloadFailed, "Error", MessageIcon::Error);
    } else if (kind == DownloadImport::OpenedLeague && run.result == kUpdateDone) {
        ShowMessage("League import finished", "Info", MessageIcon::Information);
    } else if (run.result == kUpdateDone && kind == DownloadImport::OddsFixtures) {
        ShowMessage("Odds/Fixtures import finished", "Info", MessageIcon::Information);
    } else if (run.result == kUpdateDone) {
        ShowMessage(kind == DownloadImport::Results ? "Results import finished" : "Results/New leagues import finished",
                    "Info", MessageIcon::Information);
    } else if (run.result == kUpdateFailed) {
        ShowImportFailure(leftAlone);
    }
    return run;
}

bool RunBookmakersImport(IUpdateProgress& progress, size_t maxFileSize)
{
    const CBusyScope busy(progress);
    const std::string download = GetImportDownloadName(kBookmakersFile);
    const std::string path = JoinPath(g_strDataDir, download);
    progress.SetProgressRange(0, 100);
    progress.SetProgressPosition(0);
    if (!PrepareWorkFiles({path}))
        return false;
    progress.SetStatusText("Downloading data file");
    const int downloaded =
        DownloadWorkFile(MakeDownloadUrl("/download/bookmakers.dat"), download, progress, maxFileSize);
    progress.SetProgressPosition(50);
    std::vector<CBookmakerData> bookmakers;
    bool replaced = false;
    if (downloaded == kDownloadDone && IsDownloadComplete(path) && ReadBookmakersFile(path, bookmakers)) {
        progress.SetStatusText("Updating bookmakers");
        g_arrBookmakers = std::move(bookmakers);
        progress.SetProgressPosition(75);
        // A failed save says so itself; the list in memory is the new one.
        SaveBookmakers();
        progress.SetProgressPosition(100);
        replaced = true;
    }
    RemoveWorkFiles({path});
    progress.SetStatusText("");
    progress.SetProgressPosition(0);
    if (!replaced)
        ShowDownloadFailure(downloaded == kDownloadDone ? kDownloadRefused : downloaded);
    else if (!IsQuitRequested())
        ShowMessage("Bookmakers import finished", "Info", MessageIcon::Information);
    return replaced;
}
