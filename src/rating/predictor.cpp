/*
 * Predicts a match by its nearest neighbours in archives of earlier matches. For the result types,
 * the factor values are matched against g_arrFactorNames to form a weighted query. The archive is
 * scanned into same-league and other-league candidates, and both lists are sorted nearest first
 * only as far as they are read. Same-league entries are counted first, up to a cap and a distance
 * threshold, and other-league entries then fill up to the prediction range. The counted home wins,
 * draws and away wins become percentages and then odds. Under/over does the same over three goal
 * percentages and g_arrUnderOverArchive, counting matches below the line.
 */
#include "rating/predictor.h"

#include "model/globals.h"
#include "model/record_sort.h"
#include "platform/number_text.h"
#include "rating/archive_scan.h"
#include "rating/prediction_factors.h"
#include "rating/under_over_percentages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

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

// Names are matched to tags without regard to case, and a name takes the first tag it equals. A
// name that equals no tag adds no term. A tag named twice adds two terms, which doubles its weight
// in the query.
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

// A share of 0 gives -1 instead of a division by zero. For example, 25% gives odds of 4.0.
double OddsOf(double percentage)
{
    return percentage == 0.0 ? -1.0 : 100.0 / percentage;
}

// These DistanceOf and IndexOf overloads let CNearer and CNearestFirst serve both the archive
// candidates and CNeighborData.
double DistanceOf(const CNeighborData& candidate)
{
    return candidate.GetDistance();
}

template <class Distance>
double DistanceOf(const CArchiveCandidate<Distance>& candidate)
{
    return static_cast<double>(candidate.distance);
}

template <class Distance>
int IndexOf(const CArchiveCandidate<Distance>& candidate)
{
    return candidate.index;
}

int IndexOf(const CNeighborData& candidate)
{
    return candidate.GetIndex();
}

template <class Candidate>
struct CNearer
{
    bool operator()(const Candidate& candidate, const Candidate& pivot) const
    {
        return DistanceOf(candidate) < DistanceOf(pivot);
    }
};

// Distances of one type compare as they are, which is the same order.
template <class Distance>
struct CNearer<CArchiveCandidate<Distance>>
{
    bool operator()(const CArchiveCandidate<Distance>& candidate, const CArchiveCandidate<Distance>& pivot) const
    {
        return candidate.distance < pivot.distance;
    }
};

// The sort's looks for the few near candidates among many, eight at a time.
template <>
struct CNearer<CArchiveCandidate<int32_t>>
{
    using CCandidate = CArchiveCandidate<int32_t>;
    bool operator()(const CCandidate& candidate, const CCandidate& pivot) const
    {
        return candidate.distance < pivot.distance;
    }
    CCandidate* CopyBefore(CCandidate* from, CCandidate* to, const CCandidate& bound, CCandidate* out) const
    {
        return CopyNearer(from, to, bound.distance, out);
    }
    CCandidate* MoveBeforeAhead(CCandidate* from, CCandidate* to, const CCandidate& bound) const
    {
        return MoveNearerAhead(from, to, bound.distance);
    }
    CCandidate* LastBefore(CCandidate* from, CCandidate* to, const CCandidate& bound) const
    {
        return FindLastNearer(from, to, bound.distance);
    }
};

// A candidate list nearest first, sorted only as far as it is read: a
// prediction reads its first range candidates or a few more, of tens of
// thousands.
template <class Candidate>
class CNearestFirst
{
public:
    // The candidates come in the archive's order, which is that of their indexes.
    explicit CNearestFirst(std::span<Candidate> list)
        : m_sorted(list, CNearer<Candidate>(), [](std::span<Candidate> candidates) {
              // This lambda puts a span of candidates back in archive index order, which is the
              // order they were collected in.
              std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
                  return IndexOf(a) < IndexOf(b);
              });
          })
    {
    }
    explicit CNearestFirst(std::vector<Candidate>& list) : CNearestFirst(std::span<Candidate>(list)) {}

    int GetCount() const { return m_sorted.GetCount(); }
    void SortFirst(int count) { m_sorted.SortFirst(count); }
    const Candidate& operator[](int position) { return m_sorted[position]; }

private:
    CRecordsSortedAsRead<Candidate, CNearer<Candidate>> m_sorted;
};

