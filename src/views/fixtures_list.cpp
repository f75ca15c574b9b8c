/*
 * Lays out, predicts and filters the fixtures overview's list as plain table rows, for the dialog
 * to show. A build pass walks the fixtures and inserts competition header rows and fixture rows
 * into a table whose columns are already set. A prediction pass walks the same fixtures from a
 * resume index, predicts each one and rewrites its row at the same row counter. That counter, the
 * resume index and the last header live in CFixturesListState between passes. Predictions are
 * cached in the fixtures themselves and later read by the value filter, which compares bookmakers'
 * odds with predicted odds and percentages.
 */
#include "views/fixtures_list.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "rating/current_power.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Percentages and ratios come from divisions: a value that equals a bound on
// paper may lie a rounding step beside it.
constexpr double kTolerance = 1e-9;

// Rounds to the nearest hundredth, so a double just off a grid value still compares equal:
// 1.849999 gives 185.
long long Hundredths(double value)
{
    return std::llround(value * 100.0);
}

// Expects a non-negative amount: 105 gives "1.05" and 2000 gives "20.00". These texts are the
// combo items that ChooseOddsRange searches for a setting.
std::string FormatHundredths(long long hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return text;
}

// The odds grid of the filter's odds choices, in hundredths: 1.05 to 3.00 by
// 0.05, to 5.00 by 0.10, to 10.00 by 0.25, to 20.00 by 0.50.
long long OddsGridValue(int i)
{
    if (i < 40)
        return 105 + 5LL * i;
    if (i < 60)
        return 300 + 10LL * (i - 39);
    if (i < 80)
        return 500 + 25LL * (i - 59);
    return 1000 + 50LL * (i - 79);
}
// The grid's last value, reached at i = 99: 1000 + 50 * (99 - 79).
constexpr long long kOddsGridLast = 2000;

// "Predicted" means a prediction pass has handled the fixture, even when no prediction was
// possible for it.
bool IsPredicted(const CFixtureData& fixture)
{
    return fixture.AreValuesCached();
}

// Dates are yyyymmdd integers, so comparing the numbers orders the days; both ends are included.
bool IsInDateRange(const CFixtureData& fixture, const CFixturesListSettings& settings)
{
    const int date = fixture.GetFixture().GetDate();
    return settings.noDateFilter || (settings.fromDate <= date && date <= settings.toDate);
}

// A power of zero or less is shown as unknown.
std::string FormatPower(int power)
{
    return power > 0 ? std::to_string(power) : "---";
}

// The cells of a fixture's row: its date coloured when its teams had too few
// matches, its powers and predictions as far as they are known.
CViewRow MakeFixtureRow(const CFixtureData& fixture, const std::array<double, 3>& odds, size_t columns,
                        int columnsType)
{
    // The cell indices follow BuildFixtureColumns: 0 date, 1 time, 2 home, 3-5 home powers, 6
    // away, 7-9 away powers, 11-13 odds, 15 and on predictions. The table therefore needs at least
    // 14 columns, which every non-empty layout has.
    const CFixtureEntry& entry = fixture.GetFixture();
    const bool predicted = IsPredicted(fixture);
    const bool predictable = fixture.IsPredictionAvailable();
    CViewRow row;
    row.cells.resize(columns);
    row.cells[0].text = FormatDateNumber(entry.GetDate());
    // Only a fixture that has been predicted can be flagged; an unpredictable one has its flag set
    // true by PredictFixture and stays uncoloured.
    if (predicted && !fixture.HasEnoughMatches())
        row.cells[0].pBackground = &g_clrInaccuratePredictions;
    row.cells[1].text = entry.GetTime();
    row.cells[2].text = entry.GetHomeTeamName();
    row.cells[2].choiceName = entry.GetHomeTeamName();
    row.cells[6].text = entry.GetAwayTeamName();
    row.cells[6].choiceName = entry.GetAwayTeamName();
    for (size_t i = 0; i < 3; ++i)
        row.cells[11 + i].text = FormatShownOdds(odds[i]);

    int powers[6];
    fixture.GetPredictionValues(powers[0], powers[1], powers[2], powers[3], powers[4], powers[5]);
    const size_t powerColumns[6] = {3, 4, 5, 7, 8, 9};
    for (size_t i = 0; i < 6; ++i) {
        // Before the prediction pass reaches a fixture, its power and prediction cells stay empty
        // rather than "---".
        if (predicted)
            row.cells[powerColumns[i]].text = predictable ? FormatPower(powers[i]) : "---";
    }
    if (predicted) {
        std::vector<std::string> cells;
        if (predictable) {
            const std::array<double, 5> predictedOdds = GetPredictedOdds(fixture);
            cells = GetPredictionCells(columnsType, FormatPrediction(columnsType, g_nPredictView, predictedOdds,
                                                                     GetPredictionPercentages(predictedOdds)));
        } else {
            // The dash count follows the prediction columns: three for "1 X 2" and two for the
            // other column types.
            cells.assign(columnsType == kFixtureColumnsStandard ? 3 : 2, "---");
        }
        // The columns bound keeps a prediction row from writing past a table with fewer prediction
        // columns.
        for (size_t i = 0; i < cells.size() && 15 + i < columns; ++i)
            row.cells[15 + i].text = cells[i];
    }
    return row;
}

} // namespace

