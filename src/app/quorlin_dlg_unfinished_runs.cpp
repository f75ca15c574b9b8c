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

// How a walk that did not finish ended: cut short, or at its end with files
// it could not read or write.
std::string DescribeUnfinishedWalk(const CRunMark& mark)
{
    return mark.leftUndone ? "left some files undone" : "was interrupted";
}

// What to import again after an import that did not finish: the update file
// of the maintenance mode's local imports, which the mark names and which
// stays where it was chosen, or else a new download of what.
std::string DescribeImportAgain(const CRunMark& mark, const std::string& what)
{
    if (!mark.detail.empty())
        return "Import the file \"" + mark.detail + "\" again.";
    return "Import " + what + " again.";
}

} // namespace

void CQuorlinDlg::FinishInterruptedRuns()
{
    const CNotReady notReady(*this);
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::PowerRecalculation)) {
        // The seasons are on two types: only the walk under the new type,
        // which the mark names, brings them together again.
        if (const std::optional<int> type = MarkedPowerType(mark->detail)) {
            g_nPowerCalculationType = *type;
            SetPowerChangeFactor();
        }
        ShowMessage("The recalculation of powers under the new power calculation type " +
                        DescribeUnfinishedWalk(*mark) + ".\nIt is finished now.",
                    "Info", MessageIcon::Information);
        RunPowerRecalculation();
    }
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::RepairPowers)) {
        const std::string said =
            "\"Repair powers\" " + DescribeUnfinishedWalk(*mark) + ": some powers were not repaired.";
        if (m_nStartMode != kMaintenanceStartMode)
            ShowMessage(said + "\nStart the maintenance mode to finish it.", "Info", MessageIcon::Warning);
        else if (AskYesNo(said + "\nDo you want to finish it now ?", "Fix DB"))
            m_pMaintenanceStrip->RepairAllPowers();
    }
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::FixDatabase))
        ShowMessage("\"Fix database\" " + DescribeUnfinishedWalk(*mark) +
                        ": \"Statistics.dat\" was not written.\nRun \"Fix database\" again.",
                    "Info", MessageIcon::Warning);
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::ResultsImport))
        ShowMessage("The last results import was interrupted: some seasons may not be imported.\n" +
                        DescribeImportAgain(*mark, "the results"),
                    "Info", MessageIcon::Warning);
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::OddsImport))
        ShowMessage("The last odds import was interrupted: some odds may not be imported.\n" +
                        DescribeImportAgain(*mark, "the odds"),
                    "Info", MessageIcon::Warning);
    if (const std::optional<CRunMark> mark = FindRunMark(LongRun::LeagueImport))
        ShowMessage("The last league import was interrupted: " +
                        (mark->detail.empty() ? std::string("the league") : "\"" + mark->detail + "\"") +
                        " may not be imported.\nOpen it and import the league again.",
                    "Info", MessageIcon::Warning);
}
