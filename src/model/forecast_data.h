#pragma once

// The records of the prediction archive ("Forecast.dat") and of the
// predictor's search through it.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CResultCounters;

// One factor taking part in comparing archive entries: "_AF_", "_CF_", "_HA_",
// "_HIA_" or "_HIH_".
class CFactorNameData
{
public:
    CFactorNameData() = default;
    explicit CFactorNameData(std::string name) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }

    friend bool operator==(const CFactorNameData&, const CFactorNameData&) = default;

private:
    std::string m_strName;
    std::string m_strText; // never stored
};

// One final score; judged under the goals handicap of the settings.
class CScoreData
{
public:
    CScoreData() = default;
    CScoreData(int homeGoals, int awayGoals) : m_nHomeGoals(homeGoals), m_nAwayGoals(awayGoals) {}
    virtual ~CScoreData() = default;

    void Set(int homeGoals, int awayGoals)
    {
        m_nHomeGoals = homeGoals;
        m_nAwayGoals = awayGoals;
    }
    int GetHomeGoals() const { return m_nHomeGoals; }
    int GetAwayGoals() const { return m_nAwayGoals; }

    // Home minus away goals, the home side starting with the handicap's goals.
    int GetHandicapDifference() const;
    bool IsHomeWin() const { return GetHandicapDifference() > 0; }
    bool IsDraw() const { return GetHandicapDifference() == 0; }
    bool IsAwayWin() const { return GetHandicapDifference() < 0; }

    friend bool operator==(const CScoreData&, const CScoreData&) = default;

private:
    int m_nHomeGoals = -1;
    int m_nAwayGoals = -1;
};

using CScoreArray = std::vector<CScoreData>;

constexpr int16_t kFactorNotSet = -10000;

// One archive entry: a league and a combination of factor values, with how the
// past matches of that combination ended.
class CForecastData
{
public:
    CForecastData() = default;

    // The results are taken by value: a reader hands over the list it built.
    void Set(const std::string& leagueCode, int af, int cf, int ha, int hia, int hih, int homeWins, int draws,
             int awayWins, CScoreArray results);
    void AddResults(const CScoreArray& results);
    // Equal values of the factors of g_arrFactorNames and the same league code.
    bool HasSameFactors(const CForecastData& other) const;

    // Takes the factor values and the league from a factor key, and the counts
    // and scores from its value; false for a key that is not well formed.
    // (Defined with the factor statistics.)
    bool ParseFactorKey(const std::string& key, const CResultCounters& counters, const CScoreArray& results);
    void AddResultCounters(const CResultCounters& counters);

    const std::string& GetLeagueCode() const { return m_strLeagueCode; }
    int16_t GetAfValue() const { return m_nAf; }
    int16_t GetCfValue() const { return m_nCf; }
    int16_t GetHaValue() const { return m_nHa; }
    int16_t GetHiaValue() const { return m_nHia; }
    int16_t GetHihValue() const { return m_nHih; }
    // The value of the factor a tag names (ignoring case); kFactorNotSet for other names.
    int16_t GetFactorValue(const std::string& tag) const;
    // Counts that were never set read as 0.
    int GetHomeWins() const { return m_nHomeWins < 0 ? 0 : m_nHomeWins; }
    int GetDraws() const { return m_nDraws < 0 ? 0 : m_nDraws; }
    int GetAwayWins() const { return m_nAwayWins < 0 ? 0 : m_nAwayWins; }
    const CScoreArray& GetResults() const { return m_arrResults; }

    friend bool operator==(const CForecastData&, const CForecastData&) = default;

private:
    std::string m_strLeagueCode;
    int16_t m_nAf = kFactorNotSet;
    int16_t m_nCf = kFactorNotSet;
    int16_t m_nHa = kFactorNotSet;
    int16_t m_nHia = kFactorNotSet;
    int16_t m_nHih = kFactorNotSet;
    int m_nHomeWins = -1;
    int m_nDraws = -1;
    int m_nAwayWins = -1;
    CScoreArray m_arrResults;
};

