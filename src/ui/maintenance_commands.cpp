/*
 * Holds the fixed table of the maintenance strip's tools, each with a caption, an object name and
 * a strip row from 0 to 4. It also holds two callback registries: one runner per MaintenanceWindow
 * and a single team-rename runner. A tool is found by using its enum value as an index, and a
 * compile-time check ties that index to the table row and requires rows never to decrease, so one
 * walk over the table lays out the strip top to bottom. The runners are function-local statics
 * that other layers fill at start-up; an empty runner makes the Run functions return false without
 * doing anything. Window slots are reached through at(), so an out-of-range window value throws
 * std::out_of_range.
 */
#include "ui/maintenance_commands.h"

#include <cstddef>
#include <utility>

namespace {

using M = MaintenanceCommand;

// Rows must appear in enum order and be grouped by strip row. In a Qt caption, the '&' in
// "&Prediction method" marks the letter after it as the button's keyboard mnemonic.
constexpr std::array<CMaintenanceCommandInfo, kMaintenanceCommandCount> kMaintenanceCommands = {{
    {M::HistFiles, "Hist Files", "histFilesButton", 0},
    {M::RepFi, "RepFi", "repFiButton", 0},
    {M::SvkFinder, "SVK Finder", "svkFinderButton", 0},
    {M::Colors, "Colors", "colorsButton", 0},
    {M::FixDatabase, "Fix database", "fixDatabaseButton", 0},
    {M::PredictionMethod, "&Prediction method", "predictionMethodButton", 0},
    {M::CompPack, "Comp.pack", "compPack", 0},
    {M::PrevSeason, "Prev.season", "prevSeasonButton", 0},
    {M::RightMatches, "Right matches", "rightMatchesButton", 0},
    {M::CompLqr, "Comp lqr", "compLqrButton", 0},
    {M::OddsClean, "OddsClean", "oddsCleanButton", 0},
    {M::OddsSuccess, "Odds Success", "oddsSuccessButton", 1},
    {M::CheFi, "CheFi", "cheFiButton", 1},
    {M::RepairPowers, "Repair powers", "repairPowersButton", 1},
    {M::AvgPowers, "Avg Powers", "avgPowersButton", 1},
    {M::SeriesRes, "SeriesRes", "seriesResButton", 1},
    {M::Soccerway, "Soccerway", "soccerwayButton", 1},
    {M::ZeroMatches, "Zero matches", "zeroMatchesButton", 1},
    {M::MxGenData, "MX gen data", "mxGenDataButton", 1},
    {M::StartPowers, "Start.powers", "startPowersButton", 1},
    {M::CompOqr, "Comp Oqr", "compOqrButton", 1},
    {M::OddsAv, "OddsAv", "oddsAvButton", 1},
    {M::BuildImpodds, "Build impodds", "buildImpoddsButton", 2},
    {M::CreateBookmakers, "Create Bookmakers", "createBookmakersButton", 2},
    {M::ImportOddsAvg, "Import odds (avg)", "importOddsAvgButton", 2},
    {M::StatesShortid, "States shortid", "statesShortidButton", 2},
    {M::CheckPlayers, "Check players", "checkPlayersButton", 2},
    {M::FlImport, "FL Import", "flImportButton", 2},
    {M::Histoods, "histoods", "histoodsButton", 2},
    {M::RepCups, "Rep cups", "repCupsButton", 2},
    {M::SvkBook, "SVK Book", "svkBookButton", 3},
    {M::CommCompetit, "Comm Competit", "commCompetitButton", 3},
    {M::OddFix, "Odd Fix", "oddFixButton", 3},
    {M::OddsOff, "Odds Off", "oddsOffButton", 3},
    {M::ValueBets, "Value bets", "valueBetsButton", 3},
    {M::RoundsPrev, "Rounds prev.", "roundsPrevButton", 3},
    {M::MarvexCheck, "Marvex check", "marvexCheckButton", 3},
    {M::ClearAllOdds, "Clear All Odds", "clearAllOddsButton", 3},
    {M::RemovedMatches, "REMOVED MATCHES", "removedMatchesButton", 3},
    {M::UnOv, "UnOv", "unOvButton", 3},
    {M::TableCheck, "TableCheck", "tableCheckButton", 4},
    {M::MakeBinImp, "Make bin_imp", "makeBinImpButton", 4},
    {M::OddsCorr, "Odds Corr", "oddsCorrButton", 4},
    {M::CheckLastSeason, "Check last.s", "checkLastSeasonButton", 4},
    {M::ChangeFiles, "Change files", "changeFilesButton", 4},
    {M::MakeBinNewTable, "Make bin new table", "makeBinNewTableButton", 4},
    {M::MdSrv, "MD Srv", "mdSrvButton", 4},
    {M::CheckGoals, "Check goals", "checkGoalsButton", 4},
    {M::RepairGoals, "Repair goals", "repairGoalsButton", 4},
    {M::CheckOdds, "Check odds", "checkOddsButton", 4},
    {M::CupRnd, "cuprnd", "cupRndButton", 4},
}};

// The table is looked up by id, and the strip is laid out in its order.
constexpr bool IsInIdAndRowOrder()
{
    // Each pass checks three rules for row i: its id equals i, its row lies in range, and its row
    // is not above the previous one.
    for (std::size_t i = 0; i < kMaintenanceCommands.size(); ++i) {
        if (static_cast<std::size_t>(kMaintenanceCommands[i].id) != i)
            return false;
        // With kMaintenanceStripRows at 5, rows 0 to 4 pass; a row of 5 or -1 fails the build.
        if (kMaintenanceCommands[i].row < 0 || kMaintenanceCommands[i].row >= kMaintenanceStripRows)
            return false;
        // Equal rows pass, so a strip row can hold any number of tools. A row-1 tool placed after
        // a row-2 tool fails.
        if (i > 0 && kMaintenanceCommands[i].row < kMaintenanceCommands[i - 1].row)
            return false;
    }
    return true;
}
// A table that breaks any rule stops the build rather than misplacing buttons or their lookups.
static_assert(IsInIdAndRowOrder(), "the strip's table must follow MaintenanceCommand, row by row");

std::array<CMaintenanceWindowRunner, kMaintenanceWindowCount>& Runners()
{
    // One runner per MaintenanceWindow, all empty until registered.
    static std::array<CMaintenanceWindowRunner, kMaintenanceWindowCount> runners;
    return runners;
}

CTeamRenameRunner& TeamRenameRunner()
{
    // A single runner shared by every caller; each SetTeamRenameRunner replaces the previous one.
    static CTeamRenameRunner runner;
    return runner;
}

} // namespace

