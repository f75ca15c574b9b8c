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
