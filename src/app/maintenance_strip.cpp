// The main window's maintenance strip: the data editors' tools of the
// maintenance mode. The tools' work lies in the maintenance library; the
// strip lays out their buttons and runs them beside the main window.

#include "app/maintenance_strip.h"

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
#include "platform/qt/busy_run.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QPushButton>

#include <optional>

// Maps each command to its member slot. A command without one gives nullptr, which makes
// IsCommandAvailable false and leaves its button unconnected.
CMaintenanceStrip::Handler CMaintenanceStrip::GetHandler(MaintenanceCommand command)
{
    switch (command) {
    case MaintenanceCommand::CompPack: return &CMaintenanceStrip::OnCompPack;
    case MaintenanceCommand::Colors: return &CMaintenanceStrip::OnColors;
    case MaintenanceCommand::CheckLastSeason: return &CMaintenanceStrip::OnCheckLastSeason;
    case MaintenanceCommand::TableCheck: return &CMaintenanceStrip::OnTableCheck;
    case MaintenanceCommand::CheckGoals: return &CMaintenanceStrip::OnCheckGoals;
    case MaintenanceCommand::ZeroMatches: return &CMaintenanceStrip::OnZeroMatches;
    case MaintenanceCommand::StartPowers: return &CMaintenanceStrip::OnStartPowers;
    case MaintenanceCommand::CheckPlayers: return &CMaintenanceStrip::OnCheckPlayers;
    case MaintenanceCommand::CupRnd: return &CMaintenanceStrip::OnCupRoundsCheck;
    case MaintenanceCommand::RoundsPrev: return &CMaintenanceStrip::OnRoundsPrev;
    case MaintenanceCommand::RemovedMatches: return &CMaintenanceStrip::OnRemovedMatches;
    case MaintenanceCommand::ValueBets: return &CMaintenanceStrip::OnValueBets;
    case MaintenanceCommand::MakeBinImp: return &CMaintenanceStrip::OnMakeBinImp;
    case MaintenanceCommand::Soccerway: return &CMaintenanceStrip::OnSoccerway;
    case MaintenanceCommand::BuildImpodds: return &CMaintenanceStrip::OnBuildImpOdds;
    case MaintenanceCommand::FlImport: return &CMaintenanceStrip::OnFlImport;
    case MaintenanceCommand::MakeBinNewTable: return &CMaintenanceStrip::OnMakeBinNewTable;
    case MaintenanceCommand::RightMatches: return &CMaintenanceStrip::OnRightMatches;
    case MaintenanceCommand::CompLqr: return &CMaintenanceStrip::OnCompLqr;
    case MaintenanceCommand::ImportOddsAvg: return &CMaintenanceStrip::OnImportOddsAvg;
    case MaintenanceCommand::MxGenData: return &CMaintenanceStrip::OnMxGenData;
    case MaintenanceCommand::CreateBookmakers: return &CMaintenanceStrip::OnCreateBookmakers;
    case MaintenanceCommand::StatesShortid: return &CMaintenanceStrip::OnStatesShortId;
    case MaintenanceCommand::MarvexCheck: return &CMaintenanceStrip::OnMarvexCheck;
    case MaintenanceCommand::MdSrv: return &CMaintenanceStrip::OnMdSrv;
    case MaintenanceCommand::CompOqr: return &CMaintenanceStrip::OnCompOqr;
    case MaintenanceCommand::Histoods: return &CMaintenanceStrip::OnHistOdds;
    case MaintenanceCommand::FixDatabase: return &CMaintenanceStrip::OnFixDatabase;
    case MaintenanceCommand::RepairPowers: return &CMaintenanceStrip::OnRepairPowers;
    case MaintenanceCommand::ChangeFiles: return &CMaintenanceStrip::OnChangeFiles;
    case MaintenanceCommand::PredictionMethod: return &CMaintenanceStrip::OnPredictionMethod;
    case MaintenanceCommand::CommCompetit: return &CMaintenanceStrip::OnCommCompetit;
    case MaintenanceCommand::HistFiles: return &CMaintenanceStrip::OnHistFiles;
    case MaintenanceCommand::OddsOff: return &CMaintenanceStrip::OnOddsOff;
    case MaintenanceCommand::OddsCorr: return &CMaintenanceStrip::OnOddsCorr;
    case MaintenanceCommand::OddFix: return &CMaintenanceStrip::OnOddFix;
    case MaintenanceCommand::CheckOdds: return &CMaintenanceStrip::OnCheckOdds;
    case MaintenanceCommand::OddsAv: return &CMaintenanceStrip::OnOddsAv;
    case MaintenanceCommand::ClearAllOdds: return &CMaintenanceStrip::OnClearAllOdds;
    case MaintenanceCommand::RepairGoals: return &CMaintenanceStrip::OnRepairGoals;
    case MaintenanceCommand::RepCups: return &CMaintenanceStrip::OnRepCups;
    case MaintenanceCommand::OddsClean: return &CMaintenanceStrip::OnOddsClean;
    case MaintenanceCommand::OddsSuccess: return &CMaintenanceStrip::OnOddsSuccess;
    case MaintenanceCommand::SvkBook: return &CMaintenanceStrip::OnSvkBook;
    case MaintenanceCommand::SvkFinder: return &CMaintenanceStrip::OnSvkFinder;
    case MaintenanceCommand::CheFi: return &CMaintenanceStrip::OnCheFi;
    case MaintenanceCommand::RepFi: return &CMaintenanceStrip::OnRepFi;
    case MaintenanceCommand::UnOv: return &CMaintenanceStrip::OnUnderOver;
    case MaintenanceCommand::SeriesRes: return &CMaintenanceStrip::OnSeriesRes;
    case MaintenanceCommand::PrevSeason: return &CMaintenanceStrip::OnPrevSeason;
    case MaintenanceCommand::AvgPowers: return &CMaintenanceStrip::OnAvgPowers;
    default: return nullptr;
    }
}

