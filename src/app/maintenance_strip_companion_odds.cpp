// The tools over the companion's odds texts: "Comp Oqr" builds the odds update
// file from the coming matches' odds, "histoods" stores the past matches' odds
// in the competition files.

#include "app/maintenance_strip.h"

#include "maintenance/import_text_source.h"
#include "maintenance/odds_text_builder.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <optional>

namespace {

const char* const kOddsTextFilter = "Marvex Odds Text Files (*.dat)|*.dat||";
const char* const kOddsFileName = "import.oqr";

} // namespace

void CMaintenanceStrip::OnCompOqr()
{
    const std::string source = AskOpenFileInFolder(kOddsTextFilter, g_strUpdateFileFolder);
    if (source.empty())
        return;
    BuildAndPackUpdateFile(source, kOddsFileName, [](CImportTextSource& lines, CByteStream& out) {
        BuildOddsImportFile(out, lines, false);
    });
}

void CMaintenanceStrip::OnHistOdds()
{
    const std::string source = AskOpenFileInFolder(kOddsTextFilter, g_strUpdateFileFolder);
    if (source.empty())
        return;
    std::optional<std::string> problem;
    std::vector<std::string> leftOut;
    {
        const CNotReady notReady(m_host);
        CWaitCursor wait;
        // The run loads and stores one competition after another: nothing
        // the user opened may stay on show meanwhile, nor afterwards.
        CloseCompetition(-1);
        // The file keeps only the header; it is not packed, and a failed run
        // leaves whatever was there before.
        try {
            CBinaryFile out(GetUnpackedUpdateFilePath(kOddsFileName), CBinaryFile::Mode::Write);
            CTextSource text(source);
            CImportTextSource lines(text);
            leftOut = BuildOddsImportFile(out, lines, true);
            out.Close();
        } catch (const CFileException& error) {
            problem = "File problem : " + error.GetFileName();
        } catch (const std::exception& error) {
            problem = error.what();
        }
        CloseCompetition(-1);
    }
    if (problem)
        ShowError(*problem, "Error");
    if (!leftOut.empty())
        ShowError(FormatFailedHistoryFiles(leftOut), "Error");
}
