/*
 * Takes a played match as a standalone copy and turns it into the goal and red-card tables of the
 * details window and into two semicolon-separated export texts. MakeMatchDetails reads the match,
 * the teams' current names and the global goal-details flag once. Later work uses only that copy
 * and, for the summary, the competition name passed in. Both tables come from BuildEventRows,
 * which pairs home and away events row by row. FormatMatchDetailsCsv writes those same tables,
 * while FormatMatchSummaryCsv sorts goals into halves and extra time by their minute.
 */
#include "views/match_details.h"

#include "model/globals.h"
#include "model/helpers.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// A goal in minute 45 still counts as first half, because the test is <=; minute 46 starts the
// second half.
constexpr int kLastFirstHalfMinute = 45;
// Only minutes strictly above 90 count as after regular time.
constexpr int kLastRegularMinute = 90;

// With goal details there are four columns: home minute, home player, away minute, away player.
// Without them there is one wide column that holds the "no details" message.
CViewTable MakeEventColumns(bool goalDetails)
{
    CViewTable table;
    if (goalDetails)
        table.columns = {{"Min", 40, ViewAlign::Center},
                         {"Player", 145, ViewAlign::Center},
                         {"Min", 40, ViewAlign::Center},
                         {"Player", 145, ViewAlign::Center}};
    else
        table.columns = {{"", 385, ViewAlign::Center}};
    return table;
}

// Minute and name of the entry at index, or two empty cells; an awarded
// result has no minute. awarded tells whether the entry was one.
void AddEventCells(CViewRow& row, const CPlayerEventArray& events, size_t index, bool awardedTest, bool& awarded)
{
    // The caller reuses one flag for the home and away sides, so it is cleared first; an index
    // past the end then reports false.
    awarded = false;
    if (index >= events.size()) {
        row.cells.insert(row.cells.end(), {CViewCell(), CViewCell()});
        return;
    }
    const CPlayerEvent& event = events[index];
    // Only when awardedTest is set (goals, not red cards) is the player name checked for the
    // awarded marker.
    awarded = awardedTest && IsAwardedText(event.GetPlayerName());
    row.cells.emplace_back(awarded ? std::string() : std::to_string(event.GetMinute()));
    row.cells.emplace_back(event.GetPlayerName());
}

CViewTable BuildEventRows(const CMatchDetails& details, const CPlayerEventArray& home, const CPlayerEventArray& away,
                          bool awardedTest)
{
    CViewTable table = MakeEventColumns(details.goalDetails);
    if (!details.goalDetails) {
        CViewRow row;
        row.cells.emplace_back("No match details available");
        table.rows.push_back(std::move(row));
        return table;
    }
    // The longer side sets the row count; AddEventCells pads the shorter side with empty pairs.
    const size_t count = std::max(home.size(), away.size());
    for (size_t i = 0; i < count; ++i) {
        // An awarded result is one entry; what follows it is not a real event.
        CViewRow row;
        bool awarded = false;
        AddEventCells(row, home, i, awardedTest, awarded);
        // An awarded entry on the home side below the first row drops that row and ends the table.
        // For example, with home events [goal, awarded], the table keeps only row 0. At row 0 an
        // awarded entry is shown, with an empty minute.
        if (awarded && i > 0)
            break;
        CViewRow awayCells;
        AddEventCells(awayCells, away, i, awardedTest, awarded);
        // An awarded away entry below the first row keeps the home pair of that row, blanks the
        // away pair and ends the table.
        if (awarded && i > 0) {
            row.cells.insert(row.cells.end(), {CViewCell(), CViewCell()});
            table.rows.push_back(std::move(row));
            break;
        }
        row.cells.insert(row.cells.end(), awayCells.cells.begin(), awayCells.cells.end());
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Writes each row as semicolon-separated cells, with an extra empty field after column 1. A
// four-column row becomes "min;player;;min;player", which puts "Away team" from the header "Home
// team;;;Away team" above the away minute.
void AppendEventLines(std::string& csv, const CViewTable& table)
{
    for (const CViewRow& row : table.rows) {
        for (size_t column = 0; column < table.columns.size(); ++column) {
            if (column < row.cells.size())
                csv += FormatCsvCell(row.cells[column].text);
            if (column + 1 < table.columns.size())
                csv += ';';
            if (column == 1)
                csv += ';';
        }
        csv += '\n';
    }
}

// Writes the three odds (1, X, 2), each ending in ';'. A value above 1.0 gets a leading space and
// two decimals, so 2.5 becomes " 2.50;". Any other value counts as absent and becomes "---;".
std::string FormatOddsCells(const double (&odds)[3])
{
    std::string line;
    for (const double value : odds) {
        if (value > 1.0) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, " %.2f;", value);
            line += buffer;
        } else {
            line += "---;";
        }
    }
    return line;
}

