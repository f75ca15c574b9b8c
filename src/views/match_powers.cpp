/*
 * Builds the match powers view for two teams. CollectMatchPowers picks the series collector for
 * the mode, and BuildMatchPowersView turns the series into two match lists and the summary
 * strings. The home team's matches pair with seriesA1/A2 and the away team's with seriesB1/B2. Any
 * mode other than current or home-away is treated as overall. The remaining functions give
 * mode-dependent titles, CSV text, and the mapping from a list row back to its match and to a
 * match id.
 */
#include "views/match_powers.h"

#include "views/matches_list.h"

#include <cstdlib>

namespace {

// GetMatchPowersMatchId adds the list position to these bases, so row 3 of the away list becomes
// 40003. Ids from the two lists stay distinct while each list has fewer than 20000 rows.
constexpr int kHomeListMatchIds = 20000;
constexpr int kAwayListMatchIds = 40000;
// The columns are Date 0, Home Team 1, home power 2, Away Team 3, away power 4 and Score 5.
constexpr size_t kScoreColumn = 5;

// The power column headers of the home side and the away side of a row.
const char* GetHomeSideHeader(int mode)
{
    switch (mode) {
    case kCurrentPowerKind: return "CP";
    case kHomeAwayPowerKind: return "HP";
    default: return "OP";
    }
}

const char* GetAwaySideHeader(int mode)
{
    switch (mode) {
    case kCurrentPowerKind: return "CP";
    case kHomeAwayPowerKind: return "AP";
    default: return "OP";
    }
}

std::string FormatValueAt(const std::vector<int>& values, size_t index)
{
    // When a series is shorter than the match list, the cell is left empty.
    return index < values.size() ? std::to_string(values[index]) : std::string();
}

// A lowest or highest value: shown only when the replay reached one.
std::string FormatExtreme(int value)
{
    // A value of 0 or below shows as an empty cell.
    return value > 0 ? std::to_string(value) : std::string();
}

// The cells of a side: its name and its power, both marked when the name is
// a chosen team's.
void AddSideCells(CViewRow& row, int team, std::string power)
{
    CViewCell name(GetOpenTeamName(team));
    name.choiceName = name.text;
    CViewCell value(std::move(power));
    value.choiceName = name.choiceName;
    row.cells.push_back(std::move(name));
    row.cells.push_back(std::move(value));
}

CViewTable BuildList(int mode, const CMatchArray& matches, const std::vector<int>& homeSide,
                     const std::vector<int>& awaySide)
{
    CViewTable list;
    list.columns = GetMatchPowersColumns(mode);
    list.rows.reserve(matches.size());
    for (size_t index = 0; index < matches.size(); ++index) {
        const CMatchData& match = matches[index];
        CViewRow row;
        row.cells.emplace_back(match.GetDateText());
        AddSideCells(row, match.GetHomeTeam(), FormatValueAt(homeSide, index));
        AddSideCells(row, match.GetAwayTeam(), FormatValueAt(awaySide, index));
        row.cells.emplace_back(match.GetScoreText());
        // Every cell of the row is coloured by the goal difference: a 2:1 score gives result 1 and
        // a 0:3 score gives -3.
        for (CViewCell& cell : row.cells) {
            cell.colorByResult = true;
            cell.result = match.GetHomeGoals() - match.GetAwayGoals();
        }
        list.rows.push_back(std::move(row));
    }
    return list;
}

} // namespace

std::vector<CViewColumn> GetMatchPowersColumns(int mode)
{
    return {{"Date", 80, ViewAlign::Center},
            {"Home Team", 100, ViewAlign::Left},
            {GetHomeSideHeader(mode), 40, ViewAlign::Right},
            {"Away Team", 100, ViewAlign::Left},
            {GetAwaySideHeader(mode), 40, ViewAlign::Right},
            {"Score", 40, ViewAlign::Center}};
}

int GetPowersCutOff(int dateLimit)
{
    // A limit of 100 gives a cut-off of 99; a limit of 0 or below gives 0.
    return dateLimit > 0 ? dateLimit - 1 : 0;
}

