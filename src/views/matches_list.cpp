/*
 * Builds the match lists from the open competition's global matches. SelectListedMatches filters
 * and orders them by a CMatchesSelection, and BuildMatchListRows turns them into table rows in one
 * of two column layouts. FindListedMatch leads a row back to its match by date text and shown team
 * names. Selecting re-sorts the global matches newest first, and rows read the global odds choice,
 * favourites flag and goal-details flag as they are built.
 */
#include "views/matches_list.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "odds/odds_helpers.h"

#include <cstdio>

namespace {

// -1 for an empty array, the last index handed to the sorts.
int LastIndex(const CMatchArray& matches)
{
    return static_cast<int>(matches.size()) - 1;
}

// The team test comes first, so with a team only its matches pass; the home and away filters apply
// only with a team. With team 5 and the home filter, match 3 against 5 passes the team test but is
// dropped by the filter.
bool IsSelected(const CMatchData& match, const CMatchesSelection& selection)
{
    const int team = selection.team;
    const bool home = match.GetHomeTeam() == team;
    const bool away = match.GetAwayTeam() == team;
    if (team >= 0 && !home && !away)
        return false;
    if (selection.dateFilter && (match.GetDate() < selection.fromDate || match.GetDate() > selection.toDate))
        return false;
    if (team >= 0 && selection.filter == kHomeMatchesFilter && !home)
        return false;
    if (team >= 0 && selection.filter == kAwayMatchesFilter && !away)
        return false;
    return true;
}

// Odds of 1.0 or less mean none and show "---"; others get two decimals, so 2.5 shows as "2.50".
std::string FormatOdds(double odds)
{
    if (odds <= 1.0)
        return "---";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", odds);
    return text;
}

// The cell of a team with its mark for the chosen teams, and in layout A the
// power cell after it that carries the same mark.
void AddTeamCells(CViewRow& row, int team, int power, bool powerLayout)
{
    CViewCell name(GetOpenTeamName(team));
    name.choiceName = name.text;
    row.cells.push_back(name);
    if (powerLayout) {
        CViewCell powerCell(std::to_string(power));
        powerCell.choiceName = name.choiceName;
        row.cells.push_back(powerCell);
    }
}

// Cells go date, home team (and power), away team (and power), half-time score, score, then 1, X
// and 2, the order of each layout's columns. The half-time score is "---" without goal details.
CViewRow MakeMatchRow(const CMatchData& match, bool powerLayout, int oddsMode, bool favoritesOnly)
{
    CViewRow row;
    row.cells.emplace_back(match.GetDateText());
    AddTeamCells(row, match.GetHomeTeam(), match.GetHomeTeamOverallPower(), powerLayout);
    AddTeamCells(row, match.GetAwayTeam(), match.GetAwayTeamOverallPower(), powerLayout);
    row.cells.emplace_back(g_bGoalDetails ? match.GetFirstHalfScoreText() : std::string("---"));
    row.cells.emplace_back(match.GetScoreText());
    double home = 0.0;
    double draw = 0.0;
    double away = 0.0;
    GetMatchOdds(oddsMode, favoritesOnly, match, home, draw, away);
    for (const double odds : {home, draw, away})
        row.cells.emplace_back(FormatOdds(odds));
    // A match decided in overtime stays a draw here: the list tells what
    // happened in the regular time the odds were laid on.
    const int difference = match.GetRegularTimeGoalDifference();
    // Every cell carries the result, so the whole row takes its colour.
    for (CViewCell& cell : row.cells) {
        cell.colorByResult = true;
        cell.result = difference;
    }
    return row;
}

// Only the home team column holds text, so the away team column stays empty, which marks the row
// as a header.
CViewRow MakeRoundRow(int round, size_t columns)
{
    CViewRow row;
    row.cells.resize(columns);
    row.cells[1].text = GetCupRoundName(round);
    row.cells[1].bold = true;
    return row;
}

// The first team with this display name, so of two teams with the same name only the first is
// found.
int FindTeamByShownName(const std::string& name)
{
    for (size_t team = 0; team < g_arrTeams.size(); ++team) {
        if (g_arrTeams[team].GetDisplayName() == name)
            return static_cast<int>(team);
    }
    return -1;
}

} // namespace

bool UsesPowerLayout()
{
    return IsCalculatedLeague();
}

CMatchArray SelectListedMatches(const CMatchesSelection& selection)
{
    // This leaves the open competition's matches newest first whatever the selection takes.
    SortMatchesByDate(g_arrMatches, 0, LastIndex(g_arrMatches), false);
    CMatchArray listed;
    listed.reserve(g_arrMatches.size());
    for (const CMatchData& match : g_arrMatches) {
        if (IsSelected(match, selection))
            listed.push_back(match);
    }
    if (HasNoOvertime())
        SortMatchesByDate(listed, 0, LastIndex(listed), false);
    else
        SortMatchesByRound(listed, 0, LastIndex(listed));
    return listed;
}

