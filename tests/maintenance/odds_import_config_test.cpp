/*
 * Tests how odds import configuration files are read, written back in normalised form by
 * SortOddsImportConfig, and how a league code finds its competition file. Blocks find their file
 * names through g_arrActualCompetitions, so the fixture empties that global for each test and
 * restores it afterwards. Read writes text into a temporary file, calls ReadOddsImportConfig and
 * checks its return code: 0 for an accepted file and 1 for a refused one in these tests. The file
 * has a kind line, four value lines, column keyword lines, then body lines marked by a first
 * character, block lines "name@code" and pair lines "left#right". The tests cover each part, the
 * order reading leaves, the written form and the failures of sorting.
 */
#include "maintenance/odds_import_config.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using Codes = std::vector<int>;
using Strings = std::vector<std::string>;

// A configuration held in a temporary file.
class OddsImportConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests fill this global with their own parts; saving it here lets TearDown put the
        // program's list back.
        m_savedCompetitions = g_arrActualCompetitions;
        g_arrActualCompetitions.clear();
    }
    void TearDown() override { g_arrActualCompetitions = m_savedCompetitions; }

    std::string Write(const std::string& bytes, const std::string& name = "Bookie.config")
    {
        const std::string path = m_folder.File(name);
        WriteWholeFile(path, bytes);
        return path;
    }

    // The expected return code is checked for each read, and the settings come back either way so
    // a test can inspect what a refused read left.
    COddsImportSettings Read(const std::string& bytes, bool specialComments = false, int expected = 0)
    {
        COddsImportSettings config;
        EXPECT_EQ(ReadOddsImportConfig(Write(bytes), specialComments, config), expected) << bytes;
        return config;
    }

    // The header of a HOME configuration with both column lines.
    static std::string WithHeader(const std::string& body)
    {
        return "HOME\n0\n0\n0\n0\nODDS1X2 0 1 2\nODDS12 0 2\n" + body;
    }

    static Strings Names(const COddsImportSettings& config)
    {
        Strings names;
        for (const COddsImportConfig& block : config.arrLeagues)
            names.push_back(block.GetName());
        return names;
    }

    static Strings Pairs(const COddsImportConfig& block)
    {
        Strings pairs;
        // Joins each pair back into its file syntax, so the expectations read like the
        // configuration lines.
        for (const CNamePairData& pair : block.GetNamePairs())
            pairs.push_back(pair.GetLeft() + "#" + pair.GetRight());
        return pairs;
    }

    // Gives the first block of that name, or records a test failure and returns null; callers only
    // dereference a non-null result.
    const COddsImportConfig* Block(const COddsImportSettings& config, const std::string& name)
    {
        for (const COddsImportConfig& block : config.arrLeagues) {
            if (block.GetName() == name)
                return &block;
        }
        ADD_FAILURE() << "no block " << name;
        return nullptr;
    }

    // Holds the configuration files a test writes.
    CTempFolder m_folder;
    std::vector<CActualCompetition> m_savedCompetitions;
};

TEST_F(OddsImportConfigTest, TheHeaderLinesGiveKindFlagsAndNumber)
{
    const struct
    {
        const char* firstLine;
        int kind;
    } kinds[] = {
        {"HOME", kOddsTextHome}, {"away", kOddsTextAway}, {"Czech", kOddsTextCzech}, {"TIPEX", kOddsTextTipex},
        {"HOME ", kOddsTextOther}, {"HOME // the bookie's home page", kOddsTextHome}, {"OTHER", kOddsTextOther},
    };
    for (const auto& c : kinds) {
        const COddsImportSettings config = Read(std::string(c.firstLine) + "\n1\n0 // off\n7\n1.35\nODDS12 0 2\n");
        EXPECT_EQ(config.nKind, c.kind) << c.firstLine;
        EXPECT_TRUE(config.bNamesAsWritten);
        EXPECT_FALSE(config.bAbbreviatedNames);
        EXPECT_TRUE(config.bFlag3);
        EXPECT_DOUBLE_EQ(config.dNumber, 1.35);
    }
}

