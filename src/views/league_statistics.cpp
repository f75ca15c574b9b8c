/*
 * Builds the league statistics tables, one per kind number. GetLeagueStatisticNames lists them in
 * kind order, and SetupStatisticsColumns gives the columns of a kind. BuildLeagueStatistic
 * dispatches a kind to its Show function, which counts over the matches and wraps the rows with
 * WithColumns so rows and columns agree. Kinds 6 to 23, and 24 onward, are decoded arithmetically
 * into an outcome, half and venue, or into a half. Without goal details every kind yields the same
 * no-statistics table. Summarise turns the five result classes of the current season, or of a
 * range of previous seasons, into a count row and rounded percentages.
 */
#include "views/league_statistics.h"

#include "model/record_sorts.h"
#include "platform/number_text.h"

#include <algorithm>

namespace {

// Kind numbers index GetLeagueStatisticNames: 0 to 5 are the single tables, 6 to 23 the team half
// results, and 24 onward goals per match.
constexpr int kScorersKind = 0;
constexpr int kRedCardsKind = 1;
constexpr int kFullTimeKind = 2;
constexpr int kHalfTimeKind = 3;
constexpr int kHalfFullKind = 4;
constexpr int kGoalTimesKind = 5;
constexpr int kFirstTeamHalfKind = 6;
constexpr int kLastTeamHalfKind = 23;
constexpr int kGoalsInMatchKind = 24;

// The columns of kinds 6 to 23 name the counted outcome.
const char* OutcomeHeader(TeamOutcome outcome)
{
    switch (outcome) {
    case TeamOutcome::Draws: return "Draws";
    case TeamOutcome::Defeats: return "Defeats";
    default: return "Wins";
    }
}

// Kinds 6 to 23 go by outcome, then half, then venue.
TeamOutcome OutcomeOfKind(int kind) { return static_cast<TeamOutcome>((kind - kFirstTeamHalfKind) / 6 + 1); }
// Worked case for kind 17: the outcome is (17 - 6) / 6 + 1 = 2, 11 % 6 = 5 gives the second half,
// and 11 % 3 = 2 is the venue. Its name is "2nd half draws (away matches)".
GoalHalf HalfOfKind(int kind) { return (kind - kFirstTeamHalfKind) % 6 < 3 ? GoalHalf::First : GoalHalf::Second; }
TeamVenue VenueOfKind(int kind) { return static_cast<TeamVenue>((kind - kFirstTeamHalfKind) % 3); }
// Kinds 24, 25 and 26 give half values 0, 1 and 2, the inverse of ShowGoalsPerMatch adding the
// half to 24.
GoalHalf HalfOfGoalsKind(int kind) { return static_cast<GoalHalf>(kind - kGoalsInMatchKind); }

constexpr ViewAlign L = ViewAlign::Left;
constexpr ViewAlign C = ViewAlign::Center;

// Kinds 24 and beyond, and any kind not matched here, fall through to the goals-per-match columns.
std::vector<CViewColumn> ColumnsOfKind(int kind)
{
    switch (kind) {
    case kScorersKind:
    case kRedCardsKind:
        // Scorers and red cards share one shape and differ only in the count's header.
        return {{"", 20, L}, {"Player", 120, L}, {"Team", 120, C}, {kind == kScorersKind ? "Goals" : "Red Cards", 70, C}};
    case kFullTimeKind:
    case kHalfTimeKind:
        return {{kind == kFullTimeKind ? "FT Result" : "HT Result", 120, C}, {"Count", 70, C}, {"%", 70, C}};
    case kHalfFullKind:
        return {{"", 20, C}, {"HT", 80, C}, {"FT", 80, C}, {"Count", 55, C}, {"%", 50, C}};
    case kGoalTimesKind:
        return {{"", 20, C}, {"From", 60, C}, {"To", 60, C}, {"Scored", 90, C}, {"%", 70, C}};
    default:
        break;
    }
    if (kind >= kFirstTeamHalfKind && kind <= kLastTeamHalfKind)
        return {{"", 20, L}, {"Team", 120, L}, {OutcomeHeader(OutcomeOfKind(kind)), 70, C}, {"All", 70, C}, {"%", 70, C}};
    return {{"", 20, C}, {"Goals", 50, C}, {"Count", 90, C}, {"%", 70, C}};
}

// Columns always come from SetupStatisticsColumns with details on, so a table carries the same
// headers that GetStatisticsHeaders reports for its kind.
CViewTable WithColumns(int kind, std::vector<CViewRow> rows)
{
    CViewTable table;
    table.columns = SetupStatisticsColumns(kind, true);
    table.rows = std::move(rows);
    return table;
}

int CountOf(const CTeamResultCountData& row, TeamOutcome outcome)
{
    switch (outcome) {
    case TeamOutcome::Draws: return row.GetDraws();
    case TeamOutcome::Defeats: return row.GetDefeats();
    default: return row.GetWins();
    }
}

// This is the inverse of the three decoders. For example, second half, venue 2 and outcome value 2
// give 6 + 6 + 3 + 2 = 17.
int KindOfTeamHalfResults(GoalHalf half, TeamVenue venue, TeamOutcome outcome)
{
    return kFirstTeamHalfKind + (static_cast<int>(outcome) - 1) * 6 + (half == GoalHalf::Second ? 3 : 0) +
           static_cast<int>(venue);
}

// The five result classes of the summaries; every match is in exactly one.
struct CResultCounts
{
    long long matches = 0;
    long long homeWins = 0;
    long long homeWinsOvertime = 0;
    long long draws = 0;
    long long awayWins = 0;
    long long awayWinsOvertime = 0;
    long long homeGoals = 0;
    long long awayGoals = 0;

