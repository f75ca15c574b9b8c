// The companion odds texts: coming matches' odds written as the odds update
// file and taken in by the odds import, and past matches' odds stored in the
// competition files of "HistFiles.dat".

#include "maintenance/odds_text_builder.h"

#include "maintenance/import_text_source.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/dates.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "update/odds_fixtures_import.h"
#include "update/odds_section.h"
#include "../storage/competition_fixtures.h"
#include "../storage/storage_fixture.h"
#include "support/data_directory_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

namespace {

// Put by Build before every odds text. The builder copies these lines into the output header as
// text, text, integer and text, which HeaderBytes rebuilds.
const char* const kHeaderLines = "05.20\n12.03.2026\n1\nkept\n";

// Progress sink for ImportOddsFixtures that drops every status text and always lets the import go
// on.
class CQuietProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
    bool KeepGoing() override { return true; }
};

// A stored 1:0 match of the given date and team indices with fixed remaining fields; WithOdds adds
// odds separately.
CMatchData StoredMatch(int date, int home, int away)
{
    return CMatchData({}, {}, {}, {}, 0, 0, date, home, away, 1, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
}

// The header fields of kHeaderLines, written by hand.
std::string HeaderBytes()
{
    // Order and kinds of the writes must match the builder's header exactly, since outputs are
    // compared byte for byte; the third line "1" goes in as an integer, not as text.
    CMemoryFile header;
    WriteFileCipherText(header, "05.20");
    WriteFileCipherText(header, "12.03.2026");
    WriteFileCipherInt(header, 1);
    WriteFileCipherText(header, "kept");
    return header.GetBytes();
}

// One league "EPL" of two competition files: Ash and Birch play in the first,
// Cedar, Dune and Elm only in the second.
class OddsTextBuilderTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // Teams are indexed in the order given: Ash 0 and Birch 1 in League A.qr, and Cedar 0,
        // Dune 1 and Elm 2 in Second/League B.qr. These indices are what the built records carry.
        WriteSeason(DataFile("League A.qr"), {"Ash", "Birch"});
        std::filesystem::create_directories(DataFile("Second"));
        WriteSeason(DataFile("Second/League B.qr"), {"Cedar", "Dune", "Elm"});
        // Bookmakers are found by their last field, exactly. The keys BookA, BookB and bookc give
        // ids 5, 7 and 9, while bookb in the offer text matches none.
        g_arrBookmakers = {CBookmakerData("Book A", "WWW", "", 5, 0, "BookA"),
                           CBookmakerData("Book B", "WWW", "", 7, 0, "BookB"),
                           CBookmakerData("Book C", "WWW", "", 9, 0, "bookc")};
        // Each team's second field, its upper-case name, is what offer names such as ASH are
        // matched against, as CollectMarvexTeamIds below shows.
        const std::vector<std::pair<int, std::string>> teams = {
            {11, "Ash"}, {12, "Birch"}, {21, "Cedar"}, {22, "Dune"}, {23, "Elm"}};
        g_arrMarvexTeams.clear();
        for (const auto& [id, name] : teams) {
            CMarvexTeamData team;
            team.Set(id, ToUpperAscii(name), "third", {}, "fifth", name);
            g_arrMarvexTeams.push_back(team);
        }
        CMarvexLeagueData league;
        league.Set(1, "EPL", "third", "England", "", 0);
        g_arrMarvexLeagues = {league};
        // Two links name the matches text epl_matches.dat, one for each competition file; the
        // third names a table text.
        g_arrMarvexLinks.assign(3, {});
        g_arrMarvexLinks[0].Set("england", "epl_matches.dat", "League A.qr");
        g_arrMarvexLinks[1].Set("England", "epl_matches.dat", "League B.qr");
        // Not a matches text: never loaded.
        g_arrMarvexLinks[2].Set("England", "epl_table.dat", "League C.qr");
    }
    // Globals outlive a test, so every list filled here or by the import is emptied, and the date
    // fixed by SetTodayOverride is released.
    void TearDown() override
    {
        g_arrMarvexTeams.clear();
        g_arrMarvexLeagues.clear();
        g_arrMarvexLinks.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
        ClearTodayOverride();
        StorageTest::TearDown();
    }

    // Writes kHeaderLines plus the text to odds.dat and builds from it. A false history flag takes
    // coming matches, and a true one stores past odds into the competition files. The bytes go to
    // out, and the returned strings are problems reported without ending the build.
    std::vector<std::string> Build(const std::string& text, bool history, CMemoryFile& out)
    {
        const std::string path = DataFile("odds.dat");
        WriteWholeFile(path, kHeaderLines + text);
        CTextSource lines(path);
        CImportTextSource source(lines);
        return BuildOddsImportFile(out, source, history);
    }
};

