/*
 * Checks the small helpers for dates, numbers, paths, texts and counts, feeding edge values and
 * comparing the exact results. Date numbers are yyyymmdd integers. A refused text parses to 0 or
 * false. Formatting rolls an over-large day or month forward through the calendar but refuses a
 * day or month of 0. Tests that change g_strDataDir or the today override set them back before
 * they end, and the locale test depends on CCommaLocale only within its scope. File tests work
 * inside a CTempFolder.
 */
#include "model/helpers.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

TEST(DateHelpers, ParseDateText)
{
    struct Case
    {
        const char* text;
        int32_t date;
    };
    // The text is read as dd.mm.yyyy by position. The separators are not checked and anything
    // after the tenth character is ignored. A day of 00, a short year or letters give 0.
    const Case cases[] = {
        {"07.08.2005", 20050807},
        {"31.02.2005", 20050231}, // no calendar check
        {"00.08.2005", 0},
        {"07.08.200", 0},         // 9 characters
        {"07.08.2005 21:00", 20050807},
        {"07/08/2005", 20050807}, // separators not checked
        {"ab.cd.efgh", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateText(c.text), c.date) << c.text;
}

TEST(DateHelpers, ParseMonthNameDate)
{
    // Month names match in any case, and an accepted text writes yyyymmdd, so 25-dec-1999 gives
    // 19991225.
    int32_t date = 0;
    EXPECT_TRUE(ParseMonthNameDate("07-Aug-2005", date));
    EXPECT_EQ(date, 20050807);
    date = 0;
    EXPECT_TRUE(ParseMonthNameDate("07-AUG-2005", date));
    EXPECT_EQ(date, 20050807);
    EXPECT_TRUE(ParseMonthNameDate("25-dec-1999", date));
    EXPECT_EQ(date, 19991225);

    // The date is set to 42 first so that any write on refusal would show; a one-digit day such as
    // 7-Aug-2005 is refused.
    date = 42;
    EXPECT_FALSE(ParseMonthNameDate("07-Aux-2005", date));
    EXPECT_FALSE(ParseMonthNameDate("7-Aug-2005", date));
    EXPECT_FALSE(ParseMonthNameDate("", date));
    EXPECT_EQ(date, 42) << "a refused text leaves the date unchanged";
}

TEST(DateHelpers, FormatDateNumber)
{
    EXPECT_EQ(FormatDateNumber(20050807), "07-Aug-2005");
    // Overflow rolls through the calendar. Day 31 of February 2005 is three days past the 28th, so
    // it becomes 3 March. Month 13 of 2004 becomes January 2005. A day or month of 0 gives an
    // empty text.
    EXPECT_EQ(FormatDateNumber(20050231), "03-Mar-2005");
    EXPECT_EQ(FormatDateNumber(20041301), "01-Jan-2005");
    EXPECT_EQ(FormatDateNumber(20040229), "29-Feb-2004");
    EXPECT_EQ(FormatDateNumber(0), "");
    EXPECT_EQ(FormatDateNumber(20050007), "");
    EXPECT_EQ(FormatDateNumber(20050800), "");
    EXPECT_EQ(FormatStartDate(20050807, ""), "07-Aug-2005");
    EXPECT_EQ(FormatStartDate(20050807, "20:45"), "07-Aug-2005    Start : 20:45");
    // Unlike FormatDateNumber, FormatStartDate lets day 0 through, and day 0 rolls back to the
    // last day of the month before.
    EXPECT_EQ(FormatStartDate(20050800, ""), "31-Jul-2005") << "no check of the parts";

    // A formatted date reads back to its number.
    for (int32_t date : {20050807, 19991231, 20240229, 20100101}) {
        int32_t back = 0;
        // The leap day and the year end are in the list so the round trip covers month and year
        // lengths.
        ASSERT_TRUE(ParseMonthNameDate(FormatDateNumber(date), back));
        EXPECT_EQ(back, date);
    }
}

TEST(DateHelpers, NumbersAndToday)
{
    EXPECT_EQ(MakeDateNumber(2005, 8, 7), 20050807);
    int year, month, day;
    // Splitting only cuts digits: 20051399 gives month 13 and day 99 without any check.
    SplitDateNumber(20051399, year, month, day);
    EXPECT_EQ(year, 2005);
    EXPECT_EQ(month, 13);
    EXPECT_EQ(day, 99);

    // The override fixes today, so the results are known: mm/dd/yy as text and yyyymmdd as a
    // number. Clearing it afterwards keeps it out of other tests.
    SetTodayOverride({2007, 8, 15});
    EXPECT_EQ(GetTodayText(), "08/15/07");
    EXPECT_EQ(GetTodayDateNumber(), 20070815);
    ClearTodayOverride();

    // Adding days crosses month and year ends: 15 days back from 1 January lands on 17 December of
    // the year before, and one day after 28 February of a leap year is the 29th.
    EXPECT_EQ(AddDaysToDateNumber(20250101, -15), 20241217);
    EXPECT_EQ(AddDaysToDateNumber(20250101, 150), 20250531);
    EXPECT_EQ(AddDaysToDateNumber(20240228, 1), 20240229);
}

TEST(NumberHelpers, PercentsAndOdds)
{
    EXPECT_EQ(FormatPercent(100.0), "100.0%");
    EXPECT_EQ(FormatPercent(33.333), "33.3%");
    // A percent of 0, above 100 or NaN prints as ---, while exactly 100 prints normally.
    EXPECT_EQ(FormatPercent(0.0), "---");
    EXPECT_EQ(FormatPercent(100.01), "---");
    EXPECT_EQ(FormatPercent(std::nan("")), "---");
    // Odds are 100 divided by the percent, so 25 gives 4. A percent of 0 or NaN gives 0, not a
    // division result.
    EXPECT_EQ(PercentToOdds(25.0), 4.0);
    EXPECT_EQ(PercentToOdds(0.0), 0.0);
    EXPECT_EQ(PercentToOdds(std::nan("")), 0.0);

    // Odds of 1 and of 100 print as empty text, while 99.9 and 7.5 print with two decimals.
    EXPECT_EQ(FormatOdds(1.0), "");
    EXPECT_EQ(FormatOdds(100.0), "");
    EXPECT_EQ(FormatOdds(99.9), "99.90");
    EXPECT_EQ(FormatOdds(7.5), "7.50");

    double a = 30.0, b = 10.0;
    // The pair is scaled to sum to 100 in the same ratio: 30 and 10 make 40, giving 75 and 25. Two
    // zeros stay zero, and FormatPercent then shows them as ---.
    SplitPercentages(a, b);
    EXPECT_DOUBLE_EQ(a, 75.0);
    EXPECT_DOUBLE_EQ(b, 25.0);
    a = 0.0;
    b = 0.0;
    SplitPercentages(a, b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(FormatPercent(a), "---");
    EXPECT_EQ(FormatPercent(b), "---");
}

TEST(NumberHelpers, RoundOddsTripleTruncatesBeforeRounding)
{
    // Values are truncated before the two-decimal rounding. That is why 1.005, which a double
    // holds just below itself, ends at 1.00 below, while 1.235 rounds up to 1.24.
    double a = 1.234, b = 1.235, c = 1.999;
    RoundOddsTriple(a, b, c);
    EXPECT_EQ(a, 1.23);
    EXPECT_EQ(b, 1.24);
    EXPECT_EQ(c, 2.00);
    double d = 1.005, e = 0.0, f = 12.3456;
    RoundOddsTriple(d, e, f);
    EXPECT_EQ(d, 1.00);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(f, 12.35);
}

TEST(NumberHelpers, IntegerAndDecimalTexts)
{
    EXPECT_EQ(FormatSignedInteger(5, true), "+5");
    EXPECT_EQ(FormatSignedInteger(0, true), "0");
    EXPECT_EQ(FormatSignedInteger(-3, true), "-3");
    EXPECT_EQ(FormatSignedInteger(5, false), "5");
    EXPECT_EQ(FormatTwoDecimals(1.005), "1.00");
    EXPECT_EQ(FormatOneDecimal(2.25), "2.2") << "an exact tie rounds to even, as printf does";
    EXPECT_EQ(FormatDecimal(1.5, true), "1.500");
    EXPECT_EQ(FormatDecimal(1.5, false), "1.50");

    // RoundToInt rounds halves away from zero, 2.5 to 3 and -2.5 to -3, unlike the tie to even of
    // FormatOneDecimal.
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(0.0), 0);
}

TEST(NumberHelpers, TextsDoNotFollowACommaDecimalLocale)
{
    // CCommaLocale sets a comma decimal locale while it lives; the texts must still use a dot.
    CCommaLocale locale;
    EXPECT_EQ(FormatPercent(42.25), "42.2%");
    EXPECT_EQ(FormatOdds(2.5), "2.50");
    EXPECT_EQ(FormatDecimal(0.125, true), "0.125");
}

TEST(PathHelpers, FileAndDirectoryParts)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* directory;
    };
    // Both separators split and the last one wins. With no separator, the directory part is the
    // whole path. A lone leading backslash gives an empty directory, and the file name keeps that
    // backslash.
    const Case cases[] = {
        {"C:\\data\\league.qr", "league.qr", "C:\\data"},
        {"/data/sub/league.qr", "league.qr", "/data/sub"},
        {"data\\", "", "data"},
        {"league.qr", "league.qr", "league.qr"},
        {"\\league.qr", "\\league.qr", ""},
        {"a/b\\c.qr", "c.qr", "a/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(GetDirectoryPart(c.path), c.directory) << c.path;
    }

    const std::string saved = g_strDataDir;
    // The name is replaced by the data directory, Data and the name joined by slashes; a trailing
    // slash on the directory is not doubled.
    g_strDataDir = "/home/punter/quorlin";
    std::string name = "England";
    GetDataSubPath(name);
    EXPECT_EQ(name, "/home/punter/quorlin/Data/England");
    g_strDataDir = "/home/punter/quorlin/";
    name = "Spain";
    GetDataSubPath(name);
    EXPECT_EQ(name, "/home/punter/quorlin/Data/Spain");
    g_strDataDir = saved;
}

