// The offer-text parser on a small configuration and competition: the odds
// fields, the plausibility bounds, the day headers, the league headers and the
// team names; and lines of any content under the sanitizers.

#include "offer_text_fixture.h"

#include "maintenance/offer_text_parser.h"
#include "model/globals.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

// Each field is read alone. Square brackets hold fractional odds, read as numerator over
// denominator plus one, so [5-2] gives 2.5 + 1 = 3.5 and [7-4] inside angle brackets gives 2.75.
// Angle brackets hold a decimal, and a comma works as the decimal point. The table expects 0 for
// [3-0], [1-0] and [0-5], a bracketed decimal, reversed or empty brackets, an overflowing exponent
// and nan. It expects 1.0 for bare evens, 0.5, reversed angle brackets and the empty field.
TEST(OfferOddsValue, FieldsReadAsDecimalOdds)
{
    const struct
    {
        const char* field;
        // EXPECT_DOUBLE_EQ compares within a few ulps, and 1e19 + 1 is the same double as 1e19, so
        // the last row only pins the magnitude.
        double value;
    } cases[] = {
        {"[5-2]", 3.5},    {"[evens]", 2.0}, {"2,10", 2.1},
        {"evens", 1.0},    {"[2.5]", 0.0},   {"<2.50>", 2.5},
        {"1.85 ", 1.85},   {"0.5", 1.0},     {"[1-1]", 2.0},
        {"[3-0]", 0.0},    {"[1-0]", 0.0},   {"[0-5]", 0.0},
        {"<[7-4]>", 2.75}, {"x<3.1>y", 3.1}, {">2.5<", 1.0},
        {"]5-2[", 0.0},    {"[-]", 0.0},     {"1e999", 0.0},
        {"nan", 0.0},      {"", 1.0},        {"[9999999999999999999-1]", 1e19 + 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseOddsValue(c.field), c.value) << c.field;
}

// The rows mark each market's bounds. In the three-way market, 1.50/3.60/6.00 passes, while
// 3.00/3.50/4.00 fails and so does a draw of 1.00. In the two-way market the draw slot stays 0:
// equal odds of 1.90 pass, while 2.00 and 2.10 already fail.
TEST(OfferOddsValue, ImplausibleOddsAreRejectedByMarket)
{
    const struct
    {
        int market;
        COddsValues odds;
        bool rejected;
    } cases[] = {
        {kThreeWayMarket, {1.50, 3.60, 6.00, 0, 0}, false},
        {kThreeWayMarket, {3.00, 3.50, 4.00, 0, 0}, true},
        {kThreeWayMarket, {1.50, 1.00, 6.00, 0, 0}, true},
        // The opposite odds count only above 1.
        {kThreeWayMarket, {1.50, 3.60, 6.00, 1.00, 1.00}, false},
        {kThreeWayMarket, {1.50, 3.60, 6.00, 0, 3.00}, false},
        {kThreeWayMarket, {1.50, 3.60, 6.00, 0, 6.00}, true},
        {kThreeWayMarket, {1.50, 3.60, 6.00, 1.25, 0}, false},
        {kThreeWayMarket, {1.50, 3.60, 6.00, 2.00, 0}, true},
        {kTwoWayMarket, {1.90, 0, 1.90, 0, 0}, false},
        {kTwoWayMarket, {2.10, 0, 2.10, 0, 0}, true},
        {kTwoWayMarket, {1.90, 0, 1.00, 0, 0}, true},
        {kTwoWayMarket, {2.00, 0, 2.00, 0, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRejectedOdds(c.market, c.odds), c.rejected)
            << c.market << ": " << c.odds[0] << " " << c.odds[1] << " " << c.odds[2] << " " << c.odds[3] << " "
            << c.odds[4];
}

// Today is given as MM/DD/YY, and a date counts only up to the year after today's: with today in
// 2026, 2027 passes and 2028 fails, in four- and two-digit patterns alike. Pattern letters must be
// upper case, and an out-of-range day or month fails. A today string without its year, an empty
// today, an empty pattern and an empty date each fail.
TEST(OfferHeaderDate, DatesReadByThePatternUpToNextYear)
{
    const struct
    {
        const char* pattern;
        const char* date;
        const char* today;
        bool recognised;
    } cases[] = {
        {"DD.MM.YYYY", "14.03.2026", "03/14/26", true},
        {"DD.MM.YYYY", "14.03.2027", "03/14/26", true},
        {"DD.MM.YYYY", "14.03.2028", "03/14/26", false},
        {"DD.MM.YY", "14.03.27", "03/14/26", true},
        {"DD.MM.YY", "14.03.28", "03/14/26", false},
        // A missing year passes; a pattern ending with a separator reads the
        // last group again from the end of the text.
        {"DD.MM.YYYY", "14.03.", "03/14/26", true},
        {"DD.MM.", "14.03.", "03/14/26", false},
        {"MM/DD", "03/14", "03/14/26", true},
        {"DD.MM.YYYY", "32.03.2026", "03/14/26", false},
        {"DD.MM.YYYY", "14.13.2026", "03/14/26", false},
        {"DD.MM.YYYY", ".03.2026", "03/14/26", false},
        {"dd.mm.yyyy", "14.03.2026", "03/14/26", false},
        {"DD.MM.YYYY", "14.03.99999999999999999999", "03/14/26", false},
        {"DD.MM.YYYY", "14.03.2026", "03/14", false},
        {"DD.MM.YYYY", "14.03.2026", "", false},
        {"", "14.03.2026", "03/14/26", false},
        {"DD.MM.YYYY", "", "03/14/26", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHeaderDate(c.pattern, c.date, c.today), c.recognised)
            << c.pattern << " " << c.date << " " << c.today;
}

namespace {

// One row of the line table: the text handed to ParseOddsLine and what it must give back.
struct CLineCase
{
    // The configuration's head (kind and flags) and the lines before the one
    // looked at.
    const char* head;
    // Parsed first through the same state, so they set the current league or ignored section that
    // the looked-at line depends on.
    std::vector<std::string> before;
    std::string line;
    // Expected return code of ParseOddsLine for line.
    int code;
    // A match line: home and away by matching name; the home, draw and away odds.
    const char* home = "";
    const char* away = "";
    COddsValues odds {};
    // The further odds set of a TIPEX line; it stays zero where the line has none.
    COddsValues secondOdds {};
    // Checked against result.strDate only when code is a day header; an undated header is expected
    // to give the empty string.
    const char* date = "";
    // A date pattern in place of the configuration's.
    const char* pattern = nullptr;
};

// A head is the configuration kind followed by four flag lines. kAbbreviated differs from kHome
// only in the second flag, which the cases show turns on matching of shortened names.
constexpr const char* kHome = "HOME\n0\n0\n0\n0\n";
constexpr const char* kAbbreviated = "HOME\n0\n1\n0\n0\n";
constexpr const char* kTipex = "TIPEX\n0\n0\n0\n0\n";

// The header words come from the fixture body, where SATURDAY carries a date and SUNDAY does not.
// Loading Premier League brings in the five teams of ang.qr.
const CLineCase kLineCases[] = {
    {kHome, {}, "  \t ", kOddsLineEmpty},
    {kHome, {}, " ab ", kOddsLineSkipped},
    {kHome, {"Premier League"}, "Handicap ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineSkipped},
    {kHome, {}, "SATURDAY 14.03.2026", kOddsLineDayHeader, "", "", {}, {}, "14.03.2026"},
    {kHome, {}, "SUNDAY 15.03.2026", kOddsLineDayHeader},
    // A year after next year is no date; a pattern that ends with a separator
    // reads the month again from the end of a date without a year, as 0.
    {kHome, {}, "SATURDAY 14.03.2028", kOddsLineNoLeague},
    {kHome, {}, "SATURDAY 14.03.", kOddsLineDayHeader, "", "", {}, {}, "14.03."},
    {kHome, {}, "SATURDAY 14.03.", kOddsLineNoLeague, "", "", {}, {}, "", "DD.MM."},
    {kHome, {"Premier League"}, "Specials of the day", kOddsLineIgnoredSection},
    {kHome, {"Premier League", "Specials"}, "ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineIgnoredSection},
    {kHome, {}, "ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineNoLeague},
    {kHome, {"Specials"}, "Premier League", kOddsLineLeagueLoaded},
    {kHome, {"Premier League"}, "Lost League", kOddsLineLeagueFailed},
    {kHome, {}, "Nowhere League", kOddsLineLeagueFailed},
    // A failed league leaves none current.
    {kHome, {"Premier League", "Lost League"}, "ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineNoLeague},
    {kHome, {"Premier League"}, "ARSENAL - EVERTON 1.50 3.60 6.00", kOddsLineTeamsUnknown},
    // Both names are the bookmaker's, but Notts County plays in no team list.
    {kHome, {"Premier League"}, "ARSENAL - NOTTS 1.50 3.60 6.00", kOddsLineTeamsUnknown},
    {kHome, {"Premier League"}, "ARSENAL - CHELSEA 3.00 3.50 4.00", kOddsLineOddsRejected},
    {kHome, {"Premier League"}, "ARSENAL - CHELSEA [2.5] 3.50 4.00", kOddsLineOddsRejected},
    {kHome,
     {"Premier League"},
     "Arsenal - Chelsea 1.50 3.60 6.00",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kHome,
     {"Premier League"},
     "ARSENAL - CHELSEA [evens] [5-2] [6-1]",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {2.0, 3.5, 7.0}},
    {kHome,
     {"Premier League"},
     "19:45 ARSENAL - CHELSEA <2.10> <3.40> <3.10>",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {2.1, 3.4, 3.1}},
    {kHome,
     {"Premier League"},
     "ARSENAL - CHELSEA 2,10 3,40 3,10",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {2.1, 3.4, 3.1}},
    // The three-way market fails on the second field; the two-way one reads.
    {kHome, {"Premier League"}, "ARSENAL - CHELSEA 1.90 1.90", kOddsLineMatch, "Arsenal", "Chelsea", {1.9, 0, 1.9}},
    // The longer name is tried first; the order in the line decides home.
    {kHome,
     {"Premier League"},
     "ARSENAL RES. - CHELSEA 1.50 3.60 6.00",
     kOddsLineMatch,
     "Arsenal Reserves",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kHome,
     {"Premier League"},
     "CHELSEA - ARSENAL RES. 1.50 3.60 6.00",
     kOddsLineMatch,
     "Chelsea",
     "Arsenal Reserves",
     {1.5, 3.6, 6.0}},
    {kHome,
     {"Premier League"},
     "CHELSEA - ARSENAL 1.50 3.60 6.00",
     kOddsLineMatch,
     "Chelsea",
     "Arsenal",
     {1.5, 3.6, 6.0}},
    // Shortened names: three characters cut and a dot added, never down to
    // three.
    {kAbbreviated,
     {"Premier League"},
     "MANCHES. - CHELSEA 1.50 3.60 6.00",
     kOddsLineMatch,
     "Manchester Utd",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kHome, {"Premier League"}, "MANCHES. - CHELSEA 1.50 3.60 6.00", kOddsLineTeamsUnknown},
    {kAbbreviated,
     {"Premier League"},
     "LEED. - CHELSEA 1.50 3.60 6.00",
     kOddsLineMatch,
     "Leeds",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kAbbreviated, {"Premier League"}, "LEE. - CHELSEA 1.50 3.60 6.00", kOddsLineTeamsUnknown},
    // ANG is too short for the strict header search: a match line of the
    // current league stays one; a line without two of its teams opens ANG.
    {kHome,
     {"Premier League"},
     "ANG ARSENAL - CHELSEA 1.50 3.60 6.00",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kHome, {"Premier League"}, "ANG Division Three", kOddsLineLeagueLoaded},
    {kHome, {}, "ANG Division Three", kOddsLineLeagueLoaded},
    // TIPEX: the prefix, two decimals per field, further sets, "+" and "-".
    {kTipex,
     {"Premier League"},
     "101) ARSENAL - CHELSEA 1.50 3.60 6.00",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {1.5, 3.6, 6.0}},
    {kTipex,
     {"Premier League"},
     "101) ARSENAL - CHELSEA 1.50 3.60 6.00 1.40 4.00 7.00",
     kOddsLineMatch,
     "Arsenal",
     "Chelsea",
     {1.5, 3.6, 6.0},
     {1.4, 4.0, 7.0}},
    {kTipex, {"Premier League"}, "101) ARSENAL - CHELSEA 1.5 3.60 6.00", kOddsLineOddsRejected},
    {kTipex, {"Premier League"}, "101) ARSENAL - CHELSEA 1.50 3.60 6.00 X", kOddsLineOddsRejected},
    {kTipex, {"Premier League"}, "ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineSkipped},
    {kTipex, {"Premier League"}, "101) ARSENAL - CHELSEA 1.50 +3.60 6.00", kOddsLineSkipped},
    // A league whose code sorts after "V" gives two-way TIPEX odds only.
    {kTipex, {"Wales Cup"}, "101) ARSENAL - CHELSEA 1.90 1.90", kOddsLineMatch, "Arsenal", "Chelsea", {1.9, 0, 1.9}},
    {kTipex, {"Wales Cup"}, "101) ARSENAL - CHELSEA 1.50 3.60 6.00", kOddsLineOddsRejected},
};

// Maps a team index to its name in g_arrTeams, or to the empty string when out of range, so a bad
// index fails the comparison instead of reading past the array.
std::string TeamName(int index)
{
    return index >= 0 && static_cast<size_t>(index) < g_arrTeams.size() ? g_arrTeams[index].GetName() : "";
}

} // namespace

class OfferTextParserTest : public OfferTextFixture
{
protected:
    COddsImportSettings ReadCaseConfig(const char* head)
    {
        // TIPEX heads get the line "^)" ahead of the shared body; other heads read the body as it
        // is.
        const std::string body = std::string(head) == kTipex ? "^)\n" + kOfferConfigBody : kOfferConfigBody;
        return ReadConfig(head, body);
    }
};

TEST_F(OfferTextParserTest, EachLineGetsItsCodeAndMatchLinesTheirTeamsAndOdds)
{
    // Each case reads its configuration and starts from a new parse state, so its current league
    // comes only from its before lines.
    for (const CLineCase& c : kLineCases) {
        COddsImportSettings config = ReadCaseConfig(c.head);
        // A case's own pattern replaces the DD.MM.YYYY one read from the body.
        if (c.pattern)
            config.strDatePattern = c.pattern;
        COddsParseState state;
        COddsLineResult result;
        for (std::string line : c.before)
            ParseOddsLine(line, config, state, kOfferToday, result);
        std::string line = c.line;
        // ASSERT stops the whole table at the first wrong code, since the checks below would read
        // a result meant for another code.
        ASSERT_EQ(ParseOddsLine(line, config, state, kOfferToday, result), c.code) << c.line;
        if (c.code == kOddsLineDayHeader) {
            EXPECT_EQ(result.strDate, c.date) << c.line;
        }
        if (c.code != kOddsLineMatch)
            continue;
        EXPECT_EQ(TeamName(result.nHomeTeam), c.home) << c.line;
        EXPECT_EQ(TeamName(result.nAwayTeam), c.away) << c.line;
        // Only the home, draw and away slots are compared; for two-way lines the draw slot is
        // expected to be 0.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(result.odds[i], c.odds[i]) << c.line << " odds " << i;
            EXPECT_DOUBLE_EQ(result.secondOdds[i], c.secondOdds[i]) << c.line << " second odds " << i;
        }
    }
}

// Loading a league fills g_arrTeams, g_arrMatches and g_strCompetitionFile from its file. A later
// league whose file cannot be read must clear all three and reset the state's current block to -1,
// rather than leave Premier League's five teams in place.
TEST_F(OfferTextParserTest, AFailedLeagueLeavesNoTeamsOfTheLeagueBefore)
{
    const COddsImportSettings config = ReadCaseConfig(kHome);
    COddsParseState state;
    COddsLineResult result;
    std::string line = "Premier League";
    ASSERT_EQ(ParseOddsLine(line, config, state, kOfferToday, result), kOddsLineLeagueLoaded);
    EXPECT_EQ(g_arrTeams.size(), 5u);
    EXPECT_EQ(g_arrMatches.size(), 2u);
    EXPECT_EQ(g_strCompetitionFile, DataFile("ang.qr"));

    // A damaged file of a listed code.
    WriteWholeFile(DataFile("lost.qr"), "not a competition");
    line = "Lost League";
    ASSERT_EQ(ParseOddsLine(line, config, state, kOfferToday, result), kOddsLineLeagueFailed);
    EXPECT_TRUE(g_arrTeams.empty());
    EXPECT_TRUE(g_arrMatches.empty());
    EXPECT_EQ(g_strCompetitionFile, "");
    EXPECT_EQ(state.nCurrentBlock, -1);
}

// Feeds every prefix of each table line, then 1500 lines of random pieces, through one state per
// head, so leagues and sections set by earlier lines carry into later ones. The only demand is a
// known code and, for match lines, team indexes inside g_arrTeams.
TEST_F(OfferTextParserTest, CutAndRandomLinesGetAValidCode)
{
    const std::set<int> codes = {
        kOddsLineIgnoredSection, kOddsLineSkipped,      kOddsLineNoLeague, kOddsLineLeagueLoaded, kOddsLineTeamsUnknown,
        kOddsLineOddsRejected,   kOddsLineLeagueFailed, kOddsLineMatch,    kOddsLineDayHeader,    kOddsLineEmpty};
    const char* pieces[] = {"Premier League",
                            "ANG",
                            "ARSENAL",
                            "ARSENAL RES.",
                            "MANCHES.",
                            "CHELSEA",
                            " - ",
                            "SATURDAY",
                            "|9|",
                            "14.03.",
                            "2026",
                            "101)",
                            "[",
                            "]",
                            "<",
                            ">",
                            "-",
                            "+",
                            ".",
                            ",",
                            ":",
                            " ",
                            "\t",
                            "1.50",
                            "3",
                            "evens",
                            "Specials",
                            "Handicap",
                            "99999999999999999999"};
    // A fixed seed makes the random lines the same on every run, so a failure can be replayed.
    std::mt19937 random(29);
    std::vector<std::string> lines;
    for (const CLineCase& c : kLineCases) {
        for (size_t cut = 0; cut <= c.line.size(); ++cut)
            lines.push_back(c.line.substr(0, cut));
    }
    for (int i = 0; i < 1500; ++i) {
        std::string line;
        // random() % 12 gives 0 to 11 pieces; zero pieces yields the empty line.
        const size_t count = random() % 12;
        for (size_t p = 0; p < count; ++p)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    // The fourth head also sets the first flag, a combination the line table does not use.
    for (const char* head : {kHome, kAbbreviated, kTipex, "TIPEX\n1\n1\n0\n0\n"}) {
        const COddsImportSettings config = ReadCaseConfig(head);
        COddsParseState state;
        for (std::string line : lines) {
            // Kept for the failure messages, since line itself is what the parser gets.
            const std::string original = line;
            COddsLineResult result;
            const int code = ParseOddsLine(line, config, state, kOfferToday, result);
            ASSERT_TRUE(codes.count(code)) << original << " gave " << code;
            if (code == kOddsLineMatch) {
                ASSERT_GE(result.nHomeTeam, 0) << original;
                ASSERT_LT(static_cast<size_t>(result.nAwayTeam), g_arrTeams.size()) << original;
            }
        }
    }
}
