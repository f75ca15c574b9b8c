#pragma once

// Every bookmaker's odds of one match or fixture: a row per bookmaker with its
// combination, actual and starting 1/X/2 odds, a summary of the average,
// lowest and highest odds, the order of the rows and the CSV. The dialog that
// shows them changes no stored data, so it works on a copy of the odds.

#include "model/match_data.h"
#include "views/view_table.h"

#include <string>
#include <vector>

class CFixtureData;

// What the dialog shows of one match or fixture.
struct CBookmakersOddsSource
{
    std::string homeTeam;
    std::string awayTeam;
    // "07-Aug-2005", for a fixture followed by "    Start : " and its time.
    std::string dateText;
    // "2:1", "2:1 (aet)"; empty for a fixture.
    std::string scoreText;
    COddsArray odds;
};

// A match of the open competition, its teams named by their shown names.
CBookmakersOddsSource GetMatchOddsSource(const CMatchData& match);
CBookmakersOddsSource GetFixtureOddsSource(const CFixtureData& fixture);

// "Bookmakers odds (Home - Away)".
std::string GetBookmakersOddsTitle(const CBookmakersOddsSource& source);

// The colour setting of a starting-odds cell against the actual odds of the
// same outcome: lower or higher starting odds; none when either is not above
// 1 or the two are within half a cent.
const ColorRef* GetStartingOddsColor(double actual, double starting);

// The columns of the odds list.
enum BookmakersOddsColumn
{
    kOddsColumnName = 0,
    kOddsColumnCombination = 1,
    kOddsColumnActualHome = 2,
    kOddsColumnGap = 5,
    kOddsColumnStartHome = 6,
};

struct CBookmakersOddsRows
{
    // Without any odds one column and the row "No bookmakers odds available".
    // Otherwise nine columns and a row per counted entry of a known
    // bookmaker; a removed entry's name cell keeps the removed-odds colour.
    CViewTable odds;
    // "Odds", "1", "X", "2": the rows "Average", "Minimum" and "Maximum".
    CViewTable summary;
};

// The rows in the order of the entries. Only entries of market "WWW" or
// unknown count, and only the favourite bookmakers' while onlyFavorites.
CBookmakersOddsRows BuildBookmakersOddsRows(const COddsArray& odds, bool onlyFavorites);

// Sorts the odds rows by the saved pair (order, column), or by the names
// ascending when no pair is saved. Returns the order applied as SortViewRows.
std::vector<int> SortBookmakersOddsRows(CViewTable& odds, int sortOrder, int sortColumn);

// The CSV of the odds list as it stands: the match, an empty line, the two
// header lines, then every row with the odds cells led by a blank.
std::string FormatBookmakersOddsCsv(const CBookmakersOddsSource& source, const CViewTable& odds);

// The bookmaker's web address when it is an http or https address; an empty
// text for an unknown bookmaker or any other kind of address, which is never
// handed to the desktop.
std::string GetBookmakerWebLink(const std::string& bookmakerName);