// A data directory whose own name ends in a backslash holds its files all the
// same, while a backslash in a name from a file still separates, so that one
// climbing out by it is caught.
TEST(PathHelpers, InsideADataDirectoryNamedWithABackslash)
{
    CTempFolder root;
    // This creates the folder whose name ends in a backslash, with England inside it, so the first
    // case below names a real folder.
    std::filesystem::create_directories(root.File("Data\\/England"));
    const std::string saved = g_strDataDir;
    g_strDataDir = root.File("Data\\");
    // Paths under the directory count whether or not the subfolder exists, and so does a relative
    // name. A .. reached by a backslash climbs out, and Data without the backslash is a different
    // folder outside.
    const std::pair<std::string, bool> cases[] = {
        {g_strDataDir + "/England/Season.qr", true},
        {g_strDataDir + "/New/Season.qr", true},
        {"England\\Season.qr", true},
        {"..\\Season.qr", false},
        {g_strDataDir + "/..\\..\\Season.qr", false},
        {root.File("Data/Season.qr"), false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(IsInsideDataDirectory(path), inside) << path;
    g_strDataDir = saved;
}

TEST(PathHelpers, FoldersAndDownloads)
{
    CTempFolder folder;
    // An empty but existing folder is enough, so the check tells an existing folder from a missing
    // one.
    EXPECT_TRUE(DirectoryHasFiles(folder.Path())) << "every existing folder counts";
    EXPECT_FALSE(DirectoryHasFiles(folder.File("missing")));

    // A download counts as complete only above 1000 bytes: 1000 is refused, 1001 is accepted and a
    // missing file is refused.
    WriteWholeFile(folder.File("small"), std::string(1000, 'x'));
    WriteWholeFile(folder.File("large"), std::string(1001, 'x'));
    EXPECT_FALSE(IsDownloadComplete(folder.File("small")));
    EXPECT_TRUE(IsDownloadComplete(folder.File("large")));
    EXPECT_FALSE(IsDownloadComplete(folder.File("missing")));
}

TEST(TextHelpers, Classifiers)
{
    // The text is returned from the @ on, but an @ at the very start gives an empty text, and so
    // does no @ at all.
    EXPECT_EQ(GetTextFromAt("name@site"), "@site");
    EXPECT_EQ(GetTextFromAt("@site"), "");
    EXPECT_EQ(GetTextFromAt("nothing"), "");
    // The bare word is refused; the form inside angle brackets is accepted.
    EXPECT_TRUE(IsAwardedText("Team <Awarded> 3:0"));
    EXPECT_FALSE(IsAwardedText("Awarded"));
    EXPECT_TRUE(IsDigit('0'));
    EXPECT_FALSE(IsDigit('a'));
    // Letters after V pass in either case. V itself, an empty text and a byte above 127 are
    // refused.
    EXPECT_TRUE(IsCodeAfterV("WWW"));
    EXPECT_TRUE(IsCodeAfterV("z"));
    EXPECT_FALSE(IsCodeAfterV("V"));
    EXPECT_FALSE(IsCodeAfterV(""));
    EXPECT_FALSE(IsCodeAfterV("\xE9")) << "bytes above 127 are negative as signed characters";

    // Letters, blanks, apostrophes, hyphens, dots, parentheses and the backquote are allowed, and
    // an empty name passes; a digit or a byte above 127 is refused.
    EXPECT_TRUE(IsValidPlayerName("O'Neil-Smith Jr. (og)"));
    EXPECT_TRUE(IsValidPlayerName("`Grave"));
    EXPECT_TRUE(IsValidPlayerName(""));
    EXPECT_FALSE(IsValidPlayerName("Player 2"));
    EXPECT_FALSE(IsValidPlayerName("M\xFCller"));
}

TEST(TextHelpers, Utf8TextsAreCutBetweenCharacters)
{
    // A cut never ends inside a multi-byte character: when the limit falls within one, the whole
    // character is dropped, so a limit of 4 on ab plus a three-byte sign leaves ab. Bytes that
    // form no valid sequence are taken one at a time and cut exactly at the limit.
    const struct
    {
        std::string text;
        size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"Arsenal", 64, "Arsenal"},
        {"Arsenal", 3, "Ars"},
        {"\xC3\x96sters", 1, ""},                          // O-umlaut takes two bytes
        {"\xC3\x96sters", 2, "\xC3\x96"},
        {"ab\xE2\x82\xAC", 4, "ab"},                       // the euro sign takes three
        {"ab\xF0\x9F\x98\x80", 5, "ab"},                  // four bytes
        {"ab\xF0\x9F\x98\x80", 6, "ab\xF0\x9F\x98\x80"},
        // Bytes of an old single-byte text form no character: cut where the limit falls.
        {"ab\xE9\xE9", 3, "ab\xE9"},
        {"ab\xC3x", 3, "ab\xC3"},                // a lead byte without its continuation
        {"a\xA0\xA0\xA0", 2, "a\xA0"},           // continuation bytes without a lead
        {"ab\xE2\x82x", 3, "ab\xE2"},            // a sequence broken off after the limit
        {"\xA0\xA0\xA0\xA0\xA0", 4, "\xA0\xA0\xA0\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutUtf8Text(c.text, c.maxBytes), c.cut) << c.text << " " << c.maxBytes;
    // Characters are counted, not bytes: one two-byte character plus one letter gives 2.
    EXPECT_EQ(CountUtf8Characters("\xC3\x96l"), 2u);
}

// Every character that a list, a combo box or a text export would show as
// layout rather than as text: the C0 controls, DEL, the C1 controls and the
// two separators of Unicode. The bytes of an old single-byte text are letters,
// those of 0x80 to 0x9F too.
TEST(TextHelpers, NamesHoldingControlCharacters)
{
    // A text that is valid UTF-8 throughout is checked by code point, so the C1 controls count
    // only as two-byte sequences. Any other text is checked byte by byte, and there only the C0
    // controls and DEL count.
    const struct
    {
        std::string text;
        bool held;
    } cases[] = {
        {"Arsenal", false},
        {"Sheffield Wed.", false},
        {"\xC3\x96sters IF", false},                // UTF-8 letters
        {"\xC2\xA0Nbsp", false},                    // U+00A0 follows the C1 controls
        {"Kas\xE2\x80\xA6", false},                 // U+2026, beside the separators
        {"\x8A\xE9" "a \x85 b", false},              // Windows-1250 and -1252 letters
        {"\xC2\x85" "\xE9", false},                  // not UTF-8 throughout: single bytes
        {"Man\nUnited", true},
        {"Man\r\nUnited", true},
        {"Man\tUnited", true},
        {"\x01", true},
        {"Man\x1BUnited", true},
        {"Man United\x7F", true},
        {"Man\x8AUnited\n", true},                   // a C0 control in a single-byte text
        {"Man\xC2\x85United", true},                 // NEL
        {"\xC2\x80", true},
        {"Man\xC2\x9FUnited", true},
        {"Man\xE2\x80\xA8United", true},             // line separator
        {"Man\xE2\x80\xA9United", true},             // paragraph separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsControlCharacter(c.text), c.held) << c.text;
    EXPECT_EQ(FormatControlCharacterRefusal("New team name"),
              "New team name : a name may not hold a line break, a tab or another control character");
}

TEST(TextHelpers, CupRoundNames)
{
    // Names come from ranges of round numbers with gaps between them, and both 49 and 59 give
    // Final. Each number in the list below lies in a gap or outside the ranges.
    EXPECT_EQ(GetCupRoundName(21), "1st Qualifying");
    EXPECT_EQ(GetCupRoundName(39), "9th Round");
    EXPECT_EQ(GetCupRoundName(47), "Quarter Final");
    EXPECT_EQ(GetCupRoundName(49), "Final");
    EXPECT_EQ(GetCupRoundName(54), "3rd/4th Place");
    EXPECT_EQ(GetCupRoundName(59), "Final");
    for (int round : {0, 20, 26, 30, 40, 45, 50, 55, 58, 60, -1})
        EXPECT_EQ(GetCupRoundName(round), "") << round;
}

TEST(CountHelpers, ThresholdsAndStartPowers)
{
    EXPECT_TRUE(HasEnoughMatches(8, 4));
    EXPECT_FALSE(HasEnoughMatches(7, 10));
    EXPECT_FALSE(HasEnoughMatches(20, 3));

    struct Case
    {
        int power, expected;
    };
    // Powers from 200 to 4000 are kept as they are; any value below or above is set to 1000, not
    // to the nearer bound.
    for (const Case c : {Case {199, 1000}, Case {4001, 1000}, Case {200, 200}, Case {4000, 4000}, Case {-5, 1000}}) {
        int power = c.power;
        ClampStartPower(power);
        EXPECT_EQ(power, c.expected) << c.power;
    }
}
