/*
 * Lists the matches between the chosen home and away teams (g_strHomeTeam, g_strAwayTeam) from the
 * open season and from each earlier season file, and colours each row by which of the two won.
 * FillCommonMatches drives the process. For each season, AddSeason turns the two names into team
 * indices and sorts a copy of the matches by date, then AddCommonMatchRows appends the rows. One
 * row counter is shared across all seasons. RecolorCommonMatches works only from the cell texts,
 * not from match data, so it still gives the right colours after the list has been sorted.
 */
#include "app/common_matches.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "ui/list_helpers.h"

namespace {

// Finds the first team whose display name exactly equals each chosen name (case-sensitive), or -1
// when there is none. The loop stops once both are found. Because of the else-if, one team can
// never fill both slots.
void FindChosenTeams(int& home, int& away, const CTeamArray& teams)
{
    home = away = -1;
    for (int i = 0; i < static_cast<int>(teams.size()) && (home < 0 || away < 0); ++i) {
        const std::string& name = teams[static_cast<size_t>(i)].GetDisplayName();
        if (home < 0 && name == g_strHomeTeam)
            home = i;
        else if (away < 0 && name == g_strAwayTeam)
            away = i;
    }
}

// The matches are taken by value, so the sort reorders only this copy. A season adds nothing when
// either team is missing or both names resolve to the same team.
void AddSeason(CColorListCtrl& list, int& row, const CTeamArray& teams, CMatchArray matches)
{
    int home, away;
    FindChosenTeams(home, away, teams);
    if (home < 0 || away < 0 || home == away)
        return;
    SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, false);
    AddCommonMatchRows(list, row, home, away, teams, matches);
}

} // namespace

// Seven columns. Columns 4 to 6 hold the average home, draw and away odds, and only the middle one
// has a header ("Avg").
void SetupCommonMatchesColumns(CColorListCtrl& list)
{
    list.ResetColumns();
    int column = 0;
    AddListColumn(list, column, "Date", 80, kFormatCenter);
    AddListColumn(list, column, "Home team", 110, kFormatLeft);
    AddListColumn(list, column, "Away team", 110, kFormatLeft);
    AddListColumn(list, column, "Score", 60, kFormatCenter);
    AddListColumn(list, column, "", 35, kFormatCenter);
    AddListColumn(list, column, "Avg", 35, kFormatCenter);
    AddListColumn(list, column, "", 35, kFormatCenter);
}

// Example: homeIndex 3, awayIndex 5, and a match where team 5 played at home and won by 2. The
// difference +2 means the home side won and matchHomeTeam equals awayIndex, so the away team's
// colour is returned. A match involving neither index gets the default colour.
ColorRef GetCommonMatchColor(int goalDifference, int homeIndex, int awayIndex, int matchHomeTeam)
{
    if (goalDifference == 0)
        return g_clrCommonDraw;
    const bool homeSideWon = goalDifference > 0;
    if (matchHomeTeam == homeIndex)
        return homeSideWon ? g_clrHomeTeamWin : g_clrAwayTeamWin;
    if (matchHomeTeam == awayIndex)
        return homeSideWon ? g_clrAwayTeamWin : g_clrHomeTeamWin;
    return kDefaultColor;
}

