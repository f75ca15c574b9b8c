#pragma once

// The rows that the statistics views, the bookmakers odds tables and the
// sure-wins search build their tables from. They live only as long as the view
// or search that fills them; none is stored in a file. A team is given as its
// index into g_arrTeams.

#include "model/match_data.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// One scorer (or red-carded player) of the statistics; own-goal scorers carry
// "(og)" in the name.
class CScorerData
{
public:
    CScorerData() = default;
    virtual ~CScorerData() = default;

    friend bool operator==(const CScorerData&, const CScorerData&) = default;

    void Set(const std::string& playerName, int team, int count)
    {
        m_strPlayerName = playerName;
        m_nTeam = team;
        m_nCount = count;
    }
    void SetCount(int count) { m_nCount = count; }

    std::string GetPlayerName() const { return m_strPlayerName; }
    int GetTeam() const { return m_nTeam; }
    int GetCount() const { return m_nCount; }

private:
    std::string m_strPlayerName;
    int m_nTeam = -1;
    int m_nCount = -1;
};

// How often a score occurred.
class CScoreCountData
{
public:
    CScoreCountData() = default;
    virtual ~CScoreCountData() = default;

    friend bool operator==(const CScoreCountData&, const CScoreCountData&) = default;

    void Set(int homeGoals, int awayGoals, int count)
    {
        m_nHomeGoals = homeGoals;
        m_nAwayGoals = awayGoals;
        m_nCount = count;
    }
    void SetCount(int count) { m_nCount = count; }

    int GetHomeGoals() const { return m_nHomeGoals; }
    int GetAwayGoals() const { return m_nAwayGoals; }
    int GetCount() const { return m_nCount; }

    // "3-1"
    std::string FormatScore() const;

private:
    int m_nHomeGoals = -1;
    int m_nAwayGoals = -1;
    int m_nCount = -1;
};

// Result codes of CHalfFullData: in the team view the selected team takes the
// home side.
constexpr int kResultHomeWin = 1;
constexpr int kResultDraw = 2;
constexpr int kResultAwayWin = 3;

// How often a combination of half-time and full-time result occurred.
class CHalfFullData
{
public:
    CHalfFullData() = default;
    virtual ~CHalfFullData() = default;

    friend bool operator==(const CHalfFullData&, const CHalfFullData&) = default;

    void Set(int halfTimeResult, int fullTimeResult, int count)
    {
        m_nHalfTimeResult = halfTimeResult;
        m_nFullTimeResult = fullTimeResult;
        m_nCount = count;
    }
    void SetCount(int count) { m_nCount = count; }

    int GetHalfTimeResult() const { return m_nHalfTimeResult; }
    int GetFullTimeResult() const { return m_nFullTimeResult; }
    int GetCount() const { return m_nCount; }

    // The half-time or the full-time result as "Home Win", "Draw" or "Away
    // Win"; the team view says "Selected" and "Opponent" for the two wins.
    // Empty for an unknown code.
    std::string FormatResult(bool halfTime, bool teamView) const;

private:
    int m_nHalfTimeResult = -1;
    int m_nFullTimeResult = -1;
    int m_nCount = -1;
};

// Goals in one quarter-hour period (0 to 5, see GetGoalPeriod).
class CGoalPeriodData
{
public:
    CGoalPeriodData() = default;
    virtual ~CGoalPeriodData() = default;

    friend bool operator==(const CGoalPeriodData&, const CGoalPeriodData&) = default;

    void Set(int period, int count)
    {
        m_nPeriod = period;
        m_nCount = count;
    }
    void SetCount(int count) { m_nCount = count; }

    int GetPeriod() const { return m_nPeriod; }
    int GetCount() const { return m_nCount; }

    // "01", "16", "31", "HT", "61", "76"; empty for an unknown period.
    std::string FormatPeriodStart() const;
    // "15", "30", "HT", "60", "75", "FT"; empty for an unknown period.
    std::string FormatPeriodEnd() const;

private:
    int m_nPeriod = -1;
    int m_nCount = -1;
};

// The quarter hour of a goal minute: 1-15 give 0, ..., 76 and later 5. Minutes
// of overtime count as 90, a minute of 0 or less as 1.
int GetGoalPeriod(int minute);

// One team's wins, draws and defeats.
class CTeamResultCountData
{
public:
    CTeamResultCountData() = default;
    virtual ~CTeamResultCountData() = default;

    friend bool operator==(const CTeamResultCountData&, const CTeamResultCountData&) = default;

    void Set(int team, int wins, int draws, int defeats)
    {
        m_nTeam = team;
        m_nWins = wins;
        m_nDraws = draws;
        m_nDefeats = defeats;
    }
    void SetWins(int wins) { m_nWins = wins; }
    void SetDraws(int draws) { m_nDraws = draws; }
    void SetDefeats(int defeats) { m_nDefeats = defeats; }

