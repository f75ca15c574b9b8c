#include "rating/predictor.h"
#include "rating/under_over_percentages.h"

#include "model/globals.h"
#include "support/full_sort_predictor.h"
#include "support/help_page_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Puts a global back as it was when the object goes.
template <class T>
class CSavedGlobal
{
public:
    explicit CSavedGlobal(T& global) : m_rGlobal(global), m_saved(global) {}
    ~CSavedGlobal() { m_rGlobal = m_saved; }
    CSavedGlobal(const CSavedGlobal&) = delete;
    CSavedGlobal& operator=(const CSavedGlobal&) = delete;

private:
    T& m_rGlobal;
    T m_saved;
};

const std::string kLeague = "ENG1";
const std::string kOtherLeague = "GER1";

struct COdds
{
    double out1 = 0.0;
    double outX = 0.0;
    double out2 = 0.0;
    double out1X = 0.0;
    double outX2 = 0.0;
};

void ExpectOdds(const COdds& actual, const COdds& expected)
{
    EXPECT_DOUBLE_EQ(actual.out1, expected.out1);
    EXPECT_DOUBLE_EQ(actual.outX, expected.outX);
    EXPECT_DOUBLE_EQ(actual.out2, expected.out2);
    EXPECT_DOUBLE_EQ(actual.out1X, expected.out1X);
    EXPECT_DOUBLE_EQ(actual.outX2, expected.outX2);
}

const COdds kNoPrediction {};
// Every gathered match a home win.
const COdds kAllHomeWins {1.0, -1.0, -1.0, 1.0, -1.0};

CForecastData Entry(const std::string& league, int af, int homeWins, int draws, int awayWins, int cf = 0, int hia = 0,
                    int hih = 0, const CScoreArray& results = {})
{
    CForecastData entry;
    entry.Set(league, af, cf, 0, hia, hih, homeWins, draws, awayWins, results);
    return entry;
}

void AddEntries(int count, const CForecastData& entry)
{
    for (int i = 0; i < count; ++i)
        g_arrForecastArchive.push_back(entry);
}

CUnderOverData UnderOverEntry(const std::string& league, double first, double second, double third, int goals)
{
    CUnderOverData entry;
    entry.Set(league, first, second, third, goals);
    return entry;
}

void AddUnderOverEntries(int count, const CUnderOverData& entry)
{
    g_arrUnderOverArchive.insert(g_arrUnderOverArchive.end(), static_cast<size_t>(count), entry);
}

CMatchData Match(int date, int homeTeam, int awayTeam, int homeGoals, int awayGoals)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(homeTeam, awayTeam);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    return match;
}

CTeamData Team(int id, const std::string& name)
{
    CTeamData team;
    team.SetNameAndId(id, name);
    return team;
}

class PredictorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_arrForecastArchive.clear();
        g_arrUnderOverArchive.clear();
        g_arrHistorySeasons.clear();
        g_arrFactorNames = {CFactorNameData("_AF_")};
        g_nWeightOverallPower = 1;
        g_nWeightCurrentPower = 1;
        g_nWeightHomeAwayPower = 1;
        g_nWeightPrevOverallPower = 1;
        g_nWeightPrevHomeAwayPower = 1;
        g_dDeviationLimit = 1.0;
        g_nMaxPartOfMatchesSet = 100;
        g_nPredictionsRange = 50;
        g_nGoalsHandicap = -1;
        g_dUnderOverLine = 2.5;
    }

    // A prediction from the factor values.
    static COdds Predict(int type, int af, int cf = 0, int hia = 0, int hih = 0)
    {
        COdds odds;
        bool complete = true;
        PredictFromArchive(type, odds.out1, odds.outX, odds.out2, odds.out1X, odds.outX2, af, cf, 0, hia, hih, {},
                           CTeamData(), CTeamData(), 0, 0, complete, kLeague);
        EXPECT_TRUE(complete);
        return odds;
    }

    CSavedGlobal<CForecastArchive> m_archive {g_arrForecastArchive};
    CSavedGlobal<std::vector<CUnderOverData>> m_underOverArchive {g_arrUnderOverArchive};
    CSavedGlobal<std::vector<CFactorNameData>> m_factorNames {g_arrFactorNames};
    CSavedGlobal<std::vector<CSeasonData>> m_historySeasons {g_arrHistorySeasons};
    CSavedGlobal<int> m_weightOverall {g_nWeightOverallPower};
    CSavedGlobal<int> m_weightCurrent {g_nWeightCurrentPower};
    CSavedGlobal<int> m_weightHomeAway {g_nWeightHomeAwayPower};
    CSavedGlobal<int> m_weightPrevOverall {g_nWeightPrevOverallPower};
    CSavedGlobal<int> m_weightPrevHomeAway {g_nWeightPrevHomeAwayPower};
    CSavedGlobal<double> m_deviationLimit {g_dDeviationLimit};
    CSavedGlobal<int> m_maxPart {g_nMaxPartOfMatchesSet};
    CSavedGlobal<int> m_range {g_nPredictionsRange};
    CSavedGlobal<int> m_handicap {g_nGoalsHandicap};
    CSavedGlobal<double> m_line {g_dUnderOverLine};
};

} // namespace