void AddCommonMatchRows(CColorListCtrl& list, int& row, int homeIndex, int awayIndex, const CTeamArray& teams,
                        const CMatchArray& matches)
{
    // Repeats AddSeason's check so that direct callers follow the same rule.
    if (homeIndex < 0 || awayIndex < 0 || homeIndex == awayIndex)
        return;
    const int teamCount = static_cast<int>(teams.size());
    for (const CMatchData& match : matches) {
        const int home = match.GetHomeTeam();
        const int away = match.GetAwayTeam();
        if (!((home == homeIndex && away == awayIndex) || (home == awayIndex && away == homeIndex)))
            continue;
        // Skips matches whose team indices lie beyond the team array, so the name lookups below
        // never go out of range.
        if (home >= teamCount || away >= teamCount)
            continue;
        const ColorRef color = GetCommonMatchColor(match.GetRegularTimeGoalDifference(), homeIndex, awayIndex, home);
        // Inserting the date cell creates the row. The six cells that follow are filled in column
        // order.
        InsertColoredListItem(list, row, false, false, false, 0, ToQString(match.GetDateText()), color, false);
        int column = 1;
        for (const std::string& text :
             {teams[static_cast<size_t>(home)].GetDisplayName(), teams[static_cast<size_t>(away)].GetDisplayName(),
              match.GetScoreText(), match.GetAverageHomeOddsText(), match.GetAverageDrawOddsText(),
              match.GetAverageAwayOddsText()})
            SetColoredListSubItem(list, row, column, false, false, false, 0, ToQString(text), color);
        // The row counter moves on only for a match that was added, so the next season continues
        // directly below.
        ++row;
    }
}

void FillCommonMatches(CColorListCtrl& list)
{
    CWaitCursor wait;
    list.DeleteAllColorItems();
    int row = 0;
    AddSeason(list, row, g_arrTeams, g_arrMatches);
    for (const CSeasonData& season : g_arrHistorySeasons) {
        // Season entries without a name have no file to read.
        if (season.GetName().empty())
            continue;
        // An earlier season as its file now holds it: read once while the
        // competition stays open, again only after the file changed. One that
        // is missing or damaged is passed over.
        const auto competition = ReadKeptCompetitionFile(season.GetName());
        if (!competition)
            continue;
        AddSeason(list, row, competition->teams, competition->matches);
    }
    // A saved sort is applied only when it names an existing column and both values are
    // non-negative.
    if (g_nCommonMatchesSortColumn >= 0 && g_nCommonMatchesSortOrder >= 0 &&
        g_nCommonMatchesSortColumn < list.GetHeaderColumnCount()) {
        list.SetSortState(g_nCommonMatchesSortColumn, g_nCommonMatchesSortOrder);
        SortListRows(list, g_nCommonMatchesSortColumn, g_nCommonMatchesSortOrder, 0, -1);
    }
}

void RecolorCommonMatches(CColorListCtrl& list)
{
    CWaitCursor wait;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // Column 3 holds the score. For example, "2:1" parses to 2 and 1. A score without a colon,
        // or with the colon first, leaves the row in the default colour.
        const std::string score = ToStdString(list.GetItemText(row, 3));
        const size_t colon = score.find(':');
        ColorRef color = kDefaultColor;
        if (colon != std::string::npos && colon > 0) {
            const int homeGoals = ParseLong(score.substr(0, colon).c_str());
            const int awayGoals = ParseLong(score.substr(colon + 1).c_str());
            if (homeGoals == awayGoals) {
                color = g_clrCommonDraw;
            } else {
                // Compares the home team cell with the chosen home name, ignoring case. Example:
                // the chosen home team played away (false) and the home side lost (false); the two
                // values are equal, so the row gets the home team's win colour.
                const bool chosenHomeAtHome = EqualsIgnoringCase(ToStdString(list.GetItemText(row, 1)), g_strHomeTeam);
                const bool homeSideWon = homeGoals > awayGoals;
                color = (chosenHomeAtHome == homeSideWon) ? g_clrHomeTeamWin : g_clrAwayTeamWin;
            }
        }
        // Every cell of the row gets the same colour.
        for (int column = 0; column < list.GetHeaderColumnCount(); ++column)
            SetListCellColors(list, row, column, false, false, false, 0, color);
    }
}

std::string FormatCommonMatchesCsv(const CColorListCtrl& list)
{
    // The given header names only the first four columns; the three odds columns have no name in
    // it.
    return FormatListCsv(list, "Common matches " + g_strHomeTeam + " - " + g_strAwayTeam,
                         {"Date;Home team;Away team;Score"}, CsvCellBlank::BeforeFirstAndLastCell);
}
