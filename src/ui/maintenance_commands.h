#pragma once

// The buttons of the maintenance strip: the data editors' tools. A tool is
// known by its id; its caption is only what the button shows.

#include <array>
#include <functional>

class QWidget;

enum class MaintenanceCommand
{
    HistFiles,
    RepFi,
    SvkFinder,
    Colors,
    FixDatabase,
    PredictionMethod,
    CompPack,
    PrevSeason,
    RightMatches,
    CompLqr,
    OddsClean,
    OddsSuccess,
    CheFi,
    RepairPowers,
    AvgPowers,
    SeriesRes,
    Soccerway,
    ZeroMatches,
    MxGenData,
    StartPowers,
    CompOqr,
    OddsAv,
    BuildImpodds,
    CreateBookmakers,
    ImportOddsAvg,
    StatesShortid,
    CheckPlayers,
    FlImport,
    Histoods,
    RepCups,
    SvkBook,
    CommCompetit,
    OddFix,
    OddsOff,
    ValueBets,
    RoundsPrev,
    MarvexCheck,
    ClearAllOdds,
    RemovedMatches,
    UnOv,
    TableCheck,
    MakeBinImp,
    OddsCorr,
    CheckLastSeason,
    ChangeFiles,
    MakeBinNewTable,
    MdSrv,
    CheckGoals,
    RepairGoals,
    CheckOdds,
    CupRnd,
};

inline constexpr int kMaintenanceCommandCount = static_cast<int>(MaintenanceCommand::CupRnd) + 1;
inline constexpr int kMaintenanceStripRows = 5;

struct CMaintenanceCommandInfo
{
    MaintenanceCommand id;
    const char* caption;    // the button's text
    const char* objectName; // how tests find the button
    int row;                // the strip's row, top to bottom
};

// Every tool, row by row and left to right within a row.
const std::array<CMaintenanceCommandInfo, kMaintenanceCommandCount>& GetMaintenanceCommands();
const CMaintenanceCommandInfo& GetMaintenanceCommandInfo(MaintenanceCommand command);

// The windows of the layers above the shell that maintenance tools open; they
// register their runners at start-up, as the views do, so that the main
// window needs to know none of them.
enum class MaintenanceWindow
{
    Colors,         // true when it ended with "Save"
    LeagueInfo,     // the open competition's display name, flag and league code
    RemovedMatches, // the removed-matches view
    PredictionMethod, // true when it rebuilt the prediction archive
    ValueHistory,     // true when it ended with "OK" or "Delete"
    AvgPowers,      // the previous season's average powers
    ValueBets,      // the value bet finder
};
inline constexpr int kMaintenanceWindowCount = static_cast<int>(MaintenanceWindow::ValueBets) + 1;

// Runs the window modally over parent; returns whether it ended accepted.
using CMaintenanceWindowRunner = std::function<bool(QWidget* parent)>;
void SetMaintenanceWindowRunner(MaintenanceWindow window, CMaintenanceWindowRunner runner);
bool HasMaintenanceWindowRunner(MaintenanceWindow window);
// False, with nothing run, when no runner is registered.
bool RunMaintenanceWindow(MaintenanceWindow window, QWidget* parent);

// The data editors' rename of one team of the open competition, which a
// league table's team cell opens in the maintenance mode: the maintenance
// dialogs register it, as they do their windows, so that the views need to
// know none of them. The runner renames the team in memory (saving is the
// caller's) and returns whether it did.
using CTeamRenameRunner = std::function<bool(int team, QWidget* parent)>;
void SetTeamRenameRunner(CTeamRenameRunner runner);
// False, with nothing run, when no runner is registered.
bool RunTeamRename(int team, QWidget* parent);
