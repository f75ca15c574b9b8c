/*
 * Holds the fixed table of the main window's commands (caption, object name, whether the button is
 * enabled at start) and one opener slot per command, which views fill at start-up. Rows are found
 * by using the enum value as an index, and a compile-time check ties that index to the table's
 * order. The openers live in a function-local static array, so RunMainCommandOpener and
 * IsMainCommandAvailable only see what SetMainCommandOpener stored before them.
 * IsMainCommandAvailable combines both: six commands answer true whatever is registered, and every
 * other command is available only while its slot holds an opener.
 */
#include "ui/main_commands.h"

#include <cstddef>
#include <utility>

namespace {

// One row per MainCommand. A row left out is value-initialized with id OpenCompetition (0), so the
// order check below rejects it at any index above 0.
constexpr std::array<CMainCommandInfo, kMainCommandCount> kCommands = {{
    {MainCommand::OpenCompetition, "OPEN COMPETITION", "openCompetitionButton", true},
    {MainCommand::OverallTable, "OVERALL TABLE", "overallTableButton", false},
    {MainCommand::HomeTable, "HOME TABLE", "homeTableButton", false},
    {MainCommand::AwayTable, "AWAY TABLE", "awayTableButton", false},
    {MainCommand::CompetitionArchive, "COMPETITION ARCHIVE", "competitionArchiveButton", false},
    {MainCommand::SeriesTable, "SERIES TABLE", "seriesTableButton", false},
    {MainCommand::PowerTable, "POWER TABLE", "powerTableButton", false},
    {MainCommand::HistoryTable, "HISTORY TABLE", "historyTableButton", false},
    {MainCommand::Fixtures, "FIXTURES", "fixturesButton", false},
    {MainCommand::OddsTable, "ODDS TABLE", "oddsTableButton", false},
    {MainCommand::Help, "HELP", "helpButton", true},
    {MainCommand::OverallPower, "OVERALL POWER", "overallPowerButton", false},
    {MainCommand::HomeAwayPower, "HOME - AWAY POWER", "homeAwayPowerButton", false},
    {MainCommand::CurrentPower, "CURRENT POWER", "currentPowerButton", false},
    {MainCommand::Graph, "GRAPH", "graphButton", false},
    {MainCommand::SureWins, "SURE WINS", "sureWinsButton", true},
    {MainCommand::OddsFinder, "ODDS FINDER", "oddsFinderButton", true},
    {MainCommand::AllMatches, "ALL MATCHES", "allMatchesButton", false},
    {MainCommand::HomeTeamMatches, "HOME TEAM MATCHES", "homeTeamMatchesButton", false},
    {MainCommand::AwayTeamMatches, "AWAY TEAM MATCHES", "awayTeamMatchesButton", false},
    {MainCommand::OddsVsPredictions, "ODDS vs PREDICTIONS", "oddsVsPredictionsButton", false},
    {MainCommand::OddsStatistics, "ODDS STATISTICS", "oddsStatisticsButton", false},
    {MainCommand::TeamStatistics, "TEAM STATISTICS", "teamStatisticsButton", false},
    {MainCommand::LeagueStatistics, "LEAGUE STATISTICS", "leagueStatisticsButton", false},
    {MainCommand::TeamSettings, "TEAM SETTINGS", "teamSettingsButton", false},
    {MainCommand::Settings, "SETTINGS", "settingsButton", true},
    {MainCommand::Import, "IMPORT", "importButton", true},
    {MainCommand::About, "ABOUT", "aboutButton", true},
}};

// The table is looked up by id: its rows must stand in the order of the ids.
constexpr bool IsInIdOrder()
{
    // Every row is checked. For example, swapping the HomeTable and AwayTable rows puts id 3 at
    // index 2, and the function returns false.
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (static_cast<std::size_t>(kCommands[i].id) != i)
            return false;
    }
    return true;
}
// The check runs at compile time, so a misordered table stops the build instead of showing one
// command's caption on another's button.
static_assert(IsInIdOrder(), "the command table must follow the order of MainCommand");

} // namespace

const std::array<CMainCommandInfo, kMainCommandCount>& GetMainCommands()
{
    return kCommands;
}

const CMainCommandInfo& GetMainCommandInfo(MainCommand command)
{
    // Correct only because of the order check. For example, MainCommand::Help has value 10 and
    // reads row 10.
    return kCommands[static_cast<std::size_t>(command)];
}

namespace {

std::array<std::function<void()>, kMainCommandCount>& Openers()
{
    // A function-local static is built on first use, so openers registered from start-up code in
    // other files do not depend on the order of static initialization. Every slot starts empty.
    static std::array<std::function<void()>, kMainCommandCount> openers;
    return openers;
}

} // namespace

void SetMainCommandOpener(MainCommand command, std::function<void()> opener)
{
    // Replaces any earlier opener. An empty function clears the slot, and the opener-dependent
    // commands then report unavailable again.
    Openers()[static_cast<std::size_t>(command)] = std::move(opener);
}

bool RunMainCommandOpener(MainCommand command)
{
    const std::function<void()>& opener = Openers()[static_cast<std::size_t>(command)];
    // An empty slot runs nothing and returns false, so the caller can fall back to its own
    // handling.
    if (!opener)
        return false;
    opener();
    return true;
}

bool IsMainCommandAvailable(MainCommand command)
{
    // True only while the slot holds a callable.
    const bool opened = static_cast<bool>(Openers()[static_cast<std::size_t>(command)]);
    // Every command is named here, without a default, so that a new command
    // cannot be added without deciding who opens its window.
    switch (command) {
    case MainCommand::OpenCompetition:
    case MainCommand::Help:
    case MainCommand::TeamSettings:
    case MainCommand::Settings:
    case MainCommand::Import:
    // These six return true even with an empty opener slot.
    case MainCommand::About: return true;
    case MainCommand::OverallTable:
    case MainCommand::HomeTable:
    case MainCommand::AwayTable:
    case MainCommand::CompetitionArchive:
    case MainCommand::SeriesTable:
    case MainCommand::PowerTable:
    case MainCommand::HistoryTable:
    case MainCommand::Fixtures:
    case MainCommand::OddsTable:
    case MainCommand::OverallPower:
    case MainCommand::HomeAwayPower:
    case MainCommand::CurrentPower:
    case MainCommand::Graph:
    case MainCommand::SureWins:
    case MainCommand::OddsFinder:
    case MainCommand::AllMatches:
    case MainCommand::HomeTeamMatches:
    case MainCommand::AwayTeamMatches:
    case MainCommand::OddsVsPredictions:
    case MainCommand::OddsStatistics:
    case MainCommand::TeamStatistics:
    // Every other command depends on its slot: unavailable until a view registers an opener.
    case MainCommand::LeagueStatistics: return opened;
    }
    // Reached only for a value outside the enumerators, such as an integer cast to MainCommand.
    return false;
}
