/*
 * Folds past matches into the factor statistics and reads them back. AddMatchToFactorStatisticsOf
 * gates a match with HasEnoughRecentMatchesIn and HasKnownPrevSeasonFactors, builds its key with
 * BuildFactorKey from five power differences, and rewrites the value under that key through
 * CResultCounters; it expects the matches in date order. ParseValueCountList and
 * CForecastData::ParseFactorKey read stored values and keys back.
 */
#include "rating/factor_statistics.h"

#include "model/globals.h"
#include "platform/number_text.h"
#include "rating/current_power.h"
#include "rating/prediction_factors.h"

void CResultCounters::AddResult(int goalDifference)
{
    // Differences of 3 or more either way share an outer counter; between them, 3 - difference
    // picks the slot, so 2:1 (difference 1) goes to 2 and 0:2 (difference -2) goes to 5.
    int position;
    if (goalDifference >= 3)
        position = 0;
    else if (goalDifference <= -3)
        position = 6;
    else
        position = 3 - goalDifference;
    ++m_arrCounts[static_cast<size_t>(position)];
}

std::string CResultCounters::FormatText() const
{
    std::string text;
    for (size_t i = 0; i < m_arrCounts.size(); ++i) {
        if (i > 0)
            text += '-';
        text += FormatLong(m_arrCounts[i]);
    }
    return text;
}

void CResultCounters::ParseText(const std::string& text)
{
    Clear();
    std::string counters = text;
    // Only the part before the first '#' holds counters; the scores after it are left to
    // ParseValueCountList.
    const size_t hash = counters.find('#');
    if (hash != std::string::npos && hash > 0)
        counters.resize(hash);
    size_t position = 0;
    // Pieces fill the counters in order; pieces past the seventh are ignored and counters without
    // a piece stay 0.
    for (size_t start = 0; start < counters.size() && position < m_arrCounts.size();) {
        size_t end = counters.find('-', start);
        if (end == std::string::npos)
            end = counters.size();
        m_arrCounts[position++] = ParseLong(counters.substr(start, end - start).c_str());
        start = end + 1;
    }
}

void ParseValueCountList(CScoreArray& scores, const std::string& text)
{
    scores.clear();
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0)
        return;
    const std::string list = text.substr(hash + 1);
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string piece = list.substr(start, end - start);
        start = end + 1;
        const size_t colon = piece.find(':');
        // Empty pieces and pieces missing either side of the colon are skipped, so "#2:0||1:"
        // yields only 2:0.
        if (colon == std::string::npos || colon == 0 || colon + 1 >= piece.size())
            continue;
        const int home = ParseLong(piece.substr(0, colon).c_str());
        const int away = ParseLong(piece.substr(colon + 1).c_str());
        if (home >= 0 && away >= 0)
            scores.emplace_back(home, away);
    }
}

bool CForecastData::ParseFactorKey(const std::string& key, const CResultCounters& counters,
                                   const CScoreArray& results)
{
    std::string rest = key;
    // All five tags must appear in this fixed order, each right after four digits: the first find
    // of a tag in the rest must land at position 4.
    int16_t* values[5] = {&m_nAf, &m_nCf, &m_nHa, &m_nHia, &m_nHih};
    for (int i = 0; i < 5; ++i) {
        const std::string tag = kFactorTags[i];
        if (rest.find(tag) != 4)
            return false;
        // The digits store value + 5000, so 5120 before a tag gives 120. Members are written
        // before the range check, so a false return can leave earlier ones changed.
        const int16_t value = static_cast<int16_t>(ParseLong(rest.substr(0, 4).c_str()) - 5000);
        *values[i] = value;
        if (value < -5000 || value > 5000)
            return false;
        rest.erase(0, 4 + tag.size());
    }
    // What follows the fifth tag is the league code; a negative win, draw or loss total from the
    // counters then rejects the key.
    m_strLeagueCode = rest;
    m_nHomeWins = counters.GetHomeWins();
    if (m_nHomeWins < 0)
        return false;
    m_nDraws = counters.GetDraws();
    if (m_nDraws < 0)
        return false;
    m_nAwayWins = counters.GetAwayWins();
    if (m_nAwayWins < 0)
        return false;
    m_arrResults = results;
    return true;
}

void CForecastData::AddResultCounters(const CResultCounters& counters)
{
    m_nHomeWins += counters.GetHomeWins();
    m_nDraws += counters.GetDraws();
    m_nAwayWins += counters.GetAwayWins();
}

bool HasEnoughRecentMatchesIn(const CMatchArray& matches, int team, int date, int side)
{
    int recent = 0;
    int recentOnSide = 0;
    int lastRecentDate = 0;
    // The loop stops at the first match on or after the date, which needs date order;
    // lastRecentDate ends as the newest counted match.
    for (const CMatchData& match : matches) {
        // Plain differences of yyyymmdd numbers: below 300 is less than three
        // months within a year, 8870..9099 the same across the turn of a year.
        const int gap = date - match.GetDate();
        if (gap <= 0)
            break;
        const bool home = match.GetHomeTeam() == team;
        const bool away = match.GetAwayTeam() == team;
        // Other teams' matches and old ones are skipped without stopping. For 20240115, a match of
        // 20231120 gives 8995 and counts; one of 20231001 gives 9114 and does not.
        if (!(home || away) || !(gap < 300 || (gap >= 8870 && gap < 9100)))
            continue;
        ++recent;
        lastRecentDate = match.GetDate();
        // A side other than 0 or 1 counts nothing here, so the test then fails.
        if ((side == 0 && home) || (side == 1 && away))
            ++recentOnSide;
    }
    // The newest recent match must lie within 100 of the date: 20240310 against 20240215 gives 95
    // and passes.
    if (recent == 0 || date - lastRecentDate > 100)
        return false;
    return recentOnSide >= 4 && recent >= 8;
}