TEST_F(OddsImportConfigTest, ColumnListsFollowTheirKeywords)
{
    const struct
    {
        const char* name;
        std::string columnLines;
        Codes threeWay, twoWay;
        Strings ignoredSections;  // line 7 taken as a body line or not
    } cases[] = {
        {"both lines", "ODDS1X2\t0 1 2\nODDS12\t0 2\n$Live\n", {0, 1, 2}, {0, 2}, {"Live"}},
        {"two-way only: line 7 is body", "ODDS12 0 2\n$Live\n", {}, {0, 2}, {"Live"}},
        {"line 7 after a three-way line is a column line", "ODDS1X2 0 1 2\n$Live\n", {0, 1, 2}, {}, {}},
        {"small letters and a comment", "odds1x2 6 0 1 2 // time first\nOdds12 0 2\n", {6, 0, 1, 2}, {0, 2}, {}},
        {"double blanks: the rest is one code", "ODDS1X2 0  1  2\nODDS12 0 2\n", {0, 1}, {0, 2}, {}},
        {"a tab separates nothing", "ODDS1X2 0\t1 2\nODDS12 0 2\n", {0, 2}, {0, 2}, {}},
        {"a piece without digits is 0", "ODDS1X2 x 1 -2\nODDS12\n", {0, 1, -2}, {}, {}},
    };
    for (const auto& c : cases) {
        const COddsImportSettings config = Read("HOME\n0\n0\n0\n0\n" + c.columnLines);
        EXPECT_EQ(config.arrThreeWayColumns, c.threeWay) << c.name;
        EXPECT_EQ(config.arrTwoWayColumns, c.twoWay) << c.name;
        EXPECT_EQ(config.arrIgnoredSections, c.ignoredSections) << c.name;
    }

    COddsImportConfig block;
    // The second call replaces the list, so the two-way list holds only 0 and 2 afterwards, and
    // the three-way list stays untouched.
    block.ParseColumnList("  5 0 1 2 ", ColumnList::TwoWay);
    block.ParseColumnList("0 2", ColumnList::TwoWay);
    EXPECT_EQ(block.GetColumnList(ColumnList::TwoWay), (Codes{0, 2}));
    EXPECT_EQ(block.GetColumnCount(ColumnList::ThreeWay), 0);
}

TEST_F(OddsImportConfigTest, AFileWithoutColumnKeywordIsRefusedAndValuesItLacksStay)
{
    COddsImportSettings config;
    config.strDatePattern = "DD.MM.";
    config.arrThreeWayColumns = {9};
    config.arrTwoWayColumns = {8};
    config.arrIgnoredLines = {"old"};
    config.bFlag3 = true;
    config.dNumber = 2.5;

    // No keyword: every list and block emptied, the file refused.
    COddsImportSettings refused = config;
    EXPECT_EQ(ReadOddsImportConfig(Write("AWAY\n1\n1\n1\n1\nODDS 0 1 2\nX@ANG\nA#B\n"), false, refused), 1);
    EXPECT_EQ(refused.nKind, kOddsTextAway);
    EXPECT_TRUE(refused.arrThreeWayColumns.empty());
    EXPECT_TRUE(refused.arrTwoWayColumns.empty());
    EXPECT_TRUE(refused.arrIgnoredLines.empty());
    EXPECT_TRUE(refused.arrLeagues.empty());

    // Missing header lines, the missing "*" line and the missing three-way
    // keyword keep what the caller held.
    COddsImportSettings partial = config;
    // The file accepts lists that it does not give: the date pattern and three-way columns keep
    // the caller's values. The ignored lines, though, are replaced by the file's "~x".
    EXPECT_EQ(ReadOddsImportConfig(Write("TIPEX\n1\n0\n0\n3\nODDS12 0 2\n~x\n"), false, partial), 0);
    EXPECT_EQ(partial.strDatePattern, "DD.MM.");
    EXPECT_EQ(partial.arrThreeWayColumns, Codes{9});
    EXPECT_EQ(partial.arrTwoWayColumns, (Codes{0, 2}));
    EXPECT_EQ(partial.arrIgnoredLines, Strings{"x"});

    COddsImportSettings shortFile = config;
    // A file of two lines is refused, and the values of the header lines it lacks stay as the
    // caller held them.
    EXPECT_EQ(ReadOddsImportConfig(Write("HOME\n1\n"), false, shortFile), 1);
    EXPECT_TRUE(shortFile.bFlag3);
    EXPECT_DOUBLE_EQ(shortFile.dNumber, 2.5);
}

