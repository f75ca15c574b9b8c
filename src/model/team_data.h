#pragma once

#include "model/match_data.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A team's names are stored in 64-byte text fields: a longer name is cut there,
// between two characters.
inline constexpr size_t kTeamNameMaxBytes = 64;

// The name as its field keeps it.
std::string GetStoredTeamName(const std::string& name);

// Two different team names that their fields would store as one name.
struct CTeamNameClash
{
    std::string first;
    std::string second;
};
// The first two names of one competition's teams, in their order, that differ
// but are stored alike, so that two teams would become one; none when every
// name keeps apart. The same name twice is no clash of the cut.
std::optional<CTeamNameClash> FindTeamNameClash(const std::vector<std::string>& names);

class CArchive;

// League-change marks of a team, also held in its previous-season values. A
// mark of 0 or more pairs the team with a team of another name in the first
// level of earlier seasons: it is that team's position in the level's merged
// team list, whose averages the team takes as its previous-season values.
constexpr int kCameFromHigherCompetition = -1;
constexpr int kCameFromLowerCompetition = -2;
constexpr int kNoLeagueChange = -3;

// The eleven league-table corrections carried into a season, in their order.
enum TableCorrection {
    kHomeWinsCorrection,
    kHomeDrawsCorrection,
    kHomeDefeatsCorrection,
    kHomeGoalsForCorrection,
    kHomeGoalsAgainstCorrection,
    kAwayWinsCorrection,
    kAwayDrawsCorrection,
    kAwayDefeatsCorrection,
    kAwayGoalsForCorrection,
    kAwayGoalsAgainstCorrection,
    kPointsCorrection,
    kTableCorrectionCount
};
using CTableCorrections = std::array<int, kTableCorrectionCount>;

// One team of a competition season with its names, powers and corrections.
class CTeamData
{
public:
    CTeamData() = default;
    virtual ~CTeamData() = default;

    friend bool operator==(const CTeamData&, const CTeamData&) = default;

    void Reset() { *this = CTeamData(); }
    // Prepares a replay of the season: current powers back to the start powers,
    // counts, sums and the lowest and highest powers cleared.
    void ResetPowers();

    // Applies one match to the powers: the four powers of the two teams before
    // the match, home goals minus away goals, and side 0 for the home team or 1
    // for the away team. (Defined by the rating library.)
    void UpdatePowers(int homeOverall, int awayOverall, int homeHome, int awayAway, int goalDifference, int side);

    // Writes or reads the team in its file layout; version is the number of
    // previous-season files of the competition. (Defined by the storage library.)
    void Archive(CArchive& ar, int version);

    void SetNameAndId(int id, const std::string& name)
    {
        m_nId = id;
        m_strName = name;
    }
    void SetName(const std::string& name) { m_strName = name; }
    void SetDisplayName(const std::string& name) { m_strDisplayName = name; }
    void SetAlias(const std::string& alias) { m_strAlias = alias; }
    void SetLeagueChangeMark(int mark) { m_nLeagueChangeMark = mark; }
    void SetStartOverallPower(int power) { m_nStartOverallPower = m_nOverallPower = power; }
    void SetStartHomePower(int power) { m_nStartHomePower = m_nHomePower = power; }
    void SetStartAwayPower(int power) { m_nStartAwayPower = m_nAwayPower = power; }
    void SetStartPowers(int overall, int home, int away)
    {
        SetStartOverallPower(overall);
        SetStartHomePower(home);
        SetStartAwayPower(away);
    }
    void SetCurrentPowers(int overall, int home, int away)
    {
        m_nOverallPower = overall;
        m_nHomePower = home;
        m_nAwayPower = away;
    }
    void SetLastMatchDate(int date) { m_nLastMatchDate = date; }
    void SetPrevHomePower(int power) { m_nPrevHomePower = power; }
    void SetPrevAwayPower(int power) { m_nPrevAwayPower = power; }
    void SetPrevOverallPower(int power) { m_nPrevOverallPower = power; }
    void SetHomeMatchCount(int count) { m_nHomeMatches = count; }
    void SetAwayMatchCount(int count) { m_nAwayMatches = count; }
    void SetHomePowerSum(int sum) { m_nHomePowerSum = sum; }
    void SetAwayPowerSum(int sum) { m_nAwayPowerSum = sum; }
    void SetOverallPowerSum(int sum) { m_nOverallPowerSum = sum; }
    void SetOverallPower(int power) { m_nOverallPower = power; }
    void SetMinOverallPower(int power) { m_nMinOverallPower = power; }
    void SetMaxOverallPower(int power) { m_nMaxOverallPower = power; }
    void SetHomePower(int power) { m_nHomePower = power; }
    void SetMinHomePower(int power) { m_nMinHomePower = power; }
    void SetMaxHomePower(int power) { m_nMaxHomePower = power; }
    void SetAwayPower(int power) { m_nAwayPower = power; }
    void SetMinAwayPower(int power) { m_nMinAwayPower = power; }
    void SetMaxAwayPower(int power) { m_nMaxAwayPower = power; }
    void SetTableCorrections(const CTableCorrections& corrections) { m_arrCorrections = corrections; }
    void CopyTableCorrections(const CTeamData& other) { m_arrCorrections = other.m_arrCorrections; }

