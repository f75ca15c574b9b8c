/*
 * Keeps a match's result, scorer and red-card events, per-bookmaker odds and the averages stored
 * with them, and formats score and odds texts. AddOddsToList is the checked path for new odds. It
 * rejects invalid triples and outliers against the current average, then updates that bookmaker's
 * entry or appends a new one. CMatchData::AddOdds uses this path and refreshes the stored
 * averages. AppendOdds, SetOdds and RemoveOdds change the list without checks or a refresh.
 * Half-time and regular-time counts come from event minutes, while the full score comes from the
 * stored goal counts. The favourites filter reads global settings.
 */
#include "model/match_data.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "model/team_data.h"
#include "model/odds_rules.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cstdlib>

// Only spaces, tabs, CR and LF are stripped, and only at the ends. A text made only of those
// characters gives an empty string.
std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

namespace {

int CountEvents(const CPlayerEventArray& events, bool (*take)(int minute))
{
    int count = 0;
    for (const CPlayerEvent& event : events) {
        if (take(event.GetMinute()))
            ++count;
    }
    return count;
}

// Minute 45 falls in the first half and 46 in the second, so every minute belongs to exactly one
// half. Minutes above 90 count in the second half but not in regular time.
bool InFirstHalf(int minute) { return minute < 46; }
bool InSecondHalf(int minute) { return minute > 45; }
bool InRegularTime(int minute) { return minute <= 90; }

// Example: 2 and 1 give "2:1", or "2 1" when blankSeparated is set.
std::string FormatScore(int home, int away, bool blankSeparated)
{
    return FormatLong(home) + (blankSeparated ? ' ' : ':') + FormatLong(away);
}

// Odds of 1.0 or less, including the 0.0 used when there are no odds, show "---"; 2.456 shows with
// two decimals.
std::string FormatAverageOdds(double odds)
{
    return odds > 1.0 ? FormatFixed(odds, 2) : std::string("---");
}

} // namespace

namespace {

// An entry counts only when IsWwwMarket holds. The bookmaker list applies only when the caller
// asks for the filter and the global switch is non-zero.
bool Counts(const COddsEntry& entry, bool favouritesFilter)
{
    if (!entry.IsWwwMarket())
        return false;
    if (!favouritesFilter || g_bOnlyFavoriteBookmakers == 0)
        return true;
    return std::find(g_arrFavoriteBookmakers.begin(), g_arrFavoriteBookmakers.end(), entry.GetBookmakerId()) !=
           g_arrFavoriteBookmakers.end();
}

} // namespace

// Takes the mean of each column over the counted entries. With none counted all three become 0.0.
// Both outcomes then pass through RoundOddsTriple.
void GetAverageOfOdds(const COddsArray& odds, bool favouritesFilter, double& home, double& draw, double& away)
{
    double sumHome = 0.0, sumDraw = 0.0, sumAway = 0.0;
    int count = 0;
    for (const COddsEntry& entry : odds) {
        if (!Counts(entry, favouritesFilter))
            continue;
        sumHome += entry.GetHomeOdds();
        sumDraw += entry.GetDrawOdds();
        sumAway += entry.GetAwayOdds();
        ++count;
    }
    if (count == 0) {
        home = draw = away = 0.0;
    } else {
        home = sumHome / count;
        draw = sumDraw / count;
        away = sumAway / count;
    }
    RoundOddsTriple(home, draw, away);
}

// Each column takes its own maximum, so the three values may come from different bookmakers.
// Values of 1.0 or less are skipped, and a column with no larger value stays 0.0.
void GetMaxOfOdds(const COddsArray& odds, bool favouritesFilter, double& home, double& draw, double& away)
{
    home = draw = away = 0.0;
    const auto takeHigher = [](double& maximum, double value) {
        if (value > 1.0 && value > maximum)
            maximum = value;
    };
    for (const COddsEntry& entry : odds) {
        if (!Counts(entry, favouritesFilter))
            continue;
        takeHigher(home, entry.GetHomeOdds());
        takeHigher(draw, entry.GetDrawOdds());
        takeHigher(away, entry.GetAwayOdds());
    }
    RoundOddsTriple(home, draw, away);
}