bool IsInFixtureSet(const CFixtureData& fixture, const CFixturesListSettings& settings)
{
    switch (settings.fixtureSet) {
    case kOpenedCompetitionFixtures:
        // An open competition without a file name matches nothing, so set 0 is then empty.
        return !settings.competitionName.empty() &&
               EqualsIgnoringCase(settings.competitionName, fixture.GetCompetitionName());
    case kFavoriteCompetitionsFixtures: return IsFavoriteCompetitionFile(fixture.GetCompetitionName());
    // Set 2 and any unknown set value list every fixture.
    default: return true;
    }
}

int CountFixturesOfSet(int fixtureSet, std::string& competitionName)
{
    // The favourites set is counted as all fixtures too; the count only decides whether "No
    // fixtures available" is shown.
    if (fixtureSet != kOpenedCompetitionFixtures) {
        competitionName.clear();
        return static_cast<int>(g_arrFixtures.size());
    }
    competitionName = GetFileName(g_strCompetitionFile);
    if (competitionName.empty())
        return 0;
    return static_cast<int>(std::count_if(g_arrFixtures.begin(), g_arrFixtures.end(), [&](const CFixtureData& fixture) {
        return EqualsIgnoringCase(fixture.GetCompetitionName(), competitionName);
    }));
}

CViewRow MakeCompetitionHeaderRow(const std::string& competition, size_t columns)
{
    CViewRow row;
    row.cells.resize(columns);
    // The guard protects a one-column table, the layout of an empty list.
    if (columns > 2)
        row.cells[2].text = StripCompetitionExtension(competition);
    return row;
}

std::string FormatShownOdds(double odds)
{
    // Odds of 1.0 or less mean there are no odds.
    return odds > 1.0 ? FormatDecimal(odds, false) : "---";
}

bool IsWithinOddsFilter(double odds)
{
    // Odds are whole hundredths: compared as such, a bound is met exactly.
    return Hundredths(odds) >= Hundredths(g_dFilterOddsFrom) && Hundredths(odds) <= Hundredths(g_dFilterOddsTo);
}

// Under/Over gets its own columns only in maintenance mode; every other prediction type, goals
// handicap included, falls back to the standard columns.
int GetFixtureColumnsType(int predictionType, bool maintenance)
{
    switch (predictionType) {
    case kPredictionHomeAway: return kFixtureColumnsHomeAway;
    case kPredictionUnderOver: return maintenance ? kFixtureColumnsUnderOver : kFixtureColumnsStandard;
    default: return kFixtureColumnsStandard;
    }
}

