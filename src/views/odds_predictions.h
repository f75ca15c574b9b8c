#pragma once

// The odds-and-predictions search without any widget: which played matches of
// the open competition pass the odds, prediction, team and period filters, and
// their rows with the stored average odds, the day-before prediction and the
// score. The search can be stopped and resumed where it stopped.

#include "model/match_data.h"
#include "model/team_data.h"
#include "views/view_table.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The eight filter switches, and with them the eight bands, in the dialog's order.
enum OddsPredictionsFilterIndex
{
    kOddsHomeFilter = 0,
    kOddsAwayFilter,
    kOddsDrawFilter,
    kOddsSelectedFilter,
    kPredictionHomeFilter,
    kPredictionAwayFilter,
    kPredictionDrawFilter,
    kPredictionSelectedFilter,
    kOddsPredictionsFilterCount
};

// What the dialog's controls hold when a run starts.
struct COddsPredictionsFilter
{
    std::array<bool, kOddsPredictionsFilterCount> switches {};
    // The chosen texts of each switch's From and To list; empty: no choice.
    std::array<std::string, kOddsPredictionsFilterCount> fromTexts;
    std::array<std::string, kOddsPredictionsFilterCount> toTexts;
    // The prediction lists offer percentages (else odds).
    bool percentBounds = false;
    // Scope "Selected": only the teams of the entries ("<name> (Home matches)" ...).
    bool selectedScope = false;
    std::vector<std::string> teamEntries;
    int fromDate = 0; // yyyymmdd, both included
    int toDate = 0;
};

// A band of odds; a bound of 1 or less is open.
struct COddsBand
{
    double lower = 0.0;
    double upper = 0.0;
};
using COddsPredictionsBands = std::array<COddsBand, kOddsPredictionsFilterCount>;

// The bands of the switches that are on, all as odds: a percentage From p
// gives the upper bound 100 / p, a To p the lower bound.
COddsPredictionsBands ReadOddsPredictionsBands(const COddsPredictionsFilter& filter);

// The list entry of a team and a role (0 all its matches, 1 home, 2 away), and
// back; false when the entry holds no marker after a name.
std::string MakeTeamRoleEntry(const std::string& name, int role);
bool ParseTeamRoleEntry(const std::string& entry, std::string& name, int& role);
// One role per team (-1 not chosen) from the entries; the first team of that
// shown name gets it.
std::vector<int> BuildTeamRoles(const std::vector<std::string>& entries, const CTeamArray& teams);

// The choices of a From or To list of odds (by 0.05, "%.2lf") or percentages
// (by 5, "%ld %"), each value start + k x step: a From list up to the first
// value not below the bound (odds at most 10, percentages at most 95), a To
// list from the bound up to 20.00 or 95 %.
std::vector<std::string> FillBoundValues(bool fromList, double bound, bool percentages);

// The scope, the period, the three averages (all above 1) against their bands
// and, with roles, the selected team's band.
bool MatchPassesOddsFilter(int homeTeam, int awayTeam, int date, const std::vector<int>& roles,
                           const COddsPredictionsBands& bands, int fromDate, int toDate, double average1,
                           double averageX, double average2);
// The predicted 1, X and 2 values (odds) against their bands, a value of 1 or
// less passing unchecked; with roles, the selected team's band without exemption.
bool MatchPassesPredictionFilter(int homeTeam, int awayTeam, const std::vector<int>& roles,
                                 const COddsPredictionsBands& bands, double value1, double valueX, double value2);

// The list's columns for the open competition's match count and the prediction type.
std::vector<CViewColumn> BuildOddsPredictionsColumns(int matchCount, int predictionType);
// The CSV: the header line of the type, then the rows with a blank before the
// date, odds, prediction and score cells; no title.
std::string FormatOddsPredictionsCsv(const CViewTable& table, int predictionType);

struct COddsPredictionsState
{
    int resumeIndex = 0; // the next match the search examines
    int rowCount = 0;
};

enum class OddsPredictionsEnd { Finished, Stopped, Quit, NoMatches };

struct COddsPredictionsHooks
{
    // Read before each match: set, the search keeps its place and ends.
    const bool* stop = nullptr;
    // Before each match, with its index.
    std::function<void(int index)> progress;
    // After a row was added at that position.
    std::function<void(int row)> rowAdded;
};

// The search over the open competition from the state's resume index on,
// appending rows at the row count. Sorts g_arrMatches newest first (and leaves
// it so); the bands and the roles are read at the start of every run. Waiting
// user input is let through before each match; a quit request ends it at once.
OddsPredictionsEnd FindOddsAndPredictions(const COddsPredictionsFilter& filter, CViewTable& table,
                                          COddsPredictionsState& state, const COddsPredictionsHooks& hooks);
