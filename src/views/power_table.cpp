/*
 * Builds the power table's rows. Each row holds a team's four powers followed by its home and away
 * records, each record as W, D, L and a points percentage. The teams and their current powers come
 * from BuildPowerTable, and the results come from CountTeamMatches. The rows keep the order
 * BuildPowerTable gives them.
 */
#include "views/power_table.h"

#include "model/globals.h"
#include "model/team_data.h"
#include "rating/current_power.h"

#include <string>

namespace {

void AddRecord(CViewRow& row, int wins, int overtimeWins, int draws, int defeats, int overtimeDefeats)
{
    // W, D and L show regular-time counts only, but overtime results count as played, so a team
    // with only overtime results at a venue shows zeros rather than empty cells.
    const bool played = wins + overtimeWins + draws + defeats + overtimeDefeats > 0;
    for (const int count : {wins, draws, defeats})
        row.cells.push_back({played ? std::to_string(count) : std::string()});
    row.cells.push_back({FormatPointsPercent(wins, overtimeWins, draws, defeats, overtimeDefeats)});
}

} // namespace

std::string FormatPointsPercent(int wins, int overtimeWins, int draws, int defeats, int overtimeDefeats)
{
    // Sums and products are taken in long long, so large counts multiplied by points do not
    // overflow int.
    const long long matches = static_cast<long long>(wins) + overtimeWins + draws + defeats + overtimeDefeats;
    const long long possible = matches * g_nPointsWin;
    if (matches <= 0 || possible <= 0)
        return {};
    // Regular-time defeats score nothing. With 3, 2, 1 and 1 points for a win, overtime win, draw
    // and overtime loss, the record 3, 1, 2, 1, 1 has n = 8 and 9 + 2 + 2 + 1 = 14 points of 24,
    // and 1400 / 24 gives 58.
    const long long points = static_cast<long long>(wins) * g_nPointsWin +
                             static_cast<long long>(overtimeWins) * g_nPointsOvertimeWin +
                             static_cast<long long>(draws) * g_nPointsDraw +
                             static_cast<long long>(overtimeDefeats) * g_nPointsOvertimeLoss;
    return std::to_string(points * 100 / possible);
}

CViewTable BuildPowerTableRows()
{
    CViewTable table;
    table.columns = {
        {"Team", 100, ViewAlign::Left},
        {"CP", 40, ViewAlign::Right},
        {"OP", 40, ViewAlign::Right},
        {"HP", 40, ViewAlign::Right},
        {"AP", 40, ViewAlign::Right},
        {"W", 26, ViewAlign::Right, &g_clrPowerHomeColumns},
        {"D", 26, ViewAlign::Right, &g_clrPowerHomeColumns},
        {"L", 26, ViewAlign::Right, &g_clrPowerHomeColumns},
        {"%", 26, ViewAlign::Right, &g_clrPowerHomeColumns},
        {"W", 30, ViewAlign::Right, &g_clrPowerAwayColumns},
        {"D", 26, ViewAlign::Right, &g_clrPowerAwayColumns},
        {"L", 26, ViewAlign::Right, &g_clrPowerAwayColumns},
        {"%", 26, ViewAlign::Right, &g_clrPowerAwayColumns},
    };
    CTeamArray teams, currentPowerTeams;
    BuildPowerTable(teams, currentPowerTeams);
    // Row i takes its current power from currentPowerTeams at the same index, so BuildPowerTable
    // must fill both arrays in the same team order.
    for (size_t i = 0; i < teams.size(); ++i) {
        const CTeamData& team = teams[i];
        CViewRow row;
        row.team = team.GetId();
        row.teamName = team.GetDisplayName();
        row.cells.push_back({team.GetDisplayName()});
        for (const int power : {currentPowerTeams[i].GetOverallPower(), team.GetOverallPower(), team.GetHomePower(),
                                team.GetAwayPower()})
            row.cells.push_back({std::to_string(power)});
        const CTeamResultCounts counts = CountTeamMatches(team.GetId());
        AddRecord(row, counts.homeWins, counts.homeWinsOvertime, counts.homeDraws, counts.homeDefeats,
                  counts.homeDefeatsOvertime);
        AddRecord(row, counts.awayWins, counts.awayWinsOvertime, counts.awayDraws, counts.awayDefeats,
                  counts.awayDefeatsOvertime);
        table.rows.push_back(std::move(row));
    }
    return table;
}
