// The maintenance tools between the database and the companion odds
// database: its exports converted into the files the program reads, and the
// competitions written out as text for it and for the data editors.

#include "app/maintenance_strip.h"

#include "maintenance/companion_converters.h"
#include "maintenance/competition_text_exports.h"
#include "platform/messages.h"
#include "platform/number_text.h"

namespace {

void ReportFailure(const CFileResult& result)
{
    if (!result)
        ShowError(result.GetProblemText(), "Error");
}

} // namespace

void CMaintenanceStrip::OnMxGenData()
{
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    const CLeaguesDbBuild build = BuildLeaguesDbFile();
    if (!build.file)
        ReportFailure(build.file);
    else if (build.failedLines > 0)
        ShowError("LeaguesDb.dat was not replaced: " + FormatLong(build.failedLines) +
                      " lines would not load (first: line " + FormatLong(build.firstFailedLine) + ").",
                  "Error");
}

void CMaintenanceStrip::OnCreateBookmakers()
{
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    const CBookmakersBuild build = BuildBookmakersFile();
    if (!build.file) {
        const char* problem = build.file.status == FileStatus::Damaged ? "Archive problem" : "File problem";
        ShowError(std::string(problem) + " (bookmakers file) : " + build.file.path + "\n", "Error");
    } else if (build.count == 0) {
        ShowError("No bookmaker found in CompaniesDb.dat.", "Error");
    }
}

void CMaintenanceStrip::OnStatesShortId()
{
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    ReportFailure(BuildShortIdTeamsFile());
}

void CMaintenanceStrip::OnMarvexCheck()
{
    // The texts are written from the competitions as loaded one after
    // another: nothing the user opened may stay on show meanwhile.
    CloseCompetition(-1);
    RunCatalogueCheck(RunMarvexCheck);
}

void CMaintenanceStrip::OnMdSrv()
{
    // The listed files are read into lists of the tool's own: the open
    // competition and its views stay as they are.
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    ReportFailure(RunMdService());
}
