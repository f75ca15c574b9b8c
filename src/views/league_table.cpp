/*
 * Turns the computed league table into view rows. BuildLeagueTable runs ComputeCurrentLeagueTable
 * twice: first with no limits, to find the largest match count of the kind, which clamps the first
 * and last counts inside the caller's options; then again with the resulting limits. Rows outside
 * the group range are skipped, positions are counted among the rows kept, and each "Pos" cell
 * takes the colour of its zone from GetLeagueZoneColor. GetTableGroupRange turns the group sizes
 * into blocks of team indexes, and the CSV and double-click helpers work on the rows that a build
 * produced.
 */
#include "views/league_table.h"

#include "model/globals.h"
#include "model/helpers.h"

#include <algorithm>

namespace {

// The matches of the row's kind: what "Show first" and "Show last" count.
int GetKindMatches(const CTableRowData& row, int kind)
{
    // Home and away tables count only their own venue's matches; every other kind counts all of
    // them.
    switch (kind) {
    case kHomeTable: return row.GetHomeMatches();
    case kAwayTable: return row.GetAwayMatches();
    default: return row.GetMatches();
    }
}

// With a largest of 12: -1 (not yet set) and 15 become 12, while 0 and 7 are kept.
void ClampCount(int& count, int largest)
{
    if (count < 0 || count > largest)
        count = largest;
}

bool IsListedTeam(int team, const CLeagueTableOptions& options)
{
    // A groupFirst below 0 lists every team; otherwise both ends of the range count.
    return options.groupFirst < 0 || (team >= options.groupFirst && team <= options.groupLast);
}

// Columns 2 to 9 by the kind, "Ded" for the overall table only.
void AddCountCells(CViewRow& row, const CTableRowData& data, int kind)
{
    // In the order of columns 2 to 8: M, W, D, L, GS, GC, Pts; the average fills column 9 and the
    // deduction column 10.
    int counts[7];
    double average = 0.0;
    if (kind == kHomeTable) {
        const int home[] = {data.GetHomeMatches(), data.GetHomeWins(), data.GetHomeDraws(), data.GetHomeDefeats(),
                            data.GetHomeGoalsFor(), data.GetHomeGoalsAgainst(), data.GetHomePoints()};
        std::copy(std::begin(home), std::end(home), counts);
        average = data.GetHomePointsPerMatch();
    } else if (kind == kAwayTable) {
        const int away[] = {data.GetAwayMatches(), data.GetAwayWins(), data.GetAwayDraws(), data.GetAwayDefeats(),
                            data.GetAwayGoalsFor(), data.GetAwayGoalsAgainst(), data.GetAwayPoints()};
        std::copy(std::begin(away), std::end(away), counts);
        average = data.GetAwayPointsPerMatch();
    } else {
        const int all[] = {data.GetMatches(), data.GetWins(), data.GetDraws(), data.GetDefeats(),
                           data.GetGoalsFor(), data.GetGoalsAgainst(), data.GetPoints()};
        std::copy(std::begin(all), std::end(all), counts);
        average = data.GetPointsPerMatch();
    }
    for (const int count : counts)
        row.cells.push_back({FormatSignedInteger(count, false)});
    row.cells.push_back({FormatTwoDecimals(average)});
    // Only the overall table shows deductions; a deduction of 0 leaves the cell empty rather than
    // showing a number.
    const int correction = kind == kOverallTable ? data.GetPointsCorrection() : 0;
    row.cells.push_back({correction == 0 ? std::string() : FormatSignedInteger(correction, true)});
}

} // namespace

// With 18 rows and zone sizes 1, 2, 1, 2: place 0 is championship, places 1 to 2 UEFA, place 15
// relegation barage (15 to 15), and places 16 to 17 direct relegation. The top zones are tested
// first, so they win when zones overlap in a short table.
const ColorRef* GetLeagueZoneColor(int place, int rowCount)
{
    const int c = g_nChampionsPromotionPlaces;
    const int u = g_nUefaPromotionBaragePlaces;
    const int r = g_nRelegationBaragePlaces;
    const int d = g_nDirectRelegationPlaces;
    if (place < c)
        return &g_clrChampionshipPromotion;
    if (place < c + u)
        return &g_clrUefaPromotionBarage;
    if (place >= rowCount - d - r && place < rowCount - d)
        return &g_clrRelegationBarage;
    if (place >= rowCount - d)
        return &g_clrDirectRelegation;
    return nullptr;
}