// The coming matches of 12 March 2026, exported at 18:30.
const char* const kComingOdds = "<T>12.3.2026 18:30:05\n"
                                "Lines before the first league are ignored\n"
                                "Premier League#EPL\n"
                                "<M>ASH - BIRCH|12.3.2026 - 18.29|begun\n"
                                "BookA|(www)|2.00|3.00|4.00\n"
                                "<M>ASH - BIRCH|12.3.2026 - 18.30|\n"
                                "BookA|(www)|2.10|3.20|3.50\n"
                                "BookB||1.90|3.30|3.80|more\n"
                                "BookA|(WWW)|2.00|3.00|4.00\n"
                                "BookB|SVK|2.00|3.00|4.00\n"
                                "bookb|(www)|2.00|3.00|4.00\n"
                                "Nobody|(www)|2.00|3.00|4.00\n"
                                "BookA|(www)|2.20|3.10|3.40\n"
                                "<M>CEDAR - DUNE|11.3.2026 - 20.00|\n"
                                "BookA|(www)|2.00|3.00|4.00\n"
                                "<M>CEDAR - DUNE|13.3.2026 - 08.00|\n"
                                "BookB|(www)|2.50|3.10|2.80\n"
                                "<M>DUNE - ELM|12.3.2026 - 18.31|\n"
                                "BookA|(www)|2.00|1.00|4.00\n"
                                "BookB|(www)|2.00|1.01|4.00\n"
                                "<M>ELM - CEDAR|12.3.2026|no time\n"
                                "BookA|(www)|2.00|3.00|4.00\n"
                                "<M>BIRCH - ASH|14.3.2026 - 1930|\n"
                                "bookc|(www)|2.30|3.10|3.00\n"
                                "<M>ASH - NOBODY|14.3.2026 - 19.30|\n"
                                "BookA|(www)|2.00|3.00|4.00\n";

using CEntryKey = std::tuple<int, double, double, double>;

