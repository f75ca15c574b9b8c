#pragma once

#include <cstdint>

// The C runtime's classic pseudo-random generator (srand/rand with 15-bit
// results), written out so that every build on every machine produces the same
// sequence from the same seed: the data-file key is derived from it.
class CRuntimeRandom
{
public:
    explicit CRuntimeRandom(uint32_t seed) : m_nState(seed) {}

    // 0..32767
    int Next()
    {
        m_nState = m_nState * 214013u + 2531011u;
        return static_cast<int>((m_nState >> 16) & 0x7FFFu);
    }

private:
    uint32_t m_nState;
};