TEST_F(OddsImportConfigTest, BlockLinesGiveNameCodeAlternativesAndFile)
{
    // Code ANG is listed only in the second part of competition 1; the cases show that lookup
    // finds it there and ignores case ("tal").
    g_arrActualCompetitions.resize(2);
    g_arrActualCompetitions[0].AddPart("TAL", "Italian Serie A 2024-2025.qr", 1);
    g_arrActualCompetitions[1].AddPart("ANG2", "England Championship.qr", 1);
    g_arrActualCompetitions[1].AddPart("ANG", "England Premier League 2024-2025.qr", 1);

    const struct
    {
        const char* line;
        const char* name;
        const char* code;
        Strings alternatives;
        const char* file;
    } cases[] = {
        {"Arsenal London@ANG*ANG2* *ANG3", "Arsenal London", "ANG", {"ANG2", "ANG3"}, "England Premier League 2024-2025.qr"},
        {" Serie A @tal", " Serie A ", "tal", {}, "Italian Serie A 2024-2025.qr"},
        {"Serie A@TAL *  X ", "Serie A", "TAL ", {"X"}, ""},
        {"No code@*ANG2", "No code", "", {}, ""},
        {"Unknown@XYZ", "Unknown", "XYZ", {}, ""},
        {"Mail a@b // to the bookie", "Mail a", "b", {}, ""},
    };
    for (const auto& c : cases) {
        const COddsImportSettings config = Read(WithHeader(std::string(c.line) + "\n"));
        ASSERT_EQ(config.arrLeagues.size(), 1u) << c.line;
        const COddsImportConfig& block = config.arrLeagues[0];
        EXPECT_EQ(block.GetName(), c.name) << c.line;
        EXPECT_EQ(block.GetCode(), c.code) << c.line;
        EXPECT_EQ(block.GetAlternatives(), c.alternatives) << c.line;
        EXPECT_EQ(block.GetFileName(), c.file) << c.line;
        EXPECT_EQ(block.GetColumnList(ColumnList::ThreeWay), (Codes{0, 1, 2})) << c.line;
        EXPECT_EQ(block.GetColumnList(ColumnList::TwoWay), (Codes{0, 2})) << c.line;
    }

    // A block line on line 7 after a three-way line is lost; one whose "@" is
    // its first character is no block line.
    const COddsImportSettings lost = Read("HOME\n0\n0\n0\n0\nODDS1X2 0 1 2\nPremier@ANG\n@ANG\nLiga@SPA\n");
    EXPECT_EQ(Names(lost), Strings{"Liga"});
}

TEST_F(OddsImportConfigTest, NamePairsGoToEveryBlockOfTheLatestGroup)
{
    const struct
    {
        const char* name;
        std::string body;
        // Consecutive block lines form a group, and each pair line is added to every block of the
        // most recent group.
        Strings first, second;  // pairs of blocks "First" and "Second"
    } cases[] = {
        {"one group", "First@A\nSecond@B\nx#1\ny#2\nz#3\n", {"x#1", "y#2", "z#3"}, {"x#1", "y#2", "z#3"}},
        {"an empty line keeps the group", "First@A\n\nSecond@B\nx#1\n", {"x#1"}, {"x#1"}},
        {"a block comment keeps the group", "First@A\n/*\nQ#R\n*/\nSecond@B\nx#1\n", {"x#1"}, {"x#1"}},
        {"a line of a blank ends it", "First@A\n \nSecond@B\nx#1\n", {}, {"x#1"}},
        {"a pair ends it", "First@A\nx#1\nSecond@B\ny#2\n", {"x#1"}, {"y#2"}},
        {"pairs follow their group past other lines", "First@A\n$Live\nx#1\n", {"x#1"}, {}},
        {"pairs before any block are dropped", "q#0\nFirst@A\nx#1\n", {"x#1"}, {}},
        {"a leading // is no comment", "First@A\n//x# 1 \n", {"//x# 1 "}, {}},
        {"a later // is", "First@A\nx#1 // one\n", {"x#1"}, {}},
        {"a leading # is no pair", "First@A\n#x\n", {}, {}},
    };
    for (const auto& c : cases) {
        const COddsImportSettings config = Read(WithHeader(c.body));
        if (const COddsImportConfig* first = Block(config, "First")) {
            EXPECT_EQ(Pairs(*first), c.first) << c.name;
        }
        // Second is looked up only when the body has it, so Block records no failure for the cases
        // without one.
        if (c.body.find("Second@") != std::string::npos) {
            if (const COddsImportConfig* second = Block(config, "Second")) {
                EXPECT_EQ(Pairs(*second), c.second) << c.name;
            }
        }
    }
}

