#include "views/view_commands.h"

#include "app/main_commands.h"
#include "views/fixtures_dlg.h"
#include "views/league_table_dlg.h"
#include "views/matches_dlg.h"
#include "views/power_table_dlg.h"

void RegisterViewCommands()
{
    SetMainCommandOpener(MainCommand::OverallTable, [] { OpenLeagueTable(kOverallTableWindow); });
    SetMainCommandOpener(MainCommand::HomeTable, [] { OpenLeagueTable(kHomeTableWindow); });
    SetMainCommandOpener(MainCommand::AwayTable, [] { OpenLeagueTable(kAwayTableWindow); });
    SetMainCommandOpener(MainCommand::PowerTable, OpenPowerTable);
    SetMainCommandOpener(MainCommand::Fixtures, RunFixturesOverview);
    SetMainCommandOpener(MainCommand::AllMatches, [] { OpenMatchesWindow(kAllMatchesWindow); });
    SetMainCommandOpener(MainCommand::HomeTeamMatches, [] { OpenMatchesWindow(kHomeTeamMatchesWindow); });
    SetMainCommandOpener(MainCommand::AwayTeamMatches, [] { OpenMatchesWindow(kAwayTeamMatchesWindow); });
}
