// The maintenance tools that set one header value of many competition files,
// and those that check or clear the stored odds of every competition file.
// The work lies in the maintenance library; each competition is read there
// into a list of the tool's own, so the window only closes what it shows.

#include "app/predictions_settings_dlg.h"
#include "app/quorlin_dlg.h"

#include "maintenance/header_fixes.h"
#include "maintenance/odds_checks.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"

void CQuorlinDlg::RunCompetitionFileTool(const std::function<CFileResult(CCompetitionFileFailures&)>& run)
{
    const CNotReady notReady(m_bReady);
    CCompetitionFileFailures failures;
    std::string problem;
    {
        CWaitCursor wait;
        // Nothing may go on showing, or later save, a competition whose file
        // the tool rewrites.
        CloseCompetition(-1);
        try {
            problem = run(failures).GetProblemText();
        } catch (const std::exception& error) {
            problem = error.what();
        }
    }
    if (!failures.IsEmpty())
        ShowError(failures.FormatText(), "Error");
    if (!problem.empty())
        ShowError(problem, "Error");
}

void CQuorlinDlg::OnCommCompetit()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](CCompetitionFileFailures& failures) {
            return ReplaceHeaderListsFromFile(HeaderList::RelatedFiles, failures);
        });
}

void CQuorlinDlg::OnHistFiles()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](CCompetitionFileFailures& failures) {
            return ReplaceHeaderListsFromFile(HeaderList::PreviousSeasonFiles, failures);
        });
}

void CQuorlinDlg::OnOddsOff()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool(SetOddsRecordedFromFile);
}

void CQuorlinDlg::OnOddsCorr()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool(ListOddsRecorded);
}

void CQuorlinDlg::OnOddFix()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool(FixOddsRecordedFromList);
}

void CQuorlinDlg::OnCheckOdds()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    if (!AskYesNo("Do you really want to check odds ?\nIt will take some time ..", "Fix DB"))
        return;
    bool stopped = false;
    RunCompetitionFileTool([&stopped](CCompetitionFileFailures& failures) {
        CRecalcWaitDlg waitWindow;
        waitWindow.show();
        return CheckOdds(
            [&](const std::string& path) {
                waitWindow.SetText(ToQString(GetFileName(path)));
                PumpMessages();
                stopped = IsQuitRequested();
                return !stopped;
            },
            failures);
    });
    if (!stopped)
        ShowMessage("Odds checked ..", "Info", MessageIcon::Information);
}

void CQuorlinDlg::OnOddsAv()
{
    RunCompetitionFileTool([](CCompetitionFileFailures& failures) {
        SetOddsAvailabilityInFolder({}, failures);
        return CFileResult::Done({});
    });
}

void CQuorlinDlg::OnClearAllOdds()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    if (!AskYesNo("Do you really want to clear all odds ?\nIt will take some time ..", "Fix DB"))
        return;
    RunCompetitionFileTool([](CCompetitionFileFailures& failures) {
        ClearOddsInFolder({}, failures);
        return CFileResult::Done({});
    });
}
