/*
 * Lists past matches with their average odds and, when enabled, the predictor's values. The list
 * is filtered by date, by odds and prediction bands, and by chosen teams in a home, away or all
 * role. FindOddsAndPredictions sorts g_arrMatches by date, turns the filter's team entries into a
 * role per team index and its bound texts into bands. It then passes each match to MakeMatchRow,
 * which applies MatchPassesOddsFilter and, with predictions on, MatchPassesPredictionFilter before
 * building the cells. Rows go in at the state's row count, and the state's resume index lets a
 * stopped run go on from the match where it stopped.
 */
#include "views/odds_predictions.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "rating/match_prediction.h"
#include "rating/predictor.h"
#include "views/fixtures_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Bounds of percentage bands come from divisions: a value that equals a bound
// on paper may lie a rounding step beside it.
constexpr double kPredictionTolerance = 1e-9;

// Suffixes of a team entry, indexed by role: 0 for all, 1 for home and 2 for away matches.
const char* const kRoleMarkers[3] = {"(All matches)", "(Home matches)", "(Away matches)"};

double ReadBoundText(const std::string& text)
{
    // An empty text gives 0, which IsWithin treats as no bound. strtod also gives 0 for text
    // without a leading number.
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

bool IsWithin(double value, const COddsBand& band)
{
    // A bound of 1.0 or less is off. With lower 1.50 and upper 2.00, 1.49 fails and 2.00 passes,
    // and a computed 2.0000000001 still passes within the tolerance.
    if (band.lower > 1.0 && value < band.lower - kPredictionTolerance)
        return false;
    return !(band.upper > 1.0 && value > band.upper + kPredictionTolerance);
}

bool PlaysAsHome(const std::vector<int>& roles, int team)
{
    // True for role 0 (all matches) or role 1 (home matches). A role of -1, or a team index
    // outside the vector, is not selected.
    return team >= 0 && static_cast<size_t>(team) < roles.size() && (roles[static_cast<size_t>(team)] == 0 ||
                                                                        roles[static_cast<size_t>(team)] == 1);
}

bool PlaysAsAway(const std::vector<int>& roles, int team)
{
    // True for role 0 (all matches) or role 2 (away matches).
    return team >= 0 && static_cast<size_t>(team) < roles.size() && (roles[static_cast<size_t>(team)] == 0 ||
                                                                        roles[static_cast<size_t>(team)] == 2);
}

int PredictionColumnCount(int predictionType)
{
    return predictionType == kPredictionHomeAway || predictionType == kPredictionUnderOver ? 2 : 3;
}

std::string FormatBound(long long value, bool percentages)
{
    // Odds values are in hundredths, so 125 gives "1.25". Percentages are whole, so 35 gives "35
    // %".
    char text[32];
    if (percentages)
        std::snprintf(text, sizeof text, "%lld %%", value);
    else
        std::snprintf(text, sizeof text, "%lld.%02lld", value / 100, value % 100);
    return text;
}

// The cells of one match; null when it fails a filter.
bool MakeMatchRow(const CMatchData& match, const COddsPredictionsBands& bands, const std::vector<int>& roles,
                  const COddsPredictionsFilter& filter, CViewRow& row)
{
    const int home = match.GetHomeTeam();
    const int away = match.GetAwayTeam();
    const int date = match.GetDate();
    double average1 = 0.0, averageX = 0.0, average2 = 0.0;
    // Without recorded odds the averages stay 0, and the odds filter then rejects the match, since
    // each average must be above 1.0.
    if (g_nOddsRecorded > 0) {
        average1 = match.GetAverageHomeOdds();
        averageX = match.GetAverageDrawOdds();
        average2 = match.GetAverageAwayOdds();
    }
    if (!MatchPassesOddsFilter(home, away, date, roles, bands, filter.fromDate, filter.toDate, average1, averageX,
                               average2))
        return false;

    const int type = g_nPredictionType;
    // The prediction cells show "---" unless the predictor is used for calculations.
    std::vector<std::string> predictions(static_cast<size_t>(PredictionColumnCount(type)), "---");
    const int teamCount = static_cast<int>(g_arrTeams.size());
    if (g_bUseForCalculations == 1) {
        std::array<double, 5> odds {};
        // A team index outside the teams leaves every odds value at 0, which the per-outcome
        // prediction bands let through.
        if (home >= 0 && away >= 0 && home < teamCount && away < teamCount) {
            CPredictionSource source;
            source.teams = &g_arrTeams;
            source.matches = &g_arrMatches;
            source.earlierSeasons = &g_arrHistorySeasons;
            source.goalDetails = g_bGoalDetails;
            source.leagueId = g_strLeagueId;
            odds = PredictMatch(source, home, away, date, type).odds;
        }
        // Matches are filtered by predicted values only when those values were computed.
        if (!MatchPassesPredictionFilter(home, away, roles, bands, odds[0], odds[1], odds[2]))
            return false;
        predictions =
            GetPredictionCells(type, FormatPrediction(type, g_nPredictView, odds, GetPredictionPercentages(odds)));
    }
    // The date cell is coloured when a calculated league has too few earlier matches for these
    // teams.
    const bool enoughHistory = !IsCalculatedLeague() || HasEnoughHistory(g_arrMatches, home, away, date);

    const bool homeWin = match.IsHomeWin();
    const bool awayWin = match.IsAwayWin();
    // Overtime wins count as a level result for marking the X column and the two-way predictions.
    const bool level = match.IsDraw() || match.IsHomeWinInOvertime() || match.IsAwayWinInOvertime();
    const auto cell = [](std::string text, bool marked) {
        CViewCell viewCell(std::move(text));
        // A "---" cell is never marked.
        if (marked && viewCell.text != "---")
            viewCell.pBackground = &g_clrOddsPredictionsMark;
        return viewCell;
    };
    // The cell order follows BuildOddsPredictionsColumns: date, the two teams, a spacer, 1, X and
    // 2, a spacer, the predictions, then the score.
    row = CViewRow();
    row.cells.emplace_back(match.GetDateText());
    if (!enoughHistory)
        row.cells.back().pBackground = &g_clrInaccuratePredictions;
    row.cells.emplace_back(GetOpenTeamName(home));
    row.cells.emplace_back(GetOpenTeamName(away));
    row.cells.emplace_back();
    row.cells.push_back(cell(FormatDecimal(average1, false), homeWin));
    row.cells.push_back(cell(FormatDecimal(averageX, false), level));
    row.cells.push_back(cell(FormatDecimal(average2, false), awayWin));
    row.cells.emplace_back();
    for (size_t i = 0; i < predictions.size(); ++i) {
        bool marked = false;
        // Standard predictions mark the cell of the actual result. Home/away marks 1X on a home
        // win or level and X2 on an away win or level. Other types mark nothing.
        if (type == kPredictionStandard)
            marked = i == 0 ? homeWin : i == 1 ? level : awayWin;
        else if (type == kPredictionHomeAway)
            marked = i == 0 ? homeWin || level : awayWin || level;
        row.cells.push_back(cell(predictions[i], marked));
    }
    row.cells.emplace_back(match.GetScoreText());
    return true;
}

} // namespace

