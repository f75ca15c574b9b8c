/*
 * Builds a team's statistics tables and their column headers. A statistic is chosen by its kind,
 * the index of its name in GetTeamStatisticNames; BuildTeamStatistic dispatches the kind to one
 * builder, which takes the team's matches, counts them with a match-statistics helper and turns
 * the counts into rows. Every table gets its columns from SetUpColumns, so the headers
 * GetTeamStatisticsHeaders reports match the table built for the same kind and goalDetails.
 */
#include "views/team_statistics.h"

#include "views/match_statistics.h"

namespace {

// Kinds are indexes into the names list; kind 5, the home half/full results, has no constant of
// its own and appears as kHalfFullKind + 1.
constexpr int kScorersKind = 0;
constexpr int kRedCardsKind = 1;
constexpr int kFullTimeKind = 2;
constexpr int kHalfTimeKind = 3;
constexpr int kHalfFullKind = 4;
constexpr int kHalfFullAwayKind = 6;
constexpr int kScoredKind = 7;
constexpr int kReceivedKind = 8;
constexpr int kGoalsInMatchKind = 9;
constexpr int kGoalsInFirstHalfKind = 10;
constexpr int kGoalsInSecondHalfKind = 11;

constexpr ViewAlign L = ViewAlign::Left;
constexpr ViewAlign C = ViewAlign::Center;

// Kinds 4 to 6 share one column set, and kinds 9 to 11 as well as any unknown kind fall through to
// the goals-per-match set.
std::vector<CViewColumn> ColumnsOfKind(int kind)
{
    switch (kind) {
    case kScorersKind:
    case kRedCardsKind: return {{"", 20, L}, {"Player", 140, L}, {kind == kScorersKind ? "Goals" : "Red Cards", 70, C}};
    case kFullTimeKind:
    case kHalfTimeKind:
        return {{kind == kFullTimeKind ? "FT Result" : "HT Result", 110, C}, {"Count", 70, C}, {"%", 70, C}};
    case kScoredKind:
    case kReceivedKind:
        return {{"From", 60, C}, {"To", 60, C}, {kind == kScoredKind ? "Scored" : "Received", 80, C}, {"%", 60, C}};
    default: break;
    }
    if (kind >= kHalfFullKind && kind <= kHalfFullAwayKind)
        return {{"HT", 80, C}, {"FT", 80, C}, {"Count", 55, C}, {"%", 50, C}};
    return {{"", 20, C}, {"Goals", 50, C}, {"Count", 90, C}, {"%", 70, C}};
}

CViewTable WithColumns(int kind, std::vector<CViewRow> rows)
{
    CViewTable table;
    // Going through SetUpColumns gives a built table exactly the columns GetTeamStatisticsHeaders
    // names for the same kind.
    table.columns = SetUpColumns(kind, true);
    table.rows = std::move(rows);
    return table;
}

std::vector<CStatisticsMatch> TeamMatches(const CMatchArray& matches, int team)
{
    return TakeTeamFirst(matches, team, TeamVenue::All);
}

CViewTable PlayerTable(int kind, const CMatchArray& matches, int team, PlayerEvents events)
{
    return WithColumns(kind, MakePlayerRows(CountPlayers(TeamMatches(matches, team), events, false), {}, false));
}

CViewTable GoalsPerMatchTable(int kind, const CMatchArray& matches, int team, GoalHalf half)
{
    return WithColumns(kind, MakeGoalsPerMatchRows(CountGoalsPerMatch(TeamMatches(matches, team), half)));
}

} // namespace

const std::vector<std::string>& GetTeamStatisticNames()
{
    // Each name's position is its kind, so the order must follow the kind constants above.
    static const std::vector<std::string> names = {
        "Scorers",
        "Red Cards",
        "Full time results",
        "Half time results",
        "Half/Full results (overall)",
        "Half/Full results (home matches)",
        "Half/Full results (away matches)",
        "Goals scoring (min)",
        "Goals receiving (min)",
        "Goals in match",
        "Goals in 1st half",
        "Goals in 2nd half",
    };
    return names;
}

std::vector<CViewColumn> SetUpColumns(int kind, bool goalDetails)
{
    // Without goal details, every kind gets the columns of the no-statistics table at width 270,
    // the table BuildTeamStatistic returns in that case.
    if (!goalDetails)
        return MakeNoStatisticsTable(270).columns;
    std::vector<CViewColumn> columns = ColumnsOfKind(kind);
    columns.front().align = kind == kScorersKind || kind == kRedCardsKind ? ViewAlign::Left : ViewAlign::Center;
    return columns;
}

