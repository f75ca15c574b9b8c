/*
 * Builds league tables and merges season histories. ComputeLeagueTable gives each team a
 * CTableRowData seeded with its stored corrections, sorts the matches by date in place, feeds each
 * counted match to both teams' rows, then ranks them with SortTableRows; row getters add match
 * counters and corrections together. MergeHistoryTeams sums the global season history into two
 * name-sorted lists that stay index-parallel: latest-season counters and counters over the used
 * seasons.
 */
#include "rating/league_table.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/number_text.h"

#include <cstddef>

void CTableRowData::SetTeam(int team, int homeWinsCorrection, int homeDrawsCorrection, int homeDefeatsCorrection,
                            int homeGoalsForCorrection, int homeGoalsAgainstCorrection, int awayWinsCorrection,
                            int awayDrawsCorrection, int awayDefeatsCorrection, int awayGoalsForCorrection,
                            int awayGoalsAgainstCorrection, int pointsCorrection)
{
    m_nTeam = team;
    m_homeCorrections = {homeWinsCorrection, homeDrawsCorrection, homeDefeatsCorrection, homeGoalsForCorrection,
                         homeGoalsAgainstCorrection};
    m_awayCorrections = {awayWinsCorrection, awayDrawsCorrection, awayDefeatsCorrection, awayGoalsForCorrection,
                         awayGoalsAgainstCorrection};
    m_nPointsCorrection = pointsCorrection;
}

void CTableRowData::CCounters::Add(int goalsScored, int goalsReceived, int overtime)
{
    ++played;
    goalsFor += goalsScored;
    goalsAgainst += goalsReceived;
    // A level score is a draw even with the overtime flag set; only wins and defeats split by
    // overtime, and a regular defeat adds no points.
    if (goalsScored == goalsReceived) {
        ++draws;
        points += g_nPointsDraw;
    } else if (goalsScored > goalsReceived) {
        if (overtime != 0) {
            ++winsOvertime;
            points += g_nPointsOvertimeWin;
        } else {
            ++wins;
            points += g_nPointsWin;
        }
    } else if (overtime != 0) {
        ++defeatsOvertime;
        points += g_nPointsOvertimeLoss;
    } else {
        ++defeats;
    }
}

bool CTableRowData::IsOverallLimitReached() const
{
    // A limit of 0 or less means none; home and away matches together count toward the overall
    // one.
    return m_nOverallLimit > 0 && m_nHomeCounted + m_nAwayCounted >= m_nOverallLimit;
}

void CTableRowData::AddHomeMatch(int homeGoals, int awayGoals, int overtime)
{
    // Past a limit further matches are dropped, so a row keeps the first N it is fed.
    if (IsOverallLimitReached() || (m_nHomeLimit > 0 && m_nHomeCounted >= m_nHomeLimit))
        return;
    ++m_nHomeCounted;
    m_all.Add(homeGoals, awayGoals, overtime);
    m_home.Add(homeGoals, awayGoals, overtime);
}

void CTableRowData::AddAwayMatch(int homeGoals, int awayGoals, int overtime)
{
    if (IsOverallLimitReached() || (m_nAwayLimit > 0 && m_nAwayCounted >= m_nAwayLimit))
        return;
    ++m_nAwayCounted;
    // Goals are swapped so the counters are from this team's side: a 2:1 home win counts as 1:2
    // here.
    m_all.Add(awayGoals, homeGoals, overtime);
    m_away.Add(awayGoals, homeGoals, overtime);
}

int CTableRowData::GetMatches() const
{
    return m_all.played + m_homeCorrections.GetMatches() + m_awayCorrections.GetMatches();
}

int CTableRowData::GetWins() const
{
    // Regular wins only; overtime wins stay in winsOvertime.
    return m_all.wins + m_homeCorrections.wins + m_awayCorrections.wins;
}

int CTableRowData::GetDraws() const
{
    return m_all.draws + m_homeCorrections.draws + m_awayCorrections.draws;
}

int CTableRowData::GetDefeats() const
{
    return m_all.defeats + m_homeCorrections.defeats + m_awayCorrections.defeats;
}

int CTableRowData::GetGoalsFor() const
{
    return m_all.goalsFor + m_homeCorrections.goalsFor + m_awayCorrections.goalsFor;
}

int CTableRowData::GetGoalsAgainst() const
{
    return m_all.goalsAgainst + m_homeCorrections.goalsAgainst + m_awayCorrections.goalsAgainst;
}

int CTableRowData::GetPoints() const
{
    // Correction wins and draws become points at the current rates, correction defeats add none,
    // then the points correction is added: with 3 and 1, 10 match points, 2 correction wins, 1
    // correction draw and a correction of -2 give 10 + 6 + 1 - 2 = 15.
    return (m_homeCorrections.wins + m_awayCorrections.wins) * g_nPointsWin + m_all.points +
           (m_homeCorrections.draws + m_awayCorrections.draws) * g_nPointsDraw + m_nPointsCorrection;
}