CTeamRange GetTableGroupRange(const CNamedValueArray& groups, int index, int teamCount)
{
    // The default range (-1, -1) means the whole list.
    if (groups.size() < 2 || index < 0 || static_cast<size_t>(index) >= groups.size())
        return {};
    const int teams = std::max(teamCount, 0);
    int first = 0;
    for (int group = 0; group < index; ++group)
        first = std::min(teams, first + std::max(groups[static_cast<size_t>(group)].GetValue(), 0));
    const int count = std::max(groups[static_cast<size_t>(index)].GetValue(), 0);
    const int last = std::min(teams, first + count) - 1;
    return {first, last};
}

CLeagueTable BuildLeagueTable(CLeagueTableOptions& options)
{
    CLeagueTable result;
    CViewTable& view = result.view;
    view.columns = {
        {"Pos", 30, ViewAlign::Right},
        {"Team", 120, ViewAlign::Left},
        {"M", 27, ViewAlign::Right, &g_clrAllMatchesColumns},
        {"W", 27, ViewAlign::Right, &g_clrOtherMatchesColumns},
        {"D", 27, ViewAlign::Right, &g_clrOtherMatchesColumns},
        {"L", 27, ViewAlign::Right, &g_clrOtherMatchesColumns},
        {"GS", 30, ViewAlign::Right, &g_clrGoalsColumns},
        {"GC", 30, ViewAlign::Right, &g_clrGoalsColumns},
        {"Pts", 30, ViewAlign::Right},
        {"Avg", 35, ViewAlign::Right},
        {"Ded", 35, ViewAlign::Right},
    };

    CTableRowArray rows;
    // This first pass runs with both limits at 0; only its largest count is used.
    ComputeCurrentLeagueTable(rows, options.kind, options.fromDate, options.toDate, 0, 0, options.half);
    for (const CTableRowData& row : rows)
        result.largestCount = std::max(result.largestCount, GetKindMatches(row, options.kind));
    // The counts are clamped in the caller's options, so a -1 there becomes the largest count
    // after the first build.
    ClampCount(options.firstCount, result.largestCount);
    ClampCount(options.lastCount, result.largestCount);

    ComputeCurrentLeagueTable(rows, options.kind, options.fromDate, options.toDate, options.GetFirstLimit(),
                              options.GetLastLimit(), options.half);
    for (const CTableRowData& data : rows) {
        if (!IsListedTeam(data.GetTeam(), options))
            continue;
        CViewRow row;
        row.team = data.GetTeam();
        row.teamName = GetOpenTeamName(row.team);
        // The position comes from the rows already listed, so a group starts at 1.
        row.cells.push_back({std::to_string(view.rows.size() + 1)});
        row.cells.push_back({row.teamName});
        AddCountCells(row, data, options.kind);
        view.rows.push_back(std::move(row));
    }
    // The zones follow the places among the listed rows: a group has its own.
    const int listed = static_cast<int>(view.rows.size());
    for (int place = 0; place < listed; ++place) {
        CViewCell& pos = view.rows[static_cast<size_t>(place)].cells[0];
        pos.pBackground = GetLeagueZoneColor(place, listed);
        pos.ignoreChoice = true;
    }
    return result;
}

std::string FormatLeagueTableCsv(const CViewTable& table, const std::string& title, const std::string& typeText)
{
    // Spreadsheets read "-3" or "1.50" as numbers of their own locale; the
    // blank keeps the last cell as it is written.
    CViewTable written = table;
    const size_t last = table.columns.size() - 1;
    for (CViewRow& row : written.rows) {
        // Short rows are padded so that the last cell exists before it is edited.
        if (row.cells.size() <= last)
            row.cells.resize(last + 1);
        std::string& text = row.cells[last].text;
        std::replace(text.begin(), text.end(), '.', ',');
        text.insert(text.begin(), ' ');
    }
    // Two header lines: the table type text, then the semicolon-separated column names.
    return FormatViewCsv(written, title,
                         {typeText, "Position;Team;Matches;Wins;Draws;Defeats;Goals scored;Goals received;Points;"
                                    "Average;Deductions"});
}

std::optional<CTableCellRequest> DescribeCountCellDoubleClick(const CViewRow& row, int column,
                                                              const CLeagueTableOptions& options)
{
    // Only columns 2 to 5 (M, W, D, L) list matches.
    if (column < static_cast<int>(TableCountColumn::Matches) || column > static_cast<int>(TableCountColumn::Defeats))
        return std::nullopt;
    if (row.team < 0 || static_cast<size_t>(row.team) >= g_arrTeams.size())
        return std::nullopt;
    CTableCellRequest request;
    request.team = row.team;
    request.column = static_cast<TableCountColumn>(column);
    request.kind = options.kind;
    request.half = options.half;
    // The effective limits from the options go into the request, so the listed matches follow the
    // same first/last cut as the number that was clicked.
    request.firstLimit = options.GetFirstLimit();
    request.lastLimit = options.GetLastLimit();
    request.fromDate = options.fromDate;
    request.toDate = options.toDate;
    return request;
}
