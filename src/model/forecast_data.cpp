/*
 * Implements the score, archive-entry and archive classes declared in the header. CScoreData
 * judges a score through the global goals handicap. CForecastData reads its five factor values by
 * tag, and compares entries only on the factors listed in g_arrFactorNames plus the league code.
 * CForecastArchive sends every change through AppendPacked or ResizePacked, so its entry list, the
 * five packed factor lists and the packed league list keep the same length and order. m_leagues
 * gives each new league code the next number.
 */
#include "model/forecast_data.h"

#include "model/globals.h"
#include "platform/number_text.h"

#include <utility>

// The tag order is the slot order of m_arrPackedFactors and of the values array in GetFactorValue,
// so reordering the tags means reordering those as well.
const char* const kFactorTags[5] = {"_AF_", "_CF_", "_HA_", "_HIA_", "_HIH_"};

int CScoreData::GetHandicapDifference() const
{
    // Handicap 0 adds one goal to the home side, so a 1-1 score gives 0 + 1 = 1 and counts as a
    // home win. Handicap 3 takes two goals away, so 2-0 gives 0 and counts as a draw.
    int difference = m_nHomeGoals - m_nAwayGoals;
    switch (g_nGoalsHandicap) {
    case 0: difference += 1; break;
    case 1: difference += 2; break;
    case 2: difference -= 1; break;
    case 3: difference -= 2; break;
    default: break;
    }
    return difference;
}

void CForecastData::Set(const std::string& leagueCode, int af, int cf, int ha, int hia, int hih, int homeWins,
                        int draws, int awayWins, CScoreArray results)
{
    m_strLeagueCode = leagueCode;
    // Each factor is narrowed to int16_t, so values outside that range are not kept as given.
    m_nAf = static_cast<int16_t>(af);
    m_nCf = static_cast<int16_t>(cf);
    m_nHa = static_cast<int16_t>(ha);
    m_nHia = static_cast<int16_t>(hia);
    m_nHih = static_cast<int16_t>(hih);
    m_nHomeWins = homeWins;
    m_nDraws = draws;
    m_nAwayWins = awayWins;
    // The counts and scores are replaced, not added to.
    m_arrResults = std::move(results);
}

void CForecastData::AddResults(const CScoreArray& results)
{
    // Only the score list grows; the three counts stay as they were.
    m_arrResults.insert(m_arrResults.end(), results.begin(), results.end());
}

int16_t CForecastData::GetFactorValue(const std::string& tag) const
{
    // The array mirrors the order of kFactorTags, so index i pairs a tag with its value.
    const int16_t values[5] = {m_nAf, m_nCf, m_nHa, m_nHia, m_nHih};
    for (int i = 0; i < 5; ++i) {
        if (EqualsIgnoringCase(tag, kFactorTags[i]))
            return values[i];
    }
    // A factor that was never set returns this same value, so the result cannot tell an unknown
    // tag from an unset factor.
    return kFactorNotSet;
}

bool CForecastData::HasSameFactors(const CForecastData& other) const
{
    // Factor names that match none of the tags are skipped. With an empty g_arrFactorNames, only
    // the league codes are compared.
    for (const CFactorNameData& factor : g_arrFactorNames) {
        for (const char* tag : kFactorTags) {
            if (EqualsIgnoringCase(factor.GetName(), tag)) {
                if (GetFactorValue(tag) != other.GetFactorValue(tag))
                    return false;
                // Stops at the first matching tag, since each name can equal at most one tag.
                break;
            }
        }
    }
    // The league codes must match exactly, letter case included.
    return m_strLeagueCode == other.m_strLeagueCode;
}

CForecastArchive::CForecastArchive(std::vector<CForecastData> entries)
{
    *this = std::move(entries);
}

CForecastArchive& CForecastArchive::operator=(std::vector<CForecastData> entries)
{
    // Clearing first also empties m_leagues, so league numbering starts again at 0 for the new
    // entries.
    clear();
    m_arrEntries = std::move(entries);
    for (std::vector<int16_t>& factor : m_arrPackedFactors)
        factor.reserve(m_arrEntries.size());
    m_arrPackedLeagues.reserve(m_arrEntries.size());
    for (const CForecastData& entry : m_arrEntries)
        AppendPacked(entry);
    return *this;
}

void CForecastArchive::clear()
{
    m_arrEntries.clear();
    ResizePacked(0);
    m_leagues.clear();
}

void CForecastArchive::push_back(CForecastData entry)
{
    // Packs before the move, because the entry's league code must still be readable.
    AppendPacked(entry);
    m_arrEntries.push_back(std::move(entry));
}

void CForecastArchive::reserve(size_t count)
{
    m_arrEntries.reserve(count);
    for (std::vector<int16_t>& factor : m_arrPackedFactors)
        factor.reserve(count);
    m_arrPackedLeagues.reserve(count);
}

void CForecastArchive::resize(size_t count)
{
    // Growing packs default entries, which have an empty league code and unset factors; shrinking
    // only truncates the packed lists.
    if (count > m_arrEntries.size())
        AppendPacked(CForecastData(), count - m_arrEntries.size());
    else
        ResizePacked(count);
    m_arrEntries.resize(count);
}

void CForecastArchive::assign(size_t count, const CForecastData& entry)
{
    clear();
    m_arrEntries.assign(count, entry);
    // Numbers the entry's league once, then writes count copies of its packed values.
    AppendPacked(entry, count);
}

int32_t CForecastArchive::FindLeague(const std::string& code) const
{
    const auto found = m_leagues.find(code);
    // The lookup is exact and case-sensitive.
    return found == m_leagues.end() ? -1 : found->second;
}

void CForecastArchive::AppendPacked(const CForecastData& entry, size_t count)
{
    const int16_t values[5] = {entry.GetAfValue(), entry.GetCfValue(), entry.GetHaValue(), entry.GetHiaValue(),
                               entry.GetHihValue()};
    // A league already numbered is only looked up: no node is made for it (the
    // archive's load appends tens of thousands of entries of a few leagues).
    const auto league = m_leagues.try_emplace(entry.GetLeagueCode(), static_cast<int32_t>(m_leagues.size())).first;
    // Numbers follow first appearance: leagues "A", "B", "A" are packed as 0, 1, 0.
    if (count == 1) {
        for (size_t slot = 0; slot < 5; ++slot)
            m_arrPackedFactors[slot].push_back(values[slot]);
        m_arrPackedLeagues.push_back(league->second);
        return;
    }
    for (size_t slot = 0; slot < 5; ++slot)
        m_arrPackedFactors[slot].insert(m_arrPackedFactors[slot].end(), count, values[slot]);
    m_arrPackedLeagues.insert(m_arrPackedLeagues.end(), count, league->second);
}

// In the callers shown, count never exceeds the current length, so this only truncates.
void CForecastArchive::ResizePacked(size_t count)
{
    for (std::vector<int16_t>& factor : m_arrPackedFactors)
        factor.resize(count);
    m_arrPackedLeagues.resize(count);
}
