/*
 * Builds the bookmaker lists that a favourites chooser offers and cleans up the ids it returns.
 * SplitWebBookmakersByFavorite walks g_arrBookmakers once and skips repeated ids, non-web markets
 * and nameless bookmakers. It sorts each remaining bookmaker by whether g_arrFavoriteBookmakers
 * holds it. KeepEachBookmakerOnce drops repeats from a chosen list.
 */
#include "odds/favorite_bookmakers.h"

#include "model/globals.h"
#include "model/match_data.h"
#include "model/odds_rules.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

CBookmakerChoices SplitWebBookmakersByFavorite()
{
    CBookmakerChoices choices;
    std::vector<int> seen;
    for (const CBookmakerData& bookmaker : g_arrBookmakers) {
        const int id = bookmaker.GetId();
        // Market and name depend on the id alone, so a repeated record would give the same
        // outcome; skipping it keeps one entry per id.
        if (Contains(seen, id))
            continue;
        seen.push_back(id);
        // The market as the odds entries of this bookmaker get it, so that a
        // favourite's odds are web odds.
        if (GetBookmakerMarket(id) != kMarketWww)
            continue;
        CBookmakerChoice choice{id, GetBookmakerName(id)};
        if (choice.name.empty())
            continue;
        (Contains(g_arrFavoriteBookmakers, id) ? choices.favorites : choices.others).push_back(std::move(choice));
    }
    return choices;
}

std::vector<int> KeepEachBookmakerOnce(const std::vector<int>& chosenIds)
{
    std::vector<int> favorites;
    for (const int id : chosenIds) {
        if (!Contains(favorites, id))
            favorites.push_back(id);
    }
    return favorites;
}
