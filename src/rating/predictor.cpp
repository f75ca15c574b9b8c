#include "rating/predictor.h"

#include "model/globals.h"
#include "model/record_sort.h"
#include "platform/number_text.h"
#include "rating/prediction_factors.h"

#include <cmath>
#include <cstdlib>

namespace {

enum FactorIndex { kAf, kCf, kHa, kHia, kHih, kFactorCount };

// One name of g_arrFactorNames resolved once per call, so the loop over the
// archive compares no strings.
struct CFactorTerm
{
    FactorIndex factor;
    int value;  // the match's value
    int weight;
};

constexpr double kMissingPercentage = -10.0;

int StoredFactorValue(const CForecastData& entry, FactorIndex factor)
{
    switch (factor) {
    case kAf: return entry.GetAfValue();
    case kCf: return entry.GetCfValue();
    case kHa: return entry.GetHaValue();
    case kHia: return entry.GetHiaValue();
    default: return entry.GetHihValue();
    }
}

std::vector<CFactorTerm> ResolveFactorTerms(int af, int cf, int ha, int hia, int hih)
{
    const int values[kFactorCount] = {af, cf, ha, hia, hih};
    const int weights[kFactorCount] = {g_nWeightOverallPower, g_nWeightCurrentPower, g_nWeightHomeAwayPower,
                                       g_nWeightPrevOverallPower, g_nWeightPrevHomeAwayPower};
    std::vector<CFactorTerm> terms;
    terms.reserve(g_arrFactorNames.size());
    for (const CFactorNameData& name : g_arrFactorNames) {
        for (int i = 0; i < kFactorCount; ++i) {
            if (EqualsIgnoringCase(name.GetName(), kFactorTags[i])) {
                terms.push_back({static_cast<FactorIndex>(i), values[i], weights[i]});
                break;
            }
        }
    }
    return terms;
}

// False when the entry is dropped. The previous-season codes of a league change
// are no differences: they only ever match themselves.
bool ComputeFactorDistance(const CForecastData& entry, const std::vector<CFactorTerm>& terms, double& distance)
{
    distance = 0.0;
    for (const CFactorTerm& term : terms) {
        const int stored = StoredFactorValue(entry, term.factor);
        if (term.factor == kHia || term.factor == kHih) {
            if (IsLeagueChangeCode(term.value)) {
                if (stored != term.value)
                    return false;
                continue;
            }
            if (stored == kUnknownPrevSeasonCode)
                continue;
            if (term.value == kUnknownPrevSeasonCode)
                return false;
        }
        distance += std::abs(term.value - stored) * term.weight;
    }
    return true;
}

double OddsOf(double percentage)
{
    return percentage == 0.0 ? -1.0 : 100.0 / percentage;
}

// Sorts the same-league list and, when the other-league list holds more than K
// candidates, the other-league list too; false when it does not.
bool SortCandidates(std::vector<CNeighborData>& sameLeague, std::vector<CNeighborData>& otherLeague, int range)
{
    if (!sameLeague.empty())
        SortNeighborsByDistance(sameLeague, 0, static_cast<int>(sameLeague.size()) - 1);
    if (static_cast<int>(otherLeague.size()) <= range)
        return false;
    SortNeighborsByDistance(otherLeague, 0, static_cast<int>(otherLeague.size()) - 1);
    return true;
}

// Splits an archive into its entries of the given league and the others, each
// with its distance; an entry whose distance cannot be measured is left out.
template <typename Entry, typename Distance>
void CollectNeighbors(const std::vector<Entry>& archive, const std::string& leagueId, Distance distanceOf,
                      std::vector<CNeighborData>& sameLeague, std::vector<CNeighborData>& otherLeague)
{
    sameLeague.reserve(archive.size());
    otherLeague.reserve(archive.size());
    const int count = static_cast<int>(archive.size());
    for (int i = 0; i < count; ++i) {
        const Entry& entry = archive[static_cast<size_t>(i)];
        const bool sameLeagueEntry = entry.GetLeagueCode() == leagueId;
        double distance = 0.0;
        if (!distanceOf(entry, sameLeagueEntry, distance))
            continue;
        (sameLeagueEntry ? sameLeague : otherLeague).emplace_back(i, distance);
    }
}

void CountEntry(const CForecastData& entry, int type, int& homeWins, int& draws, int& awayWins)
{
    if (type == kPredictionGoalsHandicap) {
        for (const CScoreData& score : entry.GetResults()) {
            // One handicap lookup per score instead of three.
            const int difference = score.GetHandicapDifference();
            if (difference > 0)
                ++homeWins;
            else if (difference == 0)
                ++draws;
            else
                ++awayWins;
        }
        return;
    }
    homeWins += entry.GetHomeWins();
    draws += entry.GetDraws();
    awayWins += entry.GetAwayWins();
}

void PredictResult(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af, int cf,
                   int ha, int hia, int hih, const std::string& leagueId)
{
    const std::vector<CFactorTerm> terms = ResolveFactorTerms(af, cf, ha, hia, hih);
    const double deviationLimit = g_dDeviationLimit;
    const double part = g_nMaxPartOfMatchesSet / 100.0;

    const std::vector<CForecastData>& archive = g_arrForecastArchive;
    std::vector<CNeighborData> sameLeague;
    std::vector<CNeighborData> otherLeague;
    CollectNeighbors(
        archive, leagueId,
        [&terms](const CForecastData& entry, bool, double& distance) {
            return ComputeFactorDistance(entry, terms, distance);
        },
        sameLeague, otherLeague);

    const int range = GetPredictionRange();
    if (!SortCandidates(sameLeague, otherLeague, range))
        return;

    const double threshold = otherLeague[static_cast<size_t>(range - 1)].GetDistance() * deviationLimit;
    const double sameLeagueCap = range * part;

    int homeWins = 0;
    int draws = 0;
    int awayWins = 0;
    int gathered = 0;
    for (const CNeighborData& candidate : sameLeague) {
        if (!(gathered < sameLeagueCap) || candidate.GetDistance() > threshold)
            break;
        CountEntry(archive[static_cast<size_t>(candidate.GetIndex())], type, homeWins, draws, awayWins);
        gathered = homeWins + draws + awayWins;
    }
    for (const CNeighborData& candidate : otherLeague) {
        if (gathered >= range)
            break;
        CountEntry(archive[static_cast<size_t>(candidate.GetIndex())], type, homeWins, draws, awayWins);
        gathered = homeWins + draws + awayWins;
    }
    if (gathered == 0)
        return;

    const double homePercentage = homeWins * 100.0 / gathered;
    const double drawPercentage = draws * 100.0 / gathered;
    const double awayPercentage = awayWins * 100.0 / gathered;
    out1 = OddsOf(homePercentage);
    outX = OddsOf(drawPercentage);
    out2 = OddsOf(awayPercentage);
    out1X = OddsOf(homePercentage + drawPercentage);
    outX2 = OddsOf(drawPercentage + awayPercentage);
}

// Over-the-line share of a sample in percent: missing unless the sample holds
// more than minimum matches, held between the bounds while it holds fewer than
// trusted ones.
double SamplePercentage(int overs, int matches, int minimum, int trusted, double upper, double lower)
{
    if (matches <= minimum)
        return kMissingPercentage;
    double percentage = static_cast<double>(overs) / matches * 100.0;
    if (matches < trusted) {
        if (percentage > upper)
            percentage = upper;
        else if (percentage < lower)
            percentage = lower;
    }
    return percentage;
}

bool IsPercentage(double value)
{
    return value >= 0.0 && value <= 100.0;
}

const std::string* TeamNameAt(const CTeamArray& teams, int index)
{
    if (index < 0 || index >= static_cast<int>(teams.size()))
        return nullptr;
    return &teams[static_cast<size_t>(index)].GetName();
}

void PredictUnderOver(double& outUnder, double& outOver, const CMatchArray& matches, const CTeamData& homeTeam,
                      const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                      const std::string& leagueId, const std::vector<CSeasonData>& earlierSeasons)
{
    complete = false;
    const double line = g_dUnderOverLine;
    auto counts = [dateLimit](const CMatchData& match) { return dateLimit <= 0 || match.GetDate() < dateLimit; };

    int all = 0, allOver = 0, homeMatches = 0, homeOvers = 0, awayMatches = 0, awayOvers = 0;
    for (const CMatchData& match : matches) {
        if (!counts(match))
            continue;
        const bool over = match.GetTotalGoals(goalDetails) > line;
        ++all;
        allOver += over;
        if (match.GetHomeTeam() == homeTeam.GetId()) {
            ++homeMatches;
            homeOvers += over;
        }
        if (match.GetAwayTeam() == awayTeam.GetId()) {
            ++awayMatches;
            awayOvers += over;
        }
    }

    double upper = 0.0;
    double lower = 0.0;
    GetUnderOverBounds(line, upper, lower);
    const double teamPercentage =
        SamplePercentage(homeOvers + awayOvers, homeMatches + awayMatches, 7, 14, upper, lower);

    // Earlier seasons of level 1 are the previous-season files the competition names;
    // teams are found there by name, as their indexes differ between seasons.
    bool previousSeason = false;
    int prevAll = 0, prevOver = 0, prevHomeMatches = 0, prevHomeOvers = 0, prevAwayMatches = 0, prevAwayOvers = 0;
    for (const CSeasonData& season : earlierSeasons) {
        if (season.GetLevel() > 1)
            continue;
        previousSeason = true;
        const CTeamArray& teams = season.GetTeams();
        for (const CMatchData& match : season.GetMatches()) {
            if (!counts(match))
                continue;
            const bool over = match.GetTotalGoals(goalDetails) > line;
            ++prevAll;
            prevOver += over;
            const std::string* home = TeamNameAt(teams, match.GetHomeTeam());
            if (home != nullptr && *home == homeTeam.GetName()) {
                ++prevHomeMatches;
                prevHomeOvers += over;
            }
            const std::string* away = TeamNameAt(teams, match.GetAwayTeam());
            if (away != nullptr && *away == awayTeam.GetName()) {
                ++prevAwayMatches;
                prevAwayOvers += over;
            }
        }
    }
    if (!previousSeason)
        return;

    const double prevPercentage =
        SamplePercentage(prevHomeOvers + prevAwayOvers, prevHomeMatches + prevAwayMatches, 13, 25, upper, lower);
    const double leaguePercentage = SamplePercentage(prevOver + allOver, prevAll + all, 50, 100, upper, lower);
    if (teamPercentage < 0.0 && prevPercentage < 0.0)
        return;

    const bool useTeam = IsPercentage(teamPercentage);
    const bool usePrev = IsPercentage(prevPercentage);
    const bool useLeague = IsPercentage(leaguePercentage);
    const std::vector<CUnderOverData>& archive = g_arrUnderOverArchive;
    std::vector<CNeighborData> sameLeague;
    std::vector<CNeighborData> otherLeague;
    CollectNeighbors(
        archive, leagueId,
        [&](const CUnderOverData& entry, bool sameLeagueEntry, double& distance) {
            if (useTeam)
                distance += std::fabs(teamPercentage - entry.GetFirstPercentage());
            if (usePrev)
                distance += std::fabs(prevPercentage - entry.GetSecondPercentage());
            // Within the league the entries are told apart by the team percentages alone.
            if (!sameLeagueEntry && useLeague)
                distance += std::fabs(leaguePercentage - entry.GetThirdPercentage());
            return true;
        },
        sameLeague, otherLeague);

    const int range = GetPredictionRange();
    if (!SortCandidates(sameLeague, otherLeague, range))
        return;

    int taken = 0;
    int under = 0;
    auto take = [&](const std::vector<CNeighborData>& candidates, double farDistance, int enough) {
        for (const CNeighborData& candidate : candidates) {
            if (taken >= range)
                break;
            if (candidate.GetDistance() > farDistance && taken > enough)
                break;
            ++taken;
            if (archive[static_cast<size_t>(candidate.GetIndex())].GetGoals() < line)
                ++under;
        }
    };
    take(sameLeague, 7.5, 20);
    take(otherLeague, 2.5, 40);
    if (taken == 0)
        return;

    const double underPercentage = under * 100.0 / taken;
    const double overPercentage = 100.0 - underPercentage;
    outUnder = OddsOf(underPercentage);
    outOver = OddsOf(overPercentage);
}

} // namespace

