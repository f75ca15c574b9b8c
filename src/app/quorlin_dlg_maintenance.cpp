// The main window's maintenance strip: the data editors' tools of the
// maintenance mode. The tools' work lies in the maintenance library; the
// main window only lays out the strip and runs the tools.

#include "app/quorlin_dlg.h"

#include "app/predictions_settings_dlg.h"

#include "maintenance/check_reports.h"
#include "maintenance/import_text_source.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

// Maps each strip command to its member handler. A command with no case here gets nullptr, so
// IsMaintenanceCommandAvailable reports it unavailable and BuildMaintenanceStrip leaves its button
// unconnected.
CQuorlinDlg::MaintenanceHandler CQuorlinDlg::GetMaintenanceHandler(MaintenanceCommand command)
{
    switch (command) {
    case MaintenanceCommand::CompPack: return &CQuorlinDlg::OnCompPack;
    case MaintenanceCommand::Colors: return &CQuorlinDlg::OnColors;
    case MaintenanceCommand::CheckLastSeason: return &CQuorlinDlg::OnCheckLastSeason;
    case MaintenanceCommand::TableCheck: return &CQuorlinDlg::OnTableCheck;
    case MaintenanceCommand::CheckGoals: return &CQuorlinDlg::OnCheckGoals;
    case MaintenanceCommand::ZeroMatches: return &CQuorlinDlg::OnZeroMatches;
    case MaintenanceCommand::StartPowers: return &CQuorlinDlg::OnStartPowers;
    case MaintenanceCommand::CheckPlayers: return &CQuorlinDlg::OnCheckPlayers;
    case MaintenanceCommand::CupRnd: return &CQuorlinDlg::OnCupRoundsCheck;
    case MaintenanceCommand::RoundsPrev: return &CQuorlinDlg::OnRoundsPrev;
    case MaintenanceCommand::RemovedMatches: return &CQuorlinDlg::OnRemovedMatches;
    case MaintenanceCommand::ValueBets: return &CQuorlinDlg::OnValueBets;
    case MaintenanceCommand::MakeBinImp: return &CQuorlinDlg::OnMakeBinImp;
    case MaintenanceCommand::Soccerway: return &CQuorlinDlg::OnSoccerway;
    case MaintenanceCommand::BuildImpodds: return &CQuorlinDlg::OnBuildImpOdds;
    case MaintenanceCommand::FlImport: return &CQuorlinDlg::OnFlImport;
    case MaintenanceCommand::MakeBinNewTable: return &CQuorlinDlg::OnMakeBinNewTable;
    case MaintenanceCommand::RightMatches: return &CQuorlinDlg::OnRightMatches;
    case MaintenanceCommand::CompLqr: return &CQuorlinDlg::OnCompLqr;
    case MaintenanceCommand::ImportOddsAvg: return &CQuorlinDlg::OnImportOddsAvg;
    case MaintenanceCommand::MxGenData: return &CQuorlinDlg::OnMxGenData;
    case MaintenanceCommand::CreateBookmakers: return &CQuorlinDlg::OnCreateBookmakers;
    case MaintenanceCommand::StatesShortid: return &CQuorlinDlg::OnStatesShortId;
    case MaintenanceCommand::MarvexCheck: return &CQuorlinDlg::OnMarvexCheck;
    case MaintenanceCommand::MdSrv: return &CQuorlinDlg::OnMdSrv;
    case MaintenanceCommand::CompOqr: return &CQuorlinDlg::OnCompOqr;
    case MaintenanceCommand::Histoods: return &CQuorlinDlg::OnHistOdds;
    case MaintenanceCommand::FixDatabase: return &CQuorlinDlg::OnFixDatabase;
    case MaintenanceCommand::RepairPowers: return &CQuorlinDlg::OnRepairPowers;
    case MaintenanceCommand::ChangeFiles: return &CQuorlinDlg::OnChangeFiles;
    case MaintenanceCommand::PredictionMethod: return &CQuorlinDlg::OnPredictionMethod;
    case MaintenanceCommand::CommCompetit: return &CQuorlinDlg::OnCommCompetit;
    case MaintenanceCommand::HistFiles: return &CQuorlinDlg::OnHistFiles;
    case MaintenanceCommand::OddsOff: return &CQuorlinDlg::OnOddsOff;
    case MaintenanceCommand::OddsCorr: return &CQuorlinDlg::OnOddsCorr;
    case MaintenanceCommand::OddFix: return &CQuorlinDlg::OnOddFix;
    case MaintenanceCommand::CheckOdds: return &CQuorlinDlg::OnCheckOdds;
    case MaintenanceCommand::OddsAv: return &CQuorlinDlg::OnOddsAv;
    case MaintenanceCommand::ClearAllOdds: return &CQuorlinDlg::OnClearAllOdds;
    case MaintenanceCommand::RepairGoals: return &CQuorlinDlg::OnRepairGoals;
    case MaintenanceCommand::RepCups: return &CQuorlinDlg::OnRepCups;
    case MaintenanceCommand::OddsClean: return &CQuorlinDlg::OnOddsClean;
    case MaintenanceCommand::OddsSuccess: return &CQuorlinDlg::OnOddsSuccess;
    case MaintenanceCommand::SvkBook: return &CQuorlinDlg::OnSvkBook;
    case MaintenanceCommand::SvkFinder: return &CQuorlinDlg::OnSvkFinder;
    case MaintenanceCommand::CheFi: return &CQuorlinDlg::OnCheFi;
    case MaintenanceCommand::RepFi: return &CQuorlinDlg::OnRepFi;
    case MaintenanceCommand::UnOv: return &CQuorlinDlg::OnUnderOver;
    case MaintenanceCommand::SeriesRes: return &CQuorlinDlg::OnSeriesRes;
    case MaintenanceCommand::PrevSeason: return &CQuorlinDlg::OnPrevSeason;
    case MaintenanceCommand::AvgPowers: return &CQuorlinDlg::OnAvgPowers;
    default: return nullptr;
    }
}

