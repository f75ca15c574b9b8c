#pragma once

// "Team statistics": twelve statistics over every match of one team of the
// open competition, from the goal and red-card lists, the team's side first:
// its scorers and players sent off, its scores, its half-time/full-time
// outcomes, the goals it scored and received per quarter hour, and the goals
// of its matches.

#include "model/match_data.h"
#include "model/team_data.h"
#include "views/view_table.h"

#include <string>
#include <vector>

inline constexpr int kTeamStatisticCount = 12;
// The choice's texts, kind 0 "Scorers" to kind 11 "Goals in 2nd half".
const std::vector<std::string>& GetTeamStatisticNames();

// The columns of a kind; with no goal details the one wide column of
// "No statistics available" whatever the kind.
std::vector<CViewColumn> SetUpColumns(int kind, bool goalDetails);
// The header texts the CSV writes for those columns: one empty header
// without goal details.
std::vector<std::string> GetTeamStatisticsHeaders(int kind, bool goalDetails);

// The first team of the array with exactly that shown name, -1 for none.
int FindTeamByShownName(const CTeamArray& teams, const std::string& name);

// The builders over the team's matches in array order, each with its kind's
// columns.
CViewTable BuildScorers(const CMatchArray& matches, int team);
CViewTable BuildRedCards(const CMatchArray& matches, int team);
CViewTable BuildFullTimeResults(const CMatchArray& matches, int team);
CViewTable BuildHalfTimeResults(const CMatchArray& matches, int team);
// Kind 4 over all the team's matches, 5 over its home matches, 6 its away ones.
CViewTable BuildHalfFullResults(const CMatchArray& matches, int team, int kind);
CViewTable BuildGoalsScoredByPeriod(const CMatchArray& matches, int team);
CViewTable BuildGoalsReceivedByPeriod(const CMatchArray& matches, int team);
CViewTable BuildGoalsInMatch(const CMatchArray& matches, int team);
CViewTable BuildGoalsInFirstHalf(const CMatchArray& matches, int team);
CViewTable BuildGoalsInSecondHalf(const CMatchArray& matches, int team);

// The statistic of a kind 0 to 11 for the team; without goal details the one
// row "No statistics available". An unknown kind gives its columns and no row.
CViewTable BuildTeamStatistic(int kind, const CMatchArray& matches, int team, bool goalDetails);