double CTableRowData::GetPointsPerMatch() const
{
    const int matches = GetMatches();
    if (matches <= 0)
        return 0.0;
    // The points correction is taken out again, so in the example 17 points over 10 matches give
    // 1.7; no matches give 0.
    return static_cast<double>(GetPoints() - m_nPointsCorrection) / matches;
}

int CTableRowData::GetHomeMatches() const
{
    return m_home.played + m_homeCorrections.GetMatches();
}

int CTableRowData::GetHomePoints() const
{
    // Home and away points take correction results but never the points correction.
    return m_homeCorrections.wins * g_nPointsWin + m_home.points + m_homeCorrections.draws * g_nPointsDraw;
}

double CTableRowData::GetHomePointsPerMatch() const
{
    const int matches = GetHomeMatches();
    if (matches <= 0)
        return 0.0;
    return static_cast<double>(GetHomePoints()) / matches;
}

int CTableRowData::GetAwayMatches() const
{
    return m_away.played + m_awayCorrections.GetMatches();
}

int CTableRowData::GetAwayPoints() const
{
    return m_awayCorrections.wins * g_nPointsWin + m_away.points + m_awayCorrections.draws * g_nPointsDraw;
}

double CTableRowData::GetAwayPointsPerMatch() const
{
    const int matches = GetAwayMatches();
    if (matches <= 0)
        return 0.0;
    return static_cast<double>(GetAwayPoints()) / matches;
}

void GetHalfGoals(const CMatchData& match, int half, int& homeGoals, int& awayGoals)
{
    switch (half) {
    case kFullScore:
        homeGoals = match.GetHomeGoals();
        awayGoals = match.GetAwayGoals();
        break;
    case kFirstHalf:
        homeGoals = match.GetFirstHalfHomeGoals();
        awayGoals = match.GetFirstHalfAwayGoals();
        break;
    case kSecondHalf:
        homeGoals = match.GetSecondHalfHomeGoals();
        awayGoals = match.GetSecondHalfAwayGoals();
        break;
    // An unknown half gives 0:0, which a table then counts as a draw.
    default:
        homeGoals = 0;
        awayGoals = 0;
        break;
    }
}

namespace {

struct CRankKeys
{
    int points;
    int goalDifference;
    int goalsFor;
};

CRankKeys GetRankKeys(const CTableRowData& row, int kind)
{
    switch (kind) {
    case kHomeTable:
        return {row.GetHomePoints(), row.GetHomeGoalDifference(), row.GetHomeGoalsFor()};
    case kAwayTable:
        return {row.GetAwayPoints(), row.GetAwayGoalDifference(), row.GetAwayGoalsFor()};
    default:
        return {row.GetPoints(), row.GetGoalDifference(), row.GetGoalsFor()};
    }
}

bool IsCountedDate(int date, int fromDate, int toDate)
{
    // A bound of 0 or less leaves that side open; set bounds are inclusive.
    return (fromDate <= 0 || date >= fromDate) && (toDate <= 0 || date <= toDate);
}

bool IsTeamIndex(int team, size_t teamCount)
{
    return team >= 0 && static_cast<size_t>(team) < teamCount;
}

// The ten result counters; the goal counters do not make a team one with results.
bool HasResults(const CHistoryTeamData& team)
{
    for (int counter = kHomeWins; counter <= kAwayDefeats; ++counter) {
        if (team.GetCounter(static_cast<HistoryCounter>(counter)) != 0)
            return true;
    }
    return false;
}

} // namespace

void SortTableRows(CTableRowArray& rows, int first, int last, int kind)
{
    if (kind != kOverallTable && kind != kHomeTable && kind != kAwayTable)
        return;
    // Higher points first, then goal difference, then goals for; rows equal on all three are left
    // to SortRecords to order.
    SortRecords(rows, first, last, [kind](const CTableRowData& row, const CTableRowData& pivot) {
        const CRankKeys keys = GetRankKeys(row, kind);
        const CRankKeys pivotKeys = GetRankKeys(pivot, kind);
        if (keys.points != pivotKeys.points)
            return keys.points > pivotKeys.points;
        if (keys.goalDifference != pivotKeys.goalDifference)
            return keys.goalDifference > pivotKeys.goalDifference;
        return keys.goalsFor > pivotKeys.goalsFor;
    });
}