CPowerSeries CollectMatchPowers(int mode, int homeTeam, int awayTeam, int cutOff)
{
    CPowerSeries series;
    switch (mode) {
    case kCurrentPowerKind: CollectCurrentPowerSeries(homeTeam, awayTeam, series, cutOff); break;
    case kHomeAwayPowerKind: CollectHomeAwayPowerSeries(homeTeam, awayTeam, series, cutOff); break;
    default: CollectOverallPowerSeries(homeTeam, awayTeam, series, cutOff); break;
    }
    return series;
}

CMatchPowersView BuildMatchPowersView(int mode, const CPowerSeries& series)
{
    CMatchPowersView view;
    view.homeMatches = series.listA;
    view.awayMatches = series.listB;
    view.homeList = BuildList(mode, series.listA, series.seriesA1, series.seriesA2);
    view.awayList = BuildList(mode, series.listB, series.seriesB1, series.seriesB2);
    view.homePower = std::to_string(series.valueA);
    view.awayPower = std::to_string(series.valueB);
    view.difference = std::to_string(series.difference);
    view.homeLowest = FormatExtreme(series.lowestA);
    view.homeHighest = FormatExtreme(series.highestA);
    view.awayLowest = FormatExtreme(series.lowestB);
    view.awayHighest = FormatExtreme(series.highestB);
    view.homeMarker = series.trendA;
    view.awayMarker = series.trendB;
    return view;
}

CMatchPowersView ComputeMatchPowers(int mode, int homeTeam, int awayTeam, int dateLimit)
{
    // The date limit is turned into the collector's cut-off before the series is collected.
    return BuildMatchPowersView(mode, CollectMatchPowers(mode, homeTeam, awayTeam, GetPowersCutOff(dateLimit)));
}

int GetScoreTextDifference(const std::string& score)
{
    const size_t colon = score.find(':');
    if (colon == std::string::npos)
        return 0;
    // "2:1" gives 1 and "0:3" gives -3. Text without a colon gives 0, and atoi reads a non-numeric
    // side as 0.
    return std::atoi(score.substr(0, colon).c_str()) - std::atoi(score.c_str() + colon + 1);
}

void ReadResultsFromScores(CViewTable& list)
{
    for (CViewRow& row : list.rows) {
        // The result is taken from the text of the row's last cell, which is Score in these lists,
        // instead of from match data. A row with no cells gets 0.
        const int result = row.cells.empty() ? 0 : GetScoreTextDifference(row.cells.back().text);
        for (CViewCell& cell : row.cells)
            cell.result = result;
    }
}

std::string GetMatchPowersTitle(int mode)
{
    switch (mode) {
    case kCurrentPowerKind: return "Current power";
    case kHomeAwayPowerKind: return "Home - Away power";
    default: return "Overall power";
    }
}

std::string GetMatchPowersPrintTitle(int mode, bool homeList)
{
    // Only the home-away mode gives the two lists different titles; the other modes use the window
    // title for both.
    if (mode == kHomeAwayPowerKind)
        return homeList ? "Home matches power" : "Away matches power";
    return GetMatchPowersTitle(mode);
}

std::string GetMatchPowersCsvTitle(int mode, bool homeList)
{
    if (mode == kHomeAwayPowerKind)
        return homeList ? "Home power" : "Away power";
    return GetMatchPowersTitle(mode);
}

std::string FormatMatchPowersCsv(const CViewTable& list, const std::string& title)
{
    // A spreadsheet would read the date by its own locale and "2:1" as a time.
    std::vector<bool> blanks(list.columns.size(), false);
    // The date and score columns are marked only when the table reaches the score column; narrower
    // tables are written without marks.
    if (blanks.size() > kScoreColumn)
        blanks.front() = blanks[kScoreColumn] = true;
    return FormatViewCsv(list, title, {"Date;Home team;Home team power;Away team;Away team power;Score"}, blanks);
}

int FindMatchPowersRowMatch(const CMatchArray& matches, const CViewRow& row)
{
    int position = -1;
    if (row.cells.size() > kScoreColumn)
        FindListedMatch(matches, row.cells[0].text, row.cells[1].text, row.cells[3].text, position);
    return position;
}

int GetMatchPowersMatchId(bool homeList, int position)
{
    return (homeList ? kHomeListMatchIds : kAwayListMatchIds) + position;
}