COddsPredictionsBands ReadOddsPredictionsBands(const COddsPredictionsFilter& filter)
{
    // A band whose switch is off stays at 0 and 0, which IsWithin treats as unbounded.
    COddsPredictionsBands bands {};
    for (size_t i = 0; i < bands.size(); ++i) {
        if (!filter.switches[i])
            continue;
        const double from = ReadBoundText(filter.fromTexts[i]);
        const double to = ReadBoundText(filter.toTexts[i]);
        // For percentage prediction bands, from 40 % and to 60 % become upper 100 / 40 = 2.50 and
        // lower 100 / 60, about 1.67. Odds bands keep from and to as they are.
        if (filter.percentBounds && i >= kPredictionHomeFilter) {
            // A higher percentage is a lower odds value.
            bands[i].upper = from > 0.0 ? 100.0 / from : 0.0;
            bands[i].lower = to > 0.0 ? 100.0 / to : 0.0;
        } else {
            bands[i].lower = from;
            bands[i].upper = to;
        }
    }
    return bands;
}

std::string MakeTeamRoleEntry(const std::string& name, int role)
{
    // The role is clamped to 0 to 2, so a name with role 1 gets " (Home matches)" appended.
    return name + " " + kRoleMarkers[std::clamp(role, 0, 2)];
}

bool ParseTeamRoleEntry(const std::string& entry, std::string& name, int& role)
{
    for (int i = 0; i < 3; ++i) {
        // Markers are tried in role order. The name is the text before the marker, minus the one
        // space MakeTeamRoleEntry put there, and a marker at the very start fails.
        const size_t at = entry.find(kRoleMarkers[i]);
        if (at != std::string::npos && at > 0) {
            name = entry.substr(0, at - 1);
            role = i;
            return true;
        }
    }
    return false;
}

