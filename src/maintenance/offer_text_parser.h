#pragma once

// A bookmaker's offer text read line by line through the bookmaker's
// configuration: which lines are day headers, sections to ignore, league
// headers and match lines with plausible odds.
//
// A league header loads the teams and matches of its competition file into
// the open competition's globals (g_arrTeams, g_arrMatches,
// g_strCompetitionFile); the other header values of the open competition stay.
// The caller closes the open competition when it is done.

#include "maintenance/odds_import_config.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What ParseOddsLine makes of a line.
constexpr int kOddsLineIgnoredSection = 1; // an ignored-section header, or any line in such a section
constexpr int kOddsLineSkipped = 2;        // one or two characters, an ignored line, a TIPEX line without its
                                           // prefix or with "+"/"-"
constexpr int kOddsLineNoLeague = 3;       // no league is current
constexpr int kOddsLineLeagueLoaded = 4;   // a league header whose competition was loaded
constexpr int kOddsLineTeamsUnknown = 5;   // a line of the current league without both teams
constexpr int kOddsLineOddsRejected = 6;   // a match line whose odds are implausible in both markets
constexpr int kOddsLineLeagueFailed = 8;   // a league header whose competition file cannot be read
constexpr int kOddsLineMatch = 9;          // a recognised match line
constexpr int kOddsLineDayHeader = 29;     // a day header
constexpr int kOddsLineEmpty = 30;         // nothing but white space

// The two markets of IsRejectedOdds.
constexpr int kTwoWayMarket = 0;
constexpr int kThreeWayMarket = 1;

// What the parser carries from one line of a section to the next. A new
// configuration starts with a fresh state.
struct COddsParseState
{
    // The league block of the last league header; -1 for none.
    int nCurrentBlock = -1;
    // Set by an ignored-section header, cleared by a loaded league header.
    bool bIgnoredSection = false;
    // The loaded league's code sorts after "V": TIPEX texts give two-way odds
    // only.
    bool bTwoWayFirst = false;
};

// Five odds: 1, X, 2, then the odds against the away win and against the home
// win.
using COddsValues = std::array<double, 5>;

// What a line gave besides its result code.
struct COddsLineResult
{
    // A day header's date text; empty for a header without the date marker.
    std::string strDate;
    // A match line: the teams as indexes into g_arrTeams, the odds (TIPEX
    // texts also give a second set) and the time field.
    int nHomeTeam = -1;
    int nAwayTeam = -1;
    COddsValues odds {};
    COddsValues secondOdds {};
    std::string strTime;
};

// Reads one line (trimmed in place) with the configuration and the state.
// today is "MM/DD/YY" (GetTodayText): a day header's year may not lie beyond
// the next year. Returns one of the kOddsLine codes; any line of any content
// gets one.
int ParseOddsLine(std::string& line, const COddsImportSettings& config, COddsParseState& state,
                  const std::string& today, COddsLineResult& result);

// Looks for a league header in the line: the first block (in their order,
// longest names first) whose name the line holds. The strict search passes
// over names shorter than 5 characters. A header found loads its competition
// and gives kOddsLineLeagueLoaded, or kOddsLineLeagueFailed (no league current,
// the open competition emptied). Without a header: kOddsLineMatch while a
// league is current, else kOddsLineIgnoredSection or kOddsLineNoLeague by the
// state's flag.
int OpenOddsLeagueFile(bool strict, const std::string& line, const std::vector<COddsImportConfig>& blocks,
                       COddsParseState& state);

// One team name found in the search copy of a line.
struct CTeamNameFind
{
    bool bFound = false;
    size_t nPosition = 0;
    size_t nLength = 0;
    int nBlock = -1;
    int nPair = -1;
};

// The two teams a line's search has found so far.
struct CTeamNameSearch
{
    CTeamNameFind first;
    CTeamNameFind second;

    bool IsComplete() const { return first.bFound && second.bFound; }
};

// True when [position, position + length) lies wholly before or wholly after
// the other span with at least one character between.
bool IsSeparateSpan(size_t position, size_t length, size_t otherPosition, size_t otherLength);

// Tries one name pair (pair of block) against the search copy of a line: the
// bookmaker's name in capitals unless namesAsWritten, with abbreviated also
// its shortened forms. The first name found is the first team; a later one
// becomes the second when it stands apart from the first, or occurs again
// after it.
void FindTeamNamePair(const std::string& searchText, const COddsImportConfig& block, int blockIndex, int pair,
                      bool namesAsWritten, bool abbreviated, CTeamNameSearch& search);

// What reading the fields of one market came to.
enum class OddsFieldsResult
{
    Read,
    Rejected,
    // TIPEX: "+" or "-" in the odds text; the whole line gives kOddsLineSkipped.
    LineSkipped,
};

// Reads the odds fields of one column list from the text after both names
// into odds (TIPEX: later passes into secondOdds) and the time field.
OddsFieldsResult ParseOddsFields(const std::string& text, const std::vector<int>& columns, int kind, COddsValues& odds,
                                 COddsValues& secondOdds, std::string& time);

// Stores one field by its column code: 0-4 its odds (false, rejecting the
// values, below 1), 6 the time when it holds ':', other codes nothing.
bool StoreOddsField(const std::string& field, int code, COddsValues& odds, std::string& time);

// The decimal odds of one field: "2,10" 2.1, "<2.50>" 2.5, "[5-2]" 3.5,
// "[evens]" 2.0; a plain number below 1 counts 1, a bracketed text that is
// not a fraction above 1 gives 0. A text that reads as no finite number gives
// 0.
double ParseOddsValue(const std::string& field);

// Three-way (market 1): any of 1, X, 2 at most 1, or an inverse sum of at most
// 0.9 (also of 1 with value 4, and of 2 with value 3, when those are above 1).
// Two-way (market 0): 1 or 2 at most 1, or 1/home + 1/away at most 1.0.
bool IsRejectedOdds(int market, const COddsValues& odds);

// True when the date text, read by the pattern ("D", "M", "Y" for the fields,
// any other character a separator), gives a day and month and a year not
// beyond today's year plus one (a missing year passes).
bool ParseHeaderDate(const std::string& pattern, const std::string& date, const std::string& today);

// Splits a header text at the date marker "|9|" into its trimmed parts before
// and after; false (parts untouched) when the text holds no marker.
bool SplitDateMarker(const std::string& text, std::string& leading, std::string& trailing);

// Searches the non-empty parts in the line. When either occurs, date is the
// trimmed text after the leading part (when that occurs), else before the
// trailing part, and the result is true.
bool ExtractHeaderDate(const std::string& line, const std::string& leading, const std::string& trailing,
                       std::string& date);
