#pragma once

// The choice of the favourite bookmakers among the web bookmakers of the
// bookmakers table: what the chooser offers and what it keeps.

#include <string>
#include <vector>

// One web bookmaker offered for the favourites.
struct CBookmakerChoice
{
    int id = 0;
    std::string name;

    friend bool operator==(const CBookmakerChoice&, const CBookmakerChoice&) = default;
};

// The web bookmakers in table order, split by g_arrFavoriteBookmakers. Every
// id of market "WWW" is offered once, with the name of its first record,
// whatever its value (0 and ids beyond the table's length too); a nameless
// bookmaker could not be picked out and is left out.
struct CBookmakerChoices
{
    std::vector<CBookmakerChoice> favorites;
    std::vector<CBookmakerChoice> others;
};
CBookmakerChoices SplitWebBookmakersByFavorite();

// The favourites to store from the ids of the favourites list, top to bottom:
// each id once, at its first place. The ids travel with the names, so two
// bookmakers of one name stay apart and id 0 is kept.
std::vector<int> KeepEachBookmakerOnce(const std::vector<int>& chosenIds);