    int GetTeam() const { return m_nTeam; }
    int GetWins() const { return m_nWins; }
    int GetDraws() const { return m_nDraws; }
    int GetDefeats() const { return m_nDefeats; }
    int GetMatchCount() const { return m_nWins + m_nDraws + m_nDefeats; }

private:
    int m_nTeam = -1;
    int m_nWins = -1;
    int m_nDraws = -1;
    int m_nDefeats = -1;
};

// Counts a result of firstGoals:secondGoals into the first rows of the two
// teams, each from its own side. A team of -1 or without a row is passed over;
// no row is added.
void AddResultToTeamCounts(std::vector<CTeamResultCountData>& rows, int firstGoals, int secondGoals, int firstTeam,
                           int secondTeam);

// Colour codes of the bet-ratio texts: the odds tables show them in the
// "Bet ratio profit" and "Bet ratio loss" colours.
constexpr int kBetRatioNone = 0;
constexpr int kBetRatioProfit = 1;
constexpr int kBetRatioLoss = 2;

// One team's odds sums for the bookmakers odds tables. "On" odds are those on
// the team to win, "against" odds those on its opponent to win; the won sums
// hold the odds of the outcome that came true.
class CTeamOddsStatsData
{
public:
    CTeamOddsStatsData() = default;
    virtual ~CTeamOddsStatsData() = default;

    friend bool operator==(const CTeamOddsStatsData&, const CTeamOddsStatsData&) = default;

    void SetTeam(int team) { m_nTeam = team; }

    // Counts one match; difference is the goal difference from the team's side.
    // A match with any odds of 1 or less is not counted.
    void AddMatch(double onOdds, double drawOdds, double againstOdds, int difference, bool atHome);

    int GetTeam() const { return m_nTeam; }
    int GetMatchCount() const { return m_all.matches; }
    int GetHomeMatchCount() const { return m_home.matches; }
    int GetAwayMatchCount() const { return m_away.matches; }
    double GetOnSum() const { return m_all.on; }
    double GetDrawSum() const { return m_all.draw; }
    double GetAgainstSum() const { return m_all.against; }
    double GetHomeOnSum() const { return m_home.on; }
    double GetHomeDrawSum() const { return m_home.draw; }
    double GetHomeAgainstSum() const { return m_home.against; }
    double GetAwayOnSum() const { return m_away.on; }
    double GetAwayDrawSum() const { return m_away.draw; }
    double GetAwayAgainstSum() const { return m_away.against; }
    double GetWonOnSum() const { return m_all.wonOn; }
    double GetWonDrawSum() const { return m_all.wonDraw; }
    double GetWonAgainstSum() const { return m_all.wonAgainst; }
    double GetHomeWonOnSum() const { return m_home.wonOn; }
    double GetHomeWonDrawSum() const { return m_home.wonDraw; }
    double GetHomeWonAgainstSum() const { return m_home.wonAgainst; }
    double GetAwayWonOnSum() const { return m_away.wonOn; }
    double GetAwayWonDrawSum() const { return m_away.wonDraw; }
    double GetAwayWonAgainstSum() const { return m_away.wonAgainst; }

    // Sum / matches with two decimals; "---" without matches.
    std::string FormatAverageOnOdds() const;
    std::string FormatAverageDrawOdds() const;
    std::string FormatAverageAgainstOdds() const;
    std::string FormatHomeAverageOnOdds() const;
    std::string FormatHomeAverageDrawOdds() const;
    std::string FormatHomeAverageAgainstOdds() const;
    std::string FormatAwayAverageOnOdds() const;
    std::string FormatAwayAverageDrawOdds() const;
    std::string FormatAwayAverageAgainstOdds() const;

    // The return in per cent of one unit staked on every counted match, with two
    // decimals and no per-cent sign; colorCode becomes kBetRatioProfit from 100
    // on, else kBetRatioLoss. Without matches "---" and kBetRatioNone.
    std::string FormatOnBetRatio(int& colorCode) const;
    std::string FormatDrawBetRatio(int& colorCode) const;
    std::string FormatAgainstBetRatio(int& colorCode) const;
    std::string FormatHomeOnBetRatio(int& colorCode) const;
    std::string FormatHomeDrawBetRatio(int& colorCode) const;
    std::string FormatHomeAgainstBetRatio(int& colorCode) const;
    std::string FormatAwayOnBetRatio(int& colorCode) const;
    std::string FormatAwayDrawBetRatio(int& colorCode) const;
    std::string FormatAwayAgainstBetRatio(int& colorCode) const;

private:
    // The sums of one selection of matches: all, home or away.
    struct COddsSums
    {
        int matches = 0;
        double on = 0.0;
        double draw = 0.0;
        double against = 0.0;
        double wonOn = 0.0;
        double wonDraw = 0.0;
        double wonAgainst = 0.0;

