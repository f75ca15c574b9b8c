/*
 * Replays match results over a copy of the team table to give the teams' powers, and collects a
 * team's last matches newest first. A replay runs either across a span of dates with every team
 * starting at 1000 (the current power) or over all matches up to a date (the overall power). A
 * team's current power comes from its last kCurrentPowerMatches matches: their oldest and newest
 * dates bound a replay of every match in that span, and the team is read back from the replayed
 * copy. The comparison series pair such match lists with powers, either stored in the matches or
 * taken from a replay, and add a trend from GetPowerTrend. Each function with FromArrays takes its
 * source matches and teams, and the form without it passes g_arrMatches and g_arrTeams.
 */
#include "rating/current_power.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "rating/season_replay.h"


namespace {

// The start power of every team in a current-power replay, and the power given back when a team is
// missing from the replayed copy.
constexpr int kReplayStartPower = 1000;

bool Plays(const CMatchData& match, int team)
{
    return match.GetHomeTeam() == team || match.GetAwayTeam() == team;
}

// The indexes of the matches up to a date that take() accepts, in the order in
// which the record sort would leave copies of them (oldest first). Only the
// matches wanted are sorted: the sort costs quadratic time on the ordered
// match lists of a season, and a team never plays twice on one day.
template <class Take>
std::vector<int> MatchIndexesUpTo(const CMatchArray& matches, int date, Take take)
{
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(matches.size()); ++i) {
        const CMatchData& match = matches[static_cast<size_t>(i)];
        // A date of 0 sets no limit.
        if ((date == 0 || match.GetDate() <= date) && take(match))
            indexes.push_back(i);
    }
    SortRecords(indexes, 0, static_cast<int>(indexes.size()) - 1, [&](int a, int pivot) {
        return matches[static_cast<size_t>(a)].GetDate() < matches[static_cast<size_t>(pivot)].GetDate();
    });
    return indexes;
}

void SortNewestFirst(CMatchArray& list)
{
    SortMatchesByDate(list, 0, static_cast<int>(list.size()) - 1, false);
}

// Walks the wanted matches up to a date newest first into a list, while the
// list takes more.
template <class Take>
void CollectNewestFirst(const CMatchArray& source, int date, CMatchArray& list, Take take, int count)
{
    list.clear();
    const std::vector<int> indexes = MatchIndexesUpTo(source, date, take);
    // Reading the oldest-first indexes backwards takes the newest first, so a count of 6 keeps the
    // six latest wanted matches; a count of 0 keeps them all.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (count != 0 && static_cast<int>(list.size()) >= count)
            break;
        list.push_back(source[static_cast<size_t>(*it)]);
    }
    SortNewestFirst(list);
}

// The stored-powers pass of the overall and home-away comparisons.
void CollectPowersAtLastMatches(int teamA, int teamB, CPowerSeries& series, int kind)
{
    const bool overall = kind == kOverallPowerKind;
    // Overall comparisons read the overall powers stored in each match; home-away ones read the
    // home team's home power and the away team's away power.
    const auto store = [&](const CMatchArray& list, std::vector<int>& home, std::vector<int>& away) {
        home.clear();
        away.clear();
        for (const CMatchData& match : list) {
            home.push_back(overall ? match.GetHomeTeamOverallPower() : match.GetHomeTeamHomePower());
            away.push_back(overall ? match.GetAwayTeamOverallPower() : match.GetAwayTeamAwayPower());
        }
    };
    store(series.listA, series.seriesA1, series.seriesA2);
    store(series.listB, series.seriesB1, series.seriesB2);

    // The lists are newest first, so their fronts hold the newest dates; an empty list counts as
    // 0.
    const int newestA = series.listA.empty() ? 0 : series.listA.front().GetDate();
    const int newestB = series.listB.empty() ? 0 : series.listB.front().GetDate();
    CTeamArray teams;
    CMatchArray matches;
    // Replays the overall kind even for home-away series, because the replayed teams carry home
    // and away powers too. With both lists empty the end date is 0, and the replay stops at reset
    // powers.
    ReplayPowers(teams, matches, 0, std::max(newestA, newestB), kOverallPowerKind);
    const CTeamData* a = FindTeamAt(teams, teamA);
    const CTeamData* b = FindTeamAt(teams, teamB);
    // A team missing from the replay leaves the series' value, lowest and highest as they stood.
    if (a) {
        series.valueA = overall ? a->GetOverallPower() : a->GetHomePower();
        series.lowestA = overall ? a->GetMinOverallPower() : a->GetMinHomePower();
        series.highestA = overall ? a->GetMaxOverallPower() : a->GetMaxHomePower();
    }
    if (b) {
        series.valueB = overall ? b->GetOverallPower() : b->GetAwayPower();
        series.lowestB = overall ? b->GetMinOverallPower() : b->GetMinAwayPower();
        series.highestB = overall ? b->GetMaxOverallPower() : b->GetMaxAwayPower();
    }
    series.difference = series.valueA - series.valueB;
    // These stored-power series use a margin of 50; the current-power series use 30.
    series.trendA = GetPowerTrend(series.valueA, series.lowestA, series.highestA, 50);
    series.trendB = GetPowerTrend(series.valueB, series.lowestB, series.highestB, 50);
}

} // namespace

void ReplayPowersFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, CTeamArray& teams,
                            CMatchArray& matches, int from, int to, int kind)
{
    // Every replay starts from a fresh copy of the source teams with reset powers, so earlier
    // replays leave no trace.
    teams = sourceTeams;
    for (CTeamData& team : teams) {
        team.ResetPowers();
        if (kind == kCurrentPowerKind)
            team.SetStartPowers(kReplayStartPower, kReplayStartPower, kReplayStartPower);
    }
    matches.clear();
    // A current replay needs both ends of the span, and an overall replay needs its end. Without
    // them the function returns no matches and the reset teams, which stand at 1000 for the
    // current kind.
    if ((kind == kCurrentPowerKind && (from == 0 || to == 0)) || (kind == kOverallPowerKind && to == 0))
        return;
    for (auto it = sourceMatches.rbegin(); it != sourceMatches.rend(); ++it) {
        const int date = it->GetDate();
        if ((kind == kCurrentPowerKind && date >= from && date <= to) || (kind == kOverallPowerKind && date <= to))
            matches.push_back(*it);
    }
    // Sorted oldest first, because each match's effect builds on the powers the earlier matches
    // left.
    SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, true);
    for (CMatchData& match : matches)
        ApplyMatchToTeams(teams, match);
}

void ReplayPowers(CTeamArray& teams, CMatchArray& matches, int from, int to, int kind)
{
    ReplayPowersFromArrays(g_arrMatches, g_arrTeams, teams, matches, from, to, kind);
}

void CollectLastMatchesFromArrays(const CMatchArray& sourceMatches, int teamA, int teamB, CMatchArray& listA,
                                  CMatchArray& listB, int count, int date)
{
    CollectNewestFirst(sourceMatches, date, listA, [teamA](const CMatchData& m) { return Plays(m, teamA); }, count);
    CollectNewestFirst(sourceMatches, date, listB, [teamB](const CMatchData& m) { return Plays(m, teamB); }, count);
}

void CollectLastMatches(int teamA, int teamB, CMatchArray& listA, CMatchArray& listB, int count, int date)
{
    CollectLastMatchesFromArrays(g_arrMatches, teamA, teamB, listA, listB, count, date);
}

void CollectHomeAndAwayMatchesFromArrays(const CMatchArray& sourceMatches, int teamA, int teamB, CMatchArray& listA,
                                         CMatchArray& listB, int date)
{
    CollectNewestFirst(sourceMatches, date, listA, [teamA](const CMatchData& m) { return m.GetHomeTeam() == teamA; }, 0);
    CollectNewestFirst(sourceMatches, date, listB, [teamB](const CMatchData& m) { return m.GetAwayTeam() == teamB; }, 0);
}

void CollectHomeAndAwayMatches(int teamA, int teamB, CMatchArray& listA, CMatchArray& listB, int date)
{
    CollectHomeAndAwayMatchesFromArrays(g_arrMatches, teamA, teamB, listA, listB, date);
}

void ReplayLastMatchesSpanFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams,
                                     const CMatchArray& list, CTeamArray& teams, CMatchArray& matches)
{
    // An empty list replays nothing and leaves every team at the start power. Otherwise the list's
    // last (oldest) and first (newest) dates bound the span, and every match in it is replayed,
    // those of other teams too.
    if (list.empty())
        ReplayPowersFromArrays(sourceMatches, sourceTeams, teams, matches, 0, 0, kCurrentPowerKind);
    else
        ReplayPowersFromArrays(sourceMatches, sourceTeams, teams, matches, list.back().GetDate(),
                               list.front().GetDate(), kCurrentPowerKind);
}

void ReplayLastMatchesSpan(const CMatchArray& list, CTeamArray& teams, CMatchArray& matches)
{
    ReplayLastMatchesSpanFromArrays(g_arrMatches, g_arrTeams, list, teams, matches);
}

void ComputeCurrentPowersFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, int team,
                                    CTeamArray& teams, int date)
{
    // The second list is collected for the same team and thrown away.
    CMatchArray list, unused, replayed;
    CollectLastMatchesFromArrays(sourceMatches, team, team, list, unused, kCurrentPowerMatches, date);
    ReplayLastMatchesSpanFromArrays(sourceMatches, sourceTeams, list, teams, replayed);
}

void ComputeCurrentPowers(int team, CTeamArray& teams, int date)
{
    ComputeCurrentPowersFromArrays(g_arrMatches, g_arrTeams, team, teams, date);
}

int GetCurrentPowerFromArrays(const CMatchArray& sourceMatches, const CTeamArray& sourceTeams, int team, int date)
{
    CTeamArray teams;
    ComputeCurrentPowersFromArrays(sourceMatches, sourceTeams, team, teams, date);
    const CTeamData* replayed = FindTeamAt(teams, team);
    return replayed ? replayed->GetOverallPower() : kReplayStartPower;
}