TEST_F(PredictorTest, PredictionRange)
{
    const struct
    {
        int setting;
        int range;
    } cases[] = {{100, 250}, {49, 250}, {0, 250}, {1001, 250}, {-50, 250}, {50, 50}, {1000, 1000}, {101, 101}};
    for (const auto& c : cases) {
        g_nPredictionsRange = c.setting;
        EXPECT_EQ(GetPredictionRange(), c.range) << c.setting;
    }
}

TEST(SortNeighbors, NearestFirstWithTheSchemesTieOrder)
{
    // The scheme moves the pivot behind the nearer candidates and exchanges as it
    // goes, so the two candidates at distance 2 end up swapped.
    std::vector<CNeighborData> list = {{0, 1.0}, {1, 2.0}, {2, 2.0}, {3, 0.0}};
    SortNeighborsByDistance(list, 0, 3);
    EXPECT_EQ(list, (std::vector<CNeighborData> {{3, 0.0}, {0, 1.0}, {2, 2.0}, {1, 2.0}}));

    // Only the closed range moves.
    list = {{0, 5.0}, {1, 3.0}, {2, 1.0}, {3, 2.0}, {4, 0.0}};
    SortNeighborsByDistance(list, 1, 3);
    EXPECT_EQ(list, (std::vector<CNeighborData> {{0, 5.0}, {2, 1.0}, {3, 2.0}, {1, 3.0}, {4, 0.0}}));

    std::vector<CNeighborData> empty;
    SortNeighborsByDistance(empty, 0, -1);
    EXPECT_TRUE(empty.empty());
}

TEST_F(PredictorTest, StandardTypesTakeTheWeightedNearestCounts)
{
    // Names are matched ignoring case; a name that is no factor adds nothing.
    g_arrFactorNames = {CFactorNameData("_af_"), CFactorNameData("_XX_"), CFactorNameData("_Cf_")};
    g_nWeightOverallPower = 1;
    g_nWeightCurrentPower = 3;
    AddEntries(13, Entry(kOtherLeague, 0, 0, 0, 4, 2));   // distance 0 + 2 x 3 = 6
    AddEntries(13, Entry(kOtherLeague, -5, 2, 1, 1, 0));  // distance 5 x 1 = 5
    AddEntries(30, Entry(kOtherLeague, 100, 0, 4, 0, 0)); // far away
    // 13 entries of 4 matches gather 52: 26 home wins, 13 draws, 13 away wins.
    const COdds expected {2.0, 4.0, 4.0, 100.0 / 75.0, 2.0};
    ExpectOdds(Predict(kPredictionStandard, 0), expected);
    ExpectOdds(Predict(kPredictionHomeAway, 0), expected);
}