int GetShownOddsMode()
{
    return g_nOddsSelection == 1 ? 1 : 0;
}

CViewTable BuildMatchListRows(const CMatchArray& listed, bool powerLayout)
{
    CViewTable table;
    if (powerLayout) {
        table.columns = {{"Date", 80, ViewAlign::Center},   {"Home Team", 115, ViewAlign::Left},
                         {"OP", 35, ViewAlign::Right},      {"Away Team", 115, ViewAlign::Left},
                         {"OP", 35, ViewAlign::Right},      {"Half", 50, ViewAlign::Center},
                         {"Score", 50, ViewAlign::Center},  {"1", 45, ViewAlign::Center},
                         {"X", 45, ViewAlign::Center},      {"2", 45, ViewAlign::Center}};
    } else {
        table.columns = {{"Date", 80, ViewAlign::Center},  {"Home Team", 145, ViewAlign::Left},
                         {"Away Team", 145, ViewAlign::Left}, {"HT", 60, ViewAlign::Center},
                         {"Score", 60, ViewAlign::Center}, {"1", 45, ViewAlign::Center},
                         {"X", 45, ViewAlign::Center},     {"2", 45, ViewAlign::Center}};
    }
    const bool rounds = !HasNoOvertime();
    const int oddsMode = GetShownOddsMode();
    const bool favoritesOnly = g_bOnlyFavoriteBookmakers > 0;
    int previousRound = 0;
    table.rows.reserve(listed.size());
    for (const CMatchData& match : listed) {
        // previousRound 0 means no round yet, so round-0 matches get no header. Rounds 0, 0, 5, 5,
        // 3 give no header for the first two, one before the first 5 and one before the 3.
        if (rounds && (previousRound == 0 || previousRound != match.GetRound())) {
            previousRound = match.GetRound();
            if (previousRound != 0)
                table.rows.push_back(MakeRoundRow(previousRound, table.columns.size()));
        }
        table.rows.push_back(MakeMatchRow(match, powerLayout, oddsMode, favoritesOnly));
    }
    return table;
}

void GetMatchDateSpan(int& first, int& last)
{
    // first at 0 stands for unset, so the first match sets it; with no matches both stay 0.
    first = 0;
    last = 0;
    for (const CMatchData& match : g_arrMatches) {
        if (first == 0 || match.GetDate() < first)
            first = match.GetDate();
        if (match.GetDate() > last)
            last = match.GetDate();
    }
}

std::string GetMatchesTitle(MatchesListKind kind, int team)
{
    if (kind == MatchesListKind::All)
        return "League matches (" + g_strCompetitionName + ")";
    if (team < 0)
        return "Team matches";
    return "Team matches - " + GetOpenTeamName(team);
}

void FindListedMatch(const CMatchArray& listed, const std::string& dateText, const std::string& homeName,
                     const std::string& awayName, int& position)
{
    // The names become team indices, then the first listed match with both teams and the same date
    // text wins.
    const int home = FindTeamByShownName(homeName);
    const int away = FindTeamByShownName(awayName);
    for (size_t index = 0; index < listed.size(); ++index) {
        const CMatchData& match = listed[index];
        if (match.GetHomeTeam() == home && match.GetAwayTeam() == away && match.GetDateText() == dateText) {
            position = static_cast<int>(index);
            return;
        }
    }
}

size_t GetAwayTeamColumn(bool powerLayout)
{
    return powerLayout ? 3 : 2;
}

std::string FormatMatchesCsv(const CViewTable& table, const std::string& title, bool powerLayout)
{
    // A spreadsheet would read "2:1" as a time and "1.85" by its own locale.
    std::vector<bool> blanks(table.columns.size(), false);
    // Blanked are column 0 and the last five columns. With 8 columns that is 0 and 3 to 7; with
    // the 10 power columns it is 0 and 5 to 9. A table of five columns or fewer is blanked whole.
    if (!blanks.empty())
        blanks.front() = true;
    for (size_t column = blanks.size() >= 5 ? blanks.size() - 5 : 0; column < blanks.size(); ++column)
        blanks[column] = true;
    const char* header = powerLayout ? "Date;Home team;Home team power;Away team;Away team power;Half;Score"
                                     : "Date;Home team;Away team;Half;Score";
    return FormatViewCsv(table, title, {header}, blanks);
}