// Applies no favourites filter, only the IsWwwMarket test.
int CountCountedOdds(const COddsArray& odds)
{
    return static_cast<int>(
        std::count_if(odds.begin(), odds.end(), [](const COddsEntry& entry) { return entry.IsWwwMarket(); }));
}

// All three averages must be at least 1.0, so the 0.0 averages of a list with no counted entries
// fail this test.
bool HasComparableAverages(double averageHome, double averageDraw, double averageAway)
{
    return averageHome >= 1.0 && averageDraw >= 1.0 && averageAway >= 1.0;
}

// Example: with a draw average of 3.4, a draw of 6.8 or more, or 1.7 or less, is far. Only the
// draw has a lower bound.
bool IsFarFromAverages(double home, double draw, double away, double averageHome, double averageDraw,
                       double averageAway)
{
    return home >= 2.0 * averageHome || draw >= 2.0 * averageDraw || away >= 2.0 * averageAway ||
           draw <= averageDraw / 2.0;
}

// The order of steps is validity, then the outlier test, then update or append. The outlier test
// compares against the list as it was before this call. The size test counts every entry, while
// the average uses only IsWwwMarket entries. An existing bookmaker is updated in place, so this
// path adds no second entry for the same bookmaker.
bool AddOddsToList(COddsArray& odds, int bookmakerId, double home, double draw, double away, double startHome,
                   double startDraw, double startAway, int combination, bool inOffer)
{
    if (!IsValidOdds(home, draw, away))
        return false;
    double averageHome, averageDraw, averageAway;
    GetAverageOfOdds(odds, false, averageHome, averageDraw, averageAway);
    // Odds far from what five or more bookmakers offer are a typing or feed error.
    if (odds.size() >= 5 && HasComparableAverages(averageHome, averageDraw, averageAway) &&
        IsFarFromAverages(home, draw, away, averageHome, averageDraw, averageAway))
        return false;
    for (COddsEntry& entry : odds) {
        if (entry.GetBookmakerId() == bookmakerId) {
            entry.Update(home, draw, away, startHome, startDraw, startAway, combination, inOffer);
            return true;
        }
    }
    COddsEntry entry;
    entry.Set(bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer);
    odds.push_back(entry);
    return true;
}

void CPlayerEvent::Set(int overtimeResults, int minute, const std::string& name)
{
    // Without overtime results, minutes past 90 are stored as 90, so those events count in regular
    // time.
    m_nMinute = (overtimeResults == 0 && minute > 90) ? 90 : minute;
    m_strPlayerName = TrimBlanks(name);
}

void COddsEntry::Set(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                     double startAway, int combination, bool inOffer)
{
    // The market is looked up from the bookmaker id on every Set.
    SetWithMarket(bookmakerId, GetBookmakerMarket(bookmakerId), home, draw, away, startHome, startDraw, startAway,
                  combination, inOffer);
}

void COddsEntry::SetWithMarket(int bookmakerId, int market, double home, double draw, double away, double startHome,
                               double startDraw, double startAway, int combination, bool inOffer)
{
    m_nBookmakerId = bookmakerId;
    m_nMarket = market;
    m_dHomeOdds = home;
    m_dDrawOdds = draw;
    m_dAwayOdds = away;
    m_nCombination = combination;
    m_bInOffer = inOffer;
    // The three start odds are replaced together, and only while at least one of them is 1.0 or
    // less. Once all three are above 1.0, later Set calls keep them.
    if (m_dStartHomeOdds <= 1.0 || m_dStartDrawOdds <= 1.0 || m_dStartAwayOdds <= 1.0) {
        m_dStartHomeOdds = startHome;
        m_dStartDrawOdds = startDraw;
        m_dStartAwayOdds = startAway;
    }
}

