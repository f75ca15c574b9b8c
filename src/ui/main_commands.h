#pragma once

// The commands of the main window's buttons. A command is known by its id;
// its caption is only what the button shows, so a renamed caption cannot
// silently detach a handler or an enabled state.

#include <array>
#include <functional>

enum class MainCommand
{
    OpenCompetition,
    OverallTable,
    HomeTable,
    AwayTable,
    CompetitionArchive,
    SeriesTable,
    PowerTable,
    HistoryTable,
    Fixtures,
    OddsTable,
    Help,
    OverallPower,
    HomeAwayPower,
    CurrentPower,
    Graph,
    SureWins,
    OddsFinder,
    AllMatches,
    HomeTeamMatches,
    AwayTeamMatches,
    OddsVsPredictions,
    OddsStatistics,
    TeamStatistics,
    LeagueStatistics,
    TeamSettings,
    Settings,
    Import,
    About,
};

inline constexpr int kMainCommandCount = static_cast<int>(MainCommand::About) + 1;

struct CMainCommandInfo
{
    MainCommand id;
    const char* caption;    // the button's text
    const char* objectName; // how tests and style sheets find the button
    bool enabledAtStart;    // before any competition is open
};

// Every command, in the order of the window's button columns.
const std::array<CMainCommandInfo, kMainCommandCount>& GetMainCommands();
const CMainCommandInfo& GetMainCommandInfo(MainCommand command);

// What opens a command's window when the main window does not handle the
// command itself. The views register their openers at start-up, so that the
// main window needs to know no view.
void SetMainCommandOpener(MainCommand command, std::function<void()> opener);
// Runs the command's opener; false when it has none.
bool RunMainCommandOpener(MainCommand command);

// Whether the command's window exists: the main window's own commands, and
// those with an opener. The others stay disabled whatever the open
// competition allows.
bool IsMainCommandAvailable(MainCommand command);