// Splits an archive into its entries of the given league and the others, each
// with its distance; an entry whose distance cannot be measured is left out.
template <typename Entry, typename Distance>
void CollectNeighbors(const std::vector<Entry>& archive, const std::string& leagueId, Distance distanceOf,
                      std::vector<CNeighborData>& sameLeague, std::vector<CNeighborData>& otherLeague)
{
    // Both lists reserve room for the whole archive, so the loop never reallocates. Each neighbour
    // keeps its archive index i so the entry can be found again.
    sameLeague.reserve(archive.size());
    otherLeague.reserve(archive.size());
    const int count = static_cast<int>(archive.size());
    for (int i = 0; i < count; ++i) {
        const Entry& entry = archive[static_cast<size_t>(i)];
        const bool sameLeagueEntry = entry.GetLeagueCode() == leagueId;
        // The callback adds its terms to distance, which starts at 0. If the callback returns
        // false, the entry is dropped.
        double distance = 0.0;
        if (!distanceOf(entry, sameLeagueEntry, distance))
            continue;
        (sameLeagueEntry ? sameLeague : otherLeague).emplace_back(i, distance);
    }
}

void CountEntry(const CForecastData& entry, int type, int& homeWins, int& draws, int& awayWins)
{
    // For goals handicap, each stored score counts on its own by the sign of its handicap
    // difference. For example, differences 1, 0 and -2 add one home win, one draw and one away
    // win.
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
    // For the other types, the entry's stored tallies are added as they are.
    homeWins += entry.GetHomeWins();
    draws += entry.GetDraws();
    awayWins += entry.GetAwayWins();
}

// A search's factor values and weights resolved from g_arrFactorNames once,
// so that the scan compares no names. A slot that several names choose adds
// its difference as often (a weight that many times). The previous-season
// codes of a league change are no differences: they only ever match
// themselves, and so does an unknown code.
CArchiveQuery ResolveArchiveQuery(const std::vector<CFactorTerm>& terms)
{
    CArchiveQuery query;
    for (const CFactorTerm& term : terms) {
        // A term's enum value is its slot. Every term of one slot carries the same match value, so
        // writing value[slot] more than once is harmless.
        const size_t slot = term.factor;
        const bool previousSeason = term.factor == kHia || term.factor == kHih;
        query.value[slot] = term.value;
        // A league-change or unknown code adds no weight. The code is only flagged to be matched
        // exactly.
        if (previousSeason && (IsLeagueChangeCode(term.value) || term.value == kUnknownPrevSeasonCode)) {
            query.mustEqual[slot] = true;
            continue;
        }
        // For the previous-season slots, skipUnknown is set, and the weights add up. For example,
        // two "_AF_" names with weight 3 give weight[kAf] = 6.
        query.skipUnknown[slot] = previousSeason;
        query.weight[slot] += term.weight;
    }
    return query;
}