// The prediction archive ("Forecast.dat"): its entries in their order, and
// beside them their packed form: one list per factor (in the order of
// kFactorTags) and one of the leagues, each league code as a number (see
// FindLeague). A prediction scans every entry, and the packed lists hold only
// what the scan compares, a sixth of an entry, in the layout a scan reads
// fastest. Every change goes through the archive, which keeps both alike; the
// entries read like a list of CForecastData.
class CForecastArchive
{
public:
    using const_iterator = std::vector<CForecastData>::const_iterator;
    using iterator = const_iterator;
    using value_type = CForecastData;

    CForecastArchive() = default;
    explicit CForecastArchive(std::vector<CForecastData> entries);
    CForecastArchive& operator=(std::vector<CForecastData> entries);

    const std::vector<CForecastData>& GetEntries() const { return m_arrEntries; }
    operator const std::vector<CForecastData>&() const { return m_arrEntries; }
    size_t size() const { return m_arrEntries.size(); }
    bool empty() const { return m_arrEntries.empty(); }
    const CForecastData& operator[](size_t index) const { return m_arrEntries[index]; }
    const_iterator begin() const { return m_arrEntries.begin(); }
    const_iterator end() const { return m_arrEntries.end(); }

    void clear();
    void push_back(CForecastData entry);
    void reserve(size_t count);
    // New entries are default entries (no league, no factor set).
    void resize(size_t count);
    void assign(size_t count, const CForecastData& entry);

    // The packed lists, one value an entry, in the entries' order: a factor's
    // values (slot 0 "_AF_" to 4 "_HIH_"), and the league numbers.
    const std::vector<int16_t>& GetPackedFactors(size_t slot) const { return m_arrPackedFactors[slot]; }
    const std::vector<int32_t>& GetPackedLeagues() const { return m_arrPackedLeagues; }
    // The number of that league code (compared with its letter case) in the
    // packed list; -1, which the list never holds, for a code no entry has.
    int32_t FindLeague(const std::string& code) const;

    friend bool operator==(const CForecastArchive& a, const CForecastArchive& b)
    {
        return a.m_arrEntries == b.m_arrEntries;
    }
    friend bool operator==(const CForecastArchive& a, const std::vector<CForecastData>& b)
    {
        return a.m_arrEntries == b;
    }

private:
    // Packs the entry at the end of the packed lists, count times.
    void AppendPacked(const CForecastData& entry, size_t count = 1);
    void ResizePacked(size_t count);

    std::vector<CForecastData> m_arrEntries;
    std::array<std::vector<int16_t>, 5> m_arrPackedFactors;
    std::vector<int32_t> m_arrPackedLeagues;
    std::unordered_map<std::string, int32_t> m_leagues;
};

// One entry of the under/over archive: three over-the-line percentages and the
// goals of the match.
class CUnderOverData
{
public:
    CUnderOverData() = default;

    void Set(const std::string& leagueCode, double first, double second, double third, int goals)
    {
        m_strLeagueCode = leagueCode;
        m_dFirst = first;
        m_dSecond = second;
        m_dThird = third;
        m_nGoals = goals;
    }
    const std::string& GetLeagueCode() const { return m_strLeagueCode; }
    double GetFirstPercentage() const { return m_dFirst; }
    double GetSecondPercentage() const { return m_dSecond; }
    double GetThirdPercentage() const { return m_dThird; }
    int GetGoals() const { return m_nGoals; }

    friend bool operator==(const CUnderOverData&, const CUnderOverData&) = default;

private:
    std::string m_strLeagueCode;
    double m_dFirst = -10.0;
    double m_dSecond = -10.0;
    double m_dThird = -10.0;
    int m_nGoals = 0;
};

// A candidate of the predictor's nearest-neighbour search.
class CNeighborData
{
public:
    CNeighborData() = default;
    CNeighborData(int index, double distance) : m_nIndex(index), m_dDistance(distance) {}

    void Set(int index, double distance)
    {
        m_nIndex = index;
        m_dDistance = distance;
    }
    int GetIndex() const { return m_nIndex; }
    double GetDistance() const { return m_dDistance; }

    friend bool operator==(const CNeighborData&, const CNeighborData&) = default;

private:
    int m_nIndex = -1;
    double m_dDistance = -1.0;
};

// The five factor tags in their order.
extern const char* const kFactorTags[5];
