/*
 * Checks the competition list lookups and the kind predicates against the globals
 * g_arrActualCompetitions, g_arrFavoriteCompetitions and g_nCompetitionKind, which the tests set
 * before they call the functions. The fixture fills both lists in SetUp and empties them in
 * TearDown, so each fixture test starts from the same five entries: one without parts, one with
 * two parts and one with empty fields. Name lookups are expected to compare with case. The
 * league-code and flag lookups by file ignore case. The kind predicates are walked as a truth
 * table over kinds 0 to 5, and the globals they read are put back at the end.
 */
#include "model/competition_list.h"
#include "model/globals.h"

#include <gtest/gtest.h>

namespace {

class CompetitionList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two entries are named Czech Liga and the first has no parts, so a lookup by name must
        // skip it to reach this one.
        CActualCompetition czech("Czech Liga");
        czech.AddPart("CES", "Czech Liga 2007-2008.qr", 1);
        CActualCompetition italy("Italy");
        // The small-letter Serie A file under Italy and the capitalised one under Italy again give
        // the same name with and without case.
        italy.AddPart("", "italian serie a 2007-2008.qr", 0);
        italy.AddPart("TAL", "Italian Serie B 2007-2008.qr", 2);
        CActualCompetition italyAgain("Italy again");
        italyAgain.AddPart("TALX", "Italian Serie A 2007-2008.qr", 3);
        CActualCompetition empty("Empty");
        // A part with an empty code and an empty file name; an empty file name must still not
        // count as an actual competition file.
        empty.AddPart("", "", 0);
        g_arrActualCompetitions = {CActualCompetition("Czech Liga"), czech, italy, italyAgain, empty};
        // Only Italy again is a favourite, so a favourite check on a file must go through the
        // competition that owns the file.
        g_arrFavoriteCompetitions = {"Italy again"};
    }
    // Emptying the globals keeps these lists out of tests that do not use the fixture.
    void TearDown() override
    {
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
    }
};

} // namespace

TEST_F(CompetitionList, Lookups)
{
    EXPECT_EQ(GetFirstCompetitionFile("Czech Liga"), "Czech Liga 2007-2008.qr") << "an entry without parts is passed over";
    // A small-letter name finds nothing and gives an empty text.
    EXPECT_EQ(GetFirstCompetitionFile("czech liga"), "");
    // Only the file name part of the path is matched, whether folders are split by backslashes
    // here or by slashes below.
    EXPECT_EQ(GetCompetitionOfFile("C:\\any\\folder\\Czech Liga 2007-2008.qr"), "Czech Liga");
    EXPECT_EQ(GetCompetitionOfFile("/data/Italian Serie A 2007-2008.qr"), "Italy again")
        << "case-sensitive: the small-letter part does not match";
    EXPECT_TRUE(IsActualCompetitionFile("Italian Serie B 2007-2008.qr"));
    EXPECT_FALSE(IsActualCompetitionFile(""));
    EXPECT_TRUE(IsFavoriteCompetitionFile("Italian Serie A 2007-2008.qr"));
    EXPECT_FALSE(IsFavoriteCompetitionFile("Italian Serie B 2007-2008.qr"));
}

TEST_F(CompetitionList, LeagueCodesAndFlagsIgnoreCase)
{
    // The first part matching ignoring case has no code, so the scan goes on.
    EXPECT_EQ(GetLeagueIdOfFile("Italian Serie A 2007-2008.qr"), "TALX");
    // The file name and the extension both differ in case, and CES is still found.
    EXPECT_EQ(GetLeagueIdOfFile("CZECH LIGA 2007-2008.QR"), "CES");
    EXPECT_EQ(GetLeagueIdOfFile("unknown.qr"), "");
    // The small-letter Serie A part under Italy comes first with flag 0, so its flag is given even
    // though the TALX part with flag 3 matches with case.
    EXPECT_EQ(GetPartFlagOfFile("Italian Serie A 2007-2008.qr"), 0) << "the first part found gives the flag";
    EXPECT_EQ(GetPartFlagOfFile("italian serie b 2007-2008.qr"), 2);
    // An unknown file gives 0, the same flag as a found part whose flag is 0.
    EXPECT_EQ(GetPartFlagOfFile("unknown.qr"), 0);
}

