/*
 * Fills and queries stored fixtures and the fixture rows that the views list, and sorts fixture
 * lists. CFixtureEntry keeps one match's teams, date, time, round and odds list, and hands the
 * odds work to the shared odds helpers. CFixtureData copies an entry together with its competition
 * name and caches six power values and five predicted values beside it. The two sort functions use
 * SortRecords to order a range from first to last: entries by date, competitions by name.
 */
#include "model/fixture_data.h"

#include "model/helpers.h"
#include "model/record_sort.h"

#include <cstdlib>

void CFixtureEntry::Set(int homeTeam, int awayTeam, const std::string& homeName, const std::string& awayName,
                        int date, const std::string& time, int round)
{
    m_nHomeTeam = homeTeam;
    m_nAwayTeam = awayTeam;
    m_strHomeTeamName = homeName;
    m_strAwayTeamName = awayName;
    m_nDate = date;
    m_strTime = time;
    m_nRound = round;
    // Set starts a new fixture, so the previous odds are dropped and never carry over to other
    // teams or dates.
    m_arrOdds.clear();
}

bool CFixtureEntry::IsSameMatch(int date, int homeTeam, int awayTeam) const
{
    return m_nDate == date && m_nHomeTeam == homeTeam && m_nAwayTeam == awayTeam;
}

bool CFixtureEntry::IsNearDate(int date, int homeTeam, int awayTeam, bool narrow) const
{
    if (m_nHomeTeam != homeTeam || m_nAwayTeam != awayTeam)
        return false;
    // The distance in calendar days counts in either direction. A fixture on day d matches d-1 to
    // d+1 when narrow, else d-2 to d+2.
    return std::labs(DaysBetweenDateNumbers(m_nDate, date)) <= (narrow ? 1 : 2);
}

void CFixtureEntry::AddOdds(int bookmakerId, double home, double draw, double away, double startHome,
                            double startDraw, double startAway, int combination, bool inOffer)
{
    AddOddsToList(m_arrOdds, bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer);
}

void CFixtureEntry::AppendOdds(int bookmakerId, double home, double draw, double away, double startHome,
                               double startDraw, double startAway, int combination, bool inOffer)
{
    // Unlike AddOdds, this always pushes a new entry, even for a bookmaker that already has one.
    COddsEntry entry;
    entry.Set(bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer);
    m_arrOdds.push_back(entry);
}

void CFixtureEntry::GetAverageOdds(double& home, double& draw, double& away) const
{
    // Passes false as the second argument, while CFixtureData::GetAverageOdds passes true for the
    // same odds list, so the two averages can differ.
    GetAverageOfOdds(m_arrOdds, false, home, draw, away);
}

void CFixtureEntry::GetMaxOdds(double& home, double& draw, double& away) const
{
    GetMaxOfOdds(m_arrOdds, true, home, draw, away);
}

int CFixtureEntry::CountWwwOdds() const
{
    return CountCountedOdds(m_arrOdds);
}

std::string CFixtureEntry::FormatDate() const
{
    return FormatDateNumber(m_nDate);
}

void CFixtureData::SetFromEntry(const std::string& competition, const CFixtureEntry& entry)
{
    m_strCompetitionName = competition;
    // The cached flags, powers and predictions are not touched; a reused object keeps the previous
    // fixture's values until they are set again.
    m_fixture = entry;
}

void CFixtureData::GetPredictionValues(int& homeOverall, int& homeCurrent, int& homeHome, int& awayOverall,
                                       int& awayCurrent, int& awayAway) const
{
    // Indices 0 to 2 hold the home team's powers and 3 to 5 the away team's, in the order
    // SetPredictionValues stores them.
    homeOverall = m_arrPowers[0];
    homeCurrent = m_arrPowers[1];
    homeHome = m_arrPowers[2];
    awayOverall = m_arrPowers[3];
    awayCurrent = m_arrPowers[4];
    awayAway = m_arrPowers[5];
}

void CFixtureData::SetPredictionValues(int homeOverall, int homeCurrent, int homeHome, int awayOverall,
                                       int awayCurrent, int awayAway)
{
    m_arrPowers = {homeOverall, homeCurrent, homeHome, awayOverall, awayCurrent, awayAway};
}

void CFixtureData::GetAverageOdds(double& home, double& draw, double& away) const
{
    GetAverageOfOdds(m_fixture.GetOddsArray(), true, home, draw, away);
}

void CFixtureData::GetMaxOdds(double& home, double& draw, double& away) const
{
    GetMaxOfOdds(m_fixture.GetOddsArray(), true, home, draw, away);
}

void SortFixtureEntriesByDate(std::vector<CFixtureEntry>& fixtures, int first, int last)
{
    // Orders by the date number alone; the time of day is not compared.
    SortRecords(fixtures, first, last,
                [](const CFixtureEntry& a, const CFixtureEntry& pivot) { return a.GetDate() < pivot.GetDate(); });
}

void SortCompetitionFixturesByName(std::vector<CCompetitionFixtures>& competitions, int first, int last)
{
    SortRecords(competitions, first, last, [](const CCompetitionFixtures& a, const CCompetitionFixtures& pivot) {
        // Uses std::string's <, a case-sensitive character order, so "Zeta" sorts before "alpha".
        return a.GetName() < pivot.GetName();
    });
}