// The archive entries that a prediction counts, in the order it counts them
// (see FindPredictionEntries), from candidates of that distance type. The
// candidate lists live on with the thread: a search of a large archive would
// otherwise ask for a megabyte or so each time, and fault it in page by page.
template <class Distance>
std::vector<int> FindCountedEntries(const CForecastArchive& archive, const CArchiveQuery& query,
                                    const std::string& leagueId, int type)
{
    using CCandidate = CArchiveCandidate<Distance>;
    thread_local std::vector<CCandidate> sameLeague;
    thread_local std::vector<CCandidate> otherLeague;
    // Only these two buffers are resized, and always together, so checking one of them is enough.
    // They grow but never shrink, and only the first counts entries of each are read.
    if (sameLeague.size() < archive.size() + kCandidateListSlack) {
        sameLeague.resize(archive.size() + kCandidateListSlack);
        otherLeague.resize(archive.size() + kCandidateListSlack);
    }
    const CCandidateCounts counts = CollectArchiveCandidates(archive, query, archive.FindLeague(leagueId),
                                                             sameLeague.data(), otherLeague.data());

    // Without more than range candidates of other leagues there is no prediction.
    const int range = GetPredictionRange();
    // The range-th nearest other-league candidate is needed for the threshold. With range or
    // fewer, the result is empty and the caller gathers nothing.
    if (static_cast<int>(counts.otherLeague) <= range)
        return {};
    CNearestFirst<CCandidate> nearestSame(std::span<CCandidate>(sameLeague.data(), counts.sameLeague));
    CNearestFirst<CCandidate> nearestOther(std::span<CCandidate>(otherLeague.data(), counts.otherLeague));
    nearestSame.SortFirst(range);
    nearestOther.SortFirst(range);

    // For example, a range of 200, a 200th-nearest other-league distance of 40 and a deviation
    // limit of 1.5 give 60. Same-league candidates farther away than 60 are not counted.
    const double threshold = DistanceOf(nearestOther[range - 1]) * g_dDeviationLimit;
    // With a range of 200 and g_nMaxPartOfMatchesSet at 30, the cap is 60. The cap limits gathered
    // results, not entries, so the entry that crosses the cap is still counted in full.
    const double sameLeagueCap = range * (g_nMaxPartOfMatchesSet / 100.0);

    std::vector<int> entries;
    int homeWins = 0;
    int draws = 0;
    int awayWins = 0;
    int gathered = 0;
    const auto count = [&](int index) {
        entries.push_back(index);
        CountEntry(archive[static_cast<size_t>(index)], type, homeWins, draws, awayWins);
        gathered = homeWins + draws + awayWins;
    };
    // Same-league entries are taken nearest first. The loop stops at the first one past the
    // threshold or once the cap is reached, even if the list holds more.
    for (int i = 0; i < nearestSame.GetCount(); ++i) {
        const CCandidate& candidate = nearestSame[i];
        if (!(gathered < sameLeagueCap) || DistanceOf(candidate) > threshold)
            break;
        count(IndexOf(candidate));
    }
    // Other-league entries fill the rest until the gathered results reach range. The last entry's
    // tallies can take the total above range.
    for (int i = 0; i < nearestOther.GetCount() && gathered < range; ++i)
        count(IndexOf(nearestOther[i]));
    return entries;
}

void PredictResult(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af, int cf,
                   int ha, int hia, int hih, const std::string& leagueId)
{
    int homeWins = 0;
    int draws = 0;
    int awayWins = 0;
    for (int index : FindPredictionEntries(type, af, cf, ha, hia, hih, leagueId))
        CountEntry(g_arrForecastArchive[static_cast<size_t>(index)], type, homeWins, draws, awayWins);
    const int gathered = homeWins + draws + awayWins;
    // If nothing was gathered, the outputs keep the zeros set by PredictFromArchive.
    if (gathered == 0)
        return;

    // For example, 50 home wins, 30 draws and 20 away wins give odds of 2.0, 3.33 and 5.0. 1X is
    // 80%, which gives 1.25, and X2 is 50%, which gives 2.0.
    const double homePercentage = homeWins * 100.0 / gathered;
    const double drawPercentage = draws * 100.0 / gathered;
    const double awayPercentage = awayWins * 100.0 / gathered;
    out1 = OddsOf(homePercentage);
    outX = OddsOf(drawPercentage);
    out2 = OddsOf(awayPercentage);
    out1X = OddsOf(homePercentage + drawPercentage);
    outX2 = OddsOf(drawPercentage + awayPercentage);
}

bool IsPercentage(double value)
{
    // A percentage outside 0 to 100 leaves its term out of every distance.
    return value >= 0.0 && value <= 100.0;
}