TEST_F(PredictorTest, GoalsHandicapJudgesTheScores)
{
    // The counts of the entries play no part, only their scores.
    const CScoreArray scores = {CScoreData(1, 1), CScoreData(0, 1), CScoreData(0, 3), CScoreData(2, 0)};
    AddEntries(51, Entry(kOtherLeague, 0, 0, 9, 0, 0, 0, 0, scores));
    const struct
    {
        int handicap;
        COdds odds;
    } cases[] = {
        // "1:0": 1:1 is a home win, 0:1 a draw.
        {0, {2.0, 4.0, 4.0, 100.0 / 75.0, 2.0}},
        // "0:1": only 2:0 stays a home win; no draw is left.
        {2, {4.0, -1.0, 100.0 / 75.0, 4.0, 100.0 / 75.0}},
        // No handicap.
        {-1, {4.0, 4.0, 2.0, 2.0, 100.0 / 75.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handicap);
        g_nGoalsHandicap = c.handicap;
        ExpectOdds(Predict(kPredictionGoalsHandicap, 0), c.odds);
    }
}

TEST_F(PredictorTest, NeedsMoreThanRangeCandidatesOfOtherLeagues)
{
    g_arrFactorNames = {CFactorNameData("_AF_"), CFactorNameData("_HIA_")};
    AddEntries(50, Entry(kOtherLeague, 3, 1, 0, 0, 0, 4800));
    AddEntries(20, Entry(kLeague, 0, 1, 0, 0, 0, 4800));
    // A dropped entry is no candidate.
    AddEntries(1, Entry(kOtherLeague, 3, 1, 0, 0, 0, 4900));
    ExpectOdds(Predict(kPredictionStandard, 0, 0, 4800), kNoPrediction);

    // The league code is compared with its letter case.
    AddEntries(1, Entry("eng1", 3, 1, 0, 0, 0, 4800));
    ExpectOdds(Predict(kPredictionStandard, 0, 0, 4800), kAllHomeWins);

    // Other types give nothing.
    for (int type : {-1, 4})
        ExpectOdds(Predict(type, 0, 0, 4800), kNoPrediction);
}

TEST_F(PredictorTest, SameLeagueWithinThresholdAndCap)
{
    // The other leagues' 50th nearest lies at distance 10.
    AddEntries(51, Entry(kOtherLeague, 10, 1, 0, 0));
    AddEntries(1, Entry(kLeague, 0, 0, 5, 0));
    const struct
    {
        double deviationLimit;
        int part;
        int sameLeagueAf; // of ten entries of 5 away wins
        COdds odds;
    } cases[] = {
        // Beyond the threshold: only the nearest same-league entry counts.
        {1.0, 100, 11, {100.0 / 90.0, 10.0, -1.0, 1.0, 10.0}},
        // At the threshold: counted until 50 are gathered.
        {1.0, 100, 10, {-1.0, 10.0, 100.0 / 90.0, 10.0, 1.0}},
        {1.5, 100, 11, {-1.0, 10.0, 100.0 / 90.0, 10.0, 1.0}},
        // A part of 40 % stops the same league at 20 matches.
        {1.5, 40, 10, {100.0 / 60.0, 10.0, 100.0 / 30.0, 100.0 / 70.0, 2.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deviationLimit << " " << c.part << " " << c.sameLeagueAf);
        g_arrForecastArchive.resize(52);
        AddEntries(10, Entry(kLeague, c.sameLeagueAf, 0, 0, 5));
        g_dDeviationLimit = c.deviationLimit;
        g_nMaxPartOfMatchesSet = c.part;
        ExpectOdds(Predict(kPredictionStandard, 0), c.odds);
    }
}

TEST_F(PredictorTest, CandidatesAreCountedWhole)
{
    g_nPredictionsRange = 100; // the default range of 250
    g_nMaxPartOfMatchesSet = 40;
    AddEntries(251, Entry(kOtherLeague, 5, 1, 0, 0));
    AddEntries(5, Entry(kLeague, 0, 0, 30, 0));
    // The same league stops at 120 drawn matches (the fourth entry counted at
    // 90), the other leagues add 130 home wins, one by one, up to 250.
    ExpectOdds(Predict(kPredictionStandard, 0), {100.0 / 52.0, 100.0 / 48.0, -1.0, 1.0, 100.0 / 48.0});
}

TEST_F(PredictorTest, PreviousSeasonCodes)
{
    // The bulk lies at distance 100 and holds home wins; the nearer entries hold
    // away wins and must stay out of the prediction.
    g_nWeightPrevOverallPower = 2;
    g_nWeightPrevHomeAwayPower = 2;
    const struct
    {
        const char* tag;
        int code;
        int bulkCode;
        std::vector<int> nearCodes;
    } cases[] = {
        // A league change survives only with the same code.
        {"_HIA_", 4800, 4800, {4900, -4800, -4900, 9999, 4801, 0}},
        {"_HIH_", -4900, -4900, {4800, 9999, -4901}},
        // An unknown code keeps only unknown ones.
        {"_hia_", 9999, 9999, {0, 4800, 9990}},
        // Unknown entries add nothing; the others are weighted differences.
        {"_HIA_", 100, 9999, {4800, -4800, 160}},
        {"_HIH_", 100, 9999, {4900, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.code);
        g_arrFactorNames = {CFactorNameData("_AF_"), CFactorNameData(c.tag)};
        g_arrForecastArchive.clear();
        for (int code : c.nearCodes)
            AddEntries(1, Entry(kOtherLeague, 0, 0, 0, 10, 0, code, code));
        AddEntries(51, Entry(kOtherLeague, 100, 1, 0, 0, 0, c.bulkCode, c.bulkCode));
        ExpectOdds(Predict(kPredictionStandard, 0, 0, c.code, c.code), kAllHomeWins);
    }
}

namespace {

// Draws from a fixed seed.
class CDraw
{
public:
    explicit CDraw(uint32_t seed) : m_nSeed(seed) {}
    int operator()(int range)
    {
        m_nSeed = m_nSeed * 1664525u + 1013904223u;
        return static_cast<int>(m_nSeed >> 8) % range;
    }
    template <class T, size_t N>
    T From(const T (&choices)[N])
    {
        return choices[(*this)(static_cast<int>(N))];
    }

private:
    uint32_t m_nSeed;
};

constexpr int kPrevCodes[] = {4800, -4800, 4900, -4900, 9999, 0, 15, -30};

// The orders an archive comes in: as drawn, and sorted by its factor values
// as "Prediction method" stores it (each factor in the order of the tags, the
// smallest first), and the reverse of that.
enum class ArchiveOrder { Drawn, Stored, Reversed };

// Factor values from a small spread, so that many distances tie; previous-
// season values now and then a code; counts that are all 0 now and then, so
// that a search reads past its range.
void FillArchive(CDraw& draw, int count, int spread, ArchiveOrder order = ArchiveOrder::Drawn)
{
    const std::string leagues[] = {kLeague, kOtherLeague, "ITA1"};
    g_arrForecastArchive.clear();
    for (int i = 0; i < count; ++i) {
        const auto prev = [&] { return draw(3) == 0 ? draw.From(kPrevCodes) : draw(2 * spread) - spread; };
        const bool empty = draw(6) == 0;
        CScoreArray results;
        for (int r = empty ? 0 : draw(3); r > 0; --r)
            results.emplace_back(draw(4), draw(4));
        CForecastData entry;
        entry.Set(leagues[draw(3)], draw(2 * spread) - spread, draw(2 * spread) - spread, draw(spread), prev(), prev(),
                  empty ? 0 : draw(3), empty ? 0 : draw(2), empty ? 0 : draw(3), results);
        g_arrForecastArchive.push_back(entry);
    }
    if (order == ArchiveOrder::Drawn)
        return;
    std::vector<CForecastData> entries = g_arrForecastArchive.GetEntries();
    const auto factors = [](const CForecastData& entry) {
        return std::array<int, 5> {entry.GetAfValue(), entry.GetCfValue(), entry.GetHaValue(), entry.GetHiaValue(),
                                   entry.GetHihValue()};
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const CForecastData& a, const CForecastData& b) {
        return order == ArchiveOrder::Stored ? factors(a) < factors(b) : factors(b) < factors(a);
    });
    g_arrForecastArchive = std::move(entries);
}

} // namespace

TEST_F(PredictorTest, CountsTheEntriesOfAWholeSortOfTheCandidates)
{
    const std::vector<CFactorNameData> factorSets[] = {
        {CFactorNameData("_AF_"), CFactorNameData("_CF_"), CFactorNameData("_HA_"), CFactorNameData("_HIA_"),
         CFactorNameData("_HIH_")},
        {CFactorNameData("_AF_")},
        {CFactorNameData("_cf_"), CFactorNameData("_HIA_")},
        {CFactorNameData("_HIH_"), CFactorNameData("_AF_"), CFactorNameData("_HA_")},
    };
    const struct
    {
        int entries;
        int spread;
        int range;
        int part;
        double deviationLimit;
        int overallWeight; // 0: drawn
        int homeAwayWeight;
    } cases[] = {
        {3000, 6, 50, 100, 1.0, 0, 1}, {3000, 40, 250, 40, 1.5, 0, 1}, {1500, 3, 100, 70, 1.2, 0, 1},
        {4000, 200, 1000, 100, 2.0, 0, 1}, {600, 10, 250, 100, 0.8, 0, 1},
        // Differences whose weighted sum does not fit 32 bits, and a weight below 0.
        {2000, 30000, 250, 100, 1.5, 30000, 30000}, {2000, 8, 100, 60, 1.0, -2, 1},
        // Hundreds of candidates at the distance of the cut-off.
        {3000, 2, 250, 40, 1.5, 0, 1}, {3000, 1, 1000, 100, 1.0, 1, 0},
    };
    CDraw draw(11);
    int predicted = 0;
    for (const auto& c : cases) {
      for (const ArchiveOrder order : {ArchiveOrder::Drawn, ArchiveOrder::Stored, ArchiveOrder::Reversed}) {
        FillArchive(draw, c.entries, c.spread, order);
        g_nPredictionsRange = c.range;
        g_nMaxPartOfMatchesSet = c.part;
        g_dDeviationLimit = c.deviationLimit;
        g_nWeightOverallPower = c.overallWeight != 0 ? c.overallWeight : 1 + draw(3);
        g_nWeightHomeAwayPower = c.homeAwayWeight;
        g_nWeightCurrentPower = 1 + draw(3);
        g_nWeightPrevOverallPower = draw(3);
        for (const std::vector<CFactorNameData>& factors : factorSets) {
            g_arrFactorNames = factors;
            // The plain sort takes long over an archive in order: fewer searches there.
            for (int query = 0; query < (order == ArchiveOrder::Drawn ? 20 : 6); ++query) {
                const int type = query % 3;
                g_nGoalsHandicap = draw(5) - 1;
                const auto prev = [&] { return draw(2) == 0 ? draw.From(kPrevCodes) : draw(2 * c.spread) - c.spread; };
                const std::array<int, 5> values = {draw(2 * c.spread) - c.spread, draw(2 * c.spread) - c.spread,
                                                   draw(c.spread), prev(), prev()};
                const std::string league = query % 4 == 3 ? "NONE" : kLeague;
                SCOPED_TRACE(testing::Message() << static_cast<int>(order) << " order, " << c.entries << " entries, weight " << g_nWeightOverallPower << ", range " << c.range << ", "
                                                << factors.size() << " factors, query " << query);

                EXPECT_EQ(FindPredictionEntries(type, values[0], values[1], values[2], values[3], values[4], league),
                          FindPredictionEntriesByFullSort(type, values, league));
                COdds odds;
                bool complete = true;
                PredictFromArchive(type, odds.out1, odds.outX, odds.out2, odds.out1X, odds.outX2, values[0],
                                   values[1], values[2], values[3], values[4], {}, CTeamData(), CTeamData(), 0, 0,
                                   complete, league);
                const std::array<double, 5> expected = PredictByFullSort(type, values, league);
                EXPECT_EQ((std::array<double, 5> {odds.out1, odds.outX, odds.out2, odds.out1X, odds.outX2}), expected);
                predicted += expected[0] != 0.0;
            }
        }
      }
    }
    // Most searches find a prediction; the others end without one, alike.
    EXPECT_GT(predicted, 700);
}

TEST(UnderOverBounds, ByLine)
{
    const struct
    {
        double line;
        double upper;
        double lower;
    } cases[] = {
        {0.5, 100, 0}, {1.5, 90, 10}, {2.5, 70, 30}, {3.5, 50, 0}, {4.5, 30, 0},
        {1.0, 100, 0}, {2.0, 90, 10}, {3.0, 70, 30}, {4.0, 50, 0}, {6.0, 30, 0},
    };
    for (const auto& c : cases) {
        double upper = -1.0;
        double lower = -1.0;
        GetUnderOverBounds(c.line, upper, lower);
        EXPECT_EQ(upper, c.upper) << c.line;
        EXPECT_EQ(lower, c.lower) << c.line;
    }
}

namespace {

const CTeamData kHome = Team(0, "Alpha");
const CTeamData kAway = Team(1, "Beta");
constexpr int kDateLimit = 20240301;

COdds PredictUnderOver(const CMatchArray& matches, int dateLimit, bool& complete)
{
    COdds odds;
    PredictFromArchive(kPredictionUnderOver, odds.out1, odds.outX, odds.out2, odds.out1X, odds.outX2, 0, 0, 0, 0, 0,
                       matches, kHome, kAway, 0, dateLimit, complete, kLeague);
    return odds;
}

CSeasonData Season(int level, const CMatchArray& matches, const CTeamArray& teams)
{
    CSeasonData season;
    season.Set(level, "season.qr", "Season", matches, teams);
    return season;
}

} // namespace

TEST_F(PredictorTest, UnderOverFromThisSeason)
{
    // Cluster at 70 %: 40 of 50 under; cluster at 90 %: all over.
    AddUnderOverEntries(40, UnderOverEntry(kOtherLeague, 70, 0, 0, 1));
    AddUnderOverEntries(10, UnderOverEntry(kOtherLeague, 70, 0, 0, 3));
    AddUnderOverEntries(50, UnderOverEntry(kOtherLeague, 90, 0, 0, 4));
    const COdds nearSeventy {1.25, 0.0, 5.0, 0.0, 0.0};
    const COdds nearNinety {-1.0, 0.0, 1.0, 0.0, 0.0};

    const struct
    {
        int matches; // half with the home team at home, half with the away team away
        int overs;
        int level;   // of the one earlier season
        COdds odds;
    } cases[] = {
        // 90 % of 10 matches is held to 70 % at line 2.5; 14 matches are trusted.
        {10, 9, 1, nearSeventy},
        {14, 13, 1, nearNinety},
        // Too few matches and no previous-season sample; 8 are enough.
        {7, 7, 1, kNoPrediction},
        {8, 8, 1, nearSeventy},
        // No previous-season file of the competition itself.
        {10, 9, 2, kNoPrediction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matches << " " << c.overs << " " << c.level);
        CMatchArray matches;
        for (int i = 0; i < c.matches; ++i) {
            const int goals = i < c.overs ? 3 : 2;
            if (i % 2 == 0)
                matches.push_back(Match(20240101, kHome.GetId(), 2, goals, 0));
            else
                matches.push_back(Match(20240101, 2, kAway.GetId(), 0, goals));
        }
        // From the date limit on, matches do not count.
        for (int i = 0; i < 6; ++i)
            matches.push_back(Match(kDateLimit + i, kHome.GetId(), 2, 5, 0));
        g_arrHistorySeasons = {Season(c.level, {}, {})};
        bool complete = true;
        ExpectOdds(PredictUnderOver(matches, kDateLimit, complete), c.odds);
        EXPECT_FALSE(complete);
    }

    // With the other leagues' entries down to the range, nothing is predicted.
    g_arrHistorySeasons = {Season(1, {}, {})};
    CMatchArray matches(10, Match(20240101, kHome.GetId(), 2, 3, 0));
    g_arrUnderOverArchive.resize(50);
    AddUnderOverEntries(30, UnderOverEntry(kLeague, 70, 0, 0, 1));
    bool complete = true;
    ExpectOdds(PredictUnderOver(matches, 0, complete), kNoPrediction);
}

// "Under/Over" predicts from entries of its own in the prediction archive: a
// data directory whose "Forecast.dat" holds none predicts nothing of the type,
// however much the teams' matches and the other entries would tell, as the
// help page warns.
TEST_F(PredictorTest, UnderOverWithoutItsEntriesPredictsNothing)
{
    EXPECT_NE(HelpPageSectionText("predictions")
                  .find("a data directory whose Forecast.dat has no under/over entries predicts nothing of that "
                        "type, and the Under and Over columns stay empty."),
              std::string::npos);
    // 13 of the teams' 14 matches over the line, and a previous season.
    CMatchArray matches;
    for (int i = 0; i < 14; ++i) {
        const int goals = i < 13 ? 3 : 2;
        matches.push_back(i % 2 == 0 ? Match(20240101, kHome.GetId(), 2, goals, 0)
                                     : Match(20240101, 2, kAway.GetId(), 0, goals));
    }
    g_arrHistorySeasons = {Season(1, {}, {})};
    AddEntries(500, Entry(kOtherLeague, 0, 1, 0, 0));
    bool complete = true;
    ExpectOdds(PredictUnderOver(matches, 0, complete), kNoPrediction);

    // The same with entries of its own: every one of them over the line.
    AddUnderOverEntries(60, UnderOverEntry(kOtherLeague, 90, 0, 0, 4));
    ExpectOdds(PredictUnderOver(matches, 0, complete), {-1.0, 0.0, 1.0, 0.0, 0.0});
}

namespace {

// Count matches of the home team at home (even) and the away team away (odd),
// the first overs of them above the line.
CMatchArray TeamMatches(int count, int overs, int date = 20240101)
{
    CMatchArray matches;
    for (int i = 0; i < count; ++i) {
        const int goals = i < overs ? 3 : 2;
        matches.push_back(i % 2 == 0 ? Match(date, kHome.GetId(), 2, goals, 0)
                                     : Match(date, 2, kAway.GetId(), 0, goals));
    }
    return matches;
}

// A previous season with the teams found by name: 7 of 10 home matches of
// Alpha and 3 of 10 away matches of Beta over the line (50 %), 8 of 30 of
// others (so 18 of 50 in all).
CSeasonData PreviousSeason(int level = 1, const std::string& homeName = "Alpha")
{
    const CTeamArray teams = {Team(0, "Gamma"), Team(1, "Beta"), Team(2, homeName), Team(3, "Delta"),
                              Team(4, "Epsilon")};
    CMatchArray matches;
    for (int i = 0; i < 10; ++i) {
        matches.push_back(Match(20230101, 2, 0, i < 7 ? 3 : 0, 0));
        matches.push_back(Match(20230101, 0, 1, 0, i < 3 ? 3 : 0));
    }
    for (int i = 0; i < 30; ++i)
        matches.push_back(Match(20230101, 3, 4, i < 8 ? 4 : 0, 0));
    return Season(level, matches, teams);
}

CMatchArray Joined(CMatchArray matches, const CMatchArray& more)
{
    matches.insert(matches.end(), more.begin(), more.end());
    return matches;
}

// A match with its home goals' minutes recorded.
CMatchData MatchWithScorers(int date, int homeTeam, int awayTeam, int homeGoals, const std::vector<int>& minutes)
{
    CPlayerEventArray scorers;
    for (int minute : minutes)
        scorers.emplace_back(minute, "Scorer");
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(homeTeam, awayTeam);
    match.SetGoals(homeGoals, 0, scorers, {}, {}, {});
    return match;
}

} // namespace

TEST_F(PredictorTest, UnderOverFromPreviousSeasonAndLeague)
{
    // This season: 10 matches of other teams, 6 over the line; no team sample.
    CMatchArray matches;
    for (int i = 0; i < 10; ++i)
        matches.push_back(Match(20240101, 3, 4, i < 6 ? 2 : 1, 1));

    // Previous season, the teams found by name (50 %, see PreviousSeason).
    // A season of level 2 is not the previous one: all over.
    const CMatchArray olderMatches(20, Match(20220101, 0, 1, 5, 5));
    const CTeamArray olderTeams = {Team(0, "Alpha"), Team(1, "Beta")};
    g_arrHistorySeasons = {Season(2, olderMatches, olderTeams), PreviousSeason()};
    // So previous season 50 %, league 24 of 60 = 40 %.

    // Same league (no league percentage): 25 near entries, 15 under; 10 at
    // distance 8, not taken once more than 20 are.
    AddUnderOverEntries(15, UnderOverEntry(kLeague, 0, 50, 0, 0));
    AddUnderOverEntries(10, UnderOverEntry(kLeague, 0, 50, 0, 3));
    AddUnderOverEntries(10, UnderOverEntry(kLeague, 0, 58, 0, 3));
    // Other leagues: 20 under at distance 0; beyond 2.5 nothing more once more
    // than 40 are taken.
    AddUnderOverEntries(20, UnderOverEntry(kOtherLeague, 0, 50, 0, 3));
    AddUnderOverEntries(20, UnderOverEntry(kOtherLeague, 0, 50, 40, 2));
    AddUnderOverEntries(20, UnderOverEntry(kOtherLeague, 0, 70, 40, 3));

    // 35 of 45 taken are under.
    bool complete = true;
    const COdds expected {45.0 / 35.0, 0.0, 4.5, 0.0, 0.0};
    ExpectOdds(PredictUnderOver(matches, 0, complete), expected);
    EXPECT_FALSE(complete);

    // Another competition's earlier seasons, handed over, count in place of
    // the open competition's.
    const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
    g_arrHistorySeasons = {Season(1, olderMatches, olderTeams)};
    COdds odds;
    PredictFromArchive(kPredictionUnderOver, odds.out1, odds.outX, odds.out2, odds.out1X, odds.outX2, 0, 0, 0, 0, 0,
                       matches, kHome, kAway, 0, 0, complete, kLeague, seasons);
    ExpectOdds(odds, expected);
}


// The three percentages that describe a match for "Under/Over", in the
// predictor and in the sample's under/over archive alike.
TEST(UnderOverPercentages, TeamsPreviousSeasonAndLeague)
{
    // Ten matches of other teams this season, 6 over the line.
    CMatchArray others;
    for (int i = 0; i < 10; ++i)
        others.push_back(Match(20240101, 3, 4, i < 6 ? 2 : 1, 1));
    // The later matches count only without a date limit.
    const CMatchArray lateOvers = {Match(20240301, kHome.GetId(), 2, 5, 0), Match(20240302, 2, kAway.GetId(), 0, 5)};
    // 3:0 with two of the goals after the 90th minute: over without goal
    // details, under with them.
    const CMatchArray lateGoals(8, MatchWithScorers(20240101, kHome.GetId(), 2, 3, {10, 91, 95}));

    const struct
    {
        const char* name;
        CMatchArray matches;
        std::vector<CSeasonData> seasons;
        int goalDetails;
        int dateLimit;
        double line;
        double team, previousSeason, league;
    } cases[] = {
        // No team sample this season; the previous season's 50 % and the
        // league's 18 + 6 of 50 + 10; a season of level 2 does not count.
        {"previous season", others, {Season(2, TeamMatches(20, 20), {kHome, kAway}), PreviousSeason()}, 0, 0, 2.5,
         kMissingUnderOverPercentage, 50, 40},
        // Too few team matches (7); 8 are enough, 100 % held to 70 % at 2.5
        // below 14 matches, to 90 % at 1.5 (where 2 goals are over too); 14
        // are trusted.
        {"seven", TeamMatches(7, 7), {PreviousSeason()}, 0, 0, 2.5, kMissingUnderOverPercentage, 50, 25 * 100.0 / 57},
        {"eight", TeamMatches(8, 8), {PreviousSeason()}, 0, 0, 2.5, 70, 50, 26 * 100.0 / 58},
        {"ten at 1.5", TeamMatches(10, 9), {PreviousSeason()}, 0, 0, 1.5, 90, 50, 28 * 100.0 / 60},
        {"fourteen", TeamMatches(14, 13), {PreviousSeason()}, 0, 0, 2.5, 13 * 100.0 / 14, 50, 31 * 100.0 / 64},
        // The matches from the date limit on do not count, without one they do.
        {"date limit", Joined(TeamMatches(14, 7), lateOvers), {PreviousSeason()}, 0, 20240301, 2.5, 50, 50,
         25 * 100.0 / 64},
        {"no date limit", Joined(TeamMatches(14, 7), lateOvers), {PreviousSeason()}, 0, 0, 2.5, 9 * 100.0 / 16, 50,
         27 * 100.0 / 66},
        // Previous-season teams are found by their exact name; 0 % of few
        // matches is held to 30 %.
        {"other case", TeamMatches(8, 0), {PreviousSeason(1, "ALPHA")}, 0, 0, 2.5, 30, kMissingUnderOverPercentage,
         18 * 100.0 / 58},
        // With goal details only the goals up to the 90th minute count, in
        // either season: the previous season's matches have none recorded.
        {"without details", lateGoals, {PreviousSeason()}, 0, 0, 2.5, 70, 50, 26 * 100.0 / 58},
        {"with details", lateGoals, {PreviousSeason()}, 1, 0, 2.5, 30, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CUnderOverPercentages> percentages =
            ComputeUnderOverPercentages(c.matches, kHome, kAway, c.goalDetails, c.dateLimit, c.line, c.seasons);
        ASSERT_TRUE(percentages.has_value());
        EXPECT_DOUBLE_EQ(percentages->team, c.team);
        EXPECT_DOUBLE_EQ(percentages->previousSeason, c.previousSeason);
        EXPECT_DOUBLE_EQ(percentages->league, c.league);
        EXPECT_EQ(percentages->HasTeamSample(), c.team >= 0 || c.previousSeason >= 0);
    }

    // Without an earlier season of level 1 there are no percentages.
    for (const std::vector<CSeasonData>& seasons :
         {std::vector<CSeasonData> {}, std::vector<CSeasonData> {PreviousSeason(2)}})
        EXPECT_FALSE(ComputeUnderOverPercentages(TeamMatches(14, 14), kHome, kAway, 0, 0, 2.5, seasons).has_value());
}
