#pragma once

// One match's prediction as the system would have made it the day before,
// over the arrays it is given (the open competition's or one read from a
// file), and the texts of a prediction as every window shows them.

#include "model/match_data.h"
#include "model/season_data.h"
#include "model/team_data.h"

#include <array>
#include <string>
#include <vector>

// What a prediction reads: the competition's teams and matches, its earlier
// seasons (for "Under/Over") and header values. No teams: nothing to read.
struct CPredictionSource
{
    const CTeamArray* teams = nullptr;
    const CMatchArray* matches = nullptr;
    const std::vector<CSeasonData>* earlierSeasons = nullptr;
    bool calculated = false; // a plain league used for calculations
    int goalDetails = 0;
    std::string leagueId;
};

// The predictor's inputs and outputs for one match.
struct CMatchPrediction
{
    int homeOverall = 0, homeCurrent = 0, homeHome = 0;
    int awayOverall = 0, awayCurrent = 0, awayAway = 0;
    // As odds: 1, X, 2, 1X, X2 (type 3: under in 1, over in 2).
    std::array<double, 5> odds {};
};

// The prediction of the prediction type for home against away on date
// (yyyymmdd): current powers from the matches before that day, powers at the
// date, previous-season codes and the archive. The teams must index the source's
// teams.
CMatchPrediction PredictMatch(const CPredictionSource& source, int home, int away, int date, int predictionType);

// Whether both teams played enough matches before date for a prediction to
// rest on (either side, and the home team at home with the away team away).
bool HasEnoughHistory(const CMatchArray& matches, int home, int away, int date);

// The five percentages of five predicted odds: w1, w2 and w4, w5 as 100 / o,
// the away win w3 as the rest of 100.
std::array<double, 5> GetPredictionPercentages(const std::array<double, 5>& odds);

// The five prediction texts of the prediction type and view (0 percentages,
// 1 odds); type 1 rescales 1X and X2 to add up to 100.
std::array<std::string, 5> FormatPrediction(int predictionType, int predictView, std::array<double, 5> odds,
                                            std::array<double, 5> percentages);
// The cells of the prediction columns of the type.
std::vector<std::string> GetPredictionCells(int predictionType, const std::array<std::string, 5>& texts);
