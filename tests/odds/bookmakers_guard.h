#pragma once

#include "model/globals.h"

#include <vector>

// Puts back the bookmakers table and the favourite bookmakers that a test
// replaced: the odds code reads both as globals.
class CBookmakersGuard
{
public:
    CBookmakersGuard() : m_bookmakers(g_arrBookmakers), m_favorites(g_arrFavoriteBookmakers) {}
    ~CBookmakersGuard()
    {
        g_arrBookmakers = m_bookmakers;
        g_arrFavoriteBookmakers = m_favorites;
    }
    CBookmakersGuard(const CBookmakersGuard&) = delete;
    CBookmakersGuard& operator=(const CBookmakersGuard&) = delete;

private:
    CBookmakerArray m_bookmakers;
    std::vector<int> m_favorites;
};