TEST(CompetitionNames, LeagueCodeFromTheFileName)
{
    struct Case
    {
        const char* name;
        const char* code;
    };
    // The codes come from the words of the file name. A name in small letters, or one with no
    // matching words, gives an empty code. A folder before the name does not change the result.
    const Case cases[] = {
        {"England Premier League 2007-2008.qr", "ANG"},
        {"Chile Clausura 2008.qr", "CHI"},
        {"German Bundesliga 1 2019-2020.qr", "NEM"},
        {"Italian Serie C1 B 2005-2006.qr", "TAL3B"},
        {"Serbia Prva Liga 2010.qr", "SRB"},
        {"england premier league 2007-2008.qr", ""}, // case-sensitive
        {"Women's Super League.qr", ""},
        {"/data/Scottish 2nd Division 2001.qr", "SKO3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeriveLeagueIdFromName(c.name), c.code) << c.name;
}

TEST(CompetitionNames, Extension)
{
    EXPECT_EQ(StripCompetitionExtension("C:\\Data\\Czech Liga 2007-2008.qr"), "Czech Liga 2007-2008");
    EXPECT_EQ(StripCompetitionExtension("Czech Liga"), "Czech Liga");
    EXPECT_EQ(AddCompetitionExtension("Czech Liga 2007-2008"), "Czech Liga 2007-2008.qr");
    // A name that already ends in .qr comes back unchanged and does not get a second extension.
    EXPECT_EQ(AddCompetitionExtension("Czech Liga 2007-2008.qr"), "Czech Liga 2007-2008.qr");
}

TEST(CompetitionKinds, Predicates)
{
    struct Case
    {
        int kind;
        bool plain, notPlain, noOvertime, overtime, cup;
    };
    // Kinds 0 and 5 answer false to every predicate. Within 1 to 4, overtime splits 1 and 3 from 2
    // and 4, cup splits 3 and 4 from 1 and 2, and only kind 1 is a plain league.
    const Case cases[] = {
        {0, false, false, false, false, false}, {1, true, false, true, false, false},
        {2, false, true, false, true, false},   {3, false, true, true, false, true},
        {4, false, true, false, true, true},    {5, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        g_nCompetitionKind = c.kind;
        EXPECT_EQ(IsPlainLeague(), c.plain) << c.kind;
        EXPECT_EQ(IsNotPlainLeague(), c.notPlain) << c.kind;
        EXPECT_EQ(HasNoOvertime(), c.noOvertime) << c.kind;
        EXPECT_EQ(HasOvertime(), c.overtime) << c.kind;
        EXPECT_EQ(HasOvertimeResults(), c.overtime) << c.kind;
        EXPECT_EQ(IsCupCompetition(), c.cup) << c.kind;
    }
    // With kind 1 the result follows g_bUseForCalculations. IsCalculatedLeagueOf takes a kind and
    // a flag as arguments, and kind 2 is refused even with the flag at 1.
    g_nCompetitionKind = 1;
    g_bUseForCalculations = 0;
    EXPECT_FALSE(IsCalculatedLeague());
    g_bUseForCalculations = 1;
    EXPECT_TRUE(IsCalculatedLeague());
    EXPECT_FALSE(IsCalculatedLeagueOf(2, 1));
    // Kind and flag go back to 0 so that later tests find the start values.
    g_nCompetitionKind = 0;
    g_bUseForCalculations = 0;
}

TEST(CompetitionNames, VersionTexts)
{
    // Passing texts are digits, one dot, digits, with or without a leading zero. A second dot, an
    // empty side, a comma, a prefix, an empty text or no dot at all is refused.
    for (const char* version : {"05.20", "5.2"})
        EXPECT_FALSE(IsVersionTextInvalid(version)) << version;
    for (const char* text : {"05.20.1", ".20", "05.", "05,20", "v05.20", "", "0520"})
        EXPECT_TRUE(IsVersionTextInvalid(text)) << text;
}