    void Add(const CMatchArray& array)
    {
        // The else-if chain puts each match in the first class whose test holds, and sends
        // whatever all four tests reject to away overtime wins, so matches equals the sum of the
        // five counts.
        for (const CMatchData& match : array) {
            ++matches;
            if (match.IsHomeWin())
                ++homeWins;
            else if (match.IsHomeWinInOvertime())
                ++homeWinsOvertime;
            else if (match.IsDraw())
                ++draws;
            else if (match.IsAwayWin())
                ++awayWins;
            else
                ++awayWinsOvertime;
            homeGoals += match.GetHomeGoals();
            awayGoals += match.GetAwayGoals();
        }
    }
};

// The overtime columns sit each overtime class next to its regular one (HW, HW ot, Draw, AW ot,
// AW), and Summarise fills them in that order.
std::vector<CViewColumn> SummaryColumns(bool overtimeResults)
{
    if (overtimeResults)
        return {{"Matches", 70, C}, {"HW", 42, C},         {"HW ot", 43, C},      {"Draw", 42, C},
                {"AW ot", 42, C},   {"AW", 42, C},         {"Home goals", 70, C}, {"Away goals", 70, C}};
    return {{"Matches", 70, C}, {"Home win", 70, C}, {"Draw", 70, C},
            {"Away win", 70, C}, {"Home goals", 70, C}, {"Away goals", 70, C}};
}

CSeasonSummary Summarise(const CResultCounts& counts, bool overtimeResults)
{
    CSeasonSummary summary;
    summary.table.columns = SummaryColumns(overtimeResults);
    // With no matches only the columns are set and the percentage strings keep their initial
    // values, so nothing is divided by zero.
    if (counts.matches <= 0)
        return summary;
    std::vector<long long> numbers = {counts.matches, counts.homeWins};
    if (overtimeResults)
        numbers.insert(numbers.end(), {counts.homeWinsOvertime, counts.draws, counts.awayWinsOvertime, counts.awayWins});
    else
        numbers.insert(numbers.end(), {counts.draws, counts.awayWins});
    numbers.insert(numbers.end(), {counts.homeGoals, counts.awayGoals});
    CViewRow row;
    for (const long long number : numbers)
        row.cells.emplace_back(std::to_string(number));
    summary.table.rows.push_back(std::move(row));

    // A match decided in overtime was drawn after regular time.
    const auto n = static_cast<double>(counts.matches);
    const double homeWin = static_cast<double>(counts.homeWins) * 100.0 / n;
    const double draw =
        static_cast<double>(counts.draws + counts.homeWinsOvertime + counts.awayWinsOvertime) * 100.0 / n;
    summary.homeWinPercent = FormatFixed(homeWin, 1);
    summary.drawPercent = FormatFixed(draw, 1);
    // The away share is the remainder of the unrounded values, so the three percentages add to 100
    // before rounding.
    summary.awayWinPercent = FormatFixed(100.0 - homeWin - draw, 1);
    summary.homeGoalsPerMatch = FormatFixed(static_cast<double>(counts.homeGoals) / n, 2);
    summary.awayGoalsPerMatch = FormatFixed(static_cast<double>(counts.awayGoals) / n, 2);
    return summary;
}

} // namespace