// Checks that each entry's start odds equal its current odds, with combination 0 and inOffer 1. It
// then returns (bookmaker id, home, draw, away) sorted, so the expected lists do not depend on
// entry order.
std::vector<CEntryKey> SortedEntries(const COddsUpdateRecord& record)
{
    std::vector<CEntryKey> entries;
    for (const COddsUpdateEntry& entry : record.odds) {
        EXPECT_EQ(std::tie(entry.startHome, entry.startDraw, entry.startAway),
                  std::tie(entry.home, entry.draw, entry.away));
        EXPECT_EQ(entry.combination, 0);
        EXPECT_EQ(entry.inOffer, 1);
        entries.emplace_back(entry.bookmakerId, entry.home, entry.draw, entry.away);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Traced drops: the 18.29 Ash - Birch is dropped while the 18.30 one is kept against the export
// time 18:30:05. The 11 March Cedar - Dune falls a day before the export. Elm - Cedar on the
// export day has no time part, and Ash - Nobody names no known team. Two matches remain in each
// file.
TEST_F(OddsTextBuilderTest, ComingMatchesOddsAreGroupedByFileAndMatch)
{
    CMemoryFile out;
    // An empty list means no problem was reported.
    EXPECT_TRUE(Build(kComingOdds, false, out).empty());
    const std::string& bytes = out.GetBytes();
    ASSERT_EQ(bytes.substr(0, HeaderBytes().size()), HeaderBytes());

    // Everything after the header must parse as odds sections with no bytes left over.
    CMemoryFile body("body", bytes.substr(HeaderBytes().size()));
    std::vector<COddsUpdateSection> sections;
    ReadOddsSection(body, sections);
    EXPECT_EQ(body.GetPosition(), body.GetLength());
    // One section for each of the two files holding matches; League C.qr is never loaded.
    ASSERT_EQ(sections.size(), 2u);

    // The files in name order, the matches by date and home team.
    EXPECT_EQ(sections[0].fileName, "League A.qr");
    ASSERT_EQ(sections[0].records.size(), 2u);
    // Of the seven bookmaker lines under the 18.30 match, three are taken: BookA twice and BookB
    // with an empty market. BookB's extra trailing field does not stop it.
    const COddsUpdateRecord& kickOff = sections[0].records[0];
    EXPECT_EQ(std::tie(kickOff.date, kickOff.time, kickOff.homeTeam, kickOff.awayTeam, kickOff.round),
              std::make_tuple(20260312, std::string("18.30"), 0, 1, 0));
    // The same bookmaker twice gives two entries; markets other than "(www)"
    // or none, and names other than the exact key, give none.
    EXPECT_EQ(SortedEntries(kickOff), (std::vector<CEntryKey> {{5, 2.10, 3.20, 3.50}, {5, 2.20, 3.10, 3.40},
                                                               {7, 1.90, 3.30, 3.80}}));
    // A time text without '.' is kept whatever the export time.
    const COddsUpdateRecord& noDot = sections[0].records[1];
    EXPECT_EQ(std::tie(noDot.date, noDot.time, noDot.homeTeam, noDot.awayTeam),
              std::make_tuple(20260314, std::string("1930"), 1, 0));
    EXPECT_EQ(SortedEntries(noDot), (std::vector<CEntryKey> {{9, 2.30, 3.10, 3.00}}));

    // Teams of the second file only: it is loaded for them.
    EXPECT_EQ(sections[1].fileName, "League B.qr");
    ASSERT_EQ(sections[1].records.size(), 2u);
    // Dune - Elm in League B.qr gives home 1 and away 2.
    const COddsUpdateRecord& sameDay = sections[1].records[0];
    EXPECT_EQ(std::tie(sameDay.date, sameDay.time, sameDay.homeTeam, sameDay.awayTeam),
              std::make_tuple(20260312, std::string("18.31"), 1, 2));
    // A draw at 1.00 is refused, 1.01 taken.
    EXPECT_EQ(SortedEntries(sameDay), (std::vector<CEntryKey> {{7, 2.00, 1.01, 4.00}}));
    // The 13 March match lies after the export day and stays.
    const COddsUpdateRecord& nextDay = sections[1].records[1];
    EXPECT_EQ(std::tie(nextDay.date, nextDay.time, nextDay.homeTeam, nextDay.awayTeam),
              std::make_tuple(20260313, std::string("08.00"), 0, 1));
    EXPECT_EQ(SortedEntries(nextDay), (std::vector<CEntryKey> {{7, 2.50, 3.10, 2.80}}));
    // Nothing reaches the odds text log, though several lines were refused.
    EXPECT_EQ(ReadWholeFile(DataFile(kOddsTextLogName)), "");
}

TEST_F(OddsTextBuilderTest, TheOddsImportTakesTheBuiltFileAsFixtures)
{
    // Fixes the current date at the export day for the import.
    SetTodayOverride({2026, 3, 12});
    CMemoryFile out;
    Build(kComingOdds, false, out);
    CMemoryFile file("import.oqr_", out.GetBytes());
    CQuietProgress progress;
    // kUpdateDone means the import ran to its end.
    ASSERT_EQ(ImportOddsFixtures(file, progress), kUpdateDone);

    // Per competition name: each fixture's date, home, away, time and number of odds, in stored
    // order.
    std::map<std::string, std::vector<std::tuple<int, int, int, std::string, int>>> fixtures;
    for (const CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
        for (const CFixtureEntry& fixture : competition.m_arrFixtures)
            fixtures[competition.GetName()].emplace_back(fixture.GetDate(), fixture.GetHomeTeam(),
                                                         fixture.GetAwayTeam(), fixture.GetTime(),
                                                         fixture.GetOddsCount());
    }
    // The bookmaker twice under one match updates its entry there.
    EXPECT_EQ(fixtures["League A.qr"],
              (std::vector<std::tuple<int, int, int, std::string, int>> {{20260312, 0, 1, "18.30", 2},
                                                                         {20260314, 1, 0, "1930", 1}}));
    EXPECT_EQ(fixtures["League B.qr"],
              (std::vector<std::tuple<int, int, int, std::string, int>> {{20260312, 1, 2, "18.31", 1},
                                                                         {20260313, 0, 1, "08.00", 1}}));
    // Dune - Elm is the first fixture of League B.qr. Its single odds entry is bookmaker 7 with
    // draw 1.01, so bookmaker 5's refused 1.00 draw never reached the fixture.
    for (const CCompetitionFixtures& competition : g_arrCompetitionFixtures) {
        if (competition.GetName() != "League B.qr")
            continue;
        const CFixtureEntry& sameDay = competition.m_arrFixtures.at(0);
        ASSERT_EQ(sameDay.GetOddsCount(), 1);
        EXPECT_EQ(sameDay.GetOdds(0).GetBookmakerId(), 7);
        EXPECT_DOUBLE_EQ(sameDay.GetOdds(0).GetDrawOdds(), 1.01);
    }
}

TEST_F(OddsTextBuilderTest, NoAcceptedOddsGiveTheHeaderAndNoCompetition)
{
    // Expected: the header followed by a single integer 0 and nothing else.
    CMemoryFile expected;
    expected.Write(HeaderBytes().data(), HeaderBytes().size());
    WriteFileCipherInt(expected, 0);
    // Without an export time line; the league is unknown, then its odds refused.
    for (const char* text : {"", "no time\nUnknown league#XYZ\n<M>ASH - BIRCH|13.3.2026 - 10.00|\nBookA||2.0|3.0|4.0\n",
                             "no time\nLeague#EPL\n<M>ASH - BIRCH|13.3.2026 - 10.00|\nBookA||1.00|3.0|4.0\n"}) {
        CMemoryFile out;
        Build(text, false, out);
        // Comparing hex strings shows any mismatch byte by byte.
        EXPECT_EQ(ToHex(out.GetBytes()), ToHex(expected.GetBytes())) << text;
    }
}

TEST_F(OddsTextBuilderTest, AnUnreadableCompetitionFileEndsTheBuild)
{
    // League B.qr is cut to its first 100 bytes. In coming mode this throws, whereas in history
    // mode a damaged file only adds a problem, as OddsTextHistoryTest shows.
    WriteWholeFile(DataFile("Second/League B.qr"), ReadWholeFile(DataFile("Second/League B.qr")).substr(0, 100));
    CMemoryFile out;
    try {
        Build(kComingOdds, false, out);
        FAIL() << "the build went on";
    } catch (const CBuildError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Archive problem (odds data file) : " + DataFile("Second/League B.qr") + "\n");
    }
}

// ParseDottedDate turns day.month.year into yyyymmdd. For example, 1.12.2025 gives 2025*10000 +
// 12*100 + 1 = 20251201. Surrounding spaces are allowed and a missing part gives -1. Day and month
// are not checked against the calendar, so 31.2.2026 gives 20260231.
TEST(OddsTextLinesTest, DottedDatesAndNamesAreReadExactly)
{
    struct Case
    {
        const char* text;
        int32_t date;
    };
    for (const Case& c : std::vector<Case> {{" 12.3.2026 ", 20260312},
                                            {"1.12.2025", 20251201},
                                            {"12.3", -1},
                                            {".3.2026", -1},
                                            {"12..2026", -1},
                                            {"31.2.2026", 20260231},
                                            // Beyond 32 bits, it would wrap around to 3 May 2006.
                                            {"3.5.268437462", -1}})
        EXPECT_EQ(ParseDottedDate(c.text), c.date) << c.text;

    // Two entries share the key Key, and the first, id 5, is found. Lookup is exact: key gives 0,
    // and key with a trailing space finds only the entry whose key has one.
    g_arrBookmakers = {CBookmakerData("Book", "WWW", "", 5, 0, "Key"), CBookmakerData("Book", "WWW", "", 6, 0, "Key"),
                       CBookmakerData("Other", "WWW", "", 7, 0, "key ")};
    EXPECT_EQ(FindBookmakerIdByName("Key"), 5);
    EXPECT_EQ(FindBookmakerIdByName("key"), 0);
    EXPECT_EQ(FindBookmakerIdByName("key "), 7);
    g_arrBookmakers.clear();

    // Appends the id of every team whose key equals the text exactly, in array order, keeping what
    // the vector held. So {1} becomes {1, 4, 2}, and the team keyed Key (id 9) is skipped.
    g_arrMarvexTeams.assign(3, {});
    g_arrMarvexTeams[0].Set(4, "KEY", "t", {}, "f", "A");
    g_arrMarvexTeams[1].Set(9, "Key", "t", {}, "f", "B");
    g_arrMarvexTeams[2].Set(2, "KEY", "t", {}, "f", "C");
    std::vector<int32_t> ids = {1};
    CollectMarvexTeamIds("KEY", ids);
    EXPECT_EQ(ids, (std::vector<int32_t> {1, 4, 2}));
    g_arrMarvexTeams.clear();
}

TEST(OddsTextLinesTest, TeamsAndStoredMatchesAreFoundInOrder)
{
    // Teams at indices 0 A, 1 B, 2 A and 3 C.
    CTeamArray teams(4);
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>> {{0, "A"}, {1, "B"}, {2, "A"}, {3, "C"}})
        teams[static_cast<size_t>(index)].SetNameAndId(index, name);
    int home = 0, away = 0;
    // A later team replaces an earlier one while the other is missing.
    EXPECT_TRUE(FindTeamsByNames({"A"}, {"C", "X"}, teams, home, away));
    EXPECT_EQ(std::pair(home, away), std::pair(2, 3));
    // The scan stops once both are set.
    EXPECT_TRUE(FindTeamsByNames({"A"}, {"B"}, teams, home, away));
    EXPECT_EQ(std::pair(home, away), std::pair(0, 1));
    // No team is named a, so the call fails: home comes back as -1 while away is found at 1 again.
    EXPECT_FALSE(FindTeamsByNames({"a"}, {"B"}, teams, home, away));
    EXPECT_EQ(std::pair(home, away), std::pair(-1, 1));

    // Match 0 is 10 March with teams 1 - 0; match 1 is 12 March with teams 0 - 1.
    const CMatchArray matches = {StoredMatch(20260310, 1, 0), StoredMatch(20260312, 0, 1)};
    bool swapped = false;
    // The first match that fits either way wins; a day apart at most.
    EXPECT_EQ(FindStoredMatch(matches, 20260311, 0, 1, swapped), 0);
    EXPECT_TRUE(swapped);
    // 13 March fits only match 1, the same way round, while 8 March is two days from match 0 and
    // gives -1.
    EXPECT_EQ(FindStoredMatch(matches, 20260313, 0, 1, swapped), 1);
    EXPECT_FALSE(swapped);
    EXPECT_EQ(FindStoredMatch(matches, 20260308, 1, 0, swapped), -1);
}

// Lines are key#file, ending in CRLF or LF. Lines with an empty key or no '#' are skipped, and a
// repeated key#file pair is kept once. The value is everything after the first '#' as it stands.
// Keys are case-sensitive, so epl forms its own list, and lists follow the order of each key's
// first line.
TEST(OddsTextLinesTest, HistoryFileListsGroupByKeyOnce)
{
    CTempFolder folder;
    WriteWholeFile(folder.File("HistFiles.dat"),
                   "EPL#A 2025.qr\r\n#no key\nno hash\nLIGA#B 2025.qr\nEPL#A 2025.qr\nEPL# C.qr#x\nepl#D.qr\n");
    const std::vector<CNamedStringList> lists = ReadHistoryFileLists(folder.File("HistFiles.dat"));
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].GetName(), "EPL");
    ASSERT_EQ(lists[0].GetCount(), 2);
    EXPECT_EQ(lists[0].GetValue(0), "A 2025.qr");
    EXPECT_EQ(lists[0].GetValue(1), " C.qr#x");
    EXPECT_EQ(lists[1].GetName(), "LIGA");
    EXPECT_EQ(lists[2].GetName(), "epl");
    // A missing list file throws CFileException instead of giving an empty result.
    EXPECT_THROW(ReadHistoryFileLists(folder.File("missing.dat")), CFileException);
}

