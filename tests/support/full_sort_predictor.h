#pragma once

// The archive search of the standard prediction types done the plain way, as
// a yardstick for the predictor's own: every entry's distance from its own
// fields, the league codes compared as texts, and both candidate lists sorted
// whole on the record sort scheme before they are read. The predictor must
// count exactly these entries, in this order.

#include "model/globals.h"
#include "platform/number_text.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

// The distance of an entry from the factor values; false when the entry is
// dropped.
inline bool FullSortDistance(const CForecastData& entry, const std::array<int, 5>& values, double& distance)
{
    const int weights[5] = {g_nWeightOverallPower, g_nWeightCurrentPower, g_nWeightHomeAwayPower,
                            g_nWeightPrevOverallPower, g_nWeightPrevHomeAwayPower};
    distance = 0.0;
    for (const CFactorNameData& name : g_arrFactorNames) {
        for (int i = 0; i < 5; ++i) {
            if (!EqualsIgnoringCase(name.GetName(), kFactorTags[i]))
                continue;
            const int value = values[static_cast<size_t>(i)];
            const int stored = entry.GetFactorValue(kFactorTags[i]);
            if (i >= 3) {
                if (IsLeagueChangeCode(value)) {
                    if (stored != value)
                        return false;
                    break;
                }
                if (stored == kUnknownPrevSeasonCode)
                    break;
                if (value == kUnknownPrevSeasonCode)
                    return false;
            }
            distance += std::abs(value - stored) * weights[i];
            break;
        }
    }
    return true;
}

inline int FullSortMatches(const CForecastData& entry, int type)
{
    if (type != kPredictionGoalsHandicap)
        return entry.GetHomeWins() + entry.GetDraws() + entry.GetAwayWins();
    return static_cast<int>(entry.GetResults().size());
}

// FindPredictionEntries the plain way.
inline std::vector<int> FindPredictionEntriesByFullSort(int type, const std::array<int, 5>& values,
                                                        const std::string& leagueId)
{
    std::vector<CNeighborData> sameLeague;
    std::vector<CNeighborData> otherLeague;
    for (size_t i = 0; i < g_arrForecastArchive.size(); ++i) {
        const CForecastData& entry = g_arrForecastArchive[i];
        double distance = 0.0;
        if (FullSortDistance(entry, values, distance))
            (entry.GetLeagueCode() == leagueId ? sameLeague : otherLeague).emplace_back(static_cast<int>(i), distance);
    }
    const int range = GetPredictionRange();
    if (static_cast<int>(otherLeague.size()) <= range)
        return {};
    SortNeighborsByDistance(sameLeague, 0, static_cast<int>(sameLeague.size()) - 1);
    SortNeighborsByDistance(otherLeague, 0, static_cast<int>(otherLeague.size()) - 1);

    const double threshold = otherLeague[static_cast<size_t>(range - 1)].GetDistance() * g_dDeviationLimit;
    const double cap = range * (g_nMaxPartOfMatchesSet / 100.0);
    std::vector<int> entries;
    int gathered = 0;
    for (const CNeighborData& candidate : sameLeague) {
        if (!(gathered < cap) || candidate.GetDistance() > threshold)
            break;
        entries.push_back(candidate.GetIndex());
        gathered += FullSortMatches(g_arrForecastArchive[static_cast<size_t>(candidate.GetIndex())], type);
    }
    for (const CNeighborData& candidate : otherLeague) {
        if (gathered >= range)
            break;
        entries.push_back(candidate.GetIndex());
        gathered += FullSortMatches(g_arrForecastArchive[static_cast<size_t>(candidate.GetIndex())], type);
    }
    return entries;
}

// The odds of 1, X, 2, 1X and X2 from those entries, as PredictFromArchive
// writes them (all 0 without a prediction).
inline std::array<double, 5> PredictByFullSort(int type, const std::array<int, 5>& values, const std::string& leagueId)
{
    int home = 0, draw = 0, away = 0;
    for (int index : FindPredictionEntriesByFullSort(type, values, leagueId)) {
        const CForecastData& entry = g_arrForecastArchive[static_cast<size_t>(index)];
        if (type == kPredictionGoalsHandicap) {
            for (const CScoreData& score : entry.GetResults()) {
                home += score.IsHomeWin();
                draw += score.IsDraw();
                away += score.IsAwayWin();
            }
        } else {
            home += entry.GetHomeWins();
            draw += entry.GetDraws();
            away += entry.GetAwayWins();
        }
    }
    const int all = home + draw + away;
    if (all == 0)
        return {};
    const auto odds = [](double percentage) { return percentage == 0.0 ? -1.0 : 100.0 / percentage; };
    const double p1 = home * 100.0 / all, pX = draw * 100.0 / all, p2 = away * 100.0 / all;
    return {odds(p1), odds(pX), odds(p2), odds(p1 + pX), odds(pX + p2)};
}