// "minute;name" lines of the events that pass, or "---" for none.
void AppendEventList(std::string& csv, const std::string& heading, const CPlayerEventArray& events,
                     const std::function<bool(int)>& inPeriod)
{
    csv += heading + "\n";
    bool any = false;
    for (const CPlayerEvent& event : events) {
        if (!inPeriod(event.GetMinute()))
            continue;
        csv += std::to_string(event.GetMinute()) + ";" + FormatCsvCell(event.GetPlayerName()) + "\n";
        any = true;
    }
    if (!any)
        csv += "---\n";
    csv += "\n";
}

// Writes all minutes on one line, each followed by ';': minutes 12 and 67 give "12;67;". An empty
// list gives "---".
void AppendMinutes(std::string& csv, const CPlayerEventArray& events)
{
    if (events.empty()) {
        csv += "---\n";
        return;
    }
    for (const CPlayerEvent& event : events)
        csv += std::to_string(event.GetMinute()) + ";";
    csv += "\n";
}

bool HasGoalAfterRegularTime(const CPlayerEventArray& events)
{
    return std::any_of(events.begin(), events.end(),
                       [](const CPlayerEvent& event) { return event.GetMinute() > kLastRegularMinute; });
}

} // namespace

// The names are looked up now and goalDetails reflects the global flag at this moment, so later
// renames or flag changes do not alter an open window.
CMatchDetails MakeMatchDetails(const CMatchData& match)
{
    CMatchDetails details;
    details.date = match.GetDate();
    details.homeTeam = match.GetHomeTeam();
    details.awayTeam = match.GetAwayTeam();
    details.dateText = match.GetDateText();
    details.homeTeamName = GetOpenTeamName(match.GetHomeTeam());
    details.awayTeamName = GetOpenTeamName(match.GetAwayTeam());
    details.scoreText = match.GetScoreText();
    details.goalDetails = g_bGoalDetails != 0;
    details.overtime = match.GetOvertime();
    match.GetAverageOdds(details.averageOdds[0], details.averageOdds[1], details.averageOdds[2]);
    match.GetMaxOdds(details.maxOdds[0], details.maxOdds[1], details.maxOdds[2]);
    details.firstHalfHomeGoals = match.GetFirstHalfHomeGoals();
    details.firstHalfAwayGoals = match.GetFirstHalfAwayGoals();
    details.homeGoals = match.GetHomeScorers();
    details.awayGoals = match.GetAwayScorers();
    details.homeRedCards = match.GetHomeRedCards();
    details.awayRedCards = match.GetAwayRedCards();
    return details;
}

// Only the date and the teams are compared, so a match whose score or events were edited since the
// copy still counts as the same one.
bool IsSameMatch(const CMatchDetails& details, const CMatchData& match)
{
    return details.date == match.GetDate() && details.homeTeam == match.GetHomeTeam() &&
           details.awayTeam == match.GetAwayTeam();
}

// Goals are checked for the awarded marker; red cards are not.
CViewTable BuildMatchGoalRows(const CMatchDetails& details)
{
    return BuildEventRows(details, details.homeGoals, details.awayGoals, true);
}

