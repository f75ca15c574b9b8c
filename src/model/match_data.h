#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CArchive;
class CTeamData;

// One goal or red card: the minute and the player.
class CPlayerEvent
{
public:
    CPlayerEvent() = default;
    CPlayerEvent(int minute, std::string name) : m_nMinute(minute), m_strPlayerName(std::move(name)) {}

    // A minute after 90 becomes 90 in a competition that records no overtime
    // results; the name is trimmed of blanks at both ends.
    void Set(int overtimeResults, int minute, const std::string& name);

    int GetMinute() const { return m_nMinute; }
    const std::string& GetPlayerName() const { return m_strPlayerName; }

    friend bool operator==(const CPlayerEvent&, const CPlayerEvent&) = default;

private:
    int m_nMinute = -1;
    std::string m_strPlayerName;
};

using CPlayerEventArray = std::vector<CPlayerEvent>;

// The text without blanks, tabs and line ends at both ends, as player names
// are stored.
std::string TrimBlanks(const std::string& text);

// Bookmaker markets: only "WWW" and unknown bookmakers count in averages and maxima.
constexpr int kMarketWww = 1;
constexpr int kMarketSvk = 2;
constexpr int kMarketCze = 3;
constexpr int kMarketUnknown = -1;

// One bookmaker's odds of a match or fixture.
class COddsEntry
{
public:
    COddsEntry() = default;
    virtual ~COddsEntry() = default;

    // Takes the market from the bookmakers table. The starting odds are taken
    // only while at least one of them is still at most 1, so once known they stay.
    void Set(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
             double startAway, int combination, bool inOffer);
    // As Set, with the bookmaker's market already looked up.
    void SetWithMarket(int bookmakerId, int market, double home, double draw, double away, double startHome,
                       double startDraw, double startAway, int combination, bool inOffer);
    // Replaces the odds; each starting odds is taken only when it is still at
    // most 1 and the new one is above 1. An unknown market is looked up again.
    void Update(double home, double draw, double away, double startHome, double startDraw, double startAway,
                int combination, bool inOffer);
    void Reset() { *this = COddsEntry(); }
    void SwapHomeAway();

    int GetBookmakerId() const { return m_nBookmakerId; }
    int GetMarket() const { return m_nMarket; }
    double GetHomeOdds() const { return m_dHomeOdds; }
    double GetDrawOdds() const { return m_dDrawOdds; }
    double GetAwayOdds() const { return m_dAwayOdds; }
    double GetStartHomeOdds() const { return m_dStartHomeOdds; }
    double GetStartDrawOdds() const { return m_dStartDrawOdds; }
    double GetStartAwayOdds() const { return m_dStartAwayOdds; }
    int GetCombination() const { return m_nCombination; }
    int IsInOffer() const { return m_bInOffer ? 1 : 0; }
    // Counted in averages and maxima: market "WWW" or unknown.
    bool IsWwwMarket() const { return m_nMarket == kMarketWww || m_nMarket == kMarketUnknown; }
    bool IsSvkMarket() const { return m_nMarket == kMarketSvk; }

    friend bool operator==(const COddsEntry&, const COddsEntry&) = default;

private:
    int m_nBookmakerId = 0;
    int m_nMarket = kMarketUnknown;
    double m_dHomeOdds = 0.0;
    double m_dDrawOdds = 0.0;
    double m_dAwayOdds = 0.0;
    double m_dStartHomeOdds = 0.0;
    double m_dStartDrawOdds = 0.0;
    double m_dStartAwayOdds = 0.0;
    int m_nCombination = 0;
    bool m_bInOffer = true;
};

using COddsArray = std::vector<COddsEntry>;

// Bookmakers' markets, each looked up in the bookmakers table once: for work
// during which the table does not change, such as loading one file, where the
// same bookmakers come back in every match.
class CBookmakerMarkets
{
public:
    // The market of that id as the table gives it (see COddsEntry::Set).
    int Get(int bookmakerId);

private:
    std::unordered_map<int, int> m_markets;
};

// Rules shared by the odds of matches and fixtures. Only entries of market
// "WWW" or unknown count; with favouritesFilter, while only the favourite
// bookmakers' odds are wanted, only their entries count.

// Averages of the counted entries (whatever their odds), rounded to two
// decimals; 0 when none counts.
void GetAverageOfOdds(const COddsArray& odds, bool favouritesFilter, double& home, double& draw, double& away);
// Highest odds above 1 of the counted entries, rounded to two decimals.
void GetMaxOfOdds(const COddsArray& odds, bool favouritesFilter, double& home, double& draw, double& away);
int CountCountedOdds(const COddsArray& odds);
// Averages that odds can be judged against: all three at least 1. Averages of
// 0 (no counted entry) would make every entry look far off.
bool HasComparableAverages(double averageHome, double averageDraw, double averageAway);
// Odds far off the averages, limits included: 1, X or 2 at least twice its
// average, or X at most half the average X.
bool IsFarFromAverages(double home, double draw, double away, double averageHome, double averageDraw,
                       double averageAway);