const std::array<CMaintenanceCommandInfo, kMaintenanceCommandCount>& GetMaintenanceCommands()
{
    return kMaintenanceCommands;
}

const CMaintenanceCommandInfo& GetMaintenanceCommandInfo(MaintenanceCommand command)
{
    // Plain indexing, made correct by the id check above. For example, MaintenanceCommand::Colors
    // has value 3 and reads row 3.
    return kMaintenanceCommands[static_cast<std::size_t>(command)];
}

void SetMaintenanceWindowRunner(MaintenanceWindow window, CMaintenanceWindowRunner runner)
{
    // Replaces any earlier runner. An empty function clears the slot, after which
    // HasMaintenanceWindowRunner answers false.
    Runners().at(static_cast<std::size_t>(window)) = std::move(runner);
}

bool HasMaintenanceWindowRunner(MaintenanceWindow window)
{
    return static_cast<bool>(Runners().at(static_cast<std::size_t>(window)));
}

bool RunMaintenanceWindow(MaintenanceWindow window, QWidget* parent)
{
    const CMaintenanceWindowRunner& runner = Runners().at(static_cast<std::size_t>(window));
    // The && short-circuits: an empty runner is never called. Otherwise the runner's own result is
    // returned, so false means either that no runner is registered or that the window did not end
    // accepted.
    return runner && runner(parent);
}

void SetTeamRenameRunner(CTeamRenameRunner runner)
{
    TeamRenameRunner() = std::move(runner);
}

bool RunTeamRename(int team, QWidget* parent)
{
    const CTeamRenameRunner& runner = TeamRenameRunner();
    // Same rule as for windows: false with no runner, otherwise whatever the runner reports about
    // the rename.
    return runner && runner(team, parent);
}
