/*
 * Tests how bookmakers are offered as favourites. SplitWebBookmakersByFavorite reads
 * g_arrBookmakers and g_arrFavoriteBookmakers and splits the web bookmakers into those already
 * chosen and the rest, while KeepEachBookmakerOnce cleans a stored list of ids. The fixture holds
 * a CBookmakersGuard so that the globals each test replaces are put back afterwards.
 */
#include "odds/favorite_bookmakers.h"

#include "bookmakers_guard.h"
#include "model/globals.h"

#include <gtest/gtest.h>

namespace {

class FavoriteBookmakersTest : public ::testing::Test
{
protected:
    static CBookmakerData Bookmaker(const char* name, const char* market, int id)
    {
        return CBookmakerData(name, market, "", id, 0, "");
    }

private:
    CBookmakersGuard m_guard;
};

} // namespace

TEST_F(FavoriteBookmakersTest, EveryWebBookmakerIsOfferedOnceWhateverItsId)
{
    // Six records: ids 0 and 6 lie outside 1..5, which a walk over ids would miss.
    g_arrBookmakers = {Bookmaker("Zeta", "WWW", 6),  Bookmaker("Tipos", "SVK", 1), Bookmaker("alpha", "www", 0),
                       Bookmaker("Zeta again", "WWW", 6), Bookmaker("", "WWW", 3), Bookmaker("Beta", "WWW", 4)};
    g_arrFavoriteBookmakers = {1, 6};

    // Only records whose market is WWW, in either case, are offered, and the first record of an id
    // wins. Favourite id 1 belongs to an SVK record, so it appears in neither list.
    const CBookmakerChoices choices = SplitWebBookmakersByFavorite();
    EXPECT_EQ(choices.favorites, (std::vector<CBookmakerChoice>{{6, "Zeta"}}))
        << "the SVK favourite is not offered, the second record of id 6 neither";
    EXPECT_EQ(choices.others, (std::vector<CBookmakerChoice>{{0, "alpha"}, {4, "Beta"}}))
        << "a nameless bookmaker cannot be picked";

    g_arrBookmakers = {Bookmaker("Tipos", "SVK", 1), Bookmaker("Fortuna", "CZE", 2)};
    const CBookmakerChoices none = SplitWebBookmakersByFavorite();
    EXPECT_TRUE(none.favorites.empty());
    EXPECT_TRUE(none.others.empty());
}

TEST_F(FavoriteBookmakersTest, TheStoredFavouritesKeepEveryChosenIdOnceInListOrder)
{
    // Each id is kept at its first place and later repeats are dropped, so 4, 0, 4, 6, 0 becomes
    // 4, 0, 6, with id 0 treated like any other.
    EXPECT_EQ(KeepEachBookmakerOnce({4, 0, 4, 6, 0}), (std::vector<int>{4, 0, 6}));
    EXPECT_TRUE(KeepEachBookmakerOnce({}).empty());
}