int GetCurrentPower(int team, int date)
{
    return GetCurrentPowerFromArrays(g_arrMatches, g_arrTeams, team, date);
}

void BuildPowerTable(CTeamArray& teams, CTeamArray& currentPowerTeams)
{
    teams.clear();
    currentPowerTeams.clear();
    for (int i = 0; i < static_cast<int>(g_arrTeams.size()); ++i) {
        teams.push_back(g_arrTeams[static_cast<size_t>(i)]);
        CTeamArray replayedTeams;
        ComputeCurrentPowers(i, replayedTeams, 0);
        // The replayed copy keeps the order of g_arrTeams, so index i is the same team. Each team
        // costs its own collection and replay over every match.
        currentPowerTeams.push_back(replayedTeams[static_cast<size_t>(i)]);
    }
    // Sorts both tables together, keeping each team beside its current powers.
    SortTeamsByPower(teams, currentPowerTeams, 0, static_cast<int>(teams.size()) - 1);
}

int GetPowerTrend(int value, int lowest, int highest, int margin)
{
    // Lowest and highest count only above 0. Trend 1 means the value lies within the margin of the
    // lowest and at least the margin below the highest; trend 2 means the same toward the highest.
    // With lowest 950, highest 1100 and margin 30, a value of 970 gives 1, 1080 gives 2 and 1020
    // gives 0.
    if (lowest > 0 && value - lowest <= margin)
        return (value < highest && highest - value >= margin) ? 1 : 0;
    if (highest > 0 && highest - value <= margin)
        return (value > lowest && value - lowest >= margin) ? 2 : 0;
    return 0;
}

void CollectCurrentPowerSeries(int teamA, int teamB, CPowerSeries& series, int date)
{
    const auto one = [&](int team, CMatchArray& list, std::vector<int>& home, std::vector<int>& away, int& value,
                         int& lowest, int& highest) {
        CMatchArray unused, replayed;
        CTeamArray teams;
        // The second list is filled for the same team and thrown away.
        CollectLastMatches(team, team, list, unused, kCurrentPowerMatches, date);
        ReplayLastMatchesSpan(list, teams, replayed);
        home.clear();
        away.clear();
        for (const CMatchData& match : list) {
            for (const CMatchData& candidate : replayed) {
                // A team never plays twice on one day, so the date and the home team find the
                // replayed copy of a match. A match with no copy adds nothing, which leaves the
                // series shorter than the list.
                if (candidate.GetDate() == match.GetDate() && candidate.GetHomeTeam() == match.GetHomeTeam()) {
                    home.push_back(candidate.GetHomeTeamOverallPower());
                    away.push_back(candidate.GetAwayTeamOverallPower());
                    break;
                }
            }
        }
        const CTeamData* replayedTeam = FindTeamAt(teams, team);
        // A team missing from the replay gets 1000, with lowest and highest at -1, which
        // GetPowerTrend reads as trend 0.
        value = replayedTeam ? replayedTeam->GetOverallPower() : kReplayStartPower;
        lowest = replayedTeam ? replayedTeam->GetMinOverallPower() : -1;
        highest = replayedTeam ? replayedTeam->GetMaxOverallPower() : -1;
    };
    one(teamA, series.listA, series.seriesA1, series.seriesA2, series.valueA, series.lowestA, series.highestA);
    one(teamB, series.listB, series.seriesB1, series.seriesB2, series.valueB, series.lowestB, series.highestB);
    series.difference = series.valueA - series.valueB;
    series.trendA = GetPowerTrend(series.valueA, series.lowestA, series.highestA, 30);
    series.trendB = GetPowerTrend(series.valueB, series.lowestB, series.highestB, 30);
}

void CollectOverallPowerSeries(int teamA, int teamB, CPowerSeries& series, int date)
{
    // A count of 0 takes every match of each team up to the date.
    CollectLastMatches(teamA, teamB, series.listA, series.listB, 0, date);
    CollectPowersAtLastMatches(teamA, teamB, series, kOverallPowerKind);
}

void CollectHomeAwayPowerSeries(int teamA, int teamB, CPowerSeries& series, int date)
{
    CollectHomeAndAwayMatches(teamA, teamB, series.listA, series.listB, date);
    CollectPowersAtLastMatches(teamA, teamB, series, kHomeAwayPowerKind);
}

CTeamMatchCounts CountTeamMatchesBefore(const CMatchArray& matches, int team, int date)
{
    CTeamMatchCounts counts;
    for (const CMatchData& match : matches) {
        // With a date above 0, only matches strictly before it count; a date of 0 counts them all.
        // Each match counts at most once, with home checked first.
        if (date > 0 && match.GetDate() >= date)
            continue;
        if (match.GetHomeTeam() == team) {
            ++counts.all;
            ++counts.home;
        } else if (match.GetAwayTeam() == team) {
            ++counts.all;
            ++counts.away;
        }
    }
    return counts;
}