void COddsEntry::Update(double home, double draw, double away, double startHome, double startDraw, double startAway,
                        int combination, bool inOffer)
{
    // An entry whose market is still unknown gets it looked up here.
    if (m_nMarket == kMarketUnknown)
        m_nMarket = GetBookmakerMarket(m_nBookmakerId);
    m_dHomeOdds = home;
    m_dDrawOdds = draw;
    m_dAwayOdds = away;
    m_nCombination = combination;
    m_bInOffer = inOffer;
    // Unlike SetWithMarket, each column fills separately. A column takes an offered start value
    // only while it is still 1.0 or less, and only when the offered value is above 1.0.
    const auto takeStart = [](double& current, double offered) {
        if (current <= 1.0 && offered > 1.0)
            current = offered;
    };
    takeStart(m_dStartHomeOdds, startHome);
    takeStart(m_dStartDrawOdds, startDraw);
    takeStart(m_dStartAwayOdds, startAway);
}

// The draw odds stay put; both current and start odds move between home and away.
void COddsEntry::SwapHomeAway()
{
    std::swap(m_dHomeOdds, m_dAwayOdds);
    std::swap(m_dStartHomeOdds, m_dStartAwayOdds);
}

// try_emplace inserts a placeholder only for an id not yet seen, so GetBookmakerMarket runs once
// per id and later calls return the cached value.
int CBookmakerMarkets::Get(int bookmakerId)
{
    const auto [known, added] = m_markets.try_emplace(bookmakerId, kMarketUnknown);
    if (added)
        known->second = GetBookmakerMarket(bookmakerId);
    return known->second;
}

CBookmakerOdds::CBookmakerOdds()
{
    // Starts as bookmaker -1 with all odds 0.0, going through COddsEntry::Set so the start-odds
    // rule there applies.
    COddsEntry::Set(-1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, true);
}

void CBookmakerOdds::Set(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                         double startAway, int combination, bool inOffer, int homeTeam, int awayTeam, int date,
                         const std::string& time, const std::string& group, int last)
{
    COddsEntry::Set(bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer);
    m_nHomeTeam = homeTeam;
    m_nAwayTeam = awayTeam;
    m_nDate = date;
    m_strTime = time;
    m_strGroup = group;
    m_nLast = last;
}

void CBookmakerOdds::Reset()
{
    // The base entry is reset first, then the fields that only this class holds.
    COddsEntry::Reset();
    m_nHomeTeam = -1;
    m_nAwayTeam = -1;
    m_nDate = 0;
    m_strTime.clear();
    m_strGroup.clear();
    m_nLast = 0;
}

CMatchData::CMatchData(const CPlayerEventArray& homeScorers, const CPlayerEventArray& awayScorers,
                       const CPlayerEventArray& homeRedCards, const CPlayerEventArray& awayRedCards, int overtime,
                       int overtimeKind, int date, int homeTeam, int awayTeam, int homeGoals, int awayGoals,
                       int homeOverallPower, int awayOverallPower, int homeHomePower, int awayAwayPower,
                       double averageHomeOdds, double averageDrawOdds, double averageAwayOdds, int round)
    : m_nDate(date)
    , m_nHomeTeam(homeTeam)
    , m_nAwayTeam(awayTeam)
    , m_nHomeOverallPower(homeOverallPower)
    , m_nAwayOverallPower(awayOverallPower)
    , m_nHomeHomePower(homeHomePower)
    , m_nAwayAwayPower(awayAwayPower)
    , m_nHomeGoals(homeGoals)
    , m_nAwayGoals(awayGoals)
    , m_nOvertime(overtime)
    , m_nOvertimeKind(overtimeKind)
    , m_dAverageHomeOdds(averageHomeOdds)
    , m_dAverageDrawOdds(averageDrawOdds)
    , m_dAverageAwayOdds(averageAwayOdds)
    , m_arrHomeScorers(homeScorers)
    , m_arrAwayScorers(awayScorers)
    , m_arrHomeRedCards(homeRedCards)
    , m_arrAwayRedCards(awayRedCards)
    , m_nRound(round)
{
}

