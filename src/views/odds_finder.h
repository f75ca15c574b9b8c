#pragma once

// The search of the odds finder without any widget: the upcoming fixtures of
// the open, the favourite or all competitions with their average or maximum
// odds, the ratio of the best to the average odds of one outcome, and, with
// the filter applied, only the fixtures within an odds range, at or above a
// ratio and whose home or away team is on a current series. The series come
// from competition files read into the search's own arrays; the open
// competition is never replaced.

#include "model/fixture_data.h"
#include "views/fixtures_list.h"
#include "views/view_table.h"

#include <string>
#include <vector>

// The series team choice.
constexpr int kFinderSeriesNoTeam = 0;
constexpr int kFinderSeriesHomeTeam = 1;
constexpr int kFinderSeriesAwayTeam = 2;

// The series kinds of the choice list, 1 to 18: all, home and away matches,
// each with wins, draws, defeats, wins or draws, draws or defeats, wins or
// defeats. The texts, with an empty entry for kind 0.
const std::vector<std::string>& GetFinderSeriesKindTexts();
// The CSeriesData index of a kind; -1 for none.
int GetFinderSeriesIndex(int kind);

struct COddsFinderSettings
{
    // The fixture set, the competition name of set 0, the fixtures count, the
    // filter flag and the outcome (the date filter is off).
    CFixturesListSettings list;
    double ratioThreshold = 0.0; // 0: off
    int seriesLength = 0;        // 0: none
    int seriesTeam = kFinderSeriesNoTeam;
    int seriesKind = 0; // 0: none
};

// The first of the 1, X and 2 odds columns.
inline constexpr int kOddsFinderOddsColumn = 5;

// The list's columns: eleven with fixtures, one wide empty column without.
std::vector<CViewColumn> BuildOddsFinderColumns(int fixtureCount);

struct COddsFinderResult
{
    CViewTable table;
    // The listed fixtures in list order, without the separator rows.
    std::vector<CFixtureData> results;
    // A quit request ended the search at once: table and results are partial.
    bool quit = false;
    // The competition files read for the series test.
    int filesRead = 0;
};

// The search. Odds settings (g_nOddsSelection, g_bOnlyFavoriteBookmakers,
// g_dFilterOddsFrom, g_dFilterOddsTo) are read as they are. Waiting user input
// is let through before each fixture.
//
// The series test reads a fixture's competition file when the competition
// changes from one fixture reaching the test to the next; the open
// competition's own fixtures use its arrays. A fixture whose competition file
// cannot be found or read whole fails the test.
COddsFinderResult FindOdds(const COddsFinderSettings& settings, const std::vector<CFixtureData>& fixtures);
