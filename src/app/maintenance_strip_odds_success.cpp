// "Odds Success": how often one bookmaker's home and away odds came in, by the
// size of the odds, written to "ODDS_STATS_" and the offer text's name.

#include "app/maintenance_strip.h"

#include "maintenance/odds_success.h"
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <exception>
#include <vector>

void CMaintenanceStrip::OnOddsSuccess()
{
    // The offer texts' folder stays where it was, whatever file is chosen.
    std::string folder = g_strOddsTextFolder;
    const std::string offerText = AskOpenFileInFolder("Bets Files (*.bets)|*.bets||", folder);
    if (offerText.empty())
        return;
    std::string problem;
    {
        const CNotReady notReady(m_host);
        CWaitCursor wait;
        // League headers load their competitions in the open competition's
        // place: nothing the user opened may stay on show meanwhile, nor
        // afterwards.
        CloseCompetition(-1);
        try {
            CTextSource source(offerText);
            std::vector<std::string> lines;
            std::string line;
            while (source.ReadLine(line))
                lines.push_back(line);
            const COddsSuccessOutcome outcome = CountOddsSuccess(lines, GetTodayText());
            WriteWholeFile(GetDataDirectoryFile("ODDS_STATS_" + GetFileName(offerText)), outcome.strText);
            problem = outcome.strProblem;
        } catch (const CFileException& error) {
            problem = "File problem : " + error.GetFileName();
        } catch (const std::exception& error) {
            problem = error.what();
        }
        CloseCompetition(-1);
    }
    if (!problem.empty())
        ShowError(problem, "Error");
}
