/*
 * Builds one match's prediction and the texts that show it. PredictMatch reads the source's teams
 * and matches for the powers of both teams as of the match day, codes their differences and hands
 * them to PredictFromArchive, which fills five odds. The callers then take those odds through
 * GetPredictionPercentages, FormatPrediction and GetPredictionCells in that order: odds become
 * percentages, then texts for the chosen view, then the cells the prediction type shows.
 * HasEnoughHistory is a separate check on whether both teams have played enough matches for a
 * prediction.
 */
#include "rating/match_prediction.h"

#include "model/helpers.h"
#include "rating/current_power.h"
#include "rating/prediction_factors.h"
#include "rating/predictor.h"
#include "rating/season_replay.h"

#include <algorithm>

CMatchPrediction PredictMatch(const CPredictionSource& source, int home, int away, int date, int predictionType)
{
    const CTeamArray& teams = *source.teams;
    const CMatchArray& matches = *source.matches;
    CMatchPrediction prediction;
    // Only the matches before the match day count.
    prediction.homeCurrent = GetCurrentPowerFromArrays(matches, teams, home, date - 1);
    prediction.awayCurrent = GetCurrentPowerFromArrays(matches, teams, away, date - 1);
    int homeAway = 0, awayHome = 0;
    // The home team gives its overall and home powers and the away team gives its overall and away
    // powers. The power of each team at its other venue goes into a local.
    GetTeamPowersAtDateFromArrays(matches, teams, date, home, prediction.homeOverall, prediction.homeHome, homeAway);
    GetTeamPowersAtDateFromArrays(matches, teams, date, away, prediction.awayOverall, awayHome, prediction.awayAway);
    const CTeamData& homeTeam = teams[static_cast<size_t>(home)];
    const CTeamData& awayTeam = teams[static_cast<size_t>(away)];

    std::array<double, 5>& odds = prediction.odds;
    bool complete = false;
    // This is an empty list that lives for the whole program, so a reference can still be passed
    // when the source has no earlier seasons.
    static const std::vector<CSeasonData> kNoSeasons;
    // The three differences are home minus away: overall powers, current powers, and the home
    // team's home power minus the away team's away power. The two previous-season values are codes
    // and not plain differences.
    PredictFromArchive(predictionType, odds[0], odds[1], odds[2], odds[3], odds[4],
                       prediction.homeOverall - prediction.awayOverall,
                       prediction.homeCurrent - prediction.awayCurrent, prediction.homeHome - prediction.awayAway,
                       CodePrevSeasonDifference(homeTeam.GetPrevOverallPower(), awayTeam.GetPrevOverallPower()),
                       CodePrevSeasonDifference(homeTeam.GetPrevHomePower(), awayTeam.GetPrevAwayPower()), matches,
                       homeTeam, awayTeam, source.goalDetails, date, complete, source.leagueId,
                       source.earlierSeasons != nullptr ? *source.earlierSeasons : kNoSeasons);
    return prediction;
}

bool HasEnoughHistory(const CMatchArray& matches, int home, int away, int date)
{
    const CTeamMatchCounts homeCounts = CountTeamMatchesBefore(matches, home, date);
    const CTeamMatchCounts awayCounts = CountTeamMatchesBefore(matches, away, date);
    // The weaker side decides. For example, home with 12 matches (6 at home) and away with 9 (5
    // away) gives HasEnoughMatches(9, 5).
    return HasEnoughMatches(std::min(homeCounts.all, awayCounts.all), std::min(homeCounts.home, awayCounts.away));
}

std::array<double, 5> GetPredictionPercentages(const std::array<double, 5>& odds)
{
    std::array<double, 5> percentages {};
    percentages[0] = PercentToOdds(odds[0]);
    percentages[1] = PercentToOdds(odds[1]);
    // The away share is whatever is left of 100, so the 1, X and 2 percentages always add up to
    // exactly 100.
    percentages[2] = 100.0 - percentages[0] - percentages[1];
    percentages[3] = PercentToOdds(odds[3]);
    percentages[4] = PercentToOdds(odds[4]);
    return percentages;
}

std::array<std::string, 5> FormatPrediction(int predictionType, int predictView, std::array<double, 5> odds,
                                            std::array<double, 5> percentages)
{
    // Only the home/away type rescales the 1X and X2 percentages. Their odds are then rebuilt from
    // the rescaled values, so the odds view and the percent view agree.
    if (predictionType == kPredictionHomeAway) {
        SplitPercentages(percentages[3], percentages[4]);
        odds[3] = PercentToOdds(percentages[3]);
        odds[4] = PercentToOdds(percentages[4]);
    }
    std::array<std::string, 5> texts;
    if (predictView == 0) {
        // If the 1, X and 2 odds are all zero, no prediction was made, and the percent view leaves
        // all five texts empty.
        if (odds[0] > 0.0 || odds[1] > 0.0 || odds[2] > 0.0) {
            for (size_t i = 0; i < 5; ++i)
                texts[i] = FormatPercent(percentages[i]);
        }
    } else {
        for (size_t i = 0; i < 5; ++i)
            texts[i] = FormatOdds(odds[i]);
    }
    return texts;
}

std::vector<std::string> GetPredictionCells(int predictionType, const std::array<std::string, 5>& texts)
{
    switch (predictionType) {
    // Home/away shows the 1X and X2 slots. Under/over keeps "under" in slot 0 and "over" in slot
    // 2.
    case kPredictionHomeAway: return {texts[3], texts[4]};
    case kPredictionUnderOver: return {texts[0], texts[2]};
    default: return {texts[0], texts[1], texts[2]};
    }
}