const std::vector<std::string>& GetLeagueStatisticNames()
{
    // Each name's position is its kind number: 27 names for kinds 0 to 26. The half-result names
    // are ordered by outcome, then half, then venue, as the decoders expect.
    static const std::vector<std::string> names = {
        "Scorers",
        "Red Cards",
        "Full time results",
        "Half time results",
        "Half/Full results",
        "Goals scoring (min)",
        "1st half wins (overall)",
        "1st half wins (home matches)",
        "1st half wins (away matches)",
        "2nd half wins (overall)",
        "2nd half wins (home matches)",
        "2nd half wins (away matches)",
        "1st half draws (overall)",
        "1st half draws (home matches)",
        "1st half draws (away matches)",
        "2nd half draws (overall)",
        "2nd half draws (home matches)",
        "2nd half draws (away matches)",
        "1st half defeats (overall)",
        "1st half defeats (home matches)",
        "1st half defeats (away matches)",
        "2nd half defeats (overall)",
        "2nd half defeats (home matches)",
        "2nd half defeats (away matches)",
        "Goals in match",
        "Goals in 1st half",
        "Goals in 2nd half",
    };
    return names;
}

std::vector<CViewColumn> SetupStatisticsColumns(int kind, bool goalDetails)
{
    if (!goalDetails)
        return MakeNoStatisticsTable(380).columns;
    std::vector<CViewColumn> columns = ColumnsOfKind(kind);
    // Kinds 2 to 5 and 24 onward get a centred first column and the others a left one, overriding
    // what ColumnsOfKind set.
    const bool centred = (kind >= kFullTimeKind && kind <= kGoalTimesKind) || kind >= kGoalsInMatchKind;
    columns.front().align = centred ? ViewAlign::Center : ViewAlign::Left;
    return columns;
}

std::vector<std::string> GetStatisticsHeaders(int kind, bool goalDetails)
{
    if (!goalDetails)
        return {};
    return GetHeaderTexts(SetupStatisticsColumns(kind, true));
}

CViewTable ShowScorers(const CMatchArray& matches, const CTeamArray& teams)
{
    return WithColumns(kScorersKind,
                       MakePlayerRows(CountPlayers(TakeHomeFirst(matches), PlayerEvents::Goals, true), teams, true));
}

CViewTable ShowRedCards(const CMatchArray& matches, const CTeamArray& teams)
{
    return WithColumns(kRedCardsKind,
                       MakePlayerRows(CountPlayers(TakeHomeFirst(matches), PlayerEvents::RedCards, true), teams, true));
}

CViewTable ShowFullTimeResults(const CMatchArray& matches)
{
    return WithColumns(kFullTimeKind, MakeScoreRows(CountScores(TakeHomeFirst(matches), GoalHalf::Whole)));
}

CViewTable ShowHalfTimeResults(const CMatchArray& matches)
{
    return WithColumns(kHalfTimeKind, MakeScoreRows(CountScores(TakeHomeFirst(matches), GoalHalf::First)));
}

CViewTable ShowHalfFullResults(const CMatchArray& matches)
{
    return WithColumns(kHalfFullKind, MakeHalfFullRows(CountHalfFullResults(TakeHomeFirst(matches)), false, true));
}

CViewTable ShowGoalsScoringTimes(const CMatchArray& matches)
{
    return WithColumns(kGoalTimesKind, MakeGoalPeriodRows(CountGoalPeriods(TakeHomeFirst(matches), true, true), true));
}