int GetPredictionRange()
{
    const int range = g_nPredictionsRange;
    if (range >= 50 && range <= 1000 && range != 100)
        return range;
    return kDefaultPredictionRange;
}

void GetUnderOverBounds(double line, double& upper, double& lower)
{
    // A whole line belongs to the range below it; the settings offer only
    // half lines, so this only keeps such a line from going unbounded.
    if (line > 4.0) {
        upper = 30.0;
        lower = 0.0;
    } else if (line > 3.0) {
        upper = 50.0;
        lower = 0.0;
    } else if (line > 2.0) {
        upper = 70.0;
        lower = 30.0;
    } else if (line > 1.0) {
        upper = 90.0;
        lower = 10.0;
    } else {
        upper = 100.0;
        lower = 0.0;
    }
}

void SortNeighborsByDistance(std::vector<CNeighborData>& list, int first, int last)
{
    // Many equal distances: the ranges already in order are left at once.
    SortRecordsByKey(list, first, last, [](const CNeighborData& candidate, const CNeighborData& pivot) {
        return candidate.GetDistance() < pivot.GetDistance();
    });
}

void PredictFromArchive(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af,
                        int cf, int ha, int hia, int hih, const CMatchArray& matches, const CTeamData& homeTeam,
                        const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                        const std::string& leagueId)
{
    PredictFromArchive(type, out1, outX, out2, out1X, outX2, af, cf, ha, hia, hih, matches, homeTeam, awayTeam,
                       goalDetails, dateLimit, complete, leagueId, g_arrHistorySeasons);
}

void PredictFromArchive(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af,
                        int cf, int ha, int hia, int hih, const CMatchArray& matches, const CTeamData& homeTeam,
                        const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                        const std::string& leagueId, const std::vector<CSeasonData>& earlierSeasons)
{
    out1 = outX = out2 = out1X = outX2 = 0.0;
    switch (type) {
    case kPredictionStandard:
    case kPredictionHomeAway:
    case kPredictionGoalsHandicap:
        PredictResult(type, out1, outX, out2, out1X, outX2, af, cf, ha, hia, hih, leagueId);
        break;
    case kPredictionUnderOver:
        PredictUnderOver(out1, out2, matches, homeTeam, awayTeam, goalDetails, dateLimit, complete, leagueId,
                         earlierSeasons);
        break;
    default: break;
    }
}
