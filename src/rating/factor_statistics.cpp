#include "rating/factor_statistics.h"

#include "platform/number_text.h"

void CResultCounters::AddResult(int goalDifference)
{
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
    const size_t hash = counters.find('#');
    if (hash != std::string::npos && hash > 0)
        counters.resize(hash);
    size_t position = 0;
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
    int16_t* values[5] = {&m_nAf, &m_nCf, &m_nHa, &m_nHia, &m_nHih};
    for (int i = 0; i < 5; ++i) {
        const std::string tag = kFactorTags[i];
        if (rest.find(tag) != 4)
            return false;
        const int16_t value = static_cast<int16_t>(ParseLong(rest.substr(0, 4).c_str()) - 5000);
        *values[i] = value;
        if (value < -5000 || value > 5000)
            return false;
        rest.erase(0, 4 + tag.size());
    }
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