    int GetId() const { return m_nId; }
    int GetLeagueChangeMark() const { return m_nLeagueChangeMark; }
    const std::string& GetAlias() const { return m_strAlias; }
    // The name by which imports, fixtures and earlier seasons find the team.
    const std::string& GetName() const { return m_strName; }
    // The name shown in every list.
    const std::string& GetDisplayName() const { return m_strDisplayName; }
    int GetStartOverallPower() const { return m_nStartOverallPower; }
    int GetStartHomePower() const { return m_nStartHomePower; }
    int GetStartAwayPower() const { return m_nStartAwayPower; }
    int GetLastMatchDate() const { return m_nLastMatchDate; }
    int GetPrevHomePower() const { return m_nPrevHomePower; }
    int GetPrevAwayPower() const { return m_nPrevAwayPower; }
    int GetPrevOverallPower() const { return m_nPrevOverallPower; }
    int GetHomeMatchCount() const { return m_nHomeMatches; }
    int GetAwayMatchCount() const { return m_nAwayMatches; }
    int GetMatchCount() const { return m_nHomeMatches + m_nAwayMatches; }
    int GetHomePowerSum() const { return m_nHomePowerSum; }
    int GetAwayPowerSum() const { return m_nAwayPowerSum; }
    int GetOverallPowerSum() const { return m_nOverallPowerSum; }
    int GetOverallPower() const { return m_nOverallPower; }
    int GetMinOverallPower() const { return m_nMinOverallPower; }
    int GetMaxOverallPower() const { return m_nMaxOverallPower; }
    int GetHomePower() const { return m_nHomePower; }
    int GetMinHomePower() const { return m_nMinHomePower; }
    int GetMaxHomePower() const { return m_nMaxHomePower; }
    int GetAwayPower() const { return m_nAwayPower; }
    int GetMinAwayPower() const { return m_nMinAwayPower; }
    int GetMaxAwayPower() const { return m_nMaxAwayPower; }
    const CTableCorrections& GetTableCorrections() const { return m_arrCorrections; }
    int GetHomeWinsCorrection() const { return m_arrCorrections[kHomeWinsCorrection]; }
    int GetHomeDrawsCorrection() const { return m_arrCorrections[kHomeDrawsCorrection]; }
    int GetHomeDefeatsCorrection() const { return m_arrCorrections[kHomeDefeatsCorrection]; }
    int GetHomeGoalsForCorrection() const { return m_arrCorrections[kHomeGoalsForCorrection]; }
    int GetHomeGoalsAgainstCorrection() const { return m_arrCorrections[kHomeGoalsAgainstCorrection]; }
    int GetAwayWinsCorrection() const { return m_arrCorrections[kAwayWinsCorrection]; }
    int GetAwayDrawsCorrection() const { return m_arrCorrections[kAwayDrawsCorrection]; }
    int GetAwayDefeatsCorrection() const { return m_arrCorrections[kAwayDefeatsCorrection]; }
    int GetAwayGoalsForCorrection() const { return m_arrCorrections[kAwayGoalsForCorrection]; }
    int GetAwayGoalsAgainstCorrection() const { return m_arrCorrections[kAwayGoalsAgainstCorrection]; }
    int GetPointsCorrection() const { return m_arrCorrections[kPointsCorrection]; }

