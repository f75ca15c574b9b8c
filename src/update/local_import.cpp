/*
 * Runs the maintenance mode's local imports. Each kind has a file filter and a start folder for
 * the chooser. RunLocalImport unpacks the chosen file into a work copy and runs the kind's engines
 * on it. It then deletes the copy and records the import, and only after that tells the outcome.
 * The chosen file is never deleted; the marks name it so that a crash leads to importing it again.
 */
#include "update/local_import.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/messages.h"
#include "storage/competition_file_walk.h"
#include "update/import_outcome.h"
#include "update/import_support.h"
#include "update/new_leagues_import.h"
#include "update/odds_fixtures_import.h"
#include "update/opened_league_import.h"
#include "update/results_import.h"

#include <filesystem>
#include <optional>
#include <system_error>

std::string GetOpenedLeagueFilePath()
{
    // The league file's name comes from the open competition's file, placed in the data directory.
    return JoinPath(g_strDataDir, GetLeagueFileName(g_strCompetitionFile));
}

const char* GetLocalImportFilter(LocalImport kind)
{
    switch (kind) {
    case LocalImport::ResultsFile: return "Quorlin Import Files (*.qri)|*.qri||";
    case LocalImport::OddsFile: return "Quorlin Odds Files (*.oqr)|*.oqr||";
    // LeagueFile and OpenedLeagueFile both land here, so both use the ".lqr" filter.
    default: return "Quorlin League Files (*.lqr)|*.lqr||";
    }
}

std::string& GetLocalImportFolder(LocalImport kind)
{
    // Returned by reference so that the file dialog can store the chosen folder back into the
    // setting.
    return kind == LocalImport::ResultsFile ? g_strToolFolder : g_strUpdateFileFolder;
}

std::string AskLocalImportFile(LocalImport kind)
{
    return AskOpenFileInFolder(GetLocalImportFilter(kind), GetLocalImportFolder(kind));
}

CLocalImportRun RunLocalImport(LocalImport kind, const std::string& path, IUpdateProgress& progress)
{
    CLocalImportRun run;
    CCompetitionFileFailures leftAlone;
    // The marks name the chosen file, which stays: the next start says to
    // import it again.
    CImportMarks marks(path);
    // Only LeagueFile and OddsFile are busy. The scope lasts until return, so the outcome messages
    // are shown while still busy.
    std::optional<CBusyScope> busy;
    if (kind == LocalImport::LeagueFile || kind == LocalImport::OddsFile)
        busy.emplace(progress);
    // The copy goes to the work folder: the chosen file's own folder may be
    // one the user cannot write, and a file there may bear the copy's name.
    const std::string copyPath = GetUnpackedCopyPath(path);
    // A folder that cannot be made fails the unpacking, which writes into it.
    if (PrepareImportWork({copyPath}) == ImportWorkPlace::LeadsOutside)
        return run;
    {
        // Scoped so that the unpacked copy is closed before it is removed below.
        CBinaryFile copy;
        run.result = UnpackUpdateFile(copy, path, copyPath, progress);
        if (run.result == kUpdateDone) {
            std::string dateText;
            int32_t dateNumber = 0;
            if (kind == LocalImport::ResultsFile) {
                run.result = ImportResults(copy, true, dateText, dateNumber, progress, &leftAlone, &marks);
            } else if (kind == LocalImport::OpenedLeagueFile) {
                run.result = ImportOpenedLeague(copy, progress, &marks);
            } else if (kind == LocalImport::OddsFile) {
                run.result = ImportOddsFixtures(copy, progress, &leftAlone, &marks);
            } else {
                run.result = ImportNewLeagues(copy, dateText, dateNumber, progress, &leftAlone, &marks);
                // Results run only after the new leagues are done, and they take the date that
                // ImportNewLeagues set.
                if (run.result == kUpdateDone)
                    run.result = ImportResults(copy, false, dateText, dateNumber, progress, &leftAlone, &marks);
            }
        }
        // Set even when unpacking failed: once it has been tried, competition files may have
        // changed.
        run.dataChanged = true;
    }
    progress.SetStatusText("");
    std::error_code error;
    // The error_code overload throws nothing; a copy that was never made or cannot be removed is
    // ignored.
    std::filesystem::remove(copyPath, error);
    RemoveImportWorkFolderIfEmpty();
    std::string* updateDate = nullptr;
    // ResultsFile and OpenedLeagueFile set no date, so they pass null.
    if (kind == LocalImport::LeagueFile || kind == LocalImport::OddsFile)
        updateDate = kind == LocalImport::OddsFile ? &g_strLastOddsUpdate : &g_strLastResultsUpdate;
    run.result = RecordImport(run.result, marks, updateDate, leftAlone,
                              kind == LocalImport::OpenedLeagueFile ? ConfigurationChange::None
                                                                    : ConfigurationChange::Held);
    // On a quit request the outcome is recorded but nothing is shown.
    if (!IsQuitRequested()) {
        if (run.result == kUpdateDone) {
            if (kind == LocalImport::ResultsFile) {
                ShowMessage("Results import finished", "Info", MessageIcon::Information);
            } else if (kind == LocalImport::OpenedLeagueFile) {
                ShowMessage("League import finished", "Info", MessageIcon::Information);
            } else if (kind == LocalImport::OddsFile) {
                ShowMessage("Odds/Fixtures import finished", "Info", MessageIcon::Information);
            } else {
                ShowMessage("Results/New leagues import finished", "Info", MessageIcon::Information);
            }
        } else if (run.result == kUpdateFailed) {
            ShowImportFailure(leftAlone);
        }
    }
    // The bar is reset only after the messages, so it stays in place while they are open.
    progress.SetProgressPosition(0);
    return run;
}
