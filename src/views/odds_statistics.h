#pragma once

// The odds-and-predictions statistics without any widget: how often a bet on
// one outcome of every played match of a chosen kind would have been right,
// and what it would have paid, over the open competition's file and some of
// its earlier seasons. The files are read aside, each with its own chain of
// earlier seasons, so the open competition stays as it is; nothing read is
// written back.

#include "model/season_data.h"
#include "views/view_table.h"

#include <functional>
#include <string>
#include <vector>

// The dialog's choices, taken once when a run starts.
struct COddsStatisticsOptions
{
    // 0 "Avg (all) bookmakers odds", 1 "Predictions".
    int statisticsType = 0;
    // 0 "Selected", 1 "All teams".
    int teamsFilter = 1;
    // 0 "All matches", 1 "Predictions <= Avg odds", 2 "Predictions % <= 100% based odds %".
    int matchesFilter = 0;
    // 0 "Home wins", 1 "Draws", 2 "Away wins".
    int bettingStrategy = 0;
    int fromCheck = 0;
    int toCheck = 0;
    // Leave out matches whose teams played too little before them for a
    // prediction to rest on.
    int firstRounds = 1;

    friend bool operator==(const COddsStatisticsOptions&, const COddsStatisticsOptions&) = default;
};

// Everything one run reads besides the competition files' contents.
struct COddsStatisticsRun
{
    COddsStatisticsOptions options;
    // The competition files in order (see GetOddsStatisticsFiles).
    std::vector<std::string> files;
    // Shown team names, compared ignoring case (teams filter "Selected").
    std::vector<std::string> selectedTeams;
    // The value range; a bound of 1 or less is open.
    double from = 0.0;
    double to = 0.0;
    int predictionType = 0;
    // The open competition records odds: its averages are shown, and a
    // prediction run drops matches without them.
    bool openRecordsOdds = false;
};

struct COddsStatisticsCounts
{
    int oddsMatches = 0;
    int predictionMatches = 0;
    int correctOdds = 0;
    int correctPredictions = 0;
    double oddsSum = 0.0;
    double predictionSum = 0.0;
    double wonOddsSum = 0.0;
    double wonPredictionSum = 0.0;
};

// What the caller does before the next match.
enum class OddsStatisticsStep { Go, Stop, Quit };
enum class OddsStatisticsEnd { Finished, Stopped, Quit };

struct COddsStatisticsHooks
{
    // Once the files are read: the number of matches the run goes through.
    std::function<void(int total)> counted;
    // Before each match, with the number handled so far: progress, waiting
    // input and the stop button.
    std::function<OddsStatisticsStep(int handled)> beforeMatch;
};

struct COddsStatisticsResult
{
    OddsStatisticsEnd end = OddsStatisticsEnd::Finished;
    COddsStatisticsCounts counts;
    // The eight cells of the result row; empty unless the run finished.
    std::vector<std::string> cells;
    // Finished without a single odds or prediction match counted.
    bool nothingFound = false;
};

// The result list's headers: "Matches", "Avg.odds", "Avg.pred.", "Correct",
// "%", "Avg.odds", "Avg.pred.", "Bet ratio".
std::vector<CViewColumn> BuildOddsStatisticsColumns();

// How many of the earlier seasons, in order, may be included: counting stops
// before the first whose file records no odds. A file that cannot be read
// still counts; the run passes it over.
int CountEarlierSeasonsWithOdds(const std::vector<CSeasonData>& seasons);

// The files of a run: the open competition's (found in the data directory, a
// path being allowed), then the first include earlier seasons by name; empty
// names are passed over.
std::vector<std::string> GetOddsStatisticsFiles(const std::string& openFile, const std::vector<CSeasonData>& seasons,
                                                int include);

// The result row of the counts: type 0 counts the odds matches, type 1 the
// prediction matches; without recorded odds the odds columns and the bet
// ratio read "---".
std::vector<std::string> FormatOddsStatisticsRow(const COddsStatisticsCounts& counts, int statisticsType,
                                                 bool openRecordsOdds);

// One run. Warns once ("There are matches with no odds informations !...")
// when a read match lacks complete odds; a stop or a quit ends it without a
// row. Files that cannot be read to their end are passed over, as are matches
// whose teams are not in their file's team list.
COddsStatisticsResult CalculateOddsStatistics(const COddsStatisticsRun& run, const COddsStatisticsHooks& hooks);
