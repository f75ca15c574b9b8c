/*
 * Helpers for the team records of the model: name cutting and clash finding, the reset and
 * averages of a team's power figures, and the history records' copying and counter merging. They
 * also count results per season and team, and look up the global match and team lists.
 * CSeasonTeams fills its counters in CountMatches, which maps each match's team indexes through a
 * positions list to its own records. It takes previous powers in SetPrevPowersFromSums, matching
 * names without regard to case. ResetCompetitionData empties g_arrMatches and puts every team of
 * g_arrTeams back at its start powers, so figures built afterwards start from zero.
 */
#include "model/team_data.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"

#include <map>

std::string GetStoredTeamName(const std::string& name)
{
    // The stored form is the name cut by CutUtf8Text at kTeamNameMaxBytes.
    return CutUtf8Text(name, kTeamNameMaxBytes);
}

std::optional<CTeamNameClash> FindTeamNameClash(const std::vector<std::string>& names)
{
    // stored name -> the first name stored so
    std::map<std::string, const std::string*> stored;
    for (const std::string& name : names) {
        // emplace keeps the first name seen for a stored form. A later, different name with the
        // same stored form is a clash, returned with the earlier name first. Exact duplicates are
        // not clashes. The map points into names, which outlives this call.
        const auto [entry, added] = stored.emplace(GetStoredTeamName(name), &name);
        if (!added && *entry->second != name)
            return CTeamNameClash {*entry->second, name};
    }
    return std::nullopt;
}

void CTeamData::ResetPowers()
{
    // Powers return to their start values, while counts and sums return to zero and each minimum
    // and maximum to -1.
    m_nOverallPower = m_nStartOverallPower;
    m_nHomePower = m_nStartHomePower;
    m_nAwayPower = m_nStartAwayPower;
    m_nLastMatchDate = 0;
    m_nHomeMatches = 0;
    m_nAwayMatches = 0;
    m_nHomePowerSum = 0;
    m_nAwayPowerSum = 0;
    m_nOverallPowerSum = 0;
    m_nMinOverallPower = m_nMaxOverallPower = -1;
    m_nMinHomePower = m_nMaxHomePower = -1;
    m_nMinAwayPower = m_nMaxAwayPower = -1;
}

int CTeamData::GetAverageHomePower() const
{
    // Integer division truncates: a sum of 250 over 3 home matches gives 83. No matches gives 0
    // rather than a division by zero.
    return m_nHomeMatches == 0 ? 0 : m_nHomePowerSum / m_nHomeMatches;
}

int CTeamData::GetAverageAwayPower() const
{
    return m_nAwayMatches == 0 ? 0 : m_nAwayPowerSum / m_nAwayMatches;
}

int CTeamData::GetAverageOverallPower() const
{
    const int matches = GetMatchCount();
    return matches == 0 ? 0 : m_nOverallPowerSum / matches;
}

void CHistoryTeamData::SetFromTeam(const CTeamData& team)
{
    // Alias and table corrections belong to the history record. They are saved before the team
    // part is overwritten by the base-class assignment and restored afterwards, so only the
    // CTeamData fields take the team's values.
    const std::string alias = GetAlias();
    const CTableCorrections corrections = GetTableCorrections();
    static_cast<CTeamData&>(*this) = team;
    SetAlias(alias);
    SetTableCorrections(corrections);
}

void CHistoryTeamData::AddCounters(const CHistoryTeamData& other)
{
    // The loop runs over this record's counters and adds the counter at the same index of other.
    for (size_t i = 0; i < m_arrCounters.size(); ++i)
        m_arrCounters[i] += other.m_arrCounters[i];
}

bool operator==(const CSeasonTeams& a, const CSeasonTeams& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only the CTeamData part of each record is compared, so aliases, corrections and counters
        // do not count.
        if (!(static_cast<const CTeamData&>(a[i]) == static_cast<const CTeamData&>(b[i])))
            return false;
    }
    return true;
}