std::vector<int> BuildTeamRoles(const std::vector<std::string>& entries, const CTeamArray& teams)
{
    // Teams named in no entry keep -1. An entry that does not parse, or names no team, is skipped,
    // and a later entry for the same team replaces an earlier role.
    std::vector<int> roles(teams.size(), -1);
    for (const std::string& entry : entries) {
        std::string name;
        int role = 0;
        if (!ParseTeamRoleEntry(entry, name, role))
            continue;
        // The first team whose display name matches gets the role.
        const auto team = std::find_if(teams.begin(), teams.end(),
                                       [&](const CTeamData& data) { return data.GetDisplayName() == name; });
        if (team != teams.end())
            roles[static_cast<size_t>(team - teams.begin())] = role;
    }
    return roles;
}

std::vector<std::string> FillBoundValues(bool fromList, double bound, bool percentages)
{
    // Whole hundredths (odds) or whole percents: start + k x step is exact.
    const long long scale = percentages ? 1 : 100;
    const long long step = 5;
    // The bound is rounded to whole hundredths or whole percents before the list is built.
    const long long value = std::llround(bound * static_cast<double>(scale));
    std::vector<std::string> items;
    // The from list runs from 1.05 (or 5 %) up to the first value at or above the bound, capped at
    // 10.00 (or 95 %). A bound of 1.22 gives 1.05 to 1.25, and the list always holds at least the
    // start.
    if (fromList) {
        const long long start = percentages ? 5 : 105;
        const long long limit = std::min(value, percentages ? 95LL : 1000LL);
        long long current = start;
        for (long long k = 0;; ++k) {
            current = start + k * step;
            items.push_back(FormatBound(current, percentages));
            if (current >= limit)
                break;
        }
    } else {
        // The to list runs from the bound, at least 1.05 (or 10 %), up to the first value at or
        // above 20.00 (or 95 %). A bound of 19.90 gives 19.90, 19.95 and 20.00; a bound at or
        // above the end gives an empty list.
        const long long start = std::max(value, percentages ? 10LL : 105LL);
        const long long end = percentages ? 95 : 2000;
        long long previous = start;
        for (long long k = 0; previous < end; ++k) {
            previous = start + k * step;
            items.push_back(FormatBound(previous, percentages));
        }
    }
    return items;
}

bool MatchPassesOddsFilter(int homeTeam, int awayTeam, int date, const std::vector<int>& roles,
                           const COddsPredictionsBands& bands, int fromDate, int toDate, double average1,
                           double averageX, double average2)
{
    // An empty roles vector means no team is selected. With a selection, the match needs its home
    // team selected for home or all matches, or its away team for away or all matches.
    const bool selected = !roles.empty();
    if (selected && !PlaysAsHome(roles, homeTeam) && !PlaysAsAway(roles, awayTeam))
        return false;
    // Both date limits are inclusive.
    if (date < fromDate || date > toDate)
        return false;
    // Every average must be above 1.0, so a missing average rejects the match.
    if (average1 <= 1.0 || averageX <= 1.0 || average2 <= 1.0)
        return false;
    if (!IsWithin(average1, bands[kOddsHomeFilter]) || !IsWithin(averageX, bands[kOddsDrawFilter]) ||
        !IsWithin(average2, bands[kOddsAwayFilter]))
        return false;
    // The selected band checks each selected team's own outcome: the home team's 1 odds, the away
    // team's 2 odds, and both when both teams are selected.
    if (selected) {
        if (PlaysAsHome(roles, homeTeam) && !IsWithin(average1, bands[kOddsSelectedFilter]))
            return false;
        if (PlaysAsAway(roles, awayTeam) && !IsWithin(average2, bands[kOddsSelectedFilter]))
            return false;
    }
    return true;
}

bool MatchPassesPredictionFilter(int homeTeam, int awayTeam, const std::vector<int>& roles,
                                 const COddsPredictionsBands& bands, double value1, double valueX, double value2)
{
    // The predictor gave no value: nothing to hold against the band.
    const auto passes = [](double value, const COddsBand& band) { return value <= 1.0 || IsWithin(value, band); };
    if (!passes(value1, bands[kPredictionHomeFilter]) || !passes(valueX, bands[kPredictionDrawFilter]) ||
        !passes(value2, bands[kPredictionAwayFilter]))
        return false;
    if (!roles.empty()) {
        // Unlike the per-outcome bands, the selected band also applies to a value of 1.0 or less,
        // which then fails any set lower bound.
        if (PlaysAsHome(roles, homeTeam) && !IsWithin(value1, bands[kPredictionSelectedFilter]))
            return false;
        if (PlaysAsAway(roles, awayTeam) && !IsWithin(value2, bands[kPredictionSelectedFilter]))
            return false;
    }
    return true;
}

