// The maintenance tools that set one header value of many competition files,
// and those that check or clear the stored odds of every competition file.
// The work lies in the maintenance library; each competition is read there
// into a list of the tool's own, so the window only closes what it shows.

#include "app/maintenance_strip.h"

#include "maintenance/header_fixes.h"
#include "maintenance/odds_checks.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"

void CMaintenanceStrip::OnCommCompetit()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
            return ReplaceHeaderListsFromFile(HeaderList::RelatedFiles, failures);
        });
}

void CMaintenanceStrip::OnHistFiles()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
            return ReplaceHeaderListsFromFile(HeaderList::PreviousSeasonFiles, failures);
        });
}

void CMaintenanceStrip::OnOddsOff()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
            return SetOddsRecordedFromFile(failures);
        });
}

void CMaintenanceStrip::OnOddsCorr()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
            return ListOddsRecorded(failures);
        });
}

void CMaintenanceStrip::OnOddFix()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
            return FixOddsRecordedFromList(failures);
        });
}

void CMaintenanceStrip::OnCheckOdds()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    if (!AskYesNo("Do you really want to check odds ?\nIt will take some time ..", "Fix DB"))
        return;
    if (RunCompetitionFileTool(CheckOdds, true))
        ShowMessage("Odds checked ..", "Info", MessageIcon::Information);
}

void CMaintenanceStrip::OnOddsAv()
{
    RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
        SetOddsAvailabilityInFolder({}, failures);
        return CFileResult::Done({});
    });
}

void CMaintenanceStrip::OnClearAllOdds()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    if (!AskYesNo("Do you really want to clear all odds ?\nIt will take some time ..", "Fix DB"))
        return;
    RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures& failures) {
        ClearOddsInFolder({}, failures);
        return CFileResult::Done({});
    });
}