std::vector<CViewColumn> BuildFixtureColumns(int fixtureCount, int columnsType)
{
    // An empty list gets a single wide blank column, whose header is also the only CSV header
    // text.
    if (fixtureCount == 0)
        return {CViewColumn("", 800, ViewAlign::Center)};
    std::vector<CViewColumn> columns = {
        {"Date", 75, ViewAlign::Center},      {"Time", 40, ViewAlign::Center}, {"Home Team", 160, ViewAlign::Left},
        {"OP", 38, ViewAlign::Center},        {"CP", 38, ViewAlign::Center},   {"HP", 38, ViewAlign::Center},
        {"Away Team", 160, ViewAlign::Left},  {"OP", 38, ViewAlign::Center},   {"CP", 38, ViewAlign::Center},
        {"AP", 38, ViewAlign::Center},        {"", 5, ViewAlign::Center},      {"1", 35, ViewAlign::Center},
        {"X", 35, ViewAlign::Center},         {"2", 35, ViewAlign::Center},    {"", 5, ViewAlign::Center},
    };
    const std::vector<CViewColumn> predictions = BuildPredictionColumns(columnsType);
    // 15 fixed columns plus 3 or 2 prediction columns give 18 or 17 columns.
    columns.insert(columns.end(), predictions.begin(), predictions.end());
    return columns;
}

std::vector<CViewColumn> BuildPredictionColumns(int predictionType)
{
    switch (predictionType) {
    case kPredictionHomeAway: return {{"Home", 53, ViewAlign::Center}, {"Away", 53, ViewAlign::Center}};
    case kPredictionGoalsHandicap:
        return {{"1(H)", 35, ViewAlign::Center}, {"X(H)", 35, ViewAlign::Center}, {"2(H)", 35, ViewAlign::Center}};
    case kPredictionUnderOver: return {{"Under", 53, ViewAlign::Center}, {"Over", 53, ViewAlign::Center}};
    default: return {{"1", 35, ViewAlign::Center}, {"X", 35, ViewAlign::Center}, {"2", 35, ViewAlign::Center}};
    }
}

const CFixtureCompetition* CFixtureCompetitions::Get(const std::string& fileName)
{
    // An unknown file returns null and leaves the cached competition untouched.
    const std::string path = FindCompetitionFile(fileName);
    if (path.empty())
        return nullptr;
    // A failed read is cached as well: m_bRead stays true with a null pointer, so asking again for
    // the same path returns null without reading again.
    if (m_bRead && path == m_strPath)
        return m_pCompetition.get();

    m_bRead = true;
    m_strPath = path;
    // The competition is created before the options because the options point into its
    // earlierSeasons.
    m_pCompetition = std::make_unique<CFixtureCompetition>();
    CCompetitionOptions options;
    options.strFileName = GetFileName(path);
    if (m_bEarlierSeasons) {
        options.deriveLeagueId = true;
        options.pEarlierSeasons = &m_pCompetition->earlierSeasons;
        // Only a league used for calculations is predicted: only its seasons are read.
        options.chainOnlyForCalculatedLeagues = true;
    }
    if (!ReadCompetitionFile(path, m_pCompetition->competition, options))
        m_pCompetition.reset();
    return m_pCompetition.get();
}

void CFixtureCompetitions::Clear()
{
    m_bRead = false;
    m_strPath.clear();
    m_pCompetition.reset();
}

CPredictionSource MakePredictionSource(const CFixtureCompetition* competition)
{
    CPredictionSource source;
    // A null competition yields a source without teams, which PredictFixture treats as not
    // predictable.
    if (competition == nullptr)
        return source;
    const CCompetitionHeader& header = competition->competition.header;
    source.teams = &competition->competition.teams;
    source.matches = &competition->competition.matches;
    source.earlierSeasons = &competition->earlierSeasons.seasons;
    source.calculated = IsCalculatedLeagueOf(header.nKind, header.bUseForCalculations);
    source.goalDetails = header.bGoalDetails;
    source.leagueId = header.strLeagueId;
    return source;
}

