/*
 * Builds the bookmakers odds tables' rows and CSV from the stored matches. CollectTeamOddsStats
 * turns each match into one record per side. BuildOddsTableRows lays out a team column and one or
 * three column groups. Each COddsGroup reaches its cells through member-function pointers into
 * CTeamOddsStatsData, so the all, home and away groups share one loop. The mode decides whether a
 * cell shows an average in its group's colour or a bet ratio coloured by the code its formatter
 * returns.
 */
#include "views/odds_table.h"

#include "model/globals.h"

#include <array>

namespace {

using OddsFormat = std::string (CTeamOddsStatsData::*)() const;
using RatioFormat = std::string (CTeamOddsStatsData::*)(int&) const;

// One group of three value columns: on the team, the draw, against it.
struct COddsGroup
{
    // The colour of every cell of this group in the average-odds mode; bet-ratio cells do not use
    // it.
    const ColorRef* pAverageColor;
    // Index 0 is on the team, 1 the draw and 2 against it, the same order as the column headers
    // and as ratios.
    std::array<OddsFormat, 3> averages;
    std::array<RatioFormat, 3> ratios;
};

const COddsGroup kAllGroup = {&g_clrAvgOddsAllMatches,
                              {&CTeamOddsStatsData::FormatAverageOnOdds, &CTeamOddsStatsData::FormatAverageDrawOdds,
                               &CTeamOddsStatsData::FormatAverageAgainstOdds},
                              {&CTeamOddsStatsData::FormatOnBetRatio, &CTeamOddsStatsData::FormatDrawBetRatio,
                               &CTeamOddsStatsData::FormatAgainstBetRatio}};
const COddsGroup kHomeGroup = {
    &g_clrAvgOddsHomeMatches,
    {&CTeamOddsStatsData::FormatHomeAverageOnOdds, &CTeamOddsStatsData::FormatHomeAverageDrawOdds,
     &CTeamOddsStatsData::FormatHomeAverageAgainstOdds},
    {&CTeamOddsStatsData::FormatHomeOnBetRatio, &CTeamOddsStatsData::FormatHomeDrawBetRatio,
     &CTeamOddsStatsData::FormatHomeAgainstBetRatio}};
const COddsGroup kAwayGroup = {
    &g_clrAvgOddsAwayMatches,
    {&CTeamOddsStatsData::FormatAwayAverageOnOdds, &CTeamOddsStatsData::FormatAwayAverageDrawOdds,
     &CTeamOddsStatsData::FormatAwayAverageAgainstOdds},
    {&CTeamOddsStatsData::FormatAwayOnBetRatio, &CTeamOddsStatsData::FormatAwayDrawBetRatio,
     &CTeamOddsStatsData::FormatAwayAgainstBetRatio}};

// Maps the code a ratio formatter writes to its colour setting; kBetRatioNone and any other code
// give no colour.
const ColorRef* GetRatioColorSetting(int colorCode)
{
    switch (colorCode) {
    case kBetRatioProfit: return &g_clrBetRatioProfit;
    case kBetRatioLoss: return &g_clrBetRatioLoss;
    default: return nullptr;
    }
}

std::vector<const COddsGroup*> GetGroups(OddsTableLayout layout)
{
    if (layout == OddsTableLayout::Cup)
        return {&kAllGroup};
    return {&kAllGroup, &kHomeGroup, &kAwayGroup};
}

void AddGroupCells(CViewRow& row, const CTeamOddsStatsData& data, const COddsGroup& group, OddsTableMode mode)
{
    for (size_t i = 0; i < 3; ++i) {
        CViewCell cell;
        if (mode == OddsTableMode::AverageOdds) {
            cell.text = (data.*group.averages[i])();
            cell.pBackground = group.pAverageColor;
        } else {
            // Starts at kBetRatioNone, so the cell stays uncoloured unless the formatter sets
            // another code.
            int colorCode = kBetRatioNone;
            cell.text = (data.*group.ratios[i])(colorCode);
            cell.pBackground = GetRatioColorSetting(colorCode);
        }
        row.cells.push_back(std::move(cell));
    }
}

} // namespace

std::vector<CTeamOddsStatsData> CollectTeamOddsStats()
{
    std::vector<CTeamOddsStatsData> stats(g_arrTeams.size());
    for (size_t team = 0; team < stats.size(); ++team)
        stats[team].SetTeam(static_cast<int>(team));
    // A match whose team index is negative or past the team list is skipped for that side only.
    const auto isTeam = [&stats](int team) { return team >= 0 && static_cast<size_t>(team) < stats.size(); };
    for (const CMatchData& match : g_arrMatches) {
        const double home = match.GetAverageHomeOdds();
        const double draw = match.GetAverageDrawOdds();
        const double away = match.GetAverageAwayOdds();
        const int difference = match.GetRegularTimeGoalDifference();
        if (isTeam(match.GetHomeTeam()))
            stats[static_cast<size_t>(match.GetHomeTeam())].AddMatch(home, draw, away, difference, true);
        if (isTeam(match.GetAwayTeam()))
            stats[static_cast<size_t>(match.GetAwayTeam())].AddMatch(away, draw, home, -difference, false);
    }
    return stats;
}

CViewTable BuildOddsTableRows(OddsTableLayout layout, OddsTableMode mode)
{
    CViewTable table;
    table.columns.push_back({"Team", 103, ViewAlign::Left});
    const std::vector<const COddsGroup*> groups = GetGroups(layout);
    for (size_t group = 0; group < groups.size(); ++group) {
        // Gap columns of width 10 split the groups, so a league has 1 + 3 + 1 + 3 + 1 + 3 = 12
        // columns and a cup has 4.
        if (group > 0)
            table.columns.push_back({"", 10, ViewAlign::Center});
        for (const char* header : {"On team", "Draw", "Against"})
            table.columns.push_back({header, 55, ViewAlign::Center});
    }

    const std::vector<CTeamOddsStatsData> stats = CollectTeamOddsStats();
    for (size_t team = 0; team < g_arrTeams.size(); ++team) {
        CViewRow row;
        row.team = static_cast<int>(team);
        row.teamName = g_arrTeams[team].GetDisplayName();
        row.cells.push_back({row.teamName});
        for (size_t group = 0; group < groups.size(); ++group) {
            if (group > 0)
                row.cells.push_back({});
            AddGroupCells(row, stats[team], *groups[group], mode);
        }
        table.rows.push_back(std::move(row));
    }
    // Rows are built in team index order and then sorted into the default order by the team
    // column.
    SortViewRows(table, kOddsTableDefaultColumn, kOddsTableDefaultDirection);
    return table;
}

std::vector<std::string> GetOddsTableCsvHeaderLines(OddsTableLayout layout)
{
    if (layout == OddsTableLayout::Cup)
        return {";All team matches", ";On team;Draw;Against;"};
    return {";All team matches;;;;Team home matches;;;;Team away matches",
            ";On team;Draw;Against;;On team;Draw;Against;;On team;Draw;Against"};
}

std::string FormatOddsTableCsv(const CViewTable& table, const std::string& title, OddsTableLayout layout)
{
    // Column 0 is cleared so the team name alone is written without the blank; the emptiness check
    // keeps a table without columns from being indexed.
    std::vector<bool> blankColumns(table.columns.size(), true);
    if (!blankColumns.empty())
        blankColumns[0] = false;
    return FormatViewCsv(table, title, GetOddsTableCsvHeaderLines(layout), blankColumns);
}
