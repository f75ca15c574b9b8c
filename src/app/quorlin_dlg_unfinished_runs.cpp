// What a start does about a run over many seasons that an earlier run of the
// program did not bring to its end: the seasons stand half done, and nothing
// else would tell.

#include "app/quorlin_dlg.h"

#include "app/maintenance_strip.h"
#include "app/predictions_settings_dlg.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "storage/unfinished_runs.h"

#include <optional>
#include <string>

namespace {

// The power calculation type a recalculation mark names, when it names one.
std::optional<int> MarkedPowerType(const std::string& detail)
{
    if (detail.size() == 1 && detail[0] >= '0' && detail[0] <= '2')
        return detail[0] - '0';
    return std::nullopt;
}

} // namespace

void CQuorlinDlg::FinishInterruptedRuns()
{
    const CNotReady notReady(*this);
    if (const std::optional<std::string> mark = FindRunMark(LongRun::PowerRecalculation)) {
        // The seasons are on two types: only the walk under the new type,
        // which the mark names, brings them together again.
        if (const std::optional<int> type = MarkedPowerType(*mark)) {
            g_nPowerCalculationType = *type;
            SetPowerChangeFactor();
        }
        ShowMessage("The recalculation of powers under the new power calculation type was interrupted.\n"
                    "It is finished now.",
                    "Info", MessageIcon::Information);
        RunPowerRecalculation();
    }
    if (FindRunMark(LongRun::RepairPowers)) {
        const char* interrupted = "\"Repair powers\" was interrupted: some powers were not repaired.";
        if (m_nStartMode != kMaintenanceStartMode)
            ShowMessage(std::string(interrupted) + "\nStart the maintenance mode to finish it.", "Info",
                        MessageIcon::Warning);
        else if (AskYesNo(std::string(interrupted) + "\nDo you want to finish it now ?", "Fix DB"))
            m_pMaintenanceStrip->RepairAllPowers();
    }
    if (FindRunMark(LongRun::FixDatabase))
        ShowMessage("\"Fix database\" was interrupted: \"Statistics.dat\" was not written.\n"
                    "Run \"Fix database\" again.",
                    "Info", MessageIcon::Warning);
    if (FindRunMark(LongRun::ResultsImport))
        ShowMessage("The last results import was interrupted: some seasons may not be imported.\n"
                    "Import the results again.",
                    "Info", MessageIcon::Warning);
}