// Acts only for that exact competition file name and that date. The home team index must lie
// within teams, and the home team must have one of the three names; then the round is set to 31.
void CMatchData::FixCupRound(const std::string& competitionFile, const std::vector<CTeamData>& teams)
{
    if (GetFileName(competitionFile) != "Italian Coppa Italia 2005-2006.qr" || m_nDate != 20050807)
        return;
    if (m_nHomeTeam < 0 || m_nHomeTeam >= static_cast<int>(teams.size()))
        return;
    const std::string& home = teams[static_cast<size_t>(m_nHomeTeam)].GetName();
    if (home == "FC_Genoa" || home == "Padova" || home == "Frosinone")
        m_nRound = 31;
}

void CMatchData::SetAverageOdds(double home, double draw, double away)
{
    m_dAverageHomeOdds = home;
    m_dAverageDrawOdds = draw;
    m_dAverageAwayOdds = away;
}

void CMatchData::SetPreMatchPowers(int homeOverall, int awayOverall, int homeHome, int awayAway)
{
    m_nHomeOverallPower = homeOverall;
    m_nAwayOverallPower = awayOverall;
    m_nHomeHomePower = homeHome;
    m_nAwayAwayPower = awayAway;
}

void CMatchData::SetGoals(int homeGoals, int awayGoals, const CPlayerEventArray& homeScorers,
                          const CPlayerEventArray& awayScorers, const CPlayerEventArray& homeRedCards,
                          const CPlayerEventArray& awayRedCards)
{
    m_nHomeGoals = homeGoals;
    m_nAwayGoals = awayGoals;
    m_arrHomeScorers = homeScorers;
    m_arrAwayScorers = awayScorers;
    m_arrHomeRedCards = homeRedCards;
    m_arrAwayRedCards = awayRedCards;
}

void CMatchData::AddOdds(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                         double startAway, int combination, bool inOffer)
{
    // Stored averages are refreshed only when the list actually changed.
    if (AddOddsToList(m_arrOdds, bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer))
        RecalculateAverageOdds();
}

// No validity or outlier check, no merge with the same bookmaker, and the stored averages stay as
// they were.
void CMatchData::AppendOdds(int bookmakerId, double home, double draw, double away, double startHome,
                            double startDraw, double startAway, int combination, bool inOffer)
{
    COddsEntry entry;
    entry.Set(bookmakerId, home, draw, away, startHome, startDraw, startAway, combination, inOffer);
    m_arrOdds.push_back(entry);
}

void CMatchData::ClearOdds()
{
    m_arrOdds.clear();
    SetAverageOdds(0.0, 0.0, 0.0);
}

void CMatchData::RemoveOdds(int index)
{
    // An index out of range is ignored. The stored averages are not recalculated after a removal.
    if (index >= 0 && index < GetOddsCount())
        m_arrOdds.erase(m_arrOdds.begin() + index);
}

void CMatchData::RecalculateAverageOdds()
{
    // Uses the unfiltered average, the same one AddOddsToList compares against.
    GetAverageOdds(m_dAverageHomeOdds, m_dAverageDrawOdds, m_dAverageAwayOdds);
}

void CMatchData::GetAverageOdds(double& home, double& draw, double& away) const
{
    GetAverageOfOdds(m_arrOdds, false, home, draw, away);
}

void CMatchData::GetMaxOdds(double& home, double& draw, double& away) const
{
    GetMaxOfOdds(m_arrOdds, false, home, draw, away);
}

int CMatchData::GetCountedOddsCount() const
{
    return CountCountedOdds(m_arrOdds);
}

void CMatchData::SetOdds(const COddsArray& odds)
{
    // Replaces the list as given; the stored averages are left unchanged.
    m_arrOdds = odds;
}

void CMatchData::SetOddsSwapped(const COddsArray& odds)
{
    // The copy is swapped entry by entry, so the caller's array keeps its own order.
    m_arrOdds = odds;
    for (COddsEntry& entry : m_arrOdds)
        entry.SwapHomeAway();
}