CViewTable ShowTeamHalfResults(const CMatchArray& matches, const CTeamArray& teams, GoalHalf half, TeamVenue venue,
                               TeamOutcome outcome)
{
    // Every team gets a zeroed count first, so teams without a counted match still get a row.
    std::vector<CTeamResultCountData> counts(teams.size());
    for (size_t team = 0; team < teams.size(); ++team)
        counts[team].Set(static_cast<int>(team), 0, 0, 0);
    for (const CStatisticsMatch& match : TakeHomeFirst(matches)) {
        // The side the venue leaves out is passed as -1 instead of its team; the overall venue
        // passes both teams.
        const int home = venue == TeamVenue::Away ? -1 : match.first.team;
        const int away = venue == TeamVenue::Home ? -1 : match.second.team;
        AddResultToTeamCounts(counts, CountGoals(*match.first.goals, half), CountGoals(*match.second.goals, half),
                              home, away);
    }
    // Sorts the whole range, 0 to size - 1, by the chosen outcome.
    SortTeamResultCounts(counts, teams, static_cast<int>(outcome), 0, static_cast<int>(counts.size()) - 1);

    std::vector<CViewRow> rows;
    for (const CTeamResultCountData& count : counts) {
        // The statistics show no team choice: the row names no team to mark.
        CViewRow row;
        // For example, 4 wins in 10 matches gives cells 4, 10 and the percent of 4 in 10.
        const int shown = CountOf(count, outcome);
        row.cells = {CViewCell(), CViewCell(GetShownTeamName(teams, count.GetTeam())), CViewCell(std::to_string(shown)),
                     CViewCell(std::to_string(count.GetMatchCount())),
                     CViewCell(FormatStatisticsPercent(shown, count.GetMatchCount()))};
        rows.push_back(std::move(row));
    }
    return WithColumns(KindOfTeamHalfResults(half, venue, outcome), std::move(rows));
}

CViewTable ShowGoalsPerMatch(const CMatchArray& matches, GoalHalf half)
{
    // The half is added to 24, so kinds 24 to 26 map back through HalfOfGoalsKind.
    return WithColumns(kGoalsInMatchKind + static_cast<int>(half),
                       MakeGoalsPerMatchRows(CountGoalsPerMatch(TakeHomeFirst(matches), half)));
}

CViewTable BuildLeagueStatistic(int kind, const CMatchArray& matches, const CTeamArray& teams, bool goalDetails)
{
    if (!goalDetails)
        return MakeNoStatisticsTable(380);
    switch (kind) {
    case kScorersKind: return ShowScorers(matches, teams);
    case kRedCardsKind: return ShowRedCards(matches, teams);
    case kFullTimeKind: return ShowFullTimeResults(matches);
    case kHalfTimeKind: return ShowHalfTimeResults(matches);
    case kHalfFullKind: return ShowHalfFullResults(matches);
    case kGoalTimesKind: return ShowGoalsScoringTimes(matches);
    default: break;
    }
    // Kinds 6 to 23 are decoded into half, venue and outcome; kind 6, for example, is first-half
    // wins over all matches.
    if (kind >= kFirstTeamHalfKind && kind <= kLastTeamHalfKind)
        return ShowTeamHalfResults(matches, teams, HalfOfKind(kind), VenueOfKind(kind), OutcomeOfKind(kind));
    if (kind >= kGoalsInMatchKind && kind < kLeagueStatisticCount)
        return ShowGoalsPerMatch(matches, HalfOfGoalsKind(kind));
    // Any other kind, whether negative or past the count, gets its columns with no rows.
    return WithColumns(kind, {});
}

CSeasonSummary SummariseActualSeason(const CMatchArray& matches, bool overtimeResults)
{
    CResultCounts counts;
    counts.Add(matches);
    return Summarise(counts, overtimeResults);
}

CSeasonSummary SummarisePreviousSeasons(const std::vector<CSeasonData>& seasons, int depth, bool overtimeResults)
{
    CResultCounts counts;
    for (const CSeasonData& season : seasons) {
        // Seasons whose level is at most depth are summed, so depth 2 takes every season of level
        // 2 or less.
        if (season.GetLevel() <= depth)
            counts.Add(season.GetMatches());
    }
    return Summarise(counts, overtimeResults);
}

int GetDeepestPreviousSeason(const std::vector<CSeasonData>& seasons)
{
    // An empty list gives 0.
    int deepest = 0;
    for (const CSeasonData& season : seasons)
        deepest = std::max(deepest, season.GetLevel());
    return deepest;
}

// Same rule as the history years: 5 gives 3, 2 gives 2, and 0 gives 0.
int GetDefaultPreviousSeasons(int deepest) { return deepest > 2 ? 3 : deepest; }