TEST_F(OddsImportConfigTest, BodyLinesFillTheLists)
{
    const std::string body = "%SATURDAY|9|\t6\n"
                             "%SUNDAY|9|\n"       // no blank or tab: dropped
                             "%MONDAY 0\n"        // number not above 0: dropped
                             "% \t1\n"            // empty text: dropped
                             "%FRI\t 5 // day\n"
                             "*DD.MM\n*DD.MM.YYYY\n"
                             "^Tip:\n$Specials\n|Live bets\n~----\n"
                             "/*\n$Hidden\n*/\n"
                             "$Shown /*\n";
    const COddsImportSettings home = Read(WithHeader(body));
    EXPECT_EQ(home.arrDayHeaders, (std::vector<CDayHeaderData>{{"SATURDAY|9|", 6}, {"FRI", 5}}));
    EXPECT_EQ(home.strDatePattern, "DD.MM.YYYY");
    EXPECT_TRUE(home.arrSkipPrefixes.empty()) << "skip prefixes belong to TIPEX texts";
    EXPECT_EQ(home.arrIgnoredSections, (Strings{"Specials", "Shown /*"}));
    EXPECT_EQ(home.arrIgnoredLines, Strings{"----"});

    // The first four characters ("HOME") are replaced, so the same body is read as TIPEX and with
    // specialComments set; then "^" prefixes and "|" sections are kept.
    const COddsImportSettings tipex = Read("TIPEX" + WithHeader(body).substr(4), true);
    EXPECT_EQ(tipex.arrSkipPrefixes, Strings{"Tip:"});
    EXPECT_EQ(tipex.arrIgnoredSections, (Strings{"Specials", "Live bets", "Shown /*"}));
}

TEST_F(OddsImportConfigTest, LongerNamesComeFirstAfterReadingInTheRecordSortsOrder)
{
    // Equal lengths come out in the record quicksort's order, not the file's.
    const COddsImportSettings config =
        Read(WithHeader("Liga@SPA\nPremier League@ANG\nSerie A@TAL\nAa#1\nBb#2\nCc#3\nDddd#4\n"));
    // Blocks go by name length, longest first: 14, 7 and 4 characters. Among the pairs, "Dddd"
    // leads, and the three two-letter names come out Aa, Cc, Bb.
    EXPECT_EQ(Names(config), (Strings{"Premier League", "Serie A", "Liga"}));
    for (const COddsImportConfig& block : config.arrLeagues)
        EXPECT_EQ(Pairs(block), (Strings{"Dddd#4", "Aa#1", "Cc#3", "Bb#2"})) << block.GetName();
}

const char kHandMade[] = "tipex // the bookie's kind\n"
                         "1\n"
                         "2\n"
                         "0\n"
                         "1.5\n"
                         "ODDS1X2\t6 0 1 2 // time first\n"
                         "ODDS12  0 2\n"
                         "// the day headers\n"
                         "%SUNDAY|9|\t7\n"
                         "%SATURDAY|9|\t6\n"
                         "*DD.MM.YYYY\n"
                         "^Tip \n"
                         "$Outrights\n"
                         "|Player specials\n"
                         "$Corners\n"
                         "~-----\n"
                         "/*\n"
                         "Hidden@ANG\n"
                         "*/\n"
                         "Serie A@TAL\n"
                         "Inter Milan#Inter\n"
                         "AC Milan#Milan\n"
                         "England@ANG*ANG2\n"
                         "Premier League@ANG\n"
                         "Man Utd#Man United\n"
                         "Arsenal#Arsenal\n"
                         "Championship@ANG2\n"
                         "Leeds#Leeds\n"
                         "Scotland@SCO*ANG\n"
                         "Bad line\n";