std::vector<CViewColumn> BuildOddsPredictionsColumns(int matchCount, int predictionType)
{
    // Without matches, a single wide column holds the message row.
    if (matchCount == 0)
        return {CViewColumn("", 440, ViewAlign::Center)};
    std::vector<CViewColumn> columns = {
        {"Date", 80, ViewAlign::Center}, {"Home Team", 100, ViewAlign::Left}, {"Away Team", 100, ViewAlign::Left},
        {"", 10, ViewAlign::Left},       {"1", 35, ViewAlign::Center},        {"X", 35, ViewAlign::Center},
        {"2", 35, ViewAlign::Center},    {"", 10, ViewAlign::Left},
    };
    const std::vector<CViewColumn> predictions = BuildPredictionColumns(predictionType);
    columns.insert(columns.end(), predictions.begin(), predictions.end());
    columns.emplace_back("Score", 50, ViewAlign::Center);
    return columns;
}

std::string FormatOddsPredictionsCsv(const CViewTable& table, int predictionType)
{
    std::string predictions;
    switch (predictionType) {
    case kPredictionHomeAway: predictions = "Pred 1X;Pred X2;"; break;
    case kPredictionGoalsHandicap: predictions = "Pred 1(H);Pred X(H);Pred 2(H);"; break;
    case kPredictionUnderOver: predictions = "Pred Under;Pred Over;"; break;
    default: predictions = "Pred 1;Pred X;Pred 2;"; break;
    }
    const std::string header = "Date;Home team;Away team;;Odds 1;Odds X;Odds 2;;" + predictions + "Score;";
    std::vector<bool> blanks(table.columns.size(), true);
    // The names and the two empty spacing columns keep their text as it is.
    for (size_t column : {1, 2, 3, 7}) {
        // Indexes are checked, so the one-column table of an empty run also works.
        if (column < blanks.size())
            blanks[column] = false;
    }
    return FormatViewCsv(table, "", {header}, blanks);
}

OddsPredictionsEnd FindOddsAndPredictions(const COddsPredictionsFilter& filter, CViewTable& table,
                                          COddsPredictionsState& state, const COddsPredictionsHooks& hooks)
{
    const CWaitCursor wait;
    // Rows go in at the state's row count, clamped to the table's size, so rows already below that
    // position stay below the new ones. The hook gets the inserted index.
    const auto addRow = [&](CViewRow row) {
        const size_t at = std::min(static_cast<size_t>(std::max(state.rowCount, 0)), table.rows.size());
        table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
        if (hooks.rowAdded)
            hooks.rowAdded(static_cast<int>(at));
        ++state.rowCount;
    };
    // With no matches, one message row is added and the run ends; the resume index is left
    // untouched.
    if (g_arrMatches.empty()) {
        CViewRow row;
        row.cells.emplace_back("No past matches available");
        addRow(std::move(row));
        return OddsPredictionsEnd::NoMatches;
    }
    const int count = static_cast<int>(g_arrMatches.size());
    // Sorted in place on every call, so resumeIndex counts positions in this date order.
    SortMatchesByDate(g_arrMatches, 0, count - 1, false);
    const std::vector<int> roles = filter.selectedScope ? BuildTeamRoles(filter.teamEntries, g_arrTeams)
                                                        : std::vector<int>();
    const COddsPredictionsBands bands = ReadOddsPredictionsBands(filter);

    for (int index = std::max(state.resumeIndex, 0); index < count; ++index) {
        // Input is let through before each match, which is how a stop flag or quit request set by
        // the user gets seen.
        PumpMessages();
        // A quit returns without saving the position.
        if (IsQuitRequested())
            return OddsPredictionsEnd::Quit;
        if (hooks.stop != nullptr && *hooks.stop) {
            // The match at index has not been listed yet, so the next call starts with it.
            state.resumeIndex = index;
            return OddsPredictionsEnd::Stopped;
        }
        if (hooks.progress)
            hooks.progress(index);
        CViewRow row;
        if (MakeMatchRow(g_arrMatches[static_cast<size_t>(index)], bands, roles, filter, row))
            addRow(std::move(row));
    }
    // Set to the end, so a further call with this state lists nothing more.
    state.resumeIndex = count;
    return OddsPredictionsEnd::Finished;
}