void PredictUnderOver(double& outUnder, double& outOver, const CMatchArray& matches, const CTeamData& homeTeam,
                      const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                      const std::string& leagueId, const std::vector<CSeasonData>& earlierSeasons)
{
    complete = false;
    const double line = g_dUnderOverLine;
    const std::optional<CUnderOverPercentages> percentages =
        ComputeUnderOverPercentages(matches, homeTeam, awayTeam, goalDetails, dateLimit, line, earlierSeasons);
    // Without a team sample, the function returns early and both outputs stay 0.
    if (!percentages || !percentages->HasTeamSample())
        return;
    const double teamPercentage = percentages->team;
    const double prevPercentage = percentages->previousSeason;
    const double leaguePercentage = percentages->league;

    const bool useTeam = IsPercentage(teamPercentage);
    const bool usePrev = IsPercentage(prevPercentage);
    const bool useLeague = IsPercentage(leaguePercentage);
    const std::vector<CUnderOverData>& archive = g_arrUnderOverArchive;
    std::vector<CNeighborData> sameLeague;
    std::vector<CNeighborData> otherLeague;
    // The distance is the sum of the absolute differences of the usable percentages. For example,
    // team 55 against 50, previous season 60 against 62 and league 48 against 45 give 10 for an
    // other-league entry and 7 for a same-league one, which leaves out the league term. The
    // callback never returns false, so no entry is dropped.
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
    // As in the result prediction, more than range other-league neighbours are required, or the
    // outputs stay 0.
    if (static_cast<int>(otherLeague.size()) <= range)
        return;
    CNearestFirst<CNeighborData> nearestSame(sameLeague);
    CNearestFirst<CNeighborData> nearestOther(otherLeague);

    int taken = 0;
    int under = 0;
    // taken and under are shared by both passes, and together the passes take at most range
    // neighbours. A pass stops at a neighbour beyond farDistance only once more than enough have
    // already been taken.
    auto take = [&](CNearestFirst<CNeighborData>& candidates, double farDistance, int enough) {
        // At most range candidates are read.
        candidates.SortFirst(range);
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (taken >= range)
                break;
            const CNeighborData& candidate = candidates[i];
            if (candidate.GetDistance() > farDistance && taken > enough)
                break;
            ++taken;
            // A match counts as under if its goals are below the line. With a line of 2.5, a match
            // with 2 goals counts as under.
            if (archive[static_cast<size_t>(candidate.GetIndex())].GetGoals() < line)
                ++under;
        }
    };
    take(nearestSame, 7.5, 20);
    // The taken count carries over from the first pass. If the same-league pass took 25, the
    // other-league pass takes 16 more before a neighbour farther than 2.5 can stop it, because
    // taken must exceed 40.
    take(nearestOther, 2.5, 40);
    if (taken == 0)
        return;

    // For example, 24 under out of 60 taken gives 40%, which is odds of 2.5. Over is then 60%,
    // which is odds of about 1.67.
    const double underPercentage = under * 100.0 / taken;
    const double overPercentage = 100.0 - underPercentage;
    outUnder = OddsOf(underPercentage);
    outOver = OddsOf(overPercentage);
}

} // namespace

int GetPredictionRange()
{
    const int range = g_nPredictionsRange;
    // Any value outside 50 to 1000, or exactly 100, falls back to the default. For example, both
    // 30 and 100 give kDefaultPredictionRange.
    if (range >= 50 && range <= 1000 && range != 100)
        return range;
    return kDefaultPredictionRange;
}

std::vector<int> FindPredictionEntries(int type, int af, int cf, int ha, int hia, int hih, const std::string& leagueId)
{
    const CArchiveQuery query = ResolveArchiveQuery(ResolveFactorTerms(af, cf, ha, hia, hih));
    // If the query fits in 32 bits, the search is done with int32_t distances, whose CNearer
    // specialization comes with the bulk search hooks. Otherwise it uses doubles.
    if (FitsThirtyTwoBits(query))
        return FindCountedEntries<int32_t>(g_arrForecastArchive, query, leagueId, type);
    return FindCountedEntries<double>(g_arrForecastArchive, query, leagueId, type);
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
    // This overload uses g_arrHistorySeasons as the earlier seasons.
    PredictFromArchive(type, out1, outX, out2, out1X, outX2, af, cf, ha, hia, hih, matches, homeTeam, awayTeam,
                       goalDetails, dateLimit, complete, leagueId, g_arrHistorySeasons);
}

void PredictFromArchive(int type, double& out1, double& outX, double& out2, double& out1X, double& outX2, int af,
                        int cf, int ha, int hia, int hih, const CMatchArray& matches, const CTeamData& homeTeam,
                        const CTeamData& awayTeam, int goalDetails, int dateLimit, bool& complete,
                        const std::string& leagueId, const std::vector<CSeasonData>& earlierSeasons)
{
    // All five outputs start at 0. The outputs that a type leaves unwritten read 0: 1X and X2 for
    // under/over, which writes under into out1 and over into out2, and all five for any other
    // type.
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