const char kHandMadeSorted[] = "TIPEX\r\n"
                               "1\r\n"
                               "1\r\n"
                               "0\r\n"
                               "1.50\r\n"
                               "ODDS1X2\t6 0 1 2 \r\n"
                               "ODDS12\t0 2 \r\n"
                               "\r\n"
                               "*DD.MM.YYYY\r\n"
                               "\r\n"
                               "%SATURDAY|9|\t6\r\n"
                               "%SUNDAY|9|\t7\r\n"
                               "\r\n"
                               "^Tip \r\n"
                               "\r\n"
                               "$Corners\r\n"
                               "$Outrights\r\n"
                               "<special>"
                               "\r\n"
                               "~-----\r\n"
                               "\r\n"
                               "Premier League@ANG\r\n"
                               "England@ANG*ANG2\r\n"
                               "Arsenal#Arsenal\r\n"
                               "Man Utd#Man United\r\n"
                               "\r\n"
                               "Championship@ANG2\r\n"
                               "Leeds#Leeds\r\n"
                               "\r\n"
                               "Scotland@SCO*ANG\r\n"
                               " \r\n"
                               "Serie A@TAL\r\n"
                               "AC Milan#Milan\r\n"
                               "Inter Milan#Inter\r\n"
                               "\r\n";

std::string Expected(const std::string& specialLines)
{
    std::string text = kHandMadeSorted;
    // Nine is the length of "<special>", which is replaced by the lines that depend on
    // specialComments.
    text.replace(text.find("<special>"), 9, specialLines);
    return text;
}

TEST_F(OddsImportConfigTest, AHandMadeFileIsWrittenBackInNormalisedForm)
{
    const struct
    {
        bool specialComments;
        std::string expected;
    } cases[] = {
        {false, Expected("")},
        {true, Expected("$Player specials\r\n")},
    };
    for (const auto& c : cases) {
        const std::string path = Write(kHandMade);
        const CConfigSortResult result = SortOddsImportConfig(path, c.specialComments);
        EXPECT_EQ(result.status, ConfigSortStatus::Sorted);
        EXPECT_EQ(result.GetProblemText(), "");
        EXPECT_EQ(ReadWholeFile(path), c.expected) << c.specialComments;
        // Written once more, the normalised form stays as it is.
        EXPECT_EQ(SortOddsImportConfig(path, true).status, ConfigSortStatus::Sorted);
        EXPECT_EQ(ReadWholeFile(path), c.expected) << c.specialComments;
    }
}

// Blocks in an order of their own, so that configurations read from files in
// different line orders compare (the quicksorts leave equal keys in an order
// that depends on where they started).
COddsImportSettings InCanonicalOrder(COddsImportSettings config)
{
    // Pairs are sorted by left then right, and blocks by code then name. This removes the order
    // differences the quicksorts leave among equal keys, so two readings can be compared with ==.
    auto& blocks = config.arrLeagues;
    for (COddsImportConfig& block : blocks) {
        std::sort(block.GetNamePairs().begin(), block.GetNamePairs().end(), [](const auto& a, const auto& b) {
            return std::tie(a.GetLeft(), a.GetRight()) < std::tie(b.GetLeft(), b.GetRight());
        });
    }
    std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
        return std::tie(a.GetCode(), a.GetName()) < std::tie(b.GetCode(), b.GetName());
    });
    return config;
}

TEST_F(OddsImportConfigTest, ReadingTheWrittenFileGivesTheSameConfiguration)
{
    g_arrActualCompetitions.resize(1);
    g_arrActualCompetitions[0].AddPart("ANG", "England Premier League.qr", 1);
    const std::string source = "CZECH\n0\n1\n1\n0.25\nODDS1X2 0 1 2 3 4\nODDS12 0 2\n*DD.MM.\n%Sat|9|\t6\n"
                               "$Specials\n~Tip of the day\nPremier League@ANG*ANG2\nEngland 1@ANG\n"
                               "Manchester City#Man City\nMan. City#Man City\nLa Liga@SPA\nAtl. Madrid#Ath Madrid\n"
                               "Real Madrid#Real Madrid\nNo code@\n";
    const COddsImportSettings first = Read(source);
    COddsImportSettings written = first;
    const std::string path = Write("", "Written.config");
    // Writes the settings read above into an empty file; the file is then read back from scratch.
    SortOddsImportConfig(path, written);
    COddsImportSettings again;
    ASSERT_EQ(ReadOddsImportConfig(path, false, again), 0);
    EXPECT_EQ(InCanonicalOrder(again), InCanonicalOrder(first));
    // A block's file name is not taken from the written text but looked up again through the code,
    // so it must match after the round trip.
    EXPECT_EQ(Block(again, "Premier League")->GetFileName(), "England Premier League.qr");
}