    // Averages of the powers after each match (integer division), 0 without matches.
    int GetAverageHomePower() const;
    int GetAverageAwayPower() const;
    int GetAverageOverallPower() const;

private:
    int m_nId = -3;
    int m_nLeagueChangeMark = kNoLeagueChange;
    std::string m_strAlias;
    std::string m_strName;
    std::string m_strDisplayName;
    int m_nStartOverallPower = 1000;
    int m_nStartHomePower = 1000;
    int m_nStartAwayPower = 1000;
    int m_nLastMatchDate = 0;
    int m_nPrevHomePower = -3;
    int m_nPrevAwayPower = -3;
    int m_nPrevOverallPower = -3;
    int m_nHomeMatches = 0;
    int m_nAwayMatches = 0;
    int m_nHomePowerSum = 0;
    int m_nAwayPowerSum = 0;
    int m_nOverallPowerSum = 0;
    int m_nOverallPower = 1000;
    int m_nMinOverallPower = -1;
    int m_nMaxOverallPower = -1;
    int m_nHomePower = 1000;
    int m_nMinHomePower = -1;
    int m_nMaxHomePower = -1;
    int m_nAwayPower = 1000;
    int m_nMinAwayPower = -1;
    int m_nMaxAwayPower = -1;
    CTableCorrections m_arrCorrections {};
};

using CTeamArray = std::vector<CTeamData>;

// The team at that index of the list; null for an index that names none (a
// match of a damaged file, a fixture stored before its team).
const CTeamData* FindTeamAt(const CTeamArray& teams, int index);

// The fourteen result counters of a team in a history table, in their order.
enum HistoryCounter {
    kHomeWins,
    kHomeWinsOvertime,
    kHomeDraws,
    kHomeDefeatsOvertime,
    kHomeDefeats,
    kAwayWins,
    kAwayWinsOvertime,
    kAwayDraws,
    kAwayDefeatsOvertime,
    kAwayDefeats,
    kHomeGoalsScored,
    kHomeGoalsReceived,
    kAwayGoalsReceived,
    kAwayGoalsScored,
    kHistoryCounterCount
};
using CHistoryCounters = std::array<int, kHistoryCounterCount>;

// A team of an earlier season with its result counters (never stored).
class CHistoryTeamData : public CTeamData
{
public:
    CHistoryTeamData() = default;

    void Reset()
    {
        CTeamData::Reset();
        ClearCounters();
    }
    // Takes the team's ids, names, powers, counts and sums; the second name, the
    // corrections and the counters stay.
    void SetFromTeam(const CTeamData& team);
    void SetCounters(const CHistoryCounters& counters) { m_arrCounters = counters; }
    void ClearCounters() { m_arrCounters.fill(0); }
    void AddCounters(const CHistoryTeamData& other);
    void AddToCounter(HistoryCounter counter, int value) { m_arrCounters[counter] += value; }

    const CHistoryCounters& GetCounters() const { return m_arrCounters; }
    int GetCounter(HistoryCounter counter) const { return m_arrCounters[counter]; }

private:
    CHistoryCounters m_arrCounters {};
};

// The merged team list of one level of earlier seasons.
class CSeasonTeams : public std::vector<CHistoryTeamData>
{
public:
    using std::vector<CHistoryTeamData>::vector;

    // Same length and equal teams (the counters are not compared).
    friend bool operator==(const CSeasonTeams& a, const CSeasonTeams& b);

    // Counts a season's matches into the counters; positions maps the season's
    // team indexes to positions in this list (a match with an unmapped team is
    // passed over).
    void CountMatches(const CMatchArray& matches, const std::vector<int>& positions);
    // Each team takes the power sums of its namesake (ignoring case) in teams as
    // its previous-season values.
    void SetPrevPowersFromSums(const CTeamArray& teams);
};

// Counts of a team's results over the matches, each from the team's side.
struct CTeamResultCounts
{
    int homeWins = 0;
    int homeWinsOvertime = 0;
    int homeDraws = 0;
    int homeDefeats = 0;
    int homeDefeatsOvertime = 0;
    int awayWins = 0;
    int awayWinsOvertime = 0;
    int awayDraws = 0;
    int awayDefeats = 0;
    int awayDefeatsOvertime = 0;

    friend bool operator==(const CTeamResultCounts&, const CTeamResultCounts&) = default;
};

// Every match of the team counts once, into one of the ten counts.
CTeamResultCounts CountTeamMatches(const CMatchArray& matches, int team);
// Of the open competition.
CTeamResultCounts CountTeamMatches(int team);

// Empties the open competition's matches and resets its teams' powers.
void ResetCompetitionData();
