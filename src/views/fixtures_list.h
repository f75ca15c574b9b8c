#pragma once

// The list of the fixtures overview without any widget: its columns, the
// build pass that lays out header and fixture rows, the prediction pass that
// predicts the listed fixtures (reading other competitions into its own
// arrays, never into the open competition's globals), the value filter and
// the choice lists of the filter.
//
// The predictions are cached in the fixtures themselves (CFixtureData):
// AreValuesCached() is "predicted", IsPredictionAvailable() "predictable".

#include "model/fixture_data.h"
#include "model/season_data.h"
#include "rating/match_prediction.h"
#include "storage/competition_file.h"
#include "views/view_table.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Which fixtures the list holds.
constexpr int kOpenedCompetitionFixtures = 0;
constexpr int kFavoriteCompetitionsFixtures = 1;
constexpr int kAllCompetitionsFixtures = 2;

// The prediction columns: 0 "1 X 2", 1 "Home vs Away ", 3 "Under/Over"; also
// the prediction type handed to the predictor.
constexpr int kFixtureColumnsStandard = 0;
constexpr int kFixtureColumnsHomeAway = 1;
constexpr int kFixtureColumnsUnderOver = 3;

// The columns type of a prediction type: "Under/Over" only in maintenance mode.
int GetFixtureColumnsType(int predictionType, bool maintenance);

// What the dialog's controls decide about the list.
struct CFixturesListSettings
{
    int fixtureSet = kOpenedCompetitionFixtures;
    // The open competition's file name (without folder) for set 0.
    std::string competitionName;
    // Gates the "No fixtures available" row.
    int fixtureCount = 0;
    bool noDateFilter = true;
    int fromDate = 0; // yyyymmdd
    int toDate = 0;
    bool filterApplied = false;
    double minimumRatio = 0.0;
    double maximumRatio = 0.0;
    int outcome = 0; // 0 home win, 1 draw, 2 away win
    bool firstRounds = false;
    int columnsType = kFixtureColumnsStandard;
};

// Whether a fixture belongs to the set of fixtures listed (its competition's
// name against the settings' for set 0).
bool IsInFixtureSet(const CFixtureData& fixture, const CFixturesListSettings& settings);

// The number of fixtures of g_arrFixtures in a set, with the competition name
// of the set's settings: the open competition's file name for set 0, whose
// fixtures alone count; empty for the other sets, which count every fixture.
int CountFixturesOfSet(int fixtureSet, std::string& competitionName);

// The row before a competition's fixtures: its file name without extension in
// column 2 of that many columns.
CViewRow MakeCompetitionHeaderRow(const std::string& competition, size_t columns);

// Shown odds "%.2lf", "---" for none (1 or less).
std::string FormatShownOdds(double odds);

// Whether odds lie within the odds range of the filter (g_dFilterOddsFrom and
// g_dFilterOddsTo), both ends included.
bool IsWithinOddsFilter(double odds);

// The first of the bookmakers' 1, X and 2 columns; the predictions follow a spacer after them.
inline constexpr int kFixturesOddsColumn = 11;

// The columns of the list, and with them the header texts of the CSV export
// (none for the single column of an empty list).
std::vector<CViewColumn> BuildFixtureColumns(int fixtureCount, int columnsType);
// The prediction columns of a prediction type (or columns type), shared by the
// lists that show predictions beside odds.
std::vector<CViewColumn> BuildPredictionColumns(int predictionType);

// A competition read for a prediction pass: its file, its earlier seasons.
struct CFixtureCompetition
{
    CCompetition competition;
    CEarlierSeasons earlierSeasons;
};

// Reads the competitions of the fixtures, read-only, into arrays of its own,
// keeping the last one read for the next fixtures of the pass and a resumed
// pass. (Predicting takes far longer than reading: no more is kept.)
class CFixtureCompetitions
{
public:
    // With earlierSeasons (for predictions) a competition is read with its
    // chain of earlier seasons and its league code; without, its file alone.
    explicit CFixtureCompetitions(bool earlierSeasons = true) : m_bEarlierSeasons(earlierSeasons) {}

    // The competition of that file name (or path) read whole (with its earlier
    // seasons when asked for); null when it cannot be found or read whole.
    const CFixtureCompetition* Get(const std::string& fileName);
    void Clear();

private:
    bool m_bEarlierSeasons = true;
    bool m_bRead = false;
    std::string m_strPath;
    std::unique_ptr<CFixtureCompetition> m_pCompetition; // null: could not be read
};

