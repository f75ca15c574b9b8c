#pragma once

// The league tables of the open competition (overall, home and away) and the
// merged team lists of its earlier seasons for the history tables.

#include "model/match_data.h"
#include "model/team_data.h"

#include <vector>

// Table kinds, the window kinds of the three table views.
constexpr int kOverallTable = 20;
constexpr int kHomeTable = 21;
constexpr int kAwayTable = 22;

// Which part of a match a table counts.
constexpr int kFullScore = 0;
constexpr int kFirstHalf = 1;
constexpr int kSecondHalf = 2;

// One league-table row: what the counted matches of a team gave, plus the
// results carried in from outside the stored matches (its corrections).
// Points are counted with the competition's point values at the time of the
// match; the corrections are turned into points when they are read.
class CTableRowData
{
public:
    CTableRowData() = default;
    // A limit of 0 or less counts every match.
    CTableRowData(int overallLimit, int homeLimit, int awayLimit)
        : m_nOverallLimit(overallLimit), m_nHomeLimit(homeLimit), m_nAwayLimit(awayLimit)
    {
    }

    void SetTeam(int team, int homeWinsCorrection, int homeDrawsCorrection, int homeDefeatsCorrection,
                 int homeGoalsForCorrection, int homeGoalsAgainstCorrection, int awayWinsCorrection,
                 int awayDrawsCorrection, int awayDefeatsCorrection, int awayGoalsForCorrection,
                 int awayGoalsAgainstCorrection, int pointsCorrection);

    // A match of the row's team at home, and away; the goals are the home and
    // the away team's. A draw is a draw whatever the overtime flag says.
    void AddHomeMatch(int homeGoals, int awayGoals, int overtime);
    void AddAwayMatch(int homeGoals, int awayGoals, int overtime);

    int GetTeam() const { return m_nTeam; }

    // All matches: counted ones plus both venues' corrections. The points
    // include the points correction; the points per match leave it out.
    int GetMatches() const;
    int GetWins() const;
    int GetWinsOvertime() const { return m_all.winsOvertime; }
    int GetDraws() const;
    int GetDefeatsOvertime() const { return m_all.defeatsOvertime; }
    int GetDefeats() const;
    int GetGoalsFor() const;
    int GetGoalsAgainst() const;
    int GetPoints() const;
    double GetPointsPerMatch() const;
    // Of the counted matches only.
    int GetGoalDifference() const { return m_all.goalsFor - m_all.goalsAgainst; }

    // Home matches: counted ones plus the home corrections, without the points correction.
    int GetHomeMatches() const;
    int GetHomeWins() const { return m_home.wins + m_homeCorrections.wins; }
    int GetHomeWinsOvertime() const { return m_home.winsOvertime; }
    int GetHomeDraws() const { return m_home.draws + m_homeCorrections.draws; }
    int GetHomeDefeatsOvertime() const { return m_home.defeatsOvertime; }
    int GetHomeDefeats() const { return m_home.defeats + m_homeCorrections.defeats; }
    int GetHomeGoalsFor() const { return m_home.goalsFor + m_homeCorrections.goalsFor; }
    int GetHomeGoalsAgainst() const { return m_home.goalsAgainst + m_homeCorrections.goalsAgainst; }
    int GetHomePoints() const;
    double GetHomePointsPerMatch() const;
    int GetHomeGoalDifference() const { return m_home.goalsFor - m_home.goalsAgainst; }

    // Away matches: the mirror of the home ones.
    int GetAwayMatches() const;
    int GetAwayWins() const { return m_away.wins + m_awayCorrections.wins; }
    int GetAwayWinsOvertime() const { return m_away.winsOvertime; }
    int GetAwayDraws() const { return m_away.draws + m_awayCorrections.draws; }
    int GetAwayDefeatsOvertime() const { return m_away.defeatsOvertime; }
    int GetAwayDefeats() const { return m_away.defeats + m_awayCorrections.defeats; }
    int GetAwayGoalsFor() const { return m_away.goalsFor + m_awayCorrections.goalsFor; }
    int GetAwayGoalsAgainst() const { return m_away.goalsAgainst + m_awayCorrections.goalsAgainst; }
    int GetAwayPoints() const;
    double GetAwayPointsPerMatch() const;
    int GetAwayGoalDifference() const { return m_away.goalsFor - m_away.goalsAgainst; }

