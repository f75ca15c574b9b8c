/*
 * Finds which matches of one team lie behind a league-table count and turns them into the rows of
 * a list. CollectTableCellMatches walks the open competition's matches in a date order of its own,
 * keeps those inside the date span that the team played at a venue the table's kind covers,
 * applies the first-N or last-N limit to them, and keeps those whose result from the team's side
 * fits the cell. GetTableMatchesTitle names the list from the same options. BuildTableMatchesRows
 * lays the collected matches out as columns and result-coloured rows.
 */
#include "views/table_matches.h"

#include "model/globals.h"
#include "views/match_details.h"

#include <algorithm>
#include <numeric>

namespace {

// A bound of 0 or less leaves that side open, and both bounds are inclusive: with fromDate 0 and a
// toDate set, every match dated up to and including toDate passes.
bool IsInSpan(int date, const CTableMatchesOptions& options)
{
    return (options.fromDate <= 0 || date >= options.fromDate) && (options.toDate <= 0 || date <= options.toDate);
}

// d is the goal difference from the team's own side.
bool IsCellResult(TableCountColumn cell, int d)
{
    // Each cell tests the difference from the team's side; e.g. d = -2 counts for Matches and
    // Defeats only.
    switch (cell) {
    case TableCountColumn::Matches: return true;
    case TableCountColumn::Wins: return d > 0;
    case TableCountColumn::Draws: return d == 0;
    case TableCountColumn::Defeats: return d < 0;
    }
    // Reached only for a value outside the four enumerators; such a cell lists no match.
    return false;
}

// Home goals minus away goals of the half the caller passes, as GetHalfGoals fills them; e.g. 2-1
// gives +1 and 0-2 gives -2.
int GetHalfDifference(const CMatchData& match, int half)
{
    int homeGoals = 0;
    int awayGoals = 0;
    GetHalfGoals(match, half, homeGoals, awayGoals);
    return homeGoals - awayGoals;
}

} // namespace

CMatchArray CollectTableCellMatches(int team, TableCountColumn cell, const CTableMatchesOptions& options)
{
    CMatchArray listed;
    // A negative index, or one past the last team, returns the empty list before any sorting.
    if (team < 0 || static_cast<size_t>(team) >= g_arrTeams.size())
        return listed;
    // The walk goes through an order of its own rather than sorting the open
    // competition, so that no other view finds its matches moved; equal dates
    // keep the competition's order.
    const bool oldestFirst = options.firstN > 0;
    std::vector<size_t> order(g_arrMatches.size());
    std::iota(order.begin(), order.end(), size_t {0});
    std::stable_sort(order.begin(), order.end(), [oldestFirst](size_t a, size_t b) {
        const int dateA = g_arrMatches[a].GetDate();
        const int dateB = g_arrMatches[b].GetDate();
        return oldestFirst ? dateA < dateB : dateA > dateB;
    });
    // firstN wins over lastN, and a negative lastN counts as 0, which means no limit; e.g. firstN
    // 0 and lastN 5 give a limit of 5 over the newest-first walk.
    const int limit = options.firstN > 0 ? options.firstN : std::max(options.lastN, 0);
    // The overall kind takes both venues, the home kind only the team's home matches and the away
    // kind only its away matches.
    const bool home = options.kind == kOverallTable || options.kind == kHomeTable;
    const bool away = options.kind == kOverallTable || options.kind == kAwayTable;
    int counted = 0;
    for (const size_t index : order) {
        const CMatchData& match = g_arrMatches[index];
        if (!IsInSpan(match.GetDate(), options))
            continue;
        int ownDifference = 0;
        if (match.GetHomeTeam() == team) {
            if (!home)
                continue;
            ownDifference = GetHalfDifference(match, options.half);
        } else if (match.GetAwayTeam() == team) {
            if (!away)
                continue;
            // Negated so that the difference is from the team's side: an away win of 0-2 gives
            // -(-2) = +2, a win.
            ownDifference = -GetHalfDifference(match, options.half);
        } else {
            continue;
        }
        // The limit is tested only once a match has proved to be the team's and of the kind, and
        // the count grows before the result test, so with limit 3 the list holds the wins (say)
        // among the team's first three such matches, not three wins.
        if (limit > 0 && counted >= limit)
            break;
        ++counted;
        if (IsCellResult(cell, ownDifference))
            listed.push_back(match);
    }
    return listed;
}

std::string GetTableMatchesTitle(int team, TableCountColumn cell, const CTableMatchesOptions& options)
{
    static const char* const kTitles[3][4] = {
        {"All matches", "All wins", "All draws", "All defeats"},
        {"Home matches", "Home matches wins", "Home matches draws", "Home matches defeats"},
        {"Away matches", "Away matches wins", "Away matches draws", "Away matches defeats"},
    };
    const int kindIndex = std::clamp(options.kind - kOverallTable, 0, 2);
    const int cellIndex = std::clamp(static_cast<int>(cell) - static_cast<int>(TableCountColumn::Matches), 0, 3);
    std::string title = kTitles[kindIndex][cellIndex];
    if (options.half == kFirstHalf)
        title += " (1st Half)";
    else if (options.half == kSecondHalf)
        title += " (2nd Half)";
    return title + " - " + GetOpenTeamName(team);
}

CViewTable BuildTableMatchesRows(int team, const CMatchArray& matches, const CTableMatchesOptions& options)
{
    // Only the first or second half adds a half-score column and narrows the other columns so the
    // wider row still fits.
    const bool half = options.half == kFirstHalf || options.half == kSecondHalf;
    CViewTable table;
    table.columns = {
        {"Date", half ? 75 : 80, ViewAlign::Center},     {"Home Team", half ? 90 : 100, ViewAlign::Left},
        {"OP", half ? 39 : 50, ViewAlign::Right},        {"Away Team", half ? 90 : 100, ViewAlign::Left},
        {"OP", half ? 39 : 50, ViewAlign::Right},        {"Score", half ? 45 : 50, ViewAlign::Center},
    };
    if (half)
        table.columns.emplace_back(options.half == kFirstHalf ? "1st Half" : "2nd Half", 53, ViewAlign::Center);

    // The powers before the match mean something only where the competition feeds the ratings.
    const auto power = [](int value) { return g_bUseForCalculations ? std::to_string(value) : std::string(); };
    for (const CMatchData& match : matches) {
        CViewRow row;
        row.cells = {{match.GetDateText()},
                     {GetOpenTeamName(match.GetHomeTeam())},
                     {power(match.GetHomeTeamOverallPower())},
                     {GetOpenTeamName(match.GetAwayTeam())},
                     {power(match.GetAwayTeamOverallPower())},
                     {match.GetScoreText()}};
        if (half)
            row.cells.emplace_back(options.half == kFirstHalf ? match.GetFirstHalfScoreText()
                                                              : match.GetSecondHalfScoreText());
        // Every cell of the row is coloured by the same difference, that of the chosen half, from
        // the home side.
        const int difference = GetHalfDifference(match, options.half);
        for (CViewCell& cell : row.cells) {
            cell.colorByResult = true;
            cell.result = difference;
        }
        // Cells 1 and 3 hold the home and away team names, so whichever side is the listed team
        // gets marked.
        row.cells[1].markedTeam = match.GetHomeTeam() == team;
        row.cells[3].markedTeam = match.GetAwayTeam() == team;
        table.rows.push_back(std::move(row));
    }
    return table;
}