        void Add(double onOdds, double drawOdds, double againstOdds, int difference);

        friend bool operator==(const COddsSums&, const COddsSums&) = default;
    };

    int m_nTeam = -1;
    COddsSums m_all;
    COddsSums m_home;
    COddsSums m_away;
};

// One fixture that offers a sure win over the best odds of several bookmakers.
// The sure-wins search computes the values; the record only holds them.
class CSureWinData
{
public:
    CSureWinData() = default;
    virtual ~CSureWinData() = default;

    friend bool operator==(const CSureWinData&, const CSureWinData&) = default;

    void Clear() { *this = CSureWinData(); }
    // sureWin is the percentage won on the total stake; the stakes are the
    // shares of the total stake on 1, X and 2 in per cent.
    void Set(const std::string& competition, const std::string& homeTeam, const std::string& awayTeam, int date,
             double sureWin, double stake1, double stakeX, double stake2);
    // The bookmakers' entries that offer the best home, draw or away odds.
    void AddOdds1(const COddsEntry& odds) { m_arrOdds1.push_back(odds); }
    void AddOddsX(const COddsEntry& odds) { m_arrOddsX.push_back(odds); }
    void AddOdds2(const COddsEntry& odds) { m_arrOdds2.push_back(odds); }
    // Each of the three outcomes has at least one entry.
    bool IsComplete() const { return !m_arrOdds1.empty() && !m_arrOddsX.empty() && !m_arrOdds2.empty(); }

    std::string GetCompetition() const { return m_strCompetition; }
    std::string GetHomeTeam() const { return m_strHomeTeam; }
    std::string GetAwayTeam() const { return m_strAwayTeam; }
    int GetDate() const { return m_nDate; }
    double GetSureWin() const { return m_dSureWin; }
    double GetStake1() const { return m_dStake1; }
    double GetStakeX() const { return m_dStakeX; }
    double GetStake2() const { return m_dStake2; }
    const COddsArray& GetOdds1() const { return m_arrOdds1; }
    const COddsArray& GetOddsX() const { return m_arrOddsX; }
    const COddsArray& GetOdds2() const { return m_arrOdds2; }

private:
    std::string m_strCompetition;
    std::string m_strHomeTeam;
    std::string m_strAwayTeam;
    int m_nDate = 0;
    double m_dSureWin = 0.0;
    double m_dStake1 = 0.0;
    double m_dStakeX = 0.0;
    double m_dStake2 = 0.0;
    COddsArray m_arrOdds1;
    COddsArray m_arrOddsX;
    COddsArray m_arrOdds2;
};

// The eighteen current result series of one team: six over all its matches,
// six over its home and six over its away matches. Fed newest match first, a
// series counts the team's latest matches of its group up to the first one
// that ends it; an ended ("broken") series never grows again, so every length
// is a current run. The record knows its team by shown name only.
class CSeriesData
{
public:
    // The six series of a group, in their order within it.
    enum Series { kWins, kNoDefeats, kDraws, kNoDraws, kDefeats, kNoWins, kSeriesPerGroup };
    // The first index of each group.
    static constexpr int kAllMatches = 0;
    static constexpr int kHomeMatches = kSeriesPerGroup;
    static constexpr int kAwayMatches = 2 * kSeriesPerGroup;
    static constexpr int kSeriesCount = 3 * kSeriesPerGroup;

    CSeriesData() = default;
    explicit CSeriesData(std::string name) : m_strName(std::move(name)) {}

    friend bool operator==(const CSeriesData&, const CSeriesData&) = default;

    // One match of the team, at home or away; each touches the all-matches
    // group and the group of its venue.
    void AddHomeWin() { AddResult(kHomeMatches, kWin); }
    void AddHomeDraw() { AddResult(kHomeMatches, kDraw); }
    void AddHomeDefeat() { AddResult(kHomeMatches, kDefeat); }
    void AddAwayWin() { AddResult(kAwayMatches, kWin); }
    void AddAwayDraw() { AddResult(kAwayMatches, kDraw); }
    void AddAwayDefeat() { AddResult(kAwayMatches, kDefeat); }

    const std::string& GetName() const { return m_strName; }
    // index = group start + Series, 0 to kSeriesCount - 1.
    int GetLength(int index) const { return m_arrLengths.at(static_cast<size_t>(index)); }
    bool IsBroken(int index) const { return m_arrBroken.at(static_cast<size_t>(index)); }

private:
    enum Outcome { kWin, kDraw, kDefeat };

    void AddResult(int venueGroup, Outcome outcome);
    void AddToGroup(int group, Outcome outcome);

    std::string m_strName;
    std::array<int, kSeriesCount> m_arrLengths {};
    std::array<bool, kSeriesCount> m_arrBroken {};
};