CViewTable BuildMatchRedCardRows(const CMatchDetails& details)
{
    return BuildEventRows(details, details.homeRedCards, details.awayRedCards, false);
}

std::string FormatMatchDetailsCsv(const CMatchDetails& details)
{
    // The team line is passed through FormatCsvCell as one cell, so the names and the score stay
    // together.
    std::string csv = "Date : " + details.dateText + "\n";
    csv += FormatCsvCell(details.homeTeamName + " - " + details.awayTeamName + "  " + details.scoreText) + "\n\n";
    csv += "Goals\nHome team;;;Away team\n";
    AppendEventLines(csv, BuildMatchGoalRows(details));
    csv += "\nRed cards\nHome team;;;Away team\n";
    AppendEventLines(csv, BuildMatchRedCardRows(details));
    return csv;
}

std::string FormatMatchSummaryCsv(const CMatchDetails& details, const std::string& competitionName)
{
    std::string csv = FormatCsvCell("League : " + competitionName) + "\n";
    csv += "Date : " + details.dateText + "\n";
    csv += FormatCsvCell("Home Team : " + details.homeTeamName) + "\n";
    csv += FormatCsvCell("Away Team : " + details.awayTeamName) + "\n";
    csv += "Score : " + details.scoreText + "\n";
    csv += "Half Time Score " + std::to_string(details.firstHalfHomeGoals) + ":" +
           std::to_string(details.firstHalfAwayGoals) + "\n\n";
    csv += "Average Odds\n1;X;2\n" + FormatOddsCells(details.averageOdds) + "\n\n";
    csv += "Maximum Odds\n1;X;2\n" + FormatOddsCells(details.maxOdds) + "\n\n";

    // Goals after minute 90 are extra time only in a match decided in
    // overtime; otherwise they are stoppage time of the second half.
    const bool extraTime = details.overtime != 0 &&
                           (HasGoalAfterRegularTime(details.homeGoals) || HasGoalAfterRegularTime(details.awayGoals));
    // Besides first half, these are the three periods. When extraTime is false, secondHalf takes
    // every minute above 45, including 93 in a match without overtime. When it is true, a goal at
    // minute 105 goes only to the extra-time lists.
    const auto firstHalf = [](int minute) { return minute <= kLastFirstHalfMinute; };
    const auto secondHalf = [extraTime](int minute) {
        return minute > kLastFirstHalfMinute && (!extraTime || minute <= kLastRegularMinute);
    };
    const auto afterRegularTime = [](int minute) { return minute > kLastRegularMinute; };
    AppendEventList(csv, "First Half Home Team Goals", details.homeGoals, firstHalf);
    AppendEventList(csv, "First Half Away Team Goals", details.awayGoals, firstHalf);
    AppendEventList(csv, "Second Half Home Team Goals", details.homeGoals, secondHalf);
    AppendEventList(csv, "Second Half Away Team Goals", details.awayGoals, secondHalf);
    // The extra-time sections appear only for an overtime match with a goal after minute 90.
    if (extraTime) {
        AppendEventList(csv, "Extra Time Home Team Goals", details.homeGoals, afterRegularTime);
        AppendEventList(csv, "Extra Time Away Team Goals", details.awayGoals, afterRegularTime);
    }
    // The red-card sections give counts here and minutes further down.
    csv += "Number of Home Red Cards\n" + std::to_string(details.homeRedCards.size()) + "\n";
    csv += "\nNumber of Away Red Cards\n" + std::to_string(details.awayRedCards.size()) + "\n";
    csv += "\nTimes of Home Goals\n";
    AppendMinutes(csv, details.homeGoals);
    csv += "\nTimes of Away Goals\n";
    AppendMinutes(csv, details.awayGoals);
    csv += "\nTimes of Home Red Cards\n";
    AppendMinutes(csv, details.homeRedCards);
    csv += "\nTimes of Away Cards\n";
    AppendMinutes(csv, details.awayRedCards);
    return csv;
}
