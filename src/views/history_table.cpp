/*
 * Builds the history tables and their CSV captions from two choices: the kind, and whether
 * overtime gets columns. The kind picks the blocks (four for a league, two for a cup), and the
 * overtime choice picks the columns each block holds. BuildHistoryTableRows lays these out as
 * "Team", then the blocks with an empty spacer column between each two. It fills each row by
 * counting a team's home, away or combined counters, taken from the last season or from the sum
 * over the chosen years. GetHistoryCsvHeaderLines walks the same blocks and columns, so its names
 * line up with the table.
 */
#include "views/history_table.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/team_data.h"
#include "rating/league_table.h"
#include "storage/competition_file.h"
#include "views/power_table.h"

#include <array>

namespace {

// One column of a block: its shown header, its width, and its name in the CSV names line.
struct CBlockColumn
{
    const char* header;
    int width;
    const char* csvName;
};

const std::array<CBlockColumn, 4> kColumnsWithoutOvertime = {{
    {"W", 40, "Wins"},
    {"D", 40, "Draws"},
    {"L", 40, "Defeats"},
    {"%", 40, "%"},
}};
// With overtime a block holds six columns totalling 170 wide; without it, four columns of 40
// totalling 160. The arrays' order is the order in which AddBlockCells pushes cells.
const std::array<CBlockColumn, 6> kColumnsWithOvertime = {{
    {"W", 28, "Wins"},
    {"wot", 29, "Wins OT"},
    {"D", 28, "Draws"},
    {"Lot", 28, "Defeats OT"},
    {"L", 28, "Defeats"},
    {"%", 29, "%"},
}};

// Both sums the home and the away counters.
enum class Side { Home, Away, Both };

// One block of columns: which list (the last season's or the summed one),
// which matches and its colour setting.
struct CBlock
{
    bool lastSeason;
    Side side;
    const ColorRef* color;
};

// Order matters: the window's caption rows and the CSV caption lines assume last season home,
// away, then summed home, away.
const std::array<CBlock, 4> kLeagueBlocks = {{
    {true, Side::Home, &g_clrPrevSeasonHomeMatches},
    {true, Side::Away, &g_clrPrevSeasonAwayMatches},
    {false, Side::Home, &g_clrAllHistoryHomeMatches},
    {false, Side::Away, &g_clrAllHistoryAwayMatches},
}};
// Cup blocks draw with the home-match colour settings, and the cup window's menu edits those same
// two.
const std::array<CBlock, 2> kCupBlocks = {{
    {true, Side::Both, &g_clrPrevSeasonHomeMatches},
    {false, Side::Both, &g_clrAllHistoryHomeMatches},
}};

std::vector<CBlock> GetBlocks(HistoryKind kind)
{
    if (kind == HistoryKind::Cup)
        return {kCupBlocks.begin(), kCupBlocks.end()};
    return {kLeagueBlocks.begin(), kLeagueBlocks.end()};
}

std::vector<CBlockColumn> GetBlockColumns(bool overtimeColumns)
{
    if (overtimeColumns)
        return {kColumnsWithOvertime.begin(), kColumnsWithOvertime.end()};
    return {kColumnsWithoutOvertime.begin(), kColumnsWithoutOvertime.end()};
}

struct CBlockCounts
{
    long long wins = 0;
    long long overtimeWins = 0;
    long long draws = 0;
    long long overtimeDefeats = 0;
    long long defeats = 0;
};

// Each side's five counters are read as consecutive values from kHomeWins or kAwayWins: win,
// overtime win, draw, overtime defeat, defeat. Side::Both adds both runs, so a team with 3 home
// wins and 2 away wins gets 5.
CBlockCounts CountSide(const CHistoryTeamData& team, Side side)
{
    CBlockCounts counts;
    const auto add = [&](HistoryCounter first) {
        const auto at = [&](int offset) { return team.GetCounter(static_cast<HistoryCounter>(first + offset)); };
        counts.wins += at(0);
        counts.overtimeWins += at(1);
        counts.draws += at(2);
        counts.overtimeDefeats += at(3);
        counts.defeats += at(4);
    };
    if (side != Side::Away)
        add(kHomeWins);
    if (side != Side::Home)
        add(kAwayWins);
    return counts;
}

// Pushes either all columnCount cells of a block or, when there are no matches, as many empty
// ones, so every row keeps its cells under the right columns.
void AddBlockCells(CViewRow& row, CBlockCounts counts, bool overtimeColumns, size_t columnCount)
{
    // Without their columns overtime results count nowhere, not even in M.
    if (!overtimeColumns)
        counts.overtimeWins = counts.overtimeDefeats = 0;
    // For example, take 3 wins, 1 draw, 2 defeats and 2 overtime wins with overtime columns off.
    // The overtime wins are zeroed first, so M is 6 and the cells read 3, 1, 2 and the percent.
    const long long matches = counts.wins + counts.overtimeWins + counts.draws + counts.overtimeDefeats + counts.defeats;
    // A team with no match in this block's count, such as one absent from the last season, shows
    // blanks instead of zeros.
    if (matches < 1) {
        row.cells.insert(row.cells.end(), columnCount, CViewCell());
        return;
    }
    row.cells.push_back({std::to_string(counts.wins)});
    if (overtimeColumns)
        row.cells.push_back({std::to_string(counts.overtimeWins)});
    row.cells.push_back({std::to_string(counts.draws)});
    if (overtimeColumns)
        row.cells.push_back({std::to_string(counts.overtimeDefeats)});
    row.cells.push_back({std::to_string(counts.defeats)});
    // FormatPointsPercent takes the counts in a different order from the columns: wins, overtime
    // wins, draws, defeats, overtime defeats. The counts are narrowed to int here.
    row.cells.push_back({FormatPointsPercent(static_cast<int>(counts.wins), static_cast<int>(counts.overtimeWins),
                                             static_cast<int>(counts.draws), static_cast<int>(counts.defeats),
                                             static_cast<int>(counts.overtimeDefeats))});
}

} // namespace