std::vector<std::string> GetTeamStatisticsHeaders(int kind, bool goalDetails)
{
    return GetHeaderTexts(SetUpColumns(kind, goalDetails));
}

// Linear search by shown name: with duplicates the first index wins, and -1 means no team has that
// name, which is also the result for an empty array.
int FindTeamByShownName(const CTeamArray& teams, const std::string& name)
{
    for (size_t team = 0; team < teams.size(); ++team) {
        if (teams[team].GetDisplayName() == name)
            return static_cast<int>(team);
    }
    return -1;
}

CViewTable BuildScorers(const CMatchArray& matches, int team)
{
    return PlayerTable(kScorersKind, matches, team, PlayerEvents::Goals);
}

CViewTable BuildRedCards(const CMatchArray& matches, int team)
{
    return PlayerTable(kRedCardsKind, matches, team, PlayerEvents::RedCards);
}

CViewTable BuildFullTimeResults(const CMatchArray& matches, int team)
{
    return WithColumns(kFullTimeKind, MakeScoreRows(CountScores(TeamMatches(matches, team), GoalHalf::Whole)));
}

CViewTable BuildHalfTimeResults(const CMatchArray& matches, int team)
{
    return WithColumns(kHalfTimeKind, MakeScoreRows(CountScores(TeamMatches(matches, team), GoalHalf::First)));
}

CViewTable BuildHalfFullResults(const CMatchArray& matches, int team, int kind)
{
    // The cast turns kinds 4, 5 and 6 into TeamVenue values 0, 1 and 2, which must stand for
    // overall, home and away in the names' order.
    const auto venue = static_cast<TeamVenue>(kind - kHalfFullKind);
    return WithColumns(kind, MakeHalfFullRows(CountHalfFullResults(TakeTeamFirst(matches, team, venue)), true, false));
}

CViewTable BuildGoalsScoredByPeriod(const CMatchArray& matches, int team)
{
    // The two flags are swapped between the scored and the received tables; the rows are built the
    // same way for both.
    return WithColumns(kScoredKind, MakeGoalPeriodRows(CountGoalPeriods(TeamMatches(matches, team), true, false), false));
}

CViewTable BuildGoalsReceivedByPeriod(const CMatchArray& matches, int team)
{
    return WithColumns(kReceivedKind,
                       MakeGoalPeriodRows(CountGoalPeriods(TeamMatches(matches, team), false, true), false));
}

CViewTable BuildGoalsInMatch(const CMatchArray& matches, int team)
{
    return GoalsPerMatchTable(kGoalsInMatchKind, matches, team, GoalHalf::Whole);
}

CViewTable BuildGoalsInFirstHalf(const CMatchArray& matches, int team)
{
    return GoalsPerMatchTable(kGoalsInFirstHalfKind, matches, team, GoalHalf::First);
}

CViewTable BuildGoalsInSecondHalf(const CMatchArray& matches, int team)
{
    return GoalsPerMatchTable(kGoalsInSecondHalfKind, matches, team, GoalHalf::Second);
}

CViewTable BuildTeamStatistic(int kind, const CMatchArray& matches, int team, bool goalDetails)
{
    // Checked before the kind, so any kind, even an unknown one, gives the no-statistics table.
    if (!goalDetails)
        return MakeNoStatisticsTable(270);
    switch (kind) {
    case kScorersKind: return BuildScorers(matches, team);
    case kRedCardsKind: return BuildRedCards(matches, team);
    case kFullTimeKind: return BuildFullTimeResults(matches, team);
    case kHalfTimeKind: return BuildHalfTimeResults(matches, team);
    case kHalfFullKind:
    case kHalfFullKind + 1:
    case kHalfFullAwayKind: return BuildHalfFullResults(matches, team, kind);
    case kScoredKind: return BuildGoalsScoredByPeriod(matches, team);
    case kReceivedKind: return BuildGoalsReceivedByPeriod(matches, team);
    case kGoalsInMatchKind: return BuildGoalsInMatch(matches, team);
    case kGoalsInFirstHalfKind: return BuildGoalsInFirstHalf(matches, team);
    case kGoalsInSecondHalfKind: return BuildGoalsInSecondHalf(matches, team);
    // An unknown kind, e.g. 12, gets the goals-per-match columns from ColumnsOfKind's last return
    // and no rows.
    default: return WithColumns(kind, {});
    }
}