CPredictionSource MakePredictionSource(const CFixtureCompetition* competition);

// Predicts one fixture and caches the six powers, the five odds and the
// enough-matches flag in it; marks it predicted. A source without teams, not
// a league used for calculations, or a team id outside its teams leaves it
// predicted and not predictable.
void PredictFixture(CFixtureData& fixture, const CPredictionSource& source, int columnsType);

std::array<double, 5> GetPredictedOdds(const CFixtureData& fixture);

// True when no fixture of the table is still predictable and not yet
// predicted: the value filter is offered only then. Predictions are never
// forgotten while the table lives, so once true it stays true, and a filter
// applied in one fixture set keeps its controls in every other.
bool AreAllPredictionsComputed(const std::vector<CFixtureData>& fixtures);

// The shown 1/X/2 odds: averages or maxima by g_nOddsSelection.
std::array<double, 3> GetShownOdds(const CFixtureData& fixture);

// Whether a predicted fixture passes the value filter.
bool PassesFixtureFilter(const CFixtureData& fixture, const CFixturesListSettings& settings);

// What connects a stopped prediction pass with the next one, and the fixtures
// that got a row.
struct CFixturesListState
{
    int resumeIndex = 0;
    int rowCounter = 0;
    std::string headerCompetition; // of the last header row counted
    std::vector<CFixtureData> shownFixtures;
};

enum class FixturesPassEnd { Finished, Stopped, Quit, NoFixtures };

struct CFixturesPassResult
{
    FixturesPassEnd end = FixturesPassEnd::Finished;
    // "Create predictions" enabled; decided unless the pass was stopped or quit.
    bool createEnabled = false;
    // The filter controls enabled; decided unless the pass quit.
    bool filterEnabled = false;
};

struct CFixturesPassHooks
{
    // Read before each fixture: set, the pass keeps its place and ends.
    const bool* stop = nullptr;
    // After a row of the table was inserted or written again.
    std::function<void(int row)> rowWritten;
};

// The build pass (build) fills the table, whose columns are set and rows empty;
// the prediction pass predicts the fixtures from the resume index on and writes
// their rows again. Waiting user input is let through before each fixture; a
// quit request ends the pass at once.
CFixturesPassResult RunFixturesPass(bool build, const CFixturesListSettings& settings,
                                    std::vector<CFixtureData>& fixtures, CViewTable& table, CFixturesListState& state,
                                    CFixtureCompetitions& competitions, const CFixturesPassHooks& hooks);

// The odds choices of the filter in whole hundredths: a From list up to its
// bound, a To list above it. Texts "%.2lf".
std::vector<std::string> FillOddsRangeCombo(bool fromList, double bound);
// The odds choices of one list of a range and the one it shows. The setting
// is the list's own bound; when its list does not offer it (the other bound
// moved past it, or it is off the grid), it becomes the open end of its list,
// 1.05 or 20.00, and the list shows that: a filter never uses a bound that its
// dialog does not show.
struct COddsRangeChoice
{
    std::vector<std::string> items;
    int selected = 0;
};
COddsRangeChoice ChooseOddsRange(bool fromList, double otherBound, double& setting);
// The percentage choices: multiples of 5, "%ld".
std::vector<std::string> FillPercentRangeCombo(bool fromList, int bound);

// The fixture a list row shows, found from its cells.
struct CSelectedFixture
{
    bool found = false;
    int date = 0;
    std::string competition;
    int homeTeam = -1;
    int awayTeam = -1;
};
CSelectedFixture FindSelectedFixture(int row, const std::string& dateText, const std::string& homeName,
                                     const std::string& awayName, const CFixturesListSettings& settings,
                                     const std::vector<CFixtureData>& fixtures);
// The CSV of a fixtures list: the title, a line of the header texts (empty
// without fixtures), every cell after a blank.
std::string FormatFixturesCsv(const CViewTable& table, const std::string& title, bool hasFixtures);
// The shown fixture of that selection (date, competition, teams); null when none.
const CFixtureData* FindShownFixture(const CSelectedFixture& selected, const std::vector<CFixtureData>& shown);