bool HasHistoryOvertime(HistoryKind kind)
{
    // The open competition is checked first. Files are read only if it has no overtime results,
    // and the scan stops at the first header of the wanted kind.
    if (HasOvertimeResults())
        return true;
    const int wanted = kind == HistoryKind::Cup ? kKindCupOvertime : kKindLeagueOvertime;
    for (const std::string& name : g_arrPreviousSeasonFiles) {
        CCompetition competition;
        CCompetitionOptions options;
        options.headerOnly = true;
        if (ReadCompetitionFile(name, competition, options) && competition.header.nKind == wanted)
            return true;
    }
    return false;
}

CHistoryLayout ChooseHistoryLayout(HistoryKind kind, bool overtimeAvailable)
{
    // Reads the global setting on each call, so callers must call again after it changes.
    return {kind, overtimeAvailable && g_bHideExtraTimeResults == 0};
}

int GetDefaultHistoryYears(int seasons)
{
    // 1 season gives 1, 2 seasons give 2, and 5 seasons give 3.
    return seasons <= 2 ? seasons : 3;
}

CViewTable BuildHistoryTableRows(const CHistoryLayout& layout, int years)
{
    // Columns are built first, so a table without data still has its full header row.
    const std::vector<CBlock> blocks = GetBlocks(layout.kind);
    const std::vector<CBlockColumn> blockColumns = GetBlockColumns(layout.overtimeColumns);
    // The spacer between blocks is 13 wide with four-column blocks and 3 wide with six-column
    // ones.
    const int separatorWidth = layout.overtimeColumns ? 3 : 13;

    CViewTable table;
    // A league without overtime has 1 + 4 × 4 + 3 = 20 columns; with overtime it has 1 + 4 × 6 + 3
    // = 28.
    table.columns.push_back({"Team", 120, ViewAlign::Left});
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0)
            table.columns.push_back({"", separatorWidth, ViewAlign::Right});
        for (const CBlockColumn& column : blockColumns)
            table.columns.push_back({column.header, column.width, ViewAlign::Right, blocks[b].color});
    }

    std::vector<CSeasonTeams> merged;
    MergeHistoryTeams(merged, years);
    // merged[0] holds the last season's teams and merged[1] the sums over the years; with fewer
    // than two lists the table has columns only.
    if (merged.size() < 2)
        return table;
    const CSeasonTeams& lastSeason = merged[0];
    const CSeasonTeams& allSeasons = merged[1];
    // Rows pair the two lists by position and stop at the shorter one.
    for (size_t i = 0; i < lastSeason.size() && i < allSeasons.size(); ++i) {
        CViewRow row;
        row.teamName = lastSeason[i].GetDisplayName();
        row.cells.push_back({row.teamName});
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0)
                row.cells.push_back({});
            const CHistoryTeamData& team = blocks[b].lastSeason ? lastSeason[i] : allSeasons[i];
            AddBlockCells(row, CountSide(team, blocks[b].side), layout.overtimeColumns, blockColumns.size());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Each caption field is placed by its count of semicolons. For a league without overtime, the
// names line has Team in field 0 and blocks in fields 1–4, 6–9, 11–14 and 16–19 with empty spacers
// between. So "All previous seasons", after ten semicolons, lands at field 11, and "Away matches",
// after five, at field 6.
std::vector<std::string> GetHistoryCsvHeaderLines(const CHistoryLayout& layout, int years)
{
    std::vector<std::string> lines = {"Reported years : " + std::to_string(years)};
    if (layout.kind == HistoryKind::League) {
        if (layout.overtimeColumns) {
            lines.push_back(";Last season;;;;;;;;;;;;;;All previous seasons");
            lines.push_back(";Home matches;;;;;;;Away matches;;;;;;;Home matches;;;;;;;Away matches");
        } else {
            lines.push_back(";Last season;;;;;;;;;;All previous seasons");
            lines.push_back(";Home matches;;;;;Away matches;;;;;Home matches;;;;;Away matches");
        }
    } else {
        lines.push_back(layout.overtimeColumns ? ";Last season/competition;;;;;;;;;All previous seasons/competitions"
                                               : ";Last season/competition;;;;;;;All previous seasons/competitions");
    }
    // Each name is followed by a semicolon and each spacer adds one more. A league line without
    // overtime therefore reads Team;Wins;Draws;Defeats;%;;Wins;… and ends in a semicolon.
    std::string names = "Team;";
    const size_t blockCount = GetBlocks(layout.kind).size();
    for (size_t b = 0; b < blockCount; ++b) {
        if (b > 0)
            names += ";";
        for (const CBlockColumn& column : GetBlockColumns(layout.overtimeColumns))
            names += std::string(column.csvName) + ";";
    }
    lines.push_back(names);
    return lines;
}