void PredictFixture(CFixtureData& fixture, const CPredictionSource& source, int columnsType)
{
    const CFixtureEntry& entry = fixture.GetFixture();
    const int home = entry.GetHomeTeam();
    const int away = entry.GetAwayTeam();
    const auto isTeam = [&](int team) {
        return team >= 0 && team < static_cast<int>(source.teams->size());
    };
    // Marking the fixture cached first makes every exit leave it "predicted", so the pass never
    // tries it again.
    fixture.SetValuesCached(true);
    // The teams test comes first so that isTeam never dereferences a null teams pointer.
    if (source.teams == nullptr || !source.calculated || !isTeam(home) || !isTeam(away)) {
        fixture.SetPredictionAvailable(false);
        // An unpredictable fixture counts as having enough matches, so its date cell is never
        // coloured.
        fixture.SetEnoughMatches(true);
        return;
    }
    const int date = entry.GetDate();
    const CMatchPrediction prediction = PredictMatch(source, home, away, date, columnsType);
    fixture.SetPredictionValues(prediction.homeOverall, prediction.homeCurrent, prediction.homeHome,
                                prediction.awayOverall, prediction.awayCurrent, prediction.awayAway);
    for (int i = 0; i < 5; ++i)
        fixture.SetPredictedValue(i, prediction.odds[static_cast<size_t>(i)]);
    fixture.SetPredictionAvailable(true);
    // The flag comes from the source's matches as of the fixture's date, and it colours the date
    // cell and drives the "first rounds" filter.
    fixture.SetEnoughMatches(HasEnoughHistory(*source.matches, home, away, date));
}

std::array<double, 5> GetPredictedOdds(const CFixtureData& fixture)
{
    std::array<double, 5> odds {};
    for (int i = 0; i < 5; ++i)
        odds[static_cast<size_t>(i)] = fixture.GetPredictedValue(i);
    return odds;
}

bool AreAllPredictionsComputed(const std::vector<CFixtureData>& fixtures)
{
    // True for an empty list, and true once every predictable fixture has been handled.
    return std::none_of(fixtures.begin(), fixtures.end(), [](const CFixtureData& fixture) {
        return fixture.IsPredictionAvailable() && !IsPredicted(fixture);
    });
}

std::array<double, 3> GetShownOdds(const CFixtureData& fixture)
{
    std::array<double, 3> odds {};
    // Setting 1 selects the maxima; any other value selects the averages.
    if (g_nOddsSelection == 1)
        fixture.GetMaxOdds(odds[0], odds[1], odds[2]);
    else
        fixture.GetAverageOdds(odds[0], odds[1], odds[2]);
    return odds;
}

bool PassesFixtureFilter(const CFixtureData& fixture, const CFixturesListSettings& settings)
{
    // The checks run cheapest first, and each failure hides the fixture.
    if (!fixture.IsPredictionAvailable() || !IsPredicted(fixture))
        return false;
    if (!settings.firstRounds && !fixture.HasEnoughMatches())
        return false;
    const std::array<double, 5> odds = GetPredictedOdds(fixture);
    // Nothing predicted: its percentages would make the rest of 100 an away win.
    if (!(odds[0] > 0.0 || odds[1] > 0.0 || odds[2] > 0.0))
        return false;
    // Out-of-range outcomes are clamped, so 5 means away win and -1 means home win.
    const size_t outcome = static_cast<size_t>(std::clamp(settings.outcome, 0, 2));
    const double shown = GetShownOdds(fixture)[outcome];
    const double predicted = odds[outcome];
    if (!IsWithinOddsFilter(shown))
        return false;
    const double percentage = GetPredictionPercentages(odds)[outcome];
    // Percentages come from divisions, so the tolerance keeps an exact bound such as 50 inside the
    // range even when the value computes to 49.9999999.
    if (percentage < g_nFilterPredictionFrom - kTolerance || percentage > g_nFilterPredictionTo + kTolerance)
        return false;
    const bool hasOdds = shown >= 1.0 && predicted >= 1.0;
    // A ratio bound below 0.1 switches that bound off. An active bound needs both odds to be real:
    // for example, shown 2.20 against predicted 2.00 gives a ratio of 1.10, which passes a minimum
    // of 1.10.
    if (settings.minimumRatio >= 0.1 && !(hasOdds && shown / predicted >= settings.minimumRatio - kTolerance))
        return false;
    if (settings.maximumRatio >= 0.1 && !(hasOdds && shown / predicted <= settings.maximumRatio + kTolerance))
        return false;
    return true;
}