void CSeasonTeams::CountMatches(const CMatchArray& matches, const std::vector<int>& positions)
{
    // A team index maps through positions to a record of this list. An index outside positions, a
    // negative entry or an entry past the list gives -1, and the match is skipped.
    const auto positionOf = [&](int team) {
        if (team < 0 || team >= static_cast<int>(positions.size()))
            return -1;
        const int position = positions[static_cast<size_t>(team)];
        return (position >= 0 && position < static_cast<int>(size())) ? position : -1;
    };
    for (const CMatchData& match : matches) {
        const int home = positionOf(match.GetHomeTeam());
        const int away = positionOf(match.GetAwayTeam());
        if (home < 0 || away < 0)
            continue;
        CHistoryTeamData& homeTeam = (*this)[static_cast<size_t>(home)];
        CHistoryTeamData& awayTeam = (*this)[static_cast<size_t>(away)];
        if (match.IsHomeWin()) {
            homeTeam.AddToCounter(kHomeWins, 1);
            awayTeam.AddToCounter(kAwayDefeats, 1);
        } else if (match.IsHomeWinInOvertime()) {
            homeTeam.AddToCounter(kHomeWinsOvertime, 1);
            awayTeam.AddToCounter(kAwayDefeatsOvertime, 1);
        } else if (match.IsDraw()) {
            homeTeam.AddToCounter(kHomeDraws, 1);
            awayTeam.AddToCounter(kAwayDraws, 1);
        } else if (match.IsAwayWinInOvertime()) {
            homeTeam.AddToCounter(kHomeDefeatsOvertime, 1);
            awayTeam.AddToCounter(kAwayWinsOvertime, 1);
        } else if (match.IsAwayWin()) {
            homeTeam.AddToCounter(kHomeDefeats, 1);
            awayTeam.AddToCounter(kAwayWins, 1);
        } else {
            // A match that none of the outcome tests takes adds nothing, not even its goals.
            continue;
        }
        homeTeam.AddToCounter(kHomeGoalsScored, match.GetHomeGoals());
        homeTeam.AddToCounter(kHomeGoalsReceived, match.GetAwayGoals());
        awayTeam.AddToCounter(kAwayGoalsReceived, match.GetHomeGoals());
        awayTeam.AddToCounter(kAwayGoalsScored, match.GetAwayGoals());
    }
}

void CSeasonTeams::SetPrevPowersFromSums(const CTeamArray& teams)
{
    for (CHistoryTeamData& record : *this) {
        for (const CTeamData& team : teams) {
            // Each record takes the sums of the first team whose name matches its own ignoring
            // case. A record with no such team keeps its previous powers.
            if (EqualsIgnoringCase(team.GetName(), record.GetName())) {
                record.SetPrevOverallPower(team.GetOverallPowerSum());
                record.SetPrevHomePower(team.GetHomePowerSum());
                record.SetPrevAwayPower(team.GetAwayPowerSum());
                break;
            }
        }
    }
}

CTeamResultCounts CountTeamMatches(const CMatchArray& matches, int team)
{
    CTeamResultCounts counts;
    for (const CMatchData& match : matches) {
        // A match counts once for the team: on the home side if the team is home, otherwise on the
        // away side.
        if (match.GetHomeTeam() == team) {
            if (match.IsHomeWin())
                ++counts.homeWins;
            else if (match.IsHomeWinInOvertime())
                ++counts.homeWinsOvertime;
            else if (match.IsDraw())
                ++counts.homeDraws;
            else if (match.IsAwayWin())
                ++counts.homeDefeats;
            else if (match.IsAwayWinInOvertime())
                ++counts.homeDefeatsOvertime;
        } else if (match.GetAwayTeam() == team) {
            // Outcomes are stated from the home team's side, so a home win counts as an away
            // defeat.
            if (match.IsHomeWin())
                ++counts.awayDefeats;
            else if (match.IsHomeWinInOvertime())
                ++counts.awayDefeatsOvertime;
            else if (match.IsDraw())
                ++counts.awayDraws;
            else if (match.IsAwayWin())
                ++counts.awayWins;
            else if (match.IsAwayWinInOvertime())
                ++counts.awayWinsOvertime;
        }
    }
    return counts;
}

CTeamResultCounts CountTeamMatches(int team)
{
    // Counts over the global match list.
    return CountTeamMatches(g_arrMatches, team);
}

void ResetCompetitionData()
{
    g_arrMatches.clear();
    for (CTeamData& team : g_arrTeams)
        team.ResetPowers();
}

const CTeamData* FindTeamAt(const CTeamArray& teams, int index)
{
    // An index outside the array gives null instead of a record.
    if (index < 0 || static_cast<size_t>(index) >= teams.size())
        return nullptr;
    return &teams[static_cast<size_t>(index)];
}