namespace {

// The window of a layer above the shell that a tool needs: without it the
// tool's button stays disabled.
std::optional<MaintenanceWindow> GetNeededWindow(MaintenanceCommand command)
{
    // Only these six commands depend on a window runner; every other command needs none, so its
    // handler alone decides whether it is available.
    switch (command) {
    case MaintenanceCommand::Colors: return MaintenanceWindow::Colors;
    case MaintenanceCommand::RemovedMatches: return MaintenanceWindow::RemovedMatches;
    case MaintenanceCommand::ValueBets: return MaintenanceWindow::ValueBets;
    case MaintenanceCommand::PredictionMethod: return MaintenanceWindow::PredictionMethod;
    case MaintenanceCommand::PrevSeason: return MaintenanceWindow::ValueHistory;
    case MaintenanceCommand::AvgPowers: return MaintenanceWindow::AvgPowers;
    default: return std::nullopt;
    }
}

} // namespace

// A command is available when it has a handler and, if GetNeededWindow names a window, a runner
// for that window is registered: CompPack needs only its handler, while Colors also needs the
// Colors runner.
bool CQuorlinDlg::IsMaintenanceCommandAvailable(MaintenanceCommand command)
{
    if (!GetMaintenanceHandler(command))
        return false;
    const std::optional<MaintenanceWindow> window = GetNeededWindow(command);
    return !window || HasMaintenanceWindowRunner(*window);
}

void CQuorlinDlg::BuildMaintenanceStrip()
{
    // A grid of small buttons, row by row as the tools are grouped; the
    // buttons of a column share its width, so the strip reads as a table.
    auto* grid = new QGridLayout(m_pMaintenanceStrip);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    QFont font = m_pMaintenanceStrip->font();
    // Buttons use 85 percent of the strip's point size, so a 10-point strip font gives 8.5-point
    // captions.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    // Row starts at -1 so the first entry always opens a row. The column restarts only when
    // info.row changes, so rows 0, 0, 1 fill cells (0,0), (0,1) and (1,0), and entries of one row
    // must come together.
    int row = -1;
    int column = 0;
    for (const CMaintenanceCommandInfo& info : GetMaintenanceCommands()) {
        if (info.row != row) {
            row = info.row;
            column = 0;
        }
        auto* button = new QPushButton(QString::fromLatin1(info.caption), m_pMaintenanceStrip);
        button->setObjectName(QString::fromLatin1(info.objectName));
        button->setAutoDefault(false);
        button->setFont(font);
        // PrevSeason starts disabled even when available: it is switched on through the strip when
        // a competition opens and off when one closes.
        button->setEnabled(IsMaintenanceCommandAvailable(info.id) && info.id != MaintenanceCommand::PrevSeason);
        m_maintenanceButtons[static_cast<size_t>(info.id)] = button;
        grid->addWidget(button, row, column++);
        if (const MaintenanceHandler handler = GetMaintenanceHandler(info.id))
            connect(button, &QPushButton::clicked, this, handler);
    }
}

