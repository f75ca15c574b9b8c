#pragma once

// Fixtures: matches still to be played with the bookmakers' odds offered for them.

#include "model/match_data.h"

#include <string>
#include <vector>

// One stored fixture of a competition.
class CFixtureEntry
{
public:
    CFixtureEntry() = default;
    virtual ~CFixtureEntry() = default;

    friend bool operator==(const CFixtureEntry&, const CFixtureEntry&) = default;

    void Set(int homeTeam, int awayTeam, const std::string& homeName, const std::string& awayName, int date,
             const std::string& time, int round);
    void SetHomeTeam(int team) { m_nHomeTeam = team; }
    void SetAwayTeam(int team) { m_nAwayTeam = team; }
    void SetHomeTeamName(const std::string& name) { m_strHomeTeamName = name; }
    void SetAwayTeamName(const std::string& name) { m_strAwayTeamName = name; }
    void SetDate(int date) { m_nDate = date; }
    void SetTime(const std::string& time) { m_strTime = time; }
    void SetRound(int round) { m_nRound = round; }
    void ClearOdds() { m_arrOdds.clear(); }

    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    const std::string& GetHomeTeamName() const { return m_strHomeTeamName; }
    const std::string& GetAwayTeamName() const { return m_strAwayTeamName; }
    int GetDate() const { return m_nDate; }
    const std::string& GetTime() const { return m_strTime; }
    int GetRound() const { return m_nRound; }
    const COddsArray& GetOddsArray() const { return m_arrOdds; }
    int GetOddsCount() const { return static_cast<int>(m_arrOdds.size()); }
    const COddsEntry& GetOdds(int index) const { return m_arrOdds.at(static_cast<size_t>(index)); }

    bool IsSameMatch(int date, int homeTeam, int awayTeam) const;
    // Same teams, and the date within one (narrow) or two calendar days.
    bool IsNearDate(int date, int homeTeam, int awayTeam, bool narrow) const;

    // Adds or updates one bookmaker's odds under the same rules as a match's odds.
    void AddOdds(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                 double startAway, int combination, bool inOffer);
    void AppendOdds(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                    double startAway, int combination, bool inOffer);
    // Averages of the counted entries (rounded to two decimals).
    void GetAverageOdds(double& home, double& draw, double& away) const;
    // Highest odds above 1 of the counted entries of the favourite bookmakers
    // while only those are wanted.
    void GetMaxOdds(double& home, double& draw, double& away) const;
    int CountWwwOdds() const;
    std::string FormatDate() const;

private:
    int m_nHomeTeam = -1;
    int m_nAwayTeam = -1;
    std::string m_strHomeTeamName; // not stored: taken from the competition file
    std::string m_strAwayTeamName;
    int m_nDate = 0;
    std::string m_strTime;
    int m_nRound = 0;
    COddsArray m_arrOdds;
};

// The stored fixtures of one competition, named by its competition file.
class CCompetitionFixtures
{
public:
    CCompetitionFixtures() = default;
    explicit CCompetitionFixtures(std::string name) : m_strName(std::move(name)) {}
    virtual ~CCompetitionFixtures() = default;

    friend bool operator==(const CCompetitionFixtures&, const CCompetitionFixtures&) = default;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    bool HasOpenFixtures() const { return m_bHasOpenFixtures; }
    void SetHasOpenFixtures(bool open) { m_bHasOpenFixtures = open; }

    std::vector<CFixtureEntry> m_arrFixtures;

private:
    std::string m_strName;
    bool m_bHasOpenFixtures = false;
};

// One open fixture of any competition, as the fixtures views list it, with the
// predictions those views cache in it.
class CFixtureData
{
public:
    CFixtureData() = default;
    virtual ~CFixtureData() = default;

    friend bool operator==(const CFixtureData&, const CFixtureData&) = default;

    // Takes everything but the cached predictions.
    void SetFromEntry(const std::string& competition, const CFixtureEntry& entry);

    const std::string& GetCompetitionName() const { return m_strCompetitionName; }
    // The fixture as its competition stores it: teams, date, time, round and odds.
    const CFixtureEntry& GetFixture() const { return m_fixture; }

    bool HasEnoughMatches() const { return m_bEnoughMatches; }
    void SetEnoughMatches(bool enough) { m_bEnoughMatches = enough; }
    bool AreValuesCached() const { return m_bValuesCached; }
    void SetValuesCached(bool cached) { m_bValuesCached = cached; }
    bool IsPredictionAvailable() const { return m_bPredictionAvailable; }
    void SetPredictionAvailable(bool available) { m_bPredictionAvailable = available; }
    double GetPredictedValue(int i) const { return m_arrPredicted.at(static_cast<size_t>(i)); }
    void SetPredictedValue(int i, double value) { m_arrPredicted.at(static_cast<size_t>(i)) = value; }
    // The powers at the fixture's date: home overall, current, home; away overall, current, away.
    void GetPredictionValues(int& homeOverall, int& homeCurrent, int& homeHome, int& awayOverall, int& awayCurrent,
                             int& awayAway) const;
    void SetPredictionValues(int homeOverall, int homeCurrent, int homeHome, int awayOverall, int awayCurrent,
                             int awayAway);

    void GetAverageOdds(double& home, double& draw, double& away) const;
    void GetMaxOdds(double& home, double& draw, double& away) const;

private:
    std::string m_strCompetitionName;
    CFixtureEntry m_fixture;
    bool m_bEnoughMatches = true;
    bool m_bValuesCached = false;
    bool m_bPredictionAvailable = true;
    std::vector<double> m_arrPredicted = std::vector<double>(5, 0.0);
    std::vector<int> m_arrPowers = std::vector<int>(6, 0);
};

void SortFixtureEntriesByDate(std::vector<CFixtureEntry>& fixtures, int first, int last);
void SortCompetitionFixturesByName(std::vector<CCompetitionFixtures>& competitions, int first, int last);