// Adds the same odds 2.00/3.30/3.40 for bookmakers 31 to 34 and recalculates the average, which
// later odds are judged against as outliers.
CMatchData WithOdds(CMatchData match)
{
    for (const int bookmaker : {31, 32, 33, 34})
        match.AppendOdds(bookmaker, 2.00, 3.30, 3.40, 2.00, 3.30, 3.40, 0, true);
    match.RecalculateAverageOdds();
    return match;
}

// Past matches: Ash - Birch of 10 March in the first file and Cedar - Dune of
// 11 March in the second, both with four bookmakers' odds; "HistFiles.dat"
// lists them, a file outside the data directory and, last, a damaged file.
class OddsTextHistoryTest : public OddsTextBuilderTest
{
protected:
    void SetUp() override
    {
        OddsTextBuilderTest::SetUp();
        WriteLeague(DataFile("League A.qr"), {"Ash", "Birch"}, {WithOdds(StoredMatch(20260310, 0, 1))});
        WriteLeague(DataFile("Second/League B.qr"), {"Cedar", "Dune"}, {WithOdds(StoredMatch(20260311, 0, 1))});
        WriteLeague(DataFile("League C.qr"), {"Cedar", "Dune"}, {StoredMatch(20260311, 0, 1)});
        // League C.qr is written whole and then cut to 200 bytes, so it is listed but cannot be
        // read.
        WriteWholeFile(DataFile("League C.qr"), ReadWholeFile(DataFile("League C.qr")).substr(0, 200));
        WriteLeague(m_outside.File("Outside.qr"), {"Cedar", "Dune"}, {StoredMatch(20260311, 0, 1)});
        // The list names League A.qr twice and gives Outside.qr by its full path outside the data
        // directory.
        WriteWholeFile(DataFile(kHistoryFilesName), "EPL#League A.qr\nEPL#" + m_outside.File("Outside.qr") +
                                                        "\nEPL#Second/League B.qr\nEPL#League A.qr\nEPL#League C.qr\n");
    }