void CQuorlinDlg::EnableMaintenanceCommand(MaintenanceCommand command, bool enable)
{
    // Passing true enables the button only if the command is available; an unavailable command
    // stays disabled whatever is asked.
    GetMaintenanceButton(command).setEnabled(enable && IsMaintenanceCommandAvailable(command));
}

// The leading :: makes the call reach the free function of the same name instead of recursing into
// this member.
void CQuorlinDlg::PackFolderFiles(CByteStream& log, std::string& folder)
{
    ::PackFolderFiles(log, folder);
}

// Runs in any start mode; the log goes to kPackerLogName in the data directory.
void CQuorlinDlg::OnCompPack()
{
    // The outcome is the log; only a file that cannot be read is reported,
    // after the log has kept the lines written up to it.
    std::string problem;
    try {
        CBinaryFile log(JoinPath(g_strDataDir, kPackerLogName), CBinaryFile::Mode::Write);
        std::string folder;
        // The inner catch lets the log be closed after a packing failure, and the outer one
        // catches a failure to open or close the log itself; either way the problem is the failing
        // file's name.
        try {
            PackFolderFiles(log, folder);
        } catch (const CFileException& error) {
            problem = error.GetFileName();
        }
        log.Close();
    } catch (const CFileException& error) {
        problem = error.GetFileName();
    }
    if (!problem.empty())
        ShowError("File problem : " + problem, "Error");
}

void CQuorlinDlg::OnColors()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    // The guard lives until the function returns, so it covers both the window's run and the save.
    const CNotReady notReady(m_bReady);
    // "Set Color" changes the table at once; only "Save" writes it.
    if (RunMaintenanceWindow(MaintenanceWindow::Colors, this))
        SaveColors();
}

void CQuorlinDlg::OnRemovedMatches()
{
    // The view keeps the window busy itself while it runs.
    RunMaintenanceWindow(MaintenanceWindow::RemovedMatches, this);
}

void CQuorlinDlg::OnValueBets()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const CNotReady notReady(m_bReady);
    RunMaintenanceWindow(MaintenanceWindow::ValueBets, this);
}

// Runs one check under the wait cursor and the ready guard, closing every other window first.
// Whether the run succeeds, fails or throws, the competition is closed before any error is shown.
void CQuorlinDlg::RunCheckReport(const std::function<CFileResult()>& run)
{
    const CNotReady notReady(m_bReady);
    CWaitCursor wait;
    // The tools load one competition after another into the program state:
    // no view may go on showing one competition while another is loaded.
    CloseOtherWindows(-1);
    CFileResult result;
    try {
        result = run();
    } catch (const std::exception& error) {
        // A thrown exception is shown by its what() text and returns early, after the same close
        // as the normal path.
        CloseCompetition(-1);
        ShowError(error.what(), "Error");
        return;
    }
    // The last competition a tool loaded is not one the user opened.
    CloseCompetition(-1);
    if (!result)
        ShowError(result.GetProblemText(), "Error");
}

// Hands the check a loader that reads each path with LoadCompetition without filling controls: the
// selection and combos are cleared without disabling team buttons, g_strCompetitionFile is set and
// the file read, but the combos are not refilled and the title and commands are not updated.
void CQuorlinDlg::RunCatalogueCheck(CFileResult (*run)(const CCompetitionLoader&))
{
    RunCheckReport([this, run] {
        return run([this](const std::string& path) { return LoadCompetition(path, false, false, -1); });
    });
}

void CQuorlinDlg::OnCheckLastSeason()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCheckReport(RunCheckLastSeason);
}

void CQuorlinDlg::OnTableCheck()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCheckReport(RunTableCheck);
}

// These catalogue checks, unlike the two above, are not limited to the maintenance start mode.
void CQuorlinDlg::OnCheckGoals()
{
    RunCatalogueCheck(RunCheckGoals);
}

