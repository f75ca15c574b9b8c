#pragma once

// The current power of a team (its form: the overall power at the end of a
// replay, from 1000 for every team, of all matches between the first and the
// last of its last 8 matches), the power table, and the power series of the
// power comparisons. Every replay works on copies: the competition's own
// arrays are never changed.
//
// Dates are yyyymmdd, 0 for no limit; a match lies up to a date when it was
// played on or before it.

#include "model/match_data.h"
#include "model/team_data.h"

constexpr int kCurrentPowerMatches = 8;
constexpr int kCurrentPowerKind = 12; // replay a window of dates from 1000
constexpr int kOverallPowerKind = 13; // replay everything up to a date from the start powers
constexpr int kHomeAwayPowerKind = 14;

// Kind 12: the matches dated from..to replayed with every team starting at
// 1000 (nothing when from or to is 0). Kind 13: the matches up to to replayed
// from the start powers (nothing when to is 0).
void ReplayPowersFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, CTeamArray& teams,
                            CMatchArray& matches, int from, int to, int kind);
void ReplayPowers(CTeamArray& teams, CMatchArray& matches, int from, int to, int kind);

// Up to count matches of each team (0: all) up to the date, newest first.
void CollectLastMatchesFromArrays(const CMatchArray& sourceMatches, int teamA, int teamB, CMatchArray& listA,
                                  CMatchArray& listB, int count, int date);
void CollectLastMatches(int teamA, int teamB, CMatchArray& listA, CMatchArray& listB, int count, int date);
// All home matches of a and all away matches of b up to the date, newest first.
void CollectHomeAndAwayMatchesFromArrays(const CMatchArray& sourceMatches, int teamA, int teamB, CMatchArray& listA,
                                         CMatchArray& listB, int date);
void CollectHomeAndAwayMatches(int teamA, int teamB, CMatchArray& listA, CMatchArray& listB, int date);

// The kind-12 replay over the dates of a newest-first match list.
void ReplayLastMatchesSpanFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams,
                                     const CMatchArray& list, CTeamArray& teams, CMatchArray& matches);
void ReplayLastMatchesSpan(const CMatchArray& list, CTeamArray& teams, CMatchArray& matches);

void ComputeCurrentPowersFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, int team,
                                    CTeamArray& teams, int date);
void ComputeCurrentPowers(int team, CTeamArray& teams, int date);
int GetCurrentPowerFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, int team, int date);

// A team's matches dated before a date (all of them for 0): whether a
// prediction rests on enough of them.
struct CTeamMatchCounts
{
    int all = 0;
    int home = 0;
    int away = 0;
};
CTeamMatchCounts CountTeamMatchesBefore(const CMatchArray& matches, int team, int date);
int GetCurrentPower(int team, int date);

// Every team of the open competition with its current-power replay copy,
// ordered by current power and then by stored overall power, highest first.
void BuildPowerTable(CTeamArray& teams, CTeamArray& currentPowerTeams);

// What a power comparison of two teams shows.
struct CPowerSeries
{
    CMatchArray listA, listB;
    std::vector<int> seriesA1, seriesA2, seriesB1, seriesB2;
    int valueA = 0, valueB = 0, difference = 0;
    int lowestA = -1, highestA = -1, lowestB = -1, highestB = -1;
    int trendA = 0, trendB = 0;
};

// 0 none, 1 the value lies near its lowest, 2 near its highest.
int GetPowerTrend(int value, int lowest, int highest, int margin);

void CollectCurrentPowerSeries(int teamA, int teamB, CPowerSeries& series, int date);
void CollectOverallPowerSeries(int teamA, int teamB, CPowerSeries& series, int date);
void CollectHomeAwayPowerSeries(int teamA, int teamB, CPowerSeries& series, int date);