    // Sets the data directory to the file's own folder during the write, so files inside and
    // outside the data directory are written alike.
    static void WriteLeague(const std::string& path, const std::vector<std::string>& names, CMatchArray matches)
    {
        CCompetitionHeader header;
        header.strDisplayName = path;
        header.nKind = 1;
        header.nOddsRecorded = 1;
        CTeamArray teams(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            teams[i].SetNameAndId(static_cast<int>(i), names[i]);
        const CDataDirectoryScope scope(CDataDirectoryScope::FolderOf(path));
        ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches));
    }

    // Returns the odds of the file's first stored match in stored order, unsorted, so appended
    // entries come last.
    static std::vector<CEntryKey> Entries(const std::string& path)
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(path, competition));
        std::vector<CEntryKey> entries;
        for (const COddsEntry& odds : competition.matches.at(0).GetOddsArray())
            entries.emplace_back(odds.GetBookmakerId(), odds.GetHomeOdds(), odds.GetDrawOdds(), odds.GetAwayOdds());
        return entries;
    }

    // Holds the file that lies outside the data directory.
    CTempFolder m_outside;
};

// Birch - Ash matches the stored Ash - Birch reversed, so Book A's 2.10/3.20/3.50 is stored as
// 3.50/3.20/2.10 under id 5. The bookc line under the 1-0 match leaves no id 9 entry. Cedar -
// Dune, with an empty market, adds id 5 to League B.qr after its four entries.
TEST_F(OddsTextHistoryTest, PastOddsGoIntoTheStoredMatchesWithoutOutliers)
{
    const std::string damaged = ReadWholeFile(DataFile("League C.qr"));
    const std::string outside = ReadWholeFile(m_outside.File("Outside.qr"));
    CMemoryFile out;
    const std::vector<std::string> problems = Build("no time\n"
                                                    "Premier#EPL\n"
                                                    "<M>BIRCH - ASH|1:0|10.3.2026|x\n"
                                                    "BookB|(www)|1.60|3.30|6.00\n"
                                                    "BookA|(www)|2.10|3.20|3.50\n"
                                                    "<M>ASH - BIRCH|1-0|10.3.2026|no goals\n"
                                                    "bookc|(www)|2.10|3.20|3.50\n"
                                                    "<M>CEDAR - DUNE|2:2|11.3.2026|\n"
                                                    "BookA||2.50|3.10|2.80\n",
                                                    true, out);
    // In history mode the output holds only the header, without the integer 0 of coming mode.
    EXPECT_EQ(ToHex(out.GetBytes()), ToHex(HeaderBytes()));
    // Only the damaged League C.qr is reported; the outside file and the repeated League A.qr add
    // no problem.
    EXPECT_EQ(problems, (std::vector<std::string> {"Archive problem : " + DataFile("League C.qr")}));

    // Birch - Ash is the stored Ash - Birch: odds 1 and 2 exchanged. Book B's
    // home odds lie beyond twice the average and went before the file was
    // stored, when the run moved on to the second file.
    EXPECT_EQ(Entries(DataFile("League A.qr")),
              (std::vector<CEntryKey> {{31, 2.00, 3.30, 3.40}, {32, 2.00, 3.30, 3.40}, {33, 2.00, 3.30, 3.40},
                                       {34, 2.00, 3.30, 3.40}, {5, 3.50, 3.20, 2.10}}));
    EXPECT_EQ(Entries(DataFile("Second/League B.qr")),
              (std::vector<CEntryKey> {{31, 2.00, 3.30, 3.40}, {32, 2.00, 3.30, 3.40}, {33, 2.00, 3.30, 3.40},
                                       {34, 2.00, 3.30, 3.40}, {5, 2.50, 3.10, 2.80}}));
    // Neither the damaged file nor the one outside the data directory is
    // touched, nor does another competition go under their names.
    EXPECT_EQ(ReadWholeFile(DataFile("League C.qr")), damaged);
    EXPECT_EQ(ReadWholeFile(m_outside.File("Outside.qr")), outside);
}

TEST_F(OddsTextHistoryTest, AMissingListOfFilesEndsTheRun)
{
    std::filesystem::remove(DataFile(kHistoryFilesName));
    CMemoryFile out;
    try {
        Build("no time\nPremier#EPL\n", true, out);
        FAIL() << "the run went on";
    } catch (const CBuildError& error) {
        // ReadHistoryFileLists throws CFileException for a missing list, but the build reports it
        // as a CBuildError whose text names the file and ends with a newline.
        EXPECT_EQ(std::string(error.what()),
                  "File problem (odds data file) : " + DataFile(kHistoryFilesName) + "\n");
    }
}


} // namespace