    int GetPointsCorrection() const { return m_nPointsCorrection; }
    int GetOverallLimit() const { return m_nOverallLimit; }
    int GetHomeLimit() const { return m_nHomeLimit; }
    int GetAwayLimit() const { return m_nAwayLimit; }
    int GetHomeMatchesCounted() const { return m_nHomeCounted; }
    int GetAwayMatchesCounted() const { return m_nAwayCounted; }

    friend bool operator==(const CTableRowData&, const CTableRowData&) = default;

private:
    struct CCounters
    {
        int played = 0;
        int wins = 0;
        int winsOvertime = 0;
        int draws = 0;
        int defeatsOvertime = 0;
        int defeats = 0;
        int goalsFor = 0;
        int goalsAgainst = 0;
        int points = 0;

        void Add(int goalsScored, int goalsReceived, int overtime);
        friend bool operator==(const CCounters&, const CCounters&) = default;
    };
    struct CCorrections
    {
        int wins = 0;
        int draws = 0;
        int defeats = 0;
        int goalsFor = 0;
        int goalsAgainst = 0;

        int GetMatches() const { return wins + draws + defeats; }
        friend bool operator==(const CCorrections&, const CCorrections&) = default;
    };

    bool IsOverallLimitReached() const;

    int m_nTeam = 0;
    CCounters m_all;
    CCounters m_home;
    CCorrections m_homeCorrections;
    CCounters m_away;
    CCorrections m_awayCorrections;
    int m_nPointsCorrection = 0;
    int m_nOverallLimit = 0;
    int m_nHomeLimit = 0;
    int m_nAwayLimit = 0;
    int m_nHomeCounted = 0;
    int m_nAwayCounted = 0;
};

using CTableRowArray = std::vector<CTableRowData>;

// One row per team (row i belongs to team i), ranked for the kind. Dates are
// yyyymmdd, both ends inclusive, 0 or less leaves an end open. With first N
// (above 0) each team counts its first N matches of the window, else with last
// N (above 0) its last N; the N limits the overall, home or away matches as the
// kind says. half picks the full score or a half (kFullScore, kFirstHalf,
// kSecondHalf). The matches are left sorted by date: oldest first with first
// N, newest first otherwise.
void ComputeLeagueTable(const CTeamArray& teams, CMatchArray& matches, CTableRowArray& rows, int kind, int fromDate,
                        int toDate, int firstN, int lastN, int half);
// The same over the open competition (g_arrTeams and g_arrMatches).
void ComputeCurrentLeagueTable(CTableRowArray& rows, int kind, int fromDate, int toDate, int firstN, int lastN,
                               int half);

// The goals of the half from the goal events (none without goal details), or
// the final score for kFullScore; 0 and 0 for any other half.
void GetHalfGoals(const CMatchData& match, int half, int& homeGoals, int& awayGoals);

// Ranks rows first..last by points, then the goal difference of the counted
// matches, then goals for, each of the kind's venue. Any other kind leaves the
// order as it is.
void SortTableRows(CTableRowArray& rows, int first, int last, int kind);

// The team lists of the history tables from g_arrHistoryTeams over the count
// most recent earlier seasons (0 or less, or too many: all of them): first the
// teams with the counters of the most recent season, then the same teams with
// the counters summed over the seasons, both by name. Teams without a result
// in either are dropped; no seasons give no lists.
void MergeHistoryTeams(std::vector<CSeasonTeams>& seasons, int count);
