#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

// The integer draws of the generated demo data. The standard distributions
// give other numbers on other standard libraries; the engine's own output is
// the same everywhere, so one seed always gives the same data.
class CDemoRandom
{
public:
    explicit CDemoRandom(uint32_t seed)
        : m_engine(seed)
    {
    }

    int Below(int count) { return static_cast<int>(m_engine() % static_cast<uint32_t>(count)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    // An index drawn with the given weights.
    int Weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int weight : weights)
            total += weight;
        int draw = Below(total);
        int index = 0;
        for (int weight : weights) {
            if (draw < weight)
                return index;
            draw -= weight;
            ++index;
        }
        return index - 1;
    }

private:
    std::mt19937 m_engine;
};