CFixturesPassResult RunFixturesPass(bool build, const CFixturesListSettings& settings,
                                    std::vector<CFixtureData>& fixtures, CViewTable& table, CFixturesListState& state,
                                    CFixtureCompetitions& competitions, const CFixturesPassHooks& hooks)
{
    CFixturesPassResult result;
    const CWaitCursor wait;
    // Only a build pass resets the shown fixtures; a prediction pass rewrites rows in place.
    if (build)
        state.shownFixtures.clear();
    // The message row is inserted at the row counter, clamped to the table's end; a prediction
    // pass does nothing here.
    if (settings.fixtureCount < 1) {
        if (build) {
            CViewRow row;
            row.cells.emplace_back("No fixtures available");
            table.rows.insert(table.rows.begin() + std::min<size_t>(static_cast<size_t>(state.rowCounter),
                                                                    table.rows.size()),
                              row);
            if (hooks.rowWritten)
                hooks.rowWritten(state.rowCounter);
        }
        result.end = FixturesPassEnd::NoFixtures;
        return result;
    }

    // The open competition as it is now, read in place of a file for set 0.
    CTeamArray openTeams;
    CMatchArray openMatches;
    CPredictionSource openSource;
    // For set 0 the teams and matches are copied when the pass starts, so predicting reads the
    // copies instead of the globals, while the earlier seasons are still read from the global
    // array.
    if (!build && settings.fixtureSet == kOpenedCompetitionFixtures) {
        openTeams = g_arrTeams;
        openMatches = g_arrMatches;
        openSource.teams = &openTeams;
        openSource.matches = &openMatches;
        openSource.earlierSeasons = &g_arrHistorySeasons;
        openSource.calculated = IsCalculatedLeague();
        openSource.goalDetails = g_bGoalDetails;
        openSource.leagueId = g_strLeagueId;
    }
    // A resumed pass keeps the last header so that it does not count that competition's header row
    // a second time.
    if (state.resumeIndex <= 0)
        state.headerCompetition.clear();
    std::string loadedCompetition;
    CPredictionSource loadedSource;
    bool loaded = false;
    bool pendingHeader = false;
    int notPredicted = 0;
    const size_t columns = table.columns.size();

    const auto insertRow = [&](CViewRow row) {
        // Clamping keeps a counter past the end from inserting beyond the rows.
        const size_t at = std::min(static_cast<size_t>(state.rowCounter), table.rows.size());
        table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
        if (hooks.rowWritten)
            hooks.rowWritten(static_cast<int>(at));
    };

    const int count = static_cast<int>(fixtures.size());
    for (int i = std::max(state.resumeIndex, 0); i < count; ++i) {
        // Input is let through before each fixture, so "STOP" can set hooks.stop and the
        // application can ask to quit.
        PumpMessages();
        if (IsQuitRequested()) {
            result.end = FixturesPassEnd::Quit;
            // Quitting returns at once and leaves the state and both enable flags unset, which
            // means both stay false.
            return result;
        }
        if (hooks.stop != nullptr && *hooks.stop) {
            // The stopped fixture is kept as the resume index and the row counter is left as is,
            // so the next pass rewrites the same row.
            state.resumeIndex = i;
            result.end = FixturesPassEnd::Stopped;
            break;
        }
        CFixtureData& fixture = fixtures[static_cast<size_t>(i)];
        if (!IsInFixtureSet(fixture, settings) || !IsInDateRange(fixture, settings))
            continue;
        const std::string& competition = fixture.GetCompetitionName();
        // Set 0 has no header rows. In other sets both passes count the headers the same way, so
        // their row numbers line up.
        if (settings.fixtureSet != kOpenedCompetitionFixtures && competition != state.headerCompetition) {
            state.headerCompetition = competition;
            if (settings.filterApplied) {
                // With the filter on, a header waits until a fixture of its competition passes, so
                // a competition with no passing fixture gets no header.
                pendingHeader = true;
            } else {
                if (build)
                    insertRow(MakeCompetitionHeaderRow(competition, columns));
                ++state.rowCounter;
            }
        }
        const std::array<double, 3> odds = GetShownOdds(fixture);

        if (!build) {
            // An already predicted fixture keeps its row; only the counter moves on.
            if (IsPredicted(fixture)) {
                ++state.rowCounter;
                continue;
            }
            if (settings.fixtureSet == kOpenedCompetitionFixtures) {
                PredictFixture(fixture, openSource, settings.columnsType);
            } else {
                // Competitions come in runs, so the source is rebuilt only when the competition
                // changes, and Get itself keeps the last file read.
                if (!loaded || competition != loadedCompetition) {
                    loadedCompetition = competition;
                    loadedSource = MakePredictionSource(competitions.Get(competition));
                    loaded = true;
                }
                PredictFixture(fixture, loadedSource, settings.columnsType);
            }
        }

        if (settings.filterApplied && !PassesFixtureFilter(fixture, settings))
            continue;

        if (build) {
            state.shownFixtures.push_back(fixture);
            if (!IsPredicted(fixture))
                ++notPredicted;
            if (pendingHeader) {
                insertRow(MakeCompetitionHeaderRow(state.headerCompetition, columns));
                ++state.rowCounter;
            }
            insertRow(MakeFixtureRow(fixture, odds, columns, settings.columnsType));
        } else {
            if (pendingHeader)
                ++state.rowCounter;
            const size_t at = static_cast<size_t>(state.rowCounter);
            // A counter past the table's rows writes nothing.
            if (at < table.rows.size()) {
                table.rows[at] = MakeFixtureRow(fixture, odds, columns, settings.columnsType);
                if (hooks.rowWritten)
                    hooks.rowWritten(state.rowCounter);
            }
        }
        pendingHeader = false;
        ++state.rowCounter;
    }

    if (result.end != FixturesPassEnd::Stopped) {
        // After a build, "Create predictions" is offered when some listed fixture is not yet
        // predicted and some predictable fixture remains. A finished prediction pass never counts
        // notPredicted, so it switches the button off.
        result.createEnabled = notPredicted > 0 && !AreAllPredictionsComputed(fixtures);
        if (build)
            state.rowCounter = 0;
        else
            state.resumeIndex = count;
    }
    // Over the whole table, whatever the list shows: a filter applied in one
    // set stays applied in the others, and its controls ("Show all fixtures"
    // among them) must stay usable there.
    result.filterEnabled = AreAllPredictionsComputed(fixtures);
    return result;
}

