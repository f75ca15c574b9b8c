#pragma once

// "League statistics": the result summaries of the open season and of a
// chosen number of earlier seasons, and 27 statistics over the goal and
// red-card lists of the open season's matches. Every function takes the
// arrays it reads; the order of the matches decides only which spelling of a
// player's name a row keeps (the first met).

#include "model/match_data.h"
#include "model/season_data.h"
#include "model/team_data.h"
#include "views/match_statistics.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// The statistic kinds, in the order of the statistic choice.
inline constexpr int kLeagueStatisticCount = 27;
// The choice's texts, kind 0 "Scorers" to kind 26 "Goals in 2nd half".
const std::vector<std::string>& GetLeagueStatisticNames();

// What a statistic's list counts in kinds 6 to 23: a team's wins, draws or
// defeats over one half.
enum class TeamOutcome { Wins = 1, Draws = 2, Defeats = 3 };

// The columns of a kind; with no goal details the one wide column of
// "No statistics available" whatever the kind.
std::vector<CViewColumn> SetupStatisticsColumns(int kind, bool goalDetails);
// The header texts the CSV writes for those columns: none without goal details.
std::vector<std::string> GetStatisticsHeaders(int kind, bool goalDetails);

// The builders, each with its kind's columns.
CViewTable ShowScorers(const CMatchArray& matches, const CTeamArray& teams);
CViewTable ShowRedCards(const CMatchArray& matches, const CTeamArray& teams);
CViewTable ShowFullTimeResults(const CMatchArray& matches);
CViewTable ShowHalfTimeResults(const CMatchArray& matches);
CViewTable ShowHalfFullResults(const CMatchArray& matches);
CViewTable ShowGoalsScoringTimes(const CMatchArray& matches);
// Every team of the array with its outcome count over the half at the venue,
// most first, then by shown name.
CViewTable ShowTeamHalfResults(const CMatchArray& matches, const CTeamArray& teams, GoalHalf half, TeamVenue venue,
                               TeamOutcome outcome);
CViewTable ShowGoalsPerMatch(const CMatchArray& matches, GoalHalf half);

// The statistic of a kind 0 to 26; without goal details the one row
// "No statistics available". An unknown kind gives its columns and no row.
CViewTable BuildLeagueStatistic(int kind, const CMatchArray& matches, const CTeamArray& teams, bool goalDetails);

// One summary block: its row (none without matches) and the five box texts,
// empty without matches.
struct CSeasonSummary
{
    CViewTable table;
    std::string homeWinPercent;
    std::string drawPercent;
    std::string awayWinPercent;
    std::string homeGoalsPerMatch;
    std::string awayGoalsPerMatch;
};

// The summary of the open season's matches, from their stored scores; a
// competition with overtime results shows the overtime wins apart.
CSeasonSummary SummariseActualSeason(const CMatchArray& matches, bool overtimeResults);
// The same over the earlier seasons at most depth seasons back.
CSeasonSummary SummarisePreviousSeasons(const std::vector<CSeasonData>& seasons, int depth, bool overtimeResults);
// The largest distance back among the earlier seasons, 0 for none.
int GetDeepestPreviousSeason(const std::vector<CSeasonData>& seasons);
// The depth chosen at start: the deepest, but 3 when that is deeper.
int GetDefaultPreviousSeasons(int deepest);
