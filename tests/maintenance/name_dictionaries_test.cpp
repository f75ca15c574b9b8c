/*
 * Tests the loaders that read team-name dictionaries, player-name mistakes and competition ids,
 * and the lookups that use them to correct team and player names and find a competition's id. The
 * fixture points the global data directory at a temporary folder for each test and puts the old
 * value back afterwards. Because of that, every loader reads only the files the test wrote. The
 * lookup tests build their tables in memory and need no files.
 */
#include "maintenance/name_dictionaries.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The dictionaries of a test live in a data directory of their own.
class NameDictionariesTest : public ::testing::Test
{
protected:
    // The old directory is saved before the global changes; the destructor restores it, so later
    // tests read the earlier directory again.
    NameDictionariesTest() : m_strDataDirBefore(g_strDataDir) { g_strDataDir = m_folder.Path(); }
    ~NameDictionariesTest() override { g_strDataDir = m_strDataDirBefore; }

    void WriteFile(const std::string& name, const std::string& bytes) { WriteWholeFile(m_folder.File(name), bytes); }

    CTempFolder m_folder;
    std::string m_strDataDirBefore;
};

// Entries keep the order given, which the lookups below depend on.
CNameDictionary MakeDictionary(const std::vector<CNameEntryData>& entries)
{
    CNameDictionary dictionary;
    for (const CNameEntryData& entry : entries)
        dictionary.Add(entry);
    return dictionary;
}

} // namespace

TEST_F(NameDictionariesTest, TakesOnlyLinesWithEveryPartAndKeepsFurtherMarksInTheLast)
{
    // A line is taken only when all three parts are filled. A further mark stays inside the last
    // part, blanks around parts are kept, line ends are stripped, and the last line needs no line
    // end.
    WriteFile("Rnx.dat", "ID1#Man Utd#Manchester United#x\r\n"
                         "#Man Utd#Manchester United\r\n"
                         "ID1##Manchester United\r\n"
                         "ID1#Man Utd#\r\n"
                         "ID1 Man Utd\r\n"
                         "\r\n"
                         " ID2 # Spurs #Tottenham \r\n"
                         "ID1#Man Utd#Man United");
    // The same rule holds with two parts and plain line feeds, so "#Jones", "Brown#" and "none"
    // are dropped.
    WriteFile("PlayerNameMistakes.dat", "Smith#Smyth#x\n#Jones\nBrown#\nnone\nGreen#Greene\n");
    WriteFile("Rnx_ID.dat", "Premier League#ENG1\r\n#ENG2\r\nLa Liga#\r\nSerie A#ITA1#x\r\n");

    CNameDictionary dictionary;
    // kResultsNameDictionary reads Rnx.dat, and the duplicate ID1 entries are both kept in file
    // order.
    LoadNameDictionary(dictionary, kResultsNameDictionary);
    EXPECT_EQ(dictionary.GetEntries(), (std::vector<CNameEntryData>{
                                           {"ID1", "Man Utd", "Manchester United#x"},
                                           {" ID2 ", " Spurs ", "Tottenham "},
                                           {"ID1", "Man Utd", "Man United"},
                                       }));
    CNameMistakeArray mistakes;
    LoadPlayerNameMistakes(mistakes);
    EXPECT_EQ(mistakes, (CNameMistakeArray{{"Smith", "Smyth#x"}, {"Green", "Greene"}}));
    CNameIdArray ids;
    LoadNameIdDictionary(ids, 1);
    EXPECT_EQ(ids, (CNameIdArray{{"Premier League", "ENG1"}, {"Serie A", "ITA1#x"}}));
}

TEST_F(NameDictionariesTest, EachKindReadsItsFile)
{
    // Each file's single entry carries the file's own name, so the loaded name shows which file a
    // kind read.
    for (const char* name : {"RightNamesVer3.dat", "Rnx.dat", "RightNames.dat", "RightIDs.dat", "Rnx_ID.dat"})
        WriteFile(name, std::string("K#") + name + "#x\n");
    const struct
    {
        int kind;
        const char* file;
    } dictionaries[] = {{0, "RightNamesVer3.dat"}, {1, "Rnx.dat"}, {10, "RightNames.dat"}, {7, "Rnx.dat"}};
    for (const auto& c : dictionaries) {
        CNameDictionary dictionary;
        LoadNameDictionary(dictionary, c.kind);
        ASSERT_EQ(dictionary.GetSize(), 1u) << c.kind;
        EXPECT_EQ(dictionary.GetEntries()[0].GetWrongName(), c.file) << c.kind;
    }
    const struct
    {
        int kind;
        const char* id;
    } idFiles[] = {{0, "RightIDs.dat#x"}, {1, "Rnx_ID.dat#x"}, {10, "Rnx_ID.dat#x"}};
    for (const auto& c : idFiles) {
        CNameIdArray ids;
        LoadNameIdDictionary(ids, c.kind);
        ASSERT_EQ(ids.size(), 1u) << c.kind;
        EXPECT_EQ(ids[0].GetId(), c.id) << c.kind;
    }
}