std::vector<std::string> FillOddsRangeCombo(bool fromList, double bound)
{
    std::vector<std::string> items;
    if (fromList) {
        // The From list runs up to the To bound and includes the first grid value at or above it,
        // capped at 10.00. For example, bound 2.52 ends the list with "2.55", and bound 0 gives
        // only "1.05".
        const long long limit = std::min(Hundredths(bound), 1000LL);
        for (int i = 0;; ++i) {
            const long long value = OddsGridValue(i);
            items.push_back(FormatHundredths(value));
            if (value >= limit || value >= kOddsGridLast)
                break;
        }
    } else {
        // The To list holds the grid values strictly above the From bound. For example, bound 1.50
        // starts it at "1.55", and a bound above 20.00 leaves it empty.
        const long long limit = std::max(Hundredths(bound), 105LL);
        for (int i = 0; OddsGridValue(i) <= kOddsGridLast; ++i) {
            if (OddsGridValue(i) > limit)
                items.push_back(FormatHundredths(OddsGridValue(i)));
        }
    }
    return items;
}

COddsRangeChoice ChooseOddsRange(bool fromList, double otherBound, double& setting)
{
    COddsRangeChoice choice;
    choice.items = FillOddsRangeCombo(fromList, otherBound);
    // The setting is compared by its hundredths text, so a setting off the grid is never found.
    const auto at = std::find(choice.items.begin(), choice.items.end(), FormatHundredths(Hundredths(setting)));
    if (at != choice.items.end()) {
        choice.selected = static_cast<int>(at - choice.items.begin());
    } else {
        // The open end is always offered: 1.05 first in a From list, 20.00
        // last in a To list (whose bound, a From choice, is at most 10.00).
        choice.selected = fromList || choice.items.empty() ? 0 : static_cast<int>(choice.items.size()) - 1;
        setting = fromList ? 1.05 : 20.0;
    }
    return choice;
}