// Adds or updates one bookmaker's odds: implausible odds, and from five entries
// on odds far from the average, are dropped. True when the list changed.
bool AddOddsToList(COddsArray& odds, int bookmakerId, double home, double draw, double away, double startHome,
                   double startDraw, double startAway, int combination, bool inOffer);

// One collected odds line of the odds-file builder: an odds entry with the match
// it belongs to.
class CBookmakerOdds : public COddsEntry
{
public:
    CBookmakerOdds();

    void Set(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
             double startAway, int combination, bool inOffer, int homeTeam, int awayTeam, int date,
             const std::string& time, const std::string& group, int last);
    void Reset();

    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    int GetDate() const { return m_nDate; }
    const std::string& GetTime() const { return m_strTime; }
    const std::string& GetGroupText() const { return m_strGroup; }
    int GetLast() const { return m_nLast; }

    friend bool operator==(const CBookmakerOdds&, const CBookmakerOdds&) = default;

private:
    int m_nHomeTeam = -1;
    int m_nAwayTeam = -1;
    int m_nDate = 0;
    std::string m_strTime;
    std::string m_strGroup;
    int m_nLast = 0;
};

class CCipherFieldRun;

// What storing and loading a match needs to know of its competition.
struct CMatchArchiveContext
{
    int overtimeResults = 0;   // overtime flag and kind are stored
    int oddsRecorded = 0;      // below 1: averages are stored as 0 when there are no odds
    int teamCount = -1;        // loading: team indexes must lie below it (-1: not checked)
    // Storing: the competition's file name and teams, for the cup-round fix.
    const std::string* pCompetitionFile = nullptr;
    const std::vector<CTeamData>* pTeams = nullptr;
    // Loading: the markets of the bookmakers met so far. A context serves one
    // file, read while the bookmakers table stays as it is.
    mutable CBookmakerMarkets bookmakerMarkets;
    // Loading: a run of enciphered fields (storage) over the rest of the file,
    // which holds the matches' fields from there on; null: each match reads
    // its fields from the archive.
    CCipherFieldRun* pFieldRun = nullptr;
};

// One match of a competition.
class CMatchData
{
public:
    CMatchData() = default;
    CMatchData(const CPlayerEventArray& homeScorers, const CPlayerEventArray& awayScorers,
               const CPlayerEventArray& homeRedCards, const CPlayerEventArray& awayRedCards, int overtime,
               int overtimeKind, int date, int homeTeam, int awayTeam, int homeGoals, int awayGoals,
               int homeOverallPower, int awayOverallPower, int homeHomePower, int awayAwayPower,
               double averageHomeOdds, double averageDrawOdds, double averageAwayOdds, int round);
    virtual ~CMatchData() = default;
    // The virtual destructor would otherwise turn every move (a match read into
    // a list) into a copy of its odds and events.
    CMatchData(const CMatchData&) = default;
    CMatchData(CMatchData&&) noexcept = default;
    CMatchData& operator=(const CMatchData&) = default;
    CMatchData& operator=(CMatchData&&) noexcept = default;

    friend bool operator==(const CMatchData&, const CMatchData&) = default;

    // Writes or reads the match in its file layout. Throws CArchiveException
    // when the file ends inside the match or holds an impossible value.
    // (Defined by the storage library.)
    void Archive(CArchive& ar, const CMatchArchiveContext& context);
    // The one match that the data of a past season needs mended before it is stored.
    void FixCupRound(const std::string& competitionFile, const std::vector<CTeamData>& teams);

    int GetDate() const { return m_nDate; }
    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    int GetHomeTeamOverallPower() const { return m_nHomeOverallPower; }
    int GetAwayTeamOverallPower() const { return m_nAwayOverallPower; }
    int GetHomeTeamHomePower() const { return m_nHomeHomePower; }
    int GetAwayTeamAwayPower() const { return m_nAwayAwayPower; }
    int GetHomeGoals() const { return m_nHomeGoals; }
    int GetAwayGoals() const { return m_nAwayGoals; }
    int GetOvertime() const { return m_nOvertime; }
    int GetOvertimeKind() const { return m_nOvertimeKind; }
    double GetAverageHomeOdds() const { return m_dAverageHomeOdds; }
    double GetAverageDrawOdds() const { return m_dAverageDrawOdds; }
    double GetAverageAwayOdds() const { return m_dAverageAwayOdds; }
    int GetRound() const { return m_nRound; }
    const CPlayerEventArray& GetHomeScorers() const { return m_arrHomeScorers; }
    const CPlayerEventArray& GetAwayScorers() const { return m_arrAwayScorers; }
    const CPlayerEventArray& GetHomeRedCards() const { return m_arrHomeRedCards; }
    const CPlayerEventArray& GetAwayRedCards() const { return m_arrAwayRedCards; }
    const COddsArray& GetOddsArray() const { return m_arrOdds; }
    int GetOddsCount() const { return static_cast<int>(m_arrOdds.size()); }
    const COddsEntry& GetOdds(int index) const { return m_arrOdds.at(static_cast<size_t>(index)); }