void CQuorlinDlg::OnZeroMatches()
{
    RunCatalogueCheck(RunZeroMatches);
}

void CQuorlinDlg::OnStartPowers()
{
    RunCatalogueCheck(RunStartPowers);
}

void CQuorlinDlg::OnCheckPlayers()
{
    RunCatalogueCheck(RunCheckPlayers);
}

void CQuorlinDlg::OnCupRoundsCheck()
{
    RunCatalogueCheck(RunCupRoundsCheck);
}

void CQuorlinDlg::OnRoundsPrev()
{
    RunCatalogueCheck(RunRoundsPrev);
}

// Builds the named update file in its unpacked form from the chosen text source, then packs it
// into the data-directory file of the same name; for import.lqr, the file at
// GetUnpackedUpdateFilePath of import.lqr is packed to GetDataDirectoryFile of import.lqr.
void CQuorlinDlg::BuildAndPackUpdateFile(const std::string& sourcePath, const std::string& name,
                                         const std::function<void(CImportTextSource&, CByteStream&)>& build)
{
    const CNotReady notReady(m_bReady);
    CWaitCursor wait;
    // The builders load one competition after another into the program state:
    // nothing the user opened may stay on show meanwhile, nor afterwards.
    CloseCompetition(-1);
    std::optional<std::string> problem;
    try {
        // The source file is opened inside the callback, so reading it happens within the build;
        // an exception that escapes becomes the problem text.
        problem = BuildUnpackedUpdateFile(name, [&](CByteStream& out) {
            CTextSource text(sourcePath);
            CImportTextSource source(text);
            build(source, out);
        });
    } catch (const std::exception& error) {
        problem = error.what();
    }
    CloseCompetition(-1);
    // Nothing is packed when the build returned or threw a problem.
    if (problem)
        ShowError(*problem, "Error");
    else
        PackUpdateFile(GetUnpackedUpdateFilePath(name), GetDataDirectoryFile(name), true);
}

void CQuorlinDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left double-click opens the league info, but the base handler runs for every button.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk();
    QDialog::mouseDoubleClickEvent(event);
}

void CQuorlinDlg::OnLButtonDblClk()
{
    // Needs the maintenance start mode and an open competition; otherwise the double-click only
    // reaches the base handler.
    if (m_nStartMode != kMaintenanceStartMode || g_strCompetitionFile.empty())
        return;
    {
        const CNotReady notReady(m_bReady);
        RunMaintenanceWindow(MaintenanceWindow::LeagueInfo, this);
    }
    SetTitle();
}

// Runs a folder-walking tool with a progress callback and returns true only when it neither
// reported a problem nor saw a quit request; the per-file failures are shown before the overall
// problem.
bool CQuorlinDlg::RunCompetitionFileTool(const CCompetitionFileTool& run, bool showWaitWindow,
                                         const std::function<void(bool complete)>& afterRun)
{
    const CNotReady notReady(m_bReady);
    CCompetitionFileFailures failures;
    std::string problem;
    {
        CWaitCursor wait;
        // Nothing may go on showing, or later save, a competition whose file
        // the tool rewrites.
        CloseCompetition(-1);
        {
            // The optional wait window lives in this inner scope, so it is gone before the second
            // close and before any message box.
            std::optional<CRecalcWaitDlg> waitWindow;
            if (showWaitWindow) {
                waitWindow.emplace();
                waitWindow->show();
            }
            // Each visited path shows its file name in the wait window, if there is one, and pumps
            // events; returning false once a quit is requested tells the walk to stop.
            const CWalkProgress progress = [&waitWindow](const std::string& path) {
                if (waitWindow)
                    waitWindow->SetText(ToQString(GetFileName(path)));
                PumpMessages();
                return !IsQuitRequested();
            };
            try {
                problem = run(progress, failures).GetProblemText();
            } catch (const CFileException& error) {
                problem = "File problem : " + error.GetFileName();
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
        CloseCompetition(-1);
        if (afterRun)
            afterRun(problem.empty() && !IsQuitRequested());
    }
    if (!failures.IsEmpty())
        ShowError(failures.FormatText(), "Error");
    if (!problem.empty())
        ShowError(problem, "Error");
    return problem.empty() && !IsQuitRequested();
}