namespace {

// The window of a layer above the shell that a tool needs: without it the
// tool's button stays disabled.
std::optional<MaintenanceWindow> GetNeededWindow(MaintenanceCommand command)
{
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

// A command is available when it has a handler and, if it needs a window of an upper layer, a
// runner for that window is registered.
bool CMaintenanceStrip::IsCommandAvailable(MaintenanceCommand command)
{
    if (!GetHandler(command))
        return false;
    const std::optional<MaintenanceWindow> window = GetNeededWindow(command);
    return !window || HasMaintenanceWindowRunner(*window);
}

CMaintenanceStrip::CMaintenanceStrip(IMaintenanceHost& host, int startMode, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
    , m_nStartMode(startMode)
{
    setObjectName(QStringLiteral("maintenanceStrip"));
    // A grid of small buttons, row by row as the tools are grouped; the
    // buttons of a column share its width, so the strip reads as a table.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    QFont font = this->font();
    // The buttons use 85% of the strip's font size.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    // row starts at -1 so the first command opens a row. The column restarts whenever the row
    // number changes, so the commands of one row must come together in GetMaintenanceCommands;
    // otherwise the later ones are placed from column 0 again.
    int row = -1;
    int column = 0;
    for (const CMaintenanceCommandInfo& info : GetMaintenanceCommands()) {
        if (info.row != row) {
            row = info.row;
            column = 0;
        }
        // Captions and object names come from the command table as Latin-1 texts.
        auto* button = new QPushButton(QString::fromLatin1(info.caption), this);
        button->setObjectName(QString::fromLatin1(info.objectName));
        button->setAutoDefault(false);
        button->setFont(font);
        // PrevSeason starts disabled even when it is available; EnableCommand can turn it on
        // later.
        button->setEnabled(IsCommandAvailable(info.id) && info.id != MaintenanceCommand::PrevSeason);
        // Buttons are stored by the command's numeric value.
        m_buttons[static_cast<size_t>(info.id)] = button;
        grid->addWidget(button, row, column++);
        if (const Handler handler = GetHandler(info.id))
            connect(button, &QPushButton::clicked, this, handler);
    }
}

// A button is enabled only when asked and when the command is available, so an unavailable command
// cannot be switched on.
void CMaintenanceStrip::EnableCommand(MaintenanceCommand command, bool enable)
{
    GetButton(command).setEnabled(enable && IsCommandAvailable(command));
}

// Forwards to the global PackFolderFiles, passing folder through.
void CMaintenanceStrip::PackFolderFiles(CByteStream& log, std::string& folder)
{
    ::PackFolderFiles(log, folder);
}

void CMaintenanceStrip::OnCompPack()
{
    // The outcome is the log; only a file that cannot be read is reported,
    // after the log has kept the lines written up to it.
    std::string problem;
    try {
        // The log goes to the data directory. The inner try lets Close still run when packing
        // fails, so the lines written so far are kept; the outer try catches failures in opening
        // or closing the log.
        CBinaryFile log(JoinPath(g_strDataDir, kPackerLogName), CBinaryFile::Mode::Write);
        std::string folder;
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

void CMaintenanceStrip::OnColors()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    // The ready flag stays down until return, over the save too.
    const CNotReady notReady(m_host);
    // "Set Color" changes the table at once; only "Save" writes it.
    if (RunMaintenanceWindow(MaintenanceWindow::Colors, Window()))
        SaveColors();
}

// Unlike the tools around it, this one runs in any mode and does not lower the ready flag.
void CMaintenanceStrip::OnRemovedMatches()
{
    // The view keeps the window busy itself while it runs.
    RunMaintenanceWindow(MaintenanceWindow::RemovedMatches, Window());
}

void CMaintenanceStrip::OnValueBets()
{
    if (m_nStartMode != kMaintenanceStartMode)
        return;
    const CNotReady notReady(m_host);
    RunMaintenanceWindow(MaintenanceWindow::ValueBets, Window());
}

// Closes the other windows, runs the check, and closes whatever competition the check loaded last,
// on both paths. An exception is shown by its text and skips the result check; a failed
// CFileResult shows its problem text.
void CMaintenanceStrip::RunCheckReport(const std::function<CFileResult()>& run)
{
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    // The tools load one competition after another into the program state:
    // no view may go on showing one competition while another is loaded.
    CloseOtherWindows(-1);
    CFileResult result;
    try {
        result = run();
    } catch (const std::exception& error) {
        // The competition is closed before the message, so none of the check's loads is left open
        // while it shows.
        CloseCompetition(-1);
        ShowError(error.what(), "Error");
        return;
    }
    // The last competition a tool loaded is not one the user opened.
    CloseCompetition(-1);
    if (!result)
        ShowError(result.GetProblemText(), "Error");
}

// Hands the check a loader that loads each path through LoadCompetition, without filling controls
// or disabling team buttons, with keep kind -1.
void CMaintenanceStrip::RunCatalogueCheck(CFileResult (*run)(const CCompetitionLoader&))
{
    RunCheckReport([this, run] {
        return run([this](const std::string& path) { return LoadCompetition(path, false, false, -1); });
    });
}

void CMaintenanceStrip::OnCheckLastSeason()
{
    // This check and the table check run only in maintenance mode; the catalogue checks below run
    // in any mode.
    if (m_nStartMode == kMaintenanceStartMode)
        RunCheckReport(RunCheckLastSeason);
}

void CMaintenanceStrip::OnTableCheck()
{
    if (m_nStartMode == kMaintenanceStartMode)
        RunCheckReport(RunTableCheck);
}

void CMaintenanceStrip::OnCheckGoals()
{
    RunCatalogueCheck(RunCheckGoals);
}

void CMaintenanceStrip::OnZeroMatches()
{
    RunCatalogueCheck(RunZeroMatches);
}

void CMaintenanceStrip::OnStartPowers()
{
    RunCatalogueCheck(RunStartPowers);
}

void CMaintenanceStrip::OnCheckPlayers()
{
    RunCatalogueCheck(RunCheckPlayers);
}

void CMaintenanceStrip::OnCupRoundsCheck()
{
    RunCatalogueCheck(RunCupRoundsCheck);
}

void CMaintenanceStrip::OnRoundsPrev()
{
    RunCatalogueCheck(RunRoundsPrev);
}

// Closes the competition before and after the build. The source file is opened inside the builder,
// so a file that cannot be opened is caught like any other failure. The update file is packed only
// when no problem was returned or thrown.
void CMaintenanceStrip::BuildAndPackUpdateFile(const std::string& sourcePath, const std::string& name,
                                         const std::function<void(CImportTextSource&, CByteStream&)>& build)
{
    const CNotReady notReady(m_host);
    CWaitCursor wait;
    // The builders load one competition after another into the program state:
    // nothing the user opened may stay on show meanwhile, nor afterwards.
    CloseCompetition(-1);
    std::optional<std::string> problem;
    try {
        problem = BuildUnpackedUpdateFile(name, [&](CByteStream& out) {
            // Both text sources live only for this builder call, so the source file is released
            // before packing.
            CTextSource text(sourcePath);
            CImportTextSource source(text);
            build(source, out);
        });
    } catch (const std::exception& error) {
        problem = error.what();
    }
    CloseCompetition(-1);
    if (problem)
        ShowError(*problem, "Error");
    else
        PackUpdateFile(GetUnpackedUpdateFilePath(name), GetDataDirectoryFile(name), true);
}

void CMaintenanceStrip::OnLButtonDblClk()
{
    // Needs maintenance mode and an open competition file.
    if (m_nStartMode != kMaintenanceStartMode || g_strCompetitionFile.empty())
        return;
    {
        const CNotReady notReady(m_host);
        RunMaintenanceWindow(MaintenanceWindow::LeagueInfo, Window());
    }
    // The ready flag is back up before the title is shown anew, since the window may have changed
    // the competition's name or code.
    m_host.ShowTitle();
}

bool CMaintenanceStrip::RunCompetitionFileTool(const CCompetitionFileTool& run, bool showWaitWindow,
                                         const std::function<void(bool complete)>& afterRun)
{
    // The ready flag stays down and CBusyRun is held for the whole run, the messages at the end
    // included.
    const CNotReady notReady(m_host);
    // The walk pumps events for its wait window; no other command may start
    // over the competition state it loads file after file.
    const CBusyRun busy;
    // failures collects the failures of single files, and problem one failure of the whole run;
    // both are shown after the wait cursor ends.
    CCompetitionFileFailures failures;
    std::string problem;
    {
        CWaitCursor wait;
        // Nothing may go on showing, or later save, a competition whose file
        // the tool rewrites.
        CloseCompetition(-1);
        {
            // The wait window exists only when asked for, and it is destroyed before the second
            // CloseCompetition.
            std::optional<CRecalcWaitDlg> waitWindow;
            if (showWaitWindow) {
                waitWindow.emplace();
                // show opens the window without blocking; the progress callback keeps its text
                // current.
                waitWindow->show();
            }
            // For each visited file: shows its name, lets pending events run, and returns false
            // once a quit is requested.
            const CWalkProgress progress = [&waitWindow](const std::string& path) {
                if (waitWindow)
                    waitWindow->SetText(ToQString(GetFileName(path)));
                PumpMessages();
                return !IsQuitRequested();
            };
            try {
                // An empty problem text means the run succeeded; file exceptions and other
                // exceptions become problem texts instead.
                problem = run(progress, failures).GetProblemText();
            } catch (const CFileException& error) {
                problem = "File problem : " + error.GetFileName();
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
        // Closed again so that the last file the tool loaded does not stay open.
        CloseCompetition(-1);
        // afterRun learns whether the run completed, meaning no problem and no quit request. It
        // runs under the wait cursor, before any failure is shown.
        if (afterRun)
            afterRun(problem.empty() && !IsQuitRequested());
    }
    if (!failures.IsEmpty())
        ShowError(failures.FormatText(), "Error");
    if (!problem.empty())
        ShowError(problem, "Error");
    // The same completion test that afterRun got, checked again after the messages.
    return problem.empty() && !IsQuitRequested();
}