int CMatchData::GetFirstHalfHomeGoals() const { return CountEvents(m_arrHomeScorers, InFirstHalf); }
int CMatchData::GetFirstHalfAwayGoals() const { return CountEvents(m_arrAwayScorers, InFirstHalf); }
int CMatchData::GetSecondHalfHomeGoals() const { return CountEvents(m_arrHomeScorers, InSecondHalf); }
int CMatchData::GetSecondHalfAwayGoals() const { return CountEvents(m_arrAwayScorers, InSecondHalf); }

// A positive eventsUpTo90 counts scorer events up to minute 90, which can differ from the stored
// goals when events are missing or overtime goals exist. Zero or below returns the stored score.
int CMatchData::GetTotalGoals(int eventsUpTo90) const
{
    if (eventsUpTo90 <= 0)
        return m_nHomeGoals + m_nAwayGoals;
    return CountEvents(m_arrHomeScorers, InRegularTime) + CountEvents(m_arrAwayScorers, InRegularTime);
}

int CMatchData::GetRegularTimeGoalDifference() const
{
    // Events are trusted only when their regular-time difference equals GetGoalDifference.
    // Example: home events at 10 and 80 with an away event at 60 give 1, which is returned for a
    // 2:1. When they disagree, an overtime win gives 0 and any other match gives the stored
    // difference.
    if (!m_arrHomeScorers.empty() || !m_arrAwayScorers.empty()) {
        const int difference =
            CountEvents(m_arrHomeScorers, InRegularTime) - CountEvents(m_arrAwayScorers, InRegularTime);
        if (GetGoalDifference() == difference)
            return difference;
    }
    if (IsHomeWinInOvertime() || IsAwayWinInOvertime())
        return 0;
    return GetGoalDifference();
}

std::string CMatchData::GetScoreText(bool blankSeparated) const
{
    std::string text = FormatScore(m_nHomeGoals, m_nAwayGoals, blankSeparated);
    // The suffix appears only with a non-zero overtime flag and kind 1 or 2; other kinds add
    // nothing.
    if (m_nOvertime != 0) {
        if (m_nOvertimeKind == 1)
            text += " (aet)";
        else if (m_nOvertimeKind == 2)
            text += " (ap)";
    }
    return text;
}

std::string CMatchData::GetFirstHalfScoreText(bool blankSeparated) const
{
    return FormatScore(GetFirstHalfHomeGoals(), GetFirstHalfAwayGoals(), blankSeparated);
}

std::string CMatchData::GetSecondHalfScoreText(bool blankSeparated) const
{
    return FormatScore(GetSecondHalfHomeGoals(), GetSecondHalfAwayGoals(), blankSeparated);
}

std::string CMatchData::GetAverageHomeOddsText() const { return FormatAverageOdds(m_dAverageHomeOdds); }
std::string CMatchData::GetAverageDrawOddsText() const { return FormatAverageOdds(m_dAverageDrawOdds); }
std::string CMatchData::GetAverageAwayOddsText() const { return FormatAverageOdds(m_dAverageAwayOdds); }

std::string CMatchData::GetDateText() const
{
    return FormatDateNumber(m_nDate);
}

void CMatchData::GetDateParts(int& year, int& month, int& day) const
{
    SplitDateNumber(m_nDate, year, month, day);
}

bool CMatchData::IsSameMatch(int date, int homeTeam, int awayTeam) const
{
    return m_nDate == date && m_nHomeTeam == homeTeam && m_nAwayTeam == awayTeam;
}

bool CMatchData::IsSameTeamsNearDate(int date, int homeTeam, int awayTeam, bool narrow) const
{
    // The teams must match in the same home and away order. The dates may differ by up to one day
    // when narrow is set and two days otherwise, in either direction, going by the absolute value
    // of DaysBetweenDateNumbers.
    if (m_nHomeTeam != homeTeam || m_nAwayTeam != awayTeam)
        return false;
    return std::labs(DaysBetweenDateNumbers(m_nDate, date)) <= (narrow ? 1 : 2);
}
