/*
 * Builds the series table and its CSV headers. There are twenty-one columns: the team, then three
 * groups of six series columns, each group tinted with its own colour, parted by two narrow empty
 * columns. ReplaySeries supplies one record per team. The CSV header lines repeat that layout as
 * text, with the group names standing over each group's first series column.
 */
#include "views/series_table.h"

#include "model/globals.h"
#include "rating/series_replay.h"

#include <string>
#include <utility>

namespace {

constexpr int kSeriesWidth = 32;
constexpr int kSeparatorWidth = 10;

// Each column receives the address of the group's global colour, not a copy of its value.
void AddGroupColumns(CViewTable& table, const ColorRef* background)
{
    for (const char* header : {"W", "NL", "D", "ND", "L", "NW"})
        table.columns.push_back({header, kSeriesWidth, ViewAlign::Right, background});
}

void AddGroupCells(CViewRow& row, const CSeriesData& series, int group)
{
    // group is a base series index: group + kind walks the group's six series, and the cells pair
    // with the six headers by position.
    for (int kind = 0; kind < CSeriesData::kSeriesPerGroup; ++kind)
        row.cells.push_back({std::to_string(series.GetLength(group + kind))});
}

} // namespace

CViewTable BuildSeriesTableRows(const CTeamArray& teams, const CMatchArray& matches)
{
    CViewTable table;
    table.columns.push_back({"Team", 100, ViewAlign::Left});
    AddGroupColumns(table, &g_clrAllSeriesColumns);
    table.columns.push_back({"", kSeparatorWidth, ViewAlign::Left});
    AddGroupColumns(table, &g_clrHomeSeriesColumns);
    table.columns.push_back({"", kSeparatorWidth, ViewAlign::Left});
    AddGroupColumns(table, &g_clrAwaySeriesColumns);

    for (const CSeriesData& series : ReplaySeries(teams, matches)) {
        CViewRow row;
        // The records know their teams by name only.
        row.teamName = series.GetName();
        row.cells.push_back({series.GetName()});
        AddGroupCells(row, series, CSeriesData::kAllMatches);
        // An empty cell under the separator column keeps every later cell aligned with its column.
        row.cells.push_back({});
        AddGroupCells(row, series, CSeriesData::kHomeMatches);
        row.cells.push_back({});
        AddGroupCells(row, series, CSeriesData::kAwayMatches);
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<std::string> GetSeriesCsvHeaderLines()
{
    // Each line has one field per column, separators included; in the first line, All, Home and
    // Away fall on columns 1, 8 and 15.
    return {";All matches;;;;;;;Home matches;;;;;;;Away matches",
            "Team;Wins;No defeats;Draws;No draws;Defeats;No wins;;Wins;No defeats;Draws;No draws;Defeats;No wins;;Wins;"
            "No defeats;Draws;No draws;Defeats;No wins;"};
}
