// The evaluations of the under/over prediction and of the home-value bet over
// every stored match. The work lies in the maintenance library, which reads
// each competition into a list of its own.

#include "app/maintenance_strip.h"

#include "maintenance/evaluations.h"
#include "platform/messages.h"

#include <exception>

void CMaintenanceStrip::OnUnderOver()
{
    // It reads the files aside, so the open competition and its views stay.
    std::string problem;
    try {
        problem = RunUnderOverEvaluation().GetProblemText();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!problem.empty())
        ShowError(problem, "Error");
}

void CMaintenanceStrip::OnSeriesRes()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    RunCompetitionFileTool([](const CWalkProgress&, CCompetitionFileFailures&) { return RunSeriesResults(); });
}
