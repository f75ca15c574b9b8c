#pragma once

// The counting shared by the league and the team statistics. Each match is
// taken as two oriented sides: the league statistics pass the home side
// first, the team statistics the chosen team's side. Every count comes from
// the goal and red-card lists (minute and player), never from the stored
// score, so a statistic of one side mirrors the other's.

#include "model/match_data.h"
#include "model/team_data.h"
#include "model/view_records.h"
#include "views/view_table.h"

#include <array>
#include <string>
#include <vector>

// One side of a match: its team and its goal and red-card lists.
struct CStatisticsSide
{
    int team = -1;
    const CPlayerEventArray* goals = nullptr;
    const CPlayerEventArray* redCards = nullptr;
};

// A match as the statistics see it; the lists belong to the match array the
// sides were taken from, which must outlive them.
struct CStatisticsMatch
{
    CStatisticsSide first;
    CStatisticsSide second;
};

// Which goals count: all, those up to minute 45, or those after it (overtime
// goals included).
enum class GoalHalf { Whole, First, Second };

// Which of a team's matches count.
enum class TeamVenue { All, Home, Away };

// The sides' lists counted by the player statistics.
enum class PlayerEvents { Goals, RedCards };

// The matches of the array with the home side first.
std::vector<CStatisticsMatch> TakeHomeFirst(const CMatchArray& matches);
// The matches of the team at the venue, in array order, its own side first.
std::vector<CStatisticsMatch> TakeTeamFirst(const CMatchArray& matches, int team, TeamVenue venue);

// The goals of the list in that half.
int CountGoals(const CPlayerEventArray& goals, GoalHalf half);

// The players of the sides' goal or red-card lists, the first side's only or
// both, keyed by name (case ignored) and team; a row keeps the name as first
// met. In goal lists "<Awarded>" ends the list for the match and a "(pen)"
// after the name is cut off. Sorted own goals last, most first.
std::vector<CScorerData> CountPlayers(const std::vector<CStatisticsMatch>& matches, PlayerEvents events,
                                      bool bothSides);
// How often each score (first side's goals, second side's) occurred in the
// half, fewest goals first.
std::vector<CScoreCountData> CountScores(const std::vector<CStatisticsMatch>& matches, GoalHalf half);
// The nine pairs of half-time and full-time result, first side's view, in
// result order, pairs that never occurred with count 0.
std::vector<CHalfFullData> CountHalfFullResults(const std::vector<CStatisticsMatch>& matches);
// The goals per quarter hour (periods 0 to 5) of the first side, the second
// or both.
std::array<int, 6> CountGoalPeriods(const std::vector<CStatisticsMatch>& matches, bool firstSide, bool secondSide);
// How many matches had 0 to 19 goals of both sides in the half; a match of 20
// or more is not counted.
std::array<int, 20> CountGoalsPerMatch(const std::vector<CStatisticsMatch>& matches, GoalHalf half);

// The shown name of the team at that index; empty for an index outside the array.
std::string GetShownTeamName(const CTeamArray& teams, int team);

// count / base x 100 as "%.1lf", "---" for a base of 0 or less.
std::string FormatStatisticsPercent(long long count, long long base);

// The rows of the counts above, each with its count and "%" cells. The
// half/full and period rows begin with an empty cell when leadingCell is set
// (the league's narrow first column); the period rows are the nine of the
// two halves, with a sum row after each half and a blank row between.
// Player rows: an empty cell, the name, the team's shown name when withTeam
// is set, the count.
std::vector<CViewRow> MakePlayerRows(const std::vector<CScorerData>& players, const CTeamArray& teams, bool withTeam);
std::vector<CViewRow> MakeScoreRows(const std::vector<CScoreCountData>& scores);
std::vector<CViewRow> MakeHalfFullRows(const std::vector<CHalfFullData>& results, bool teamView, bool leadingCell);
std::vector<CViewRow> MakeGoalPeriodRows(const std::array<int, 6>& periods, bool leadingCell);
std::vector<CViewRow> MakeGoalsPerMatchRows(const std::array<int, 20>& counts);

// The text shown in place of every statistic when the competition records
// no goal details.
inline constexpr const char* kNoStatisticsText = "No statistics available";
// One centred column of that width with an empty header and the one row.
CViewTable MakeNoStatisticsTable(int width);

// The header texts of the columns, in order.
std::vector<std::string> GetHeaderTexts(const std::vector<CViewColumn>& columns);

// The CSV of a statistics list: the title and an empty line, the header
// texts each followed by ";", then every row with a blank before each cell.
std::string FormatStatisticsCsv(const CViewTable& table, const std::string& title,
                                const std::vector<std::string>& headers);
