#pragma once

// The factor statistics: under each factor key, how the past matches with that
// key ended. A value reads "h3-h2-h1-d-a1-a2-a3#2:0|1:1|..." (seven counters by
// goal difference, then the scores).

#include "model/forecast_data.h"

#include <array>
#include <string>

// Matches counted by final goal difference: home wins by 3 or more, by 2, by 1,
// draws, away wins by 1, by 2, by 3 or more.
class CResultCounters
{
public:
    void Clear() { m_arrCounts.fill(0); }
    void AddResult(int goalDifference);
    // "%ld-%ld-%ld-%ld-%ld-%ld-%ld"
    std::string FormatText() const;
    // The counters of a value; unreadable pieces give 0.
    void ParseText(const std::string& text);

    int Get(int position) const { return m_arrCounts.at(static_cast<size_t>(position)); }
    const std::array<int, 7>& GetCounts() const { return m_arrCounts; }
    int GetHomeWins() const { return m_arrCounts[0] + m_arrCounts[1] + m_arrCounts[2]; }
    int GetDraws() const { return m_arrCounts[3]; }
    int GetAwayWins() const { return m_arrCounts[4] + m_arrCounts[5] + m_arrCounts[6]; }

    friend bool operator==(const CResultCounters&, const CResultCounters&) = default;

private:
    std::array<int, 7> m_arrCounts {};
};

// The scores of a value (after its first "#"); pieces without a home and an
// away part of 0 or more are skipped.
void ParseValueCountList(CScoreArray& scores, const std::string& text);

// --- Building the statistics from a season's matches -----------------------

#include "model/match_data.h"
#include "model/team_data.h"

#include <map>
#include <vector>

using CFactorStatisticsMap = std::map<std::string, std::string>;

// The recent-form test of a team before a date over matches in date order: at
// least 8 recent matches (within about three months), 4 of them on the side
// (0 home, 1 away), the last within about a month.
bool HasEnoughRecentMatchesIn(const CMatchArray& matches, int team, int date, int side);
bool HasEnoughRecentMatches(int team, int date, int side);

// False when a previous-season factor in the list is unknown (9999).
bool IsKnownPrevSeasonFactor(const std::string& name, int value);
bool HasKnownPrevSeasonFactors(const std::vector<CFactorNameData>& names, int af, int cf, int ha, int hia, int hih);

// "%04ld%s" of the value (cut to a whole number, coded for storing when code is
// set) and the tag; empty for a name that is no tag.
std::string FormatFactorKeyPart(const std::string& name, double value, bool code);
// The factors in the order of the list, then the league code.
std::string BuildFactorKey(const std::vector<CFactorNameData>& names, int af, int cf, int ha, int hia, int hih,
                           const std::string& leagueId);

// Adds the match at matchIndex of a competition (matches in date order) to the
// statistics when its teams had enough recent matches and both previous-season
// codes are known; count grows by one for each match added.
void AddMatchToFactorStatisticsOf(CFactorStatisticsMap& map, const std::vector<CFactorNameData>& names, int& count,
                                  const CMatchArray& matches, const CTeamArray& teams, int matchIndex,
                                  const std::string& leagueId);
// The same over the open competition.
void AddMatchToFactorStatistics(CFactorStatisticsMap& map, const std::vector<CFactorNameData>& names, int& count,
                                int matchIndex);