TEST_F(OddsImportConfigTest, GroupsSharingACodeAreWrittenWithAllTheirPairs)
{
    // Two groups of code ANG, a pair repeated in both, one pair of the same
    // left name with another right name.
    const std::string path = Write(WithHeader("Premier League@ANG\nEPL@ANG\nArsenal#Arsenal\nSpurs#Tottenham\n"
                                              "Liga@SPA\nBetis#Betis\n"
                                              "England 1@ANG\nSpurs#Tottenham\nWolves#Wolves\nArsenal#Arsenal FC\n"));
    ASSERT_EQ(SortOddsImportConfig(path, false).status, ConfigSortStatus::Sorted);
    const std::string text = ReadWholeFile(path);
    // The three blocks of ANG tie on their code: the record quicksort gives
    // their order.
    EXPECT_EQ(text.substr(text.find("Premier League@")),
              "Premier League@ANG\r\nEngland 1@ANG\r\nEPL@ANG\r\n"
              "Arsenal#Arsenal\r\nArsenal#Arsenal FC\r\nSpurs#Tottenham\r\nWolves#Wolves\r\n\r\n"
              "Liga@SPA\r\nBetis#Betis\r\n\r\n");

    // Read again, every block of the code knows every name.
    COddsImportSettings config;
    ASSERT_EQ(ReadOddsImportConfig(path, false, config), 0);
    for (const char* name : {"Premier League", "EPL", "England 1"})
        EXPECT_EQ(Block(config, name)->GetNamePairCount(), 4) << name;
}

TEST_F(OddsImportConfigTest, AFileThatCannotBeSortedStaysAsItWas)
{
    const std::string noKeyword = Write("HOME\n0\n0\n0\n0\nCOLUMNS 0 1 2\nB@ANG\n", "NoKeyword.config");
    const std::string readOnly = Write(WithHeader("B@ANG\nx#1\n"), "ReadOnly.config");
    // The folder stays writable, so only the file's own read-only mode stops the rewrite.
    SetPermissions(m_folder.Path(), 0777);
    SetPermissions(readOnly, 0444);
    const struct
    {
        std::string path;
        ConfigSortStatus status;
        std::string problem;
    } cases[] = {
        {noKeyword, ConfigSortStatus::NoColumnKeyword, ""},
        {readOnly, ConfigSortStatus::FileProblem, "File problem : " + readOnly},
        {m_folder.File("Missing.config"), ConfigSortStatus::FileProblem, "File problem : " + m_folder.File("Missing.config")},
    };
    for (const auto& c : cases) {
        const bool exists = std::filesystem::exists(c.path);
        const std::string before = exists ? ReadWholeFile(c.path) : "";
        const CConfigSortResult result = SortOddsImportConfig(c.path, false);
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.GetProblemText(), c.problem) << c.path;
        EXPECT_EQ(std::filesystem::exists(c.path), exists) << c.path;
        if (exists) {
            EXPECT_EQ(ReadWholeFile(c.path), before) << c.path;
        }
    }
    // Makes the file writable again once the cases are done.
    SetPermissions(readOnly, 0644);
}

TEST_F(OddsImportConfigTest, ALeagueCodeFindsTheFirstListedFileIgnoringCase)
{
    g_arrActualCompetitions.resize(3);
    g_arrActualCompetitions[0].AddPart("", "No Code.qr", 0);
    g_arrActualCompetitions[1].AddPart("SPA", "Spain.qr", 1);
    g_arrActualCompetitions[1].AddPart("ANG2", "England 2.qr", 1);
    g_arrActualCompetitions[2].AddPart("ang2", "England 2 again.qr", 1);
    // The first listed part whose code matches, ignoring case, wins: "England 2 again.qr" comes
    // later. "ANG" does not match "ANG2", so it finds no file.
    EXPECT_EQ(GetFileOfLeagueId("ang2"), "England 2.qr");
    EXPECT_EQ(GetFileOfLeagueId("Spa"), "Spain.qr");
    EXPECT_EQ(GetFileOfLeagueId("ANG"), "");
}

} // namespace
