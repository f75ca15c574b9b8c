#pragma once

// The predictor: odds of a match's outcomes from the nearest past matches of
// the prediction archive (g_arrForecastArchive), or for "Under/Over" from the
// nearest entries of the under/over archive (g_arrUnderOverArchive). It keeps
// nothing between calls and reports no errors: a missing prediction leaves the
// outputs at 0.

#include "model/forecast_data.h"
#include "model/match_data.h"
#include "model/season_data.h"
#include "model/team_data.h"

#include <string>
#include <vector>

// Prediction types (g_nPredictionType).
constexpr int kPredictionStandard = 0;      // "Standard 1 X 2"
constexpr int kPredictionHomeAway = 1;      // "Home vs Away "
constexpr int kPredictionGoalsHandicap = 2; // "Goals handicap"
constexpr int kPredictionUnderOver = 3;     // "Under/Over"

constexpr int kDefaultPredictionRange = 250;

// The number of past matches a prediction gathers: g_nPredictionsRange when it
// is 50..1000 and not 100, else 250.
int GetPredictionRange();

// The archive entries (indexes into g_arrForecastArchive) that a prediction of
// types 0 to 2 counts, in the order it counts them: the nearest entries of
// the league while they lie within the threshold (the other leagues' range-th
// nearest distance times g_dDeviationLimit) and fall short of their part of
// the range (g_nMaxPartOfMatchesSet), then the nearest of the other leagues
// until range matches are gathered. Nearest first on the record sort scheme,
// ties in its order. Empty without more than range candidates of other
// leagues.
std::vector<int> FindPredictionEntries(int type, int af, int cf, int ha, int hia, int hih,
                                       const std::string& leagueId);

// Nearest first, on the one record sort scheme (equal distances end in the
// order that scheme leaves). first and last index a closed range; an empty list
// passes last = -1.
void SortNeighborsByDistance(std::vector<CNeighborData>& list, int first, int last);

// Writes the odds of 1, X, 2, 1X and X2 of a match (100 divided by the
// percentage; -1 for a percentage of 0; 0 when no prediction was made).
// Types 0 to 2 use the five factor values and leagueId; type 3 ("Under/Over")
// uses the matches, the two teams, goalDetails, dateLimit (yyyymmdd, 0 none)
// and leagueId, and writes the odds of under to out1 and of over to out2. Only
// type 3 touches complete: it sets it to false. Other types leave all at 0.
void PredictFromArchive(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af,
                        int cf, int ha, int hia, int hih, const CMatchArray& matches, const CTeamData& homeTeam,
                        const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                        const std::string& leagueId);
// The same for a competition other than the open one: type 3 reads the given
// earlier seasons in place of the open competition's (g_arrHistorySeasons).
void PredictFromArchive(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af,
                        int cf, int ha, int hia, int hih, const CMatchArray& matches, const CTeamData& homeTeam,
                        const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                        const std::string& leagueId, const std::vector<CSeasonData>& earlierSeasons);