void ComputeLeagueTable(const CTeamArray& teams, CMatchArray& matches, CTableRowArray& rows, int kind, int fromDate,
                        int toDate, int firstN, int lastN, int half)
{
    // firstN wins over lastN when both are set. Only the limit of the table's kind is set: a home
    // table with firstN 5 counts each team's first 5 home matches, its away matches unlimited.
    const int limit = firstN > 0 ? firstN : (lastN > 0 ? lastN : 0);
    const int overallLimit = kind == kOverallTable ? limit : 0;
    const int homeLimit = kind == kHomeTable ? limit : 0;
    const int awayLimit = kind == kAwayTable ? limit : 0;

    rows.clear();
    // Rows follow the team list, so rows[team] is that team's row until the final sort; afterwards
    // the index given to SetTeam identifies it.
    rows.reserve(teams.size());
    for (size_t i = 0; i < teams.size(); ++i) {
        const CTeamData& team = teams[i];
        CTableRowData row(overallLimit, homeLimit, awayLimit);
        row.SetTeam(static_cast<int>(i), team.GetHomeWinsCorrection(), team.GetHomeDrawsCorrection(),
                    team.GetHomeDefeatsCorrection(), team.GetHomeGoalsForCorrection(),
                    team.GetHomeGoalsAgainstCorrection(), team.GetAwayWinsCorrection(),
                    team.GetAwayDrawsCorrection(), team.GetAwayDefeatsCorrection(), team.GetAwayGoalsForCorrection(),
                    team.GetAwayGoalsAgainstCorrection(), team.GetPointsCorrection());
        rows.push_back(row);
    }

    // The limits count matches as they come, so the date order decides which
    // N matches of a team are its first or its last.
    SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, firstN > 0);

    // matches stays in this new order for the caller; the limits take the matches in it.
    for (const CMatchData& match : matches) {
        if (!IsCountedDate(match.GetDate(), fromDate, toDate))
            continue;
        // A match with a team outside the list belongs to no row.
        if (!IsTeamIndex(match.GetHomeTeam(), rows.size()) || !IsTeamIndex(match.GetAwayTeam(), rows.size()))
            continue;
        int homeGoals = 0;
        int awayGoals = 0;
        GetHalfGoals(match, half, homeGoals, awayGoals);
        // Half tables too take the overtime flag of the whole match.
        rows[static_cast<size_t>(match.GetHomeTeam())].AddHomeMatch(homeGoals, awayGoals, match.GetOvertime());
        rows[static_cast<size_t>(match.GetAwayTeam())].AddAwayMatch(homeGoals, awayGoals, match.GetOvertime());
    }

    SortTableRows(rows, 0, static_cast<int>(rows.size()) - 1, kind);
}

void ComputeCurrentLeagueTable(CTableRowArray& rows, int kind, int fromDate, int toDate, int firstN, int lastN,
                               int half)
{
    // Re-sorts the global match array by date.
    ComputeLeagueTable(g_arrTeams, g_arrMatches, rows, kind, fromDate, toDate, firstN, lastN, half);
}

void MergeHistoryTeams(std::vector<CSeasonTeams>& seasons, int count)
{
    seasons.clear();
    const int seasonCount = static_cast<int>(g_arrHistoryTeams.size());
    if (seasonCount == 0)
        return;
    // A count of 0 or less, or not below the season total, uses them all; 3 of 5 seasons uses
    // indices 0 to 2.
    const int used = (count > 0 && count < seasonCount) ? count : seasonCount;

    // latest: the counters of the most recent season; summed: over all used seasons.
    CSeasonTeams latest = g_arrHistoryTeams[0];
    CSeasonTeams summed = g_arrHistoryTeams[0];

    // Both lists start as copies of season 0 and change only together, so index i is one team in
    // both.
    for (int s = 1; s < used; ++s) {
        const CSeasonTeams& season = g_arrHistoryTeams[static_cast<size_t>(s)];
        // Taken before the team loop, so the mark pass below covers only entries present before
        // this season.
        const size_t knownCount = summed.size();
        for (const CHistoryTeamData& team : season) {
            bool found = false;
            for (CHistoryTeamData& entry : summed) {
                // Names match ignoring case; a repeat adds its counters to the summed entry while
                // latest is left unchanged.
                if (EqualsIgnoringCase(entry.GetName(), team.GetName())) {
                    entry.AddCounters(team);
                    found = true;
                    break;
                }
            }
            if (!found) {
                CHistoryTeamData absent = team;
                absent.ClearCounters();
                // A team new to the lists has no latest-season counters, so latest gets its copy
                // with counters cleared, keeping the lists aligned.
                latest.push_back(absent);
                summed.push_back(team);
            }
        }
        // A mark of 0 or more points at a team of the older season, whose mark
        // is taken over; the teams that season brought in keep theirs.
        for (size_t q = 0; q < knownCount; ++q) {
            const int mark = summed[q].GetLeagueChangeMark();
            // A negative mark or one past this season's team count is kept; mark 2 takes over the
            // mark of season[2].
            if (mark >= 0 && mark < static_cast<int>(season.size()))
                summed[q].SetLeagueChangeMark(season[static_cast<size_t>(mark)].GetLeagueChangeMark());
        }
    }

    // Walking backwards keeps unvisited indices valid after an erase; both lists lose the same
    // index, keeping them aligned.
    for (size_t i = latest.size(); i-- > 0;) {
        if (!HasResults(latest[i]) && !HasResults(summed[i])) {
            latest.erase(latest.begin() + static_cast<std::ptrdiff_t>(i));
            summed.erase(summed.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    SortHistoryTeamsByName(latest, summed, 0, static_cast<int>(latest.size()) - 1);

    // Equal lengths mean both lists are added or neither.
    if (!latest.empty())
        seasons.push_back(latest);
    if (!summed.empty())
        seasons.push_back(summed);
}
