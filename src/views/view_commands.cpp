/*
 * Connects each main-window command to the function that opens its view, and the removed-matches
 * maintenance window to its runner. The league tables, the match lists and the match powers each
 * share one opener, and the commands that use it differ only in the window kind that a lambda
 * binds. The other commands pass their open or run function as it is. Registration opens nothing;
 * it only stores the openers.
 */
#include "views/view_commands.h"

#include "ui/main_commands.h"
#include "ui/maintenance_commands.h"
#include "views/archive_dlg.h"
#include "views/fixtures_dlg.h"
#include "views/history_dlg.h"
#include "views/league_statistics_dlg.h"
#include "views/league_table_dlg.h"
#include "views/match_powers_dlg.h"
#include "views/matches_dlg.h"
#include "views/odds_finder_dlg.h"
#include "views/odds_predictions_dlg.h"
#include "views/odds_statistics_dlg.h"
#include "views/odds_table_dlg.h"
#include "views/power_table_dlg.h"
#include "views/removed_matches_dlg.h"
#include "views/series_dlg.h"
#include "views/sure_wins_dlg.h"
#include "views/team_graph_dlg.h"
#include "views/team_statistics_dlg.h"

void RegisterViewCommands()
{
    // Each lambda fixes a window kind, so one opener serves three commands.
    SetMainCommandOpener(MainCommand::OverallTable, [] { OpenLeagueTable(kOverallTableWindow); });
    SetMainCommandOpener(MainCommand::HomeTable, [] { OpenLeagueTable(kHomeTableWindow); });
    SetMainCommandOpener(MainCommand::AwayTable, [] { OpenLeagueTable(kAwayTableWindow); });
    // Openers that take no argument are passed directly, with no lambda.
    SetMainCommandOpener(MainCommand::PowerTable, OpenPowerTable);
    SetMainCommandOpener(MainCommand::CompetitionArchive, RunCompetitionArchive);
    SetMainCommandOpener(MainCommand::HistoryTable, OpenHistoryTable);
    SetMainCommandOpener(MainCommand::SeriesTable, OpenSeriesTable);
    SetMainCommandOpener(MainCommand::Fixtures, RunFixturesOverview);
    SetMainCommandOpener(MainCommand::OddsVsPredictions, RunOddsPredictions);
    SetMainCommandOpener(MainCommand::OddsFinder, RunOddsFinder);
    SetMainCommandOpener(MainCommand::OddsStatistics, RunOddsStatistics);
    SetMainCommandOpener(MainCommand::AllMatches, [] { OpenMatchesWindow(kAllMatchesWindow); });
    SetMainCommandOpener(MainCommand::HomeTeamMatches, [] { OpenMatchesWindow(kHomeTeamMatchesWindow); });
    SetMainCommandOpener(MainCommand::AwayTeamMatches, [] { OpenMatchesWindow(kAwayTeamMatchesWindow); });
    SetMainCommandOpener(MainCommand::CurrentPower, [] { OpenMatchPowers(kCurrentPowerWindow); });
    SetMainCommandOpener(MainCommand::OverallPower, [] { OpenMatchPowers(kOverallPowerWindow); });
    SetMainCommandOpener(MainCommand::HomeAwayPower, [] { OpenMatchPowers(kHomeAwayPowerWindow); });
    SetMainCommandOpener(MainCommand::Graph, OpenTeamGraph);
    SetMainCommandOpener(MainCommand::LeagueStatistics, OpenLeagueStatistics);
    SetMainCommandOpener(MainCommand::TeamStatistics, OpenTeamStatistics);
    SetMainCommandOpener(MainCommand::SureWins, RunSureWins);
    SetMainCommandOpener(MainCommand::OddsTable, OpenOddsTable);
    // The runner receives a parent widget that it does not use, and it returns true once
    // RunRemovedMatches has come back; any result that function gives is not used.
    SetMaintenanceWindowRunner(MaintenanceWindow::RemovedMatches, [](QWidget*) {
        RunRemovedMatches();
        return true;
    });
}