bool HasEnoughRecentMatches(int team, int date, int side)
{
    return HasEnoughRecentMatchesIn(g_arrMatches, team, date, side);
}

bool IsKnownPrevSeasonFactor(const std::string& name, int value)
{
    return !((name == "_HIA_" || name == "_HIH_") && value == kUnknownPrevSeasonCode);
}

bool HasKnownPrevSeasonFactors(const std::vector<CFactorNameData>& names, int /*af*/, int /*cf*/, int /*ha*/, int hia,
                               int hih)
{
    // Only hia and hih can be unknown, and only when their tag is in the list.
    for (const CFactorNameData& name : names) {
        if ((name.GetName() == "_HIA_" && !IsKnownPrevSeasonFactor("_HIA_", hia)) ||
            (name.GetName() == "_HIH_" && !IsKnownPrevSeasonFactor("_HIH_", hih)))
            return false;
    }
    return true;
}

std::string FormatFactorKeyPart(const std::string& name, double value, bool code)
{
    // The cast cuts toward zero: 12.9 becomes 12, -12.9 becomes -12.
    int number = static_cast<int>(value);
    if (name == "_AF_" || name == "_HIA_") {
        if (code)
            CodeOverallPowerFactor(number, false);
    } else if (name == "_CF_") {
        if (code)
            CodeCurrentPowerFactor(number, false);
    } else if (name == "_HA_" || name == "_HIH_") {
        if (code)
            CodeHomeAwayPowerFactor(number, false);
    } else {
        return {};
    }
    return FormatLongZeroPadded(number, 4) + name;
}

std::string BuildFactorKey(const std::vector<CFactorNameData>& names, int af, int cf, int ha, int hia, int hih,
                           const std::string& leagueId)
{
    std::string key;
    const int values[5] = {af, cf, ha, hia, hih};
    // The list decides order and membership; a name matching no tag adds nothing, and one listed
    // twice adds its part twice.
    for (const CFactorNameData& name : names) {
        for (int i = 0; i < 5; ++i) {
            if (name.GetName() == kFactorTags[i]) {
                key += FormatFactorKeyPart(name.GetName(), values[i], true);
                break;
            }
        }
    }
    return key + leagueId;
}

void AddMatchToFactorStatisticsOf(CFactorStatisticsMap& map, const std::vector<CFactorNameData>& names, int& count,
                                  const CMatchArray& matches, const CTeamArray& teams, int matchIndex,
                                  const std::string& leagueId)
{
    // Bad indices and teams outside the list add nothing and leave count unchanged.
    if (matchIndex < 0 || matchIndex >= static_cast<int>(matches.size()))
        return;
    const CMatchData& match = matches[static_cast<size_t>(matchIndex)];
    const int home = match.GetHomeTeam();
    const int away = match.GetAwayTeam();
    const int date = match.GetDate();
    const int teamCount = static_cast<int>(teams.size());
    if (home < 0 || home >= teamCount || away < 0 || away >= teamCount)
        return;
    // The home team is judged on its home matches and the away team on its away matches, both
    // before this match's date.
    if (!HasEnoughRecentMatchesIn(matches, home, date, 0) || !HasEnoughRecentMatchesIn(matches, away, date, 1))
        return;

    const CTeamData& homeTeam = teams[static_cast<size_t>(home)];
    const CTeamData& awayTeam = teams[static_cast<size_t>(away)];
    const int af = match.GetHomeTeamOverallPower() - match.GetAwayTeamOverallPower();
    // The day before, so that no match of the day itself counts.
    const int cf = GetCurrentPowerFromArrays(matches, teams, home, date - 1) -
                   GetCurrentPowerFromArrays(matches, teams, away, date - 1);
    const int ha = match.GetHomeTeamHomePower() - match.GetAwayTeamAwayPower();
    const int hia = CodePrevSeasonDifference(homeTeam.GetPrevOverallPower(), awayTeam.GetPrevOverallPower());
    const int hih = CodePrevSeasonDifference(homeTeam.GetPrevHomePower(), awayTeam.GetPrevAwayPower());
    if (!HasKnownPrevSeasonFactors(names, af, cf, ha, hia, hih))
        return;

    const std::string key = BuildFactorKey(names, af, cf, ha, hia, hih, leagueId);
    CResultCounters counters;
    std::string scores = "#";
    // An existing value gives its counters and its scores from the '#' on; the new score follows a
    // '|', and a value without '#' restarts at "#".
    const auto found = map.find(key);
    if (found != map.end()) {
        counters.ParseText(found->second);
        const size_t hash = found->second.find('#');
        const std::string stored = hash == std::string::npos ? std::string() : found->second.substr(hash);
        scores = stored.empty() ? "#" : stored + "|";
    }
    scores += match.GetScoreText();
    counters.AddResult(match.GetGoalDifference());
    // The value is rewritten whole: "0-1-0-0-0-0-0#2:0" plus a 1:1 draw becomes
    // "0-1-0-1-0-0-0#2:0|1:1".
    map[key] = counters.FormatText() + scores;
    ++count;
}

void AddMatchToFactorStatistics(CFactorStatisticsMap& map, const std::vector<CFactorNameData>& names, int& count,
                                int matchIndex)
{
    AddMatchToFactorStatisticsOf(map, names, count, g_arrMatches, g_arrTeams, matchIndex, g_strLeagueId);
}
