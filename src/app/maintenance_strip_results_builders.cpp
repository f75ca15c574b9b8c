// The results builders' buttons: a results text or a pure-text source of the
// data editors becomes an update file of the data directory, packed and proved.

#include "app/maintenance_strip.h"

#include "maintenance/import_text_source.h"
#include "maintenance/results_builder.h"
#include "model/globals.h"
#include "model/helpers.h"

void CMaintenanceStrip::OnMakeBinImp()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path = AskOpenFileInFolder("Quorlin Text Import Files (*.tqri)|*.tqri||", g_strToolFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "import.qri", [](CImportTextSource& source, CByteStream& out) {
        BuildResultsImportFile(out, source, true, true);
    });
}

void CMaintenanceStrip::OnSoccerway()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const std::string path =
        AskOpenFileInFolder("Quorlin Pure Text Import Files (*.sqri)|*.sqri||", g_strToolFolder);
    if (path.empty())
        return;
    BuildAndPackUpdateFile(path, "socc.lqr", [](CImportTextSource& source, CByteStream& out) {
        BuildPureTextImportFile(out, source);
    });
}