TEST_F(NameDictionariesTest, AMissingFileIsReportedOnceAndAddsNothing)
{
    CRecordingMessages messages;
    CNameMistakeArray mistakes{{"kept", "as it was"}};
    LoadPlayerNameMistakes(mistakes);
    // The missing file gives one error message with its full path, and the array keeps what it
    // held before.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File problem : " + m_folder.File("PlayerNameMistakes.dat"));
    EXPECT_EQ(messages.messages[0].caption, kApplicationTitle);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(mistakes, (CNameMistakeArray{{"kept", "as it was"}}));

    std::string name = "Smithson";
    CorrectPlayerName(name, CNameMistakeArray{});
    EXPECT_EQ(name, "Smithson");
}

TEST(NameLookupTest, TheFirstEntryCorrectsATeamWhileTheFreeTextTakesEveryEntryInOrder)
{
    const CNameDictionary dictionary = MakeDictionary({
        {"ENG", "Man Utd", "Manchester Utd"},
        {"ESP", "Man Utd", "Wrong key"},
        {"ENG", "Man Utd", "Second entry"},
        {"ENG", "Manchester Utd", "Manchester United"},
    });
    std::string team = "Man Utd";
    // Only entries with the key "ENG" count, and the first whose wrong name equals the whole name
    // wins.
    CorrectTeamName(team, "ENG", dictionary);
    EXPECT_EQ(team, "Manchester Utd"); // one correction only: the right name is not looked up again
    team = "Man Utd FC";
    CorrectTeamName(team, "ENG", dictionary);
    EXPECT_EQ(team, "Man Utd FC");
    team = "Man Utd";
    CorrectTeamName(team, "FRA", dictionary);
    EXPECT_EQ(team, "Man Utd");

    std::string text = "Man Utd 2-1 Chelsea; Man Utd again";
    // Here every entry is tried in order: "Man Utd" becomes "Manchester Utd" at each place, and
    // the fourth entry then turns that into "Manchester United".
    ReplaceTeamNames(text, "ENG", dictionary);
    EXPECT_EQ(text, "Manchester United 2-1 Chelsea; Manchester United again");
}

TEST(NameLookupTest, ReplacementsNeverSearchWhatTheyPutIn)
{
    // A right name that holds its wrong name would grow for ever if the text
    // put in were searched again.
    std::string text = "Utd v Utd";
    // "Utd v Utd" first becomes "Utd FC v Utd FC", then the lone "v" becomes "vs".
    ReplaceTeamNames(text, "K", MakeDictionary({{"K", "Utd", "Utd FC"}, {"K", "v", "vs"}}));
    EXPECT_EQ(text, "Utd FC vs Utd FC");

    const struct
    {
        const char* name;
        CNameMistakeArray pairs;
        const char* expected;
    } cases[] = {
        {"Smithson", {{"Smith", "Smyth"}}, "Smythson"},
        {"Smith Smith", {{"Smith", "Smithe"}}, "Smithe Smithe"},
        {"aaa", {{"aa", "a"}}, "aa"},
        {"Jon Smith", {{"Jon", "John"}, {"John", "Johnny"}}, "Johnny Smith"},
        {"Jon Smith", {{"John", "Johnny"}, {"Jon", "John"}}, "John Smith"},
    };
    // Mistakes replace parts of a name and are applied in list order. "aaa" with "aa" to "a" gives
    // "a" plus the untouched last "a", which is "aa". "Jon" to "John" followed by "John" to
    // "Johnny" ends at "Johnny", while the reverse order stops at "John".
    for (const auto& c : cases) {
        std::string name = c.name;
        CorrectPlayerName(name, c.pairs);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(NameLookupTest, LinesGiveTheIdOfTheirCompetitionName)
{
    // "Premier League" appears twice, and the first id, ENG1, is the one found.
    const CNameIdArray ids{{"Premier League", "ENG1"}, {"La Liga", "ESP1"}, {"Premier League", "ENG9"}};
    const struct
    {
        NameIdLine kind;
        const char* line;
        const char* lineAfter;
        const char* idAfter;
    } cases[] = {
        {NameIdLine::Report, "R|Premier League|Arsenal|Chelsea|", "Arsenal|Chelsea|", "ENG1"},
        {NameIdLine::Report, "R|Bundesliga|rest", "rest", ""},
        {NameIdLine::Report, "no marks at all", "no marks at all", "previous"},
        {NameIdLine::Report, "R||rest", "|rest", "previous"},
        {NameIdLine::Report, "R|La Liga", "La Liga", "previous"},
        {NameIdLine::Report, "|La Liga|", "", "ESP1"},
        {NameIdLine::Header, "*La Liga", "*La Liga", "ESP1"},
        {NameIdLine::Header, "*Bundesliga", "*Bundesliga", ""},
        {NameIdLine::Header, "", "", ""},
    };
    // A report line drops the text up to the first bar and looks up the name before the second
    // bar, keeping only what follows it; an unknown name gives an empty id. An empty name drops
    // only the text up to the first bar and keeps the old id. A line with fewer than two bars
    // stays as it was. Header lines are never changed and always set the id, which is empty when
    // nothing is found.
    for (const auto& c : cases) {
        std::string line = c.line;
        std::string id = "previous";
        LookUpNameId(ids, line, id, c.kind);
        EXPECT_EQ(line, c.lineAfter) << c.line;
        EXPECT_EQ(id, c.idAfter) << c.line;
    }
}