    void SetDate(int date) { m_nDate = date; }
    void SetTeams(int homeTeam, int awayTeam)
    {
        m_nHomeTeam = homeTeam;
        m_nAwayTeam = awayTeam;
    }
    void SetOvertime(int overtime) { m_nOvertime = overtime; }
    void SetOvertimeKind(int kind) { m_nOvertimeKind = kind; }
    void SetRound(int round) { m_nRound = round; }
    void SetAverageOdds(double home, double draw, double away);
    void SetPreMatchPowers(int homeOverall, int awayOverall, int homeHome, int awayAway);
    void SetGoals(int homeGoals, int awayGoals, const CPlayerEventArray& homeScorers,
                  const CPlayerEventArray& awayScorers, const CPlayerEventArray& homeRedCards,
                  const CPlayerEventArray& awayRedCards);

    // Adds or updates one bookmaker's odds; odds that fail the plausibility test
    // or that lie far from the average of five or more entries are dropped.
    void AddOdds(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                 double startAway, int combination, bool inOffer);
    // Appends an entry without any check.
    void AppendOdds(int bookmakerId, double home, double draw, double away, double startHome, double startDraw,
                    double startAway, int combination, bool inOffer);
    void ClearOdds();
    void RemoveOdds(int index);
    void RecalculateAverageOdds();
    // Averages of the counted entries, rounded to two decimals; 0 when none counts.
    void GetAverageOdds(double& home, double& draw, double& away) const;
    // Highest odds above 1 of the counted entries, rounded to two decimals.
    void GetMaxOdds(double& home, double& draw, double& away) const;
    int GetCountedOddsCount() const;
    int GetCountedOddsCount2() const { return GetCountedOddsCount(); }
    void SetOdds(const COddsArray& odds);
    void SetOddsSwapped(const COddsArray& odds);

    int GetGoalDifference() const { return m_nHomeGoals - m_nAwayGoals; }
    bool IsHomeWin() const { return GetGoalDifference() > 0 && m_nOvertime == 0; }
    bool IsAwayWin() const { return GetGoalDifference() < 0 && m_nOvertime == 0; }
    bool IsHomeWinInOvertime() const { return GetGoalDifference() > 0 && m_nOvertime != 0; }
    bool IsAwayWinInOvertime() const { return GetGoalDifference() < 0 && m_nOvertime != 0; }
    bool IsDraw() const { return GetGoalDifference() == 0; }

    int GetFirstHalfHomeGoals() const;
    int GetFirstHalfAwayGoals() const;
    int GetSecondHalfHomeGoals() const;
    int GetSecondHalfAwayGoals() const;
    int GetFirstHalfGoalDifference() const { return GetFirstHalfHomeGoals() - GetFirstHalfAwayGoals(); }
    int GetSecondHalfGoalDifference() const { return GetSecondHalfHomeGoals() - GetSecondHalfAwayGoals(); }
    // Final goals for an argument of 0 or less; else the goal events up to minute 90.
    int GetTotalGoals(int eventsUpTo90) const;
    // The goal difference after 90 minutes, as far as the events tell it.
    int GetRegularTimeGoalDifference() const;

    // "2:1" ("2 1" with the flag), then " (aet)" or " (ap)" after overtime.
    std::string GetScoreText(bool blankSeparated = false) const;
    std::string GetFirstHalfScoreText(bool blankSeparated = false) const;
    std::string GetSecondHalfScoreText(bool blankSeparated = false) const;
    std::string GetAverageHomeOddsText() const;
    std::string GetAverageDrawOddsText() const;
    std::string GetAverageAwayOddsText() const;
    std::string GetDateText() const;
    void GetDateParts(int& year, int& month, int& day) const;

    bool IsSameMatch(int date, int homeTeam, int awayTeam) const;
    // Same teams, and the date within one (narrow) or two calendar days of the match date.
    bool IsSameTeamsNearDate(int date, int homeTeam, int awayTeam, bool narrow) const;

private:
    int m_nDate = 0;
    int m_nHomeTeam = -1;
    int m_nAwayTeam = -1;
    int m_nHomeOverallPower = -1;
    int m_nAwayOverallPower = -1;
    int m_nHomeHomePower = -1;
    int m_nAwayAwayPower = -1;
    int m_nHomeGoals = -1;
    int m_nAwayGoals = -1;
    int m_nOvertime = 0;
    int m_nOvertimeKind = 0;
    double m_dAverageHomeOdds = 0.0;
    double m_dAverageDrawOdds = 0.0;
    double m_dAverageAwayOdds = 0.0;
    CPlayerEventArray m_arrHomeScorers;
    CPlayerEventArray m_arrAwayScorers;
    CPlayerEventArray m_arrHomeRedCards;
    CPlayerEventArray m_arrAwayRedCards;
    COddsArray m_arrOdds;
    int m_nRound = 0;
};

using CMatchArray = std::vector<CMatchData>;
