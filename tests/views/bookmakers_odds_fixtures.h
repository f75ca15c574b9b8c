#pragma once

#include "model/globals.h"
#include "model/match_data.h"

// Bookmakers 1 "Alpha Bet" (http), 2 "Bet Zone" (https), 3 "Casa" (a local
// file address) of market "WWW" and 4 "Tipos" of market "SVK"; id 99 is in
// no table.
inline void MakeTestBookmakers()
{
    g_arrBookmakers = {
        {"Alpha Bet", "WWW", "http://alpha.example/", 1, 0, ""},
        {"Bet Zone", "www", "HTTPS://zone.example/odds", 2, 0, ""},
        {"Casa", "WWW", "file:///etc/passwd", 3, 0, ""},
        {"Tipos", "SVK", "http://tipos.example/", 4, 0, ""},
    };
}

struct CTestOdds
{
    int bookmaker;
    double home, draw, away;
    double startHome, startDraw, startAway;
    int combination = 1;
    bool inOffer = true;
};

inline COddsEntry MakeOddsEntry(const CTestOdds& odds)
{
    COddsEntry entry;
    entry.Set(odds.bookmaker, odds.home, odds.draw, odds.away, odds.startHome, odds.startDraw, odds.startAway,
              odds.combination, odds.inOffer);
    return entry;
}

inline COddsArray MakeOddsArray(const std::vector<CTestOdds>& list)
{
    COddsArray odds;
    for (const CTestOdds& item : list)
        odds.push_back(MakeOddsEntry(item));
    return odds;
}