std::vector<std::string> FillPercentRangeCombo(bool fromList, int bound)
{
    std::vector<std::string> items;
    if (fromList) {
        // The From list runs below the To bound in steps of 5, and at most to 75. For example,
        // bound 50 gives 0 to 45, and bound 0 gives just "0".
        const int limit = std::min(bound, 80);
        int value = 0;
        items.push_back("0");
        while (value < limit - 5) {
            value += 5;
            items.push_back(std::to_string(value));
        }
    } else {
        // The To list holds the multiples of 5 above the From bound, up to 100. For example, bound
        // 30 gives 35 to 100.
        for (int value = 0; value <= 100; value += 5) {
            if (value > std::max(bound, 0))
                items.push_back(std::to_string(value));
        }
    }
    return items;
}

CSelectedFixture FindSelectedFixture(int row, const std::string& dateText, const std::string& homeName,
                                     const std::string& awayName, const CFixturesListSettings& settings,
                                     const std::vector<CFixtureData>& fixtures)
{
    CSelectedFixture selected;
    int32_t date = 0;
    // A date that fails to parse leaves selected.date at 0.
    if (ParseMonthNameDate(dateText, date))
        selected.date = date;
    const auto sameTeams = [&](const CFixtureData& fixture) {
        return fixture.GetFixture().GetHomeTeamName() == homeName && fixture.GetFixture().GetAwayTeamName() == awayName;
    };
    const CFixtureData* taken = nullptr;
    const bool laidOutWhole = !settings.filterApplied && settings.noDateFilter;
    // Headers only exist outside set 0. Without filter or date range the rows follow the set's
    // fixtures exactly, so the row number alone points at a fixture.
    if (laidOutWhole && settings.fixtureSet != kOpenedCompetitionFixtures) {
        // Count the rows as the build pass lays them out: a header row at each
        // change of competition, then the fixture's own.
        std::string header;
        int k = 0;
        for (const CFixtureData& fixture : fixtures) {
            if (!IsInFixtureSet(fixture, settings))
                continue;
            if (fixture.GetCompetitionName() != header) {
                header = fixture.GetCompetitionName();
                ++k;
            }
            // The check runs after a header's increment and before the fixture's own. For example,
            // a header at row 0 and fixtures at rows 1 and 2 give k values of 1 and 2, and a
            // header row is never matched. The team names must agree with the row's cells, or
            // nothing is found.
            if (k == row) {
                if (sameTeams(fixture))
                    taken = &fixture;
                break;
            }
            ++k;
        }
    } else {
        for (const CFixtureData& fixture : fixtures) {
            // An unfiltered set 0 is matched by its competition and teams; a filtered or dated
            // list is matched by the row's date and teams.
            const bool match =
                laidOutWhole ? EqualsIgnoringCase(fixture.GetCompetitionName(), settings.competitionName)
                             : fixture.GetFixture().GetDate() == selected.date;
            if (match && sameTeams(fixture)) {
                taken = &fixture;
                break;
            }
        }
    }
    if (taken != nullptr) {
        selected.found = true;
        selected.competition = taken->GetCompetitionName();
        selected.homeTeam = taken->GetFixture().GetHomeTeam();
        selected.awayTeam = taken->GetFixture().GetAwayTeam();
    }
    return selected;
}

std::string FormatFixturesCsv(const CViewTable& table, const std::string& title, bool hasFixtures)
{
    std::string header;
    if (hasFixtures) {
        // Each header text is followed by ";", and an empty list gives an empty header line.
        for (const CViewColumn& column : table.columns)
            header += column.header + ";";
    }
    return FormatViewCsv(table, title, {header}, ViewCsvBlank::BeforeEveryCell);
}

const CFixtureData* FindShownFixture(const CSelectedFixture& selected, const std::vector<CFixtureData>& shown)
{
    if (!selected.found)
        return nullptr;
    // The first shown fixture with the same date, competition and both team ids is returned.
    for (const CFixtureData& fixture : shown) {
        const CFixtureEntry& entry = fixture.GetFixture();
        if (entry.GetDate() == selected.date && fixture.GetCompetitionName() == selected.competition &&
            entry.GetHomeTeam() == selected.homeTeam && entry.GetAwayTeam() == selected.awayTeam)
            return &fixture;
    }
    return nullptr;
}
