// The maintenance tools that build update files from the local database
// rather than from a text source: only the files' header lines are chosen.

#include "app/maintenance_strip.h"

#include "maintenance/database_update_files.h"
#include "maintenance/import_text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

namespace {

// The league text source of a tool, of which it reads the header lines only;
// an empty text when cancelled, or outside the maintenance mode, where the
// tools do nothing.
std::string AskLeagueSource(int startMode)
{
    if (startMode != kMaintenanceStartMode)
        return {};
    return AskOpenFileInFolder("Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||", g_strToolFolder);
}

} // namespace

void CMaintenanceStrip::OnBuildImpOdds()
{
    const std::string source = AskLeagueSource(m_nStartMode);
    if (source.empty())
        return;
    BuildAndPackUpdateFile(source, kDatabaseOddsFileName, [](CImportTextSource& lines, CByteStream& out) {
        lines.CopyHeader(out);
        BuildDatabaseOddsImportFile(out);
    });
}

void CMaintenanceStrip::OnFlImport()
{
    const std::string source = AskLeagueSource(m_nStartMode);
    if (source.empty())
        return;
    std::vector<std::string> problems;
    {
        const CNotReady notReady(m_host);
        CWaitCursor wait;
        // The seasons are read into lists of their own; what was on show is
        // closed all the same, as after every tool that builds update files.
        CloseCompetition(-1);
        try {
            CTextSource text(source);
            CImportTextSource lines(text);
            problems = BuildLeagueImportFiles(lines);
        } catch (const CFileException& error) {
            problems = {"File problem : " + error.GetFileName()};
        } catch (const std::exception& error) {
            problems = {error.what()};
        }
    }
    if (!problems.empty())
        ShowError(FormatFailedLeagueFiles(problems), "Error");
}
