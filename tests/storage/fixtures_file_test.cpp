/*
 * Checks how the fixtures file Fixtures.dat is saved and loaded. Two global arrays carry the
 * state: g_arrCompetitionFixtures holds each competition's stored fixtures, and g_arrFixtures
 * holds the rows shown for open fixtures. With today fixed at 12 May 2007, a load keeps only
 * fixtures within a set window, and rows depend on each competition's file, its kind and its
 * last-results date. Further tests cover one fixture record with odds, removing played fixtures,
 * moving fixture odds into imported matches, and the near-date and odds-outlier rules. The fixture
 * clears the arrays and sets the date override before each test, so the order of tests does not
 * matter for them.
 */
#include "competition_fixtures.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "storage_fixture.h"

#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The same day as the override set in SetUp, written as a yyyymmdd integer.
constexpr int kToday = 20070512;

class FixturesTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        SetTodayOverride({2007, 5, 12});
        // Both arrays are global, so they are emptied to keep one test's fixtures out of the next.
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
    }
    void TearDown() override
    {
        ClearTodayOverride();
        StorageTest::TearDown();
    }

    // A league of three teams with its last results on 12 May 2007 and one
    // match that day, Milan against Inter.
    static void WriteLeague(const std::string& fileName, int kind, const std::string& lastResults = "12.05.2007")
    {
        // The kind and the last-results date decide which fixtures count as open. An empty date
        // means the competition has no last results.
        CCompetitionHeader header;
        header.nKind = kind;
        header.strLastResultsDate = lastResults;
        CTeamArray teams(3);
        const char* names[] = {"Milan", "Inter", "Roma"};
        for (int i = 0; i < 3; ++i) {
            teams[static_cast<size_t>(i)].SetNameAndId(i, names[i]);
            teams[static_cast<size_t>(i)].SetDisplayName(std::string(names[i]) + " shown");
        }
        CMatchData played;
        played.SetDate(kToday);
        played.SetTeams(0, 1);
        played.SetGoals(1, 0, {}, {}, {}, {});
        CMatchArray matches = {played};
        // The one match played that day, team 0 against team 1 with one goal to none, is what
        // marks the same-day fixture as played.
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    static CFixtureEntry Fixture(int home, int away, int date)
    {
        CFixtureEntry entry;
        // Every fixture built here uses the same kick-off time, which later checks read back.
        entry.Set(home, away, "", "", date, "20:45", 0);
        return entry;
    }

    static void StoreFixtures(const std::string& competition, const std::vector<CFixtureEntry>& fixtures)
    {
        // Stores fixtures only in memory; nothing reaches disk until SaveFixtures.
        CCompetitionFixtures stored(competition);
        stored.m_arrFixtures = fixtures;
        g_arrCompetitionFixtures.push_back(stored);
    }

    static std::vector<int> RowDates()
    {
        std::vector<int> dates;
        for (const CFixtureData& row : g_arrFixtures)
            dates.push_back(row.GetFixture().GetDate());
        return dates;
    }

    static std::vector<int> StoredDates(size_t competition = 0)
    {
        std::vector<int> dates;
        for (const CFixtureEntry& entry : g_arrCompetitionFixtures.at(competition).m_arrFixtures)
            dates.push_back(entry.GetDate());
        return dates;
    }
};

} // namespace

TEST_F(FixturesTest, AMissingFileGivesAnEmptyOne)
{
    CRecordingMessages messages;
    LoadFixtures();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Fixtures file problem");
    EXPECT_EQ(messages.messages[0].caption, "Quorlin");
    // A missing file is reported once and replaced by an 8-byte file that holds no competitions.
    EXPECT_EQ(fs::file_size(DataFile("Fixtures.dat")), 8u);
}

TEST_F(FixturesTest, TheLoadWindowAndTheOpenFixtures)
{
    WriteLeague("League.qr", 1);
    StoreFixtures("League.qr", {Fixture(0, 1, 20070427),  // today - 15: kept, before the last results
                                Fixture(0, 1, 20070426),  // today - 16: dropped
                                Fixture(0, 1, kToday),    // played that day: not open
                                Fixture(1, 0, kToday),    // reversed teams in a plain league: open
                                Fixture(0, 2, 20070513),  // after the last results: open
                                Fixture(0, 3, 20070520),  // no team 3: stored, no row
                                Fixture(1, 2, 20071009),  // today + 150
                                Fixture(1, 2, 20071010)}); // today + 151: dropped
    SaveFixtures();
    // All eight fixtures are written, because the window applies only when loading. That gives 8
    // bytes of header, 264 for the one competition, and 48 per fixture.
    EXPECT_EQ(fs::file_size(DataFile("Fixtures.dat")), 8u + 264 + 8 * 48);

    LoadFixtures();
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    // The window runs from 15 days before today to 150 days after. 20070427 is 12 May minus 15
    // days and 20071009 is 12 May plus 150 days, so the fixtures one day beyond either end are
    // dropped.
    EXPECT_EQ(StoredDates(), (std::vector<int> {20070427, kToday, kToday, 20070513, 20070520, 20071009}));
    // Rows are made only for open fixtures: not played, not before the last results, and with both
    // team indices present in the competition file.
    EXPECT_EQ(RowDates(), (std::vector<int> {kToday, 20070513, 20071009}));
    EXPECT_TRUE(g_arrCompetitionFixtures[0].HasOpenFixtures());
    // Row names come from the team's display name in the competition file.
    EXPECT_EQ(g_arrFixtures[0].GetFixture().GetHomeTeamName(), "Inter shown");
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[4].GetAwayTeamName(), "") << "no team of that index";
}

TEST_F(FixturesTest, CupLikeCompetitionsMatchTeamsInEitherOrder)
{
    WriteLeague("Cup.qr", 3);
    WriteLeague("Open.qr", 1, "");
    StoreFixtures("Cup.qr", {Fixture(1, 0, kToday)});
    StoreFixtures("Open.qr", {Fixture(0, 1, 20070101)});
    // The maintenance start mode is switched off right after the save, so the load below behaves
    // normally.
    g_nStartMode = kMaintenanceStartMode; // writes without refreshing the rows
    SaveFixtures();
    g_nStartMode = 0;
    LoadFixtures();
    // With kind 3 the reversed same-day fixture still counts as the played match. Open.qr's
    // January fixture lies outside the load window.
    EXPECT_EQ(RowDates(), (std::vector<int> {})) << "the cup's fixture was played reversed; Open's is out of the window";

    StoreFixtures("Open.qr", {});
    g_arrCompetitionFixtures.back().m_arrFixtures = {Fixture(0, 1, 20070501)};
    // RefreshFixtureRows makes rows only for competitions listed here. "OPEN.qr" finds "Open.qr",
    // which shows that names are compared ignoring case.
    g_arrActualCompetitions = {CActualCompetition("x")};
    g_arrActualCompetitions[0].AddPart("", "OPEN.qr", 0);
    RefreshFixtureRows();
    EXPECT_EQ(RowDates(), (std::vector<int> {20070501})) << "no last results: open; names match ignoring case";
}

TEST_F(FixturesTest, CompetitionsWhoseFilesAreGoneLeaveTheFile)
{
    WriteLeague("Stays.qr", 1);
    WriteLeague("Goes.qr", 1);
    StoreFixtures("Goes.qr", {Fixture(0, 2, 20070513)});
    StoreFixtures("Stays.qr", {Fixture(0, 2, 20070514)});
    SaveFixtures();
    // Only the file on disk is deleted; the fixtures saved for it remain in Fixtures.dat.
    fs::remove(DataFile("Goes.qr"));
    LoadFixtures();
    EXPECT_EQ(g_arrFixtures.size(), 1u) << "a load makes rows for every competition whose file is found";
    // No competitions are listed during this save, so the rows refresh to none. The competition
    // whose file is gone is left out of what is written.
    SaveFixtures();
    EXPECT_TRUE(g_arrFixtures.empty()) << "a refresh makes rows only for listed competitions";
    LoadFixtures();
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    EXPECT_EQ(g_arrCompetitionFixtures[0].GetName(), "Stays.qr");
}

TEST_F(FixturesTest, ACompetitionInAFolderThatCannotBeListedKeepsItsFixtures)
{
    fs::create_directories(DataFile("Hidden"));
    WriteLeague(DataFile("Hidden/League.qr"), 1);
    StoreFixtures("League.qr", {Fixture(0, 2, 20070513)});
    SaveFixtures();
    // The folder and file get permissions that let the test write and read them while the
    // subfolder is locked.
    SetPermissions(m_dataDir.Path(), 0755);
    SetPermissions(DataFile("Fixtures.dat"), 0644);
    CRecordingMessages messages;
    {
        // The lock holds only inside this scope, so the folder can be listed again once the test
        // is cleaning up.
        const CUnlistableFolder locked(DataFile("Hidden"));
        // Where locking has no effect, the test cannot reach the case it checks, so it is skipped.
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        LoadFixtures();
    }
    // The competition file cannot be found, but it may still lie in the unlistable folder, so its
    // fixtures are kept and only a message is shown.
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u) << "the file may lie in the folder: its fixtures stay";
    EXPECT_EQ(StoredDates(), (std::vector<int> {20070513}));
    EXPECT_TRUE(g_arrFixtures.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Fixtures file problem");
}

TEST_F(FixturesTest, ATruncatedFileIsReportedKeptAsideAndGivesNoRows)
{
    WriteLeague("League.qr", 1);
    StoreFixtures("League.qr", {Fixture(0, 2, 20070513), Fixture(1, 2, 20070514)});
    SaveFixtures();
    const std::string bytes = ReadWholeFile(DataFile("Fixtures.dat"));
    // Each damaged copy is kept beside the ones before it.
    const char* const kept[] = {"Fixtures.dat.bad", "Fixtures.dat.bad.1", "Fixtures.dat.bad.2"};
    // The cuts fall inside the header, inside the first fixture record (after 8 header bytes and
    // 264 competition bytes), and inside the last record.
    const size_t cuts[] = {4, 8 + 264 + 20, bytes.size() - 8};
    for (size_t i = 0; i < std::size(cuts); ++i) {
        const size_t cut = cuts[i];
        // Each pass overwrites Fixtures.dat with a shorter copy of the same saved bytes.
        WriteWholeFile(DataFile("Fixtures.dat"), bytes.substr(0, cut));
        CRecordingMessages messages;
        LoadFixtures();
        ASSERT_EQ(messages.messages.size(), 1u) << cut;
        EXPECT_EQ(messages.messages[0].text.rfind("Fixtures archive problem", 0), 0u) << cut;
        EXPECT_TRUE(g_arrFixtures.empty()) << cut;
        EXPECT_TRUE(g_arrCompetitionFixtures.empty()) << cut;
        // Earlier damaged copies stay in place, so each new one gets the next free name.
        EXPECT_EQ(ReadWholeFile(DataFile(kept[i])), bytes.substr(0, cut)) << cut;
        // The damaged file is moved aside and nothing is saved in its place.
        EXPECT_FALSE(FileExists(DataFile("Fixtures.dat"))) << "no file written from the part read";
    }
}

TEST_F(FixturesTest, OddsOfOneBookmakerReadTwiceUpdateOneEntry)
{
    CFixtureEntry entry = Fixture(0, 1, kToday);
    // Both entries come from bookmaker 4. The second has different current odds and the same start
    // odds.
    entry.AppendOdds(4, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
    entry.AppendOdds(4, 2.2, 3.1, 3.8, 2.2, 3.1, 3.8, 1, true);
    CMemoryFile file("fixture");
    WriteFixtureRecord(file, entry);
    // A record is 48 bytes plus 72 per odds entry. Both entries are written even though they come
    // from one bookmaker.
    EXPECT_EQ(file.GetBytes().size(), 48u + 2 * 72);
    file.SeekToBegin();
    CFixtureEntry back;
    ReadFixtureRecord(file, back);
    // On reading, the two entries become one: the current odds come from the later entry and the
    // start odds from the first.
    ASSERT_EQ(back.GetOddsCount(), 1);
    EXPECT_EQ(back.GetOdds(0).GetHomeOdds(), 2.2);
    EXPECT_EQ(back.GetOdds(0).GetStartHomeOdds(), 2.0);
    EXPECT_EQ(back.GetTime(), "20:45");
}

TEST_F(FixturesTest, PlayedFixturesAreRemovedAfterAnImport)
{
    g_strCompetitionFile = "League.qr";
    g_nCompetitionKind = 1;
    // The stored name differs from the competition file only in case, and the fixtures are still
    // found.
    StoreFixtures("LEAGUE.qr", {Fixture(0, 1, 20070506), Fixture(0, 2, 20070507), Fixture(1, 2, 20070511)});
    CMatchData newest;
    newest.SetDate(20070515);
    newest.SetTeams(2, 0);
    g_arrMatches = {newest};
    // With the import date 20070512 and the newest match on 20070515, only the fixture of 20070506
    // is removed.
    RemovePlayedFixtures(20070512);
    EXPECT_EQ(StoredDates(), (std::vector<int> {20070507, 20070511})) << "reference: the import date";

    g_arrMatches[0].SetDate(20070520);
    // With the newest match moved to 20070520, all three fixtures are removed.
    RemovePlayedFixtures(20070512);
    EXPECT_EQ(StoredDates(), (std::vector<int> {})) << "reference: the newest match";

    g_arrCompetitionFixtures[0].m_arrFixtures = {Fixture(0, 2, 20070520), Fixture(2, 0, 20070520)};
    g_arrMatches[0].SetTeams(0, 2);
    g_nCompetitionKind = 4;
    // Kind 4 matches teams in either order, so both fixtures on the day of the 0-2 match are
    // removed.
    RemovePlayedFixtures(20070512);
    EXPECT_TRUE(StoredDates().empty()) << "played on the day, either order in a cup";
}

TEST_F(FixturesTest, FixtureOddsMoveIntoThePlayedMatch)
{
    // The current file has a folder and the stored name differs in case, yet the fixture below is
    // still matched to it.
    g_strCompetitionFile = "/data/League.qr";
    g_nCompetitionKind = 1;
    CFixtureEntry fixture = Fixture(0, 1, 20070512);
    fixture.AppendOdds(1, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
    fixture.SetRound(47);
    StoreFixtures("league.qr", {fixture});
    CMatchData match;
    match.SetDate(20070515);
    match.SetTeams(0, 1);
    g_arrMatches = {match};
    // A match three days after the fixture date takes nothing from it, and the fixture stays
    // stored.
    MergeImportedOdds({});
    EXPECT_EQ(g_arrMatches[0].GetOddsCount(), 0) << "three days off";
    EXPECT_EQ(StoredDates().size(), 1u);

    // At two days apart the fixture's odds and round move into the match, and the fixture is
    // removed.
    g_arrMatches[0].SetDate(20070514);
    MergeImportedOdds({});
    EXPECT_EQ(g_arrMatches[0].GetOddsCount(), 1);
    EXPECT_EQ(g_arrMatches[0].GetAverageHomeOdds(), 2.0);
    EXPECT_EQ(g_arrMatches[0].GetRound(), 47);
    EXPECT_TRUE(StoredDates().empty());

    // Imported odds of a cup match stored with its teams the other way round.
    g_nCompetitionKind = 3;
    // The imported match has the teams the other way round from the stored match, which is allowed
    // for kind 3.
    CMatchData imported;
    imported.SetDate(20070514);
    imported.SetTeams(1, 0);
    imported.AppendOdds(2, 1.5, 3.5, 6.0, 1.4, 3.6, 6.5, 0, true);
    imported.SetAverageOdds(1.5, 3.5, 6.0);
    MergeImportedOdds({imported});
    // Merging swaps home and away: the home average takes the imported away value, 6.0, and the
    // start away odds take the imported start home odds, 1.4.
    EXPECT_EQ(g_arrMatches[0].GetAverageHomeOdds(), 6.0);
    EXPECT_EQ(g_arrMatches[0].GetOdds(0).GetHomeOdds(), 6.0);
    EXPECT_EQ(g_arrMatches[0].GetOdds(0).GetStartAwayOdds(), 1.4);
}

TEST(FixtureRecords, NearDatesAndOdds)
{
    CFixtureEntry fixture;
    fixture.Set(1, 2, "", "", 20080131, "", 0);
    // The dates are compared as calendar days, not as integers: 20080201 is one day after
    // 20080131. With true, one day is allowed; with false, two days on either side.
    EXPECT_TRUE(fixture.IsNearDate(20080201, 1, 2, true));
    EXPECT_FALSE(fixture.IsNearDate(20080202, 1, 2, true));
    EXPECT_TRUE(fixture.IsNearDate(20080202, 1, 2, false));
    EXPECT_TRUE(fixture.IsNearDate(20080129, 1, 2, false));
    EXPECT_FALSE(fixture.IsNearDate(20080128, 1, 2, false));
    // Reversed teams are never near, even on the fixture's own date.
    EXPECT_FALSE(fixture.IsNearDate(20080131, 2, 1, false));

    for (int id = 1; id <= 4; ++id)
        fixture.AddOdds(id, 2.0, 3.2, 3.0, 0, 0, 0, 0, true);
    // With only four counted entries there is no outlier check, so even extreme prices are added.
    fixture.AddOdds(5, 20.0, 32.0, 1.05, 0, 0, 0, 0, true);
    EXPECT_EQ(fixture.GetOddsCount(), 5) << "no outlier test below five entries";

    CFixtureEntry five;
    for (int id = 1; id <= 5; ++id)
        five.AddOdds(id, 2.0, 3.2, 3.0, 0, 0, 0, 0, true);
    struct Case
    {
        double home, draw, away;
        bool taken;
    };
    // Against five equal entries, doubling or halving any single price is rejected, while a new
    // entry with moderately different prices is accepted.
    for (const Case& c : {Case {4.0, 3.2, 3.0, false}, Case {2.0, 6.4, 3.0, false}, Case {2.0, 1.6, 3.0, false},
                          Case {2.0, 3.2, 6.0, false}, Case {3.5, 3.0, 2.5, true}}) {
        // Each case works on a fresh copy, so accepted entries do not shift the later comparisons.
        CFixtureEntry copy = five;
        copy.AddOdds(9, c.home, c.draw, c.away, 0, 0, 0, 0, true);
        EXPECT_EQ(copy.GetOddsCount(), c.taken ? 6 : 5) << c.home << ' ' << c.draw << ' ' << c.away;
    }

    g_arrBookmakers = {CBookmakerData("Tipos", "SVK", "", 1, 0, "")};
    CFixtureEntry slovak;
    for (int i = 0; i < 5; ++i)
        slovak.AppendOdds(1, 2.0, 3.2, 3.0, 0, 0, 0, 0, true);
    // With bookmaker 1 listed in this form, its five entries are not counted, so no average exists
    // and the outlier check is skipped.
    slovak.AddOdds(2, 9.0, 9.0, 1.2, 0, 0, 0, 0, true);
    EXPECT_EQ(slovak.GetOddsCount(), 6) << "no counted entry, no average, no outlier test";
    g_arrBookmakers.clear();

    // Only bookmaker 99, which has no entries here, is a favourite.
    g_bOnlyFavoriteBookmakers = 1;
    g_arrFavoriteBookmakers = {99};
    double home, draw, away;
    // The maximum odds follow the favourites filter, so nothing counts and the sum is zero.
    fixture.GetMaxOdds(home, draw, away);
    EXPECT_EQ(home + draw + away, 0.0);
    fixture.GetAverageOdds(home, draw, away);
    EXPECT_GT(home, 0.0) << "the stored averages ignore the favourites";
    CFixtureData row;
    row.SetFromEntry("x", fixture);
    // A row built from the entry uses the favourites filter too, unlike the entry's own stored
    // averages.
    row.GetAverageOdds(home, draw, away);
    EXPECT_EQ(home, 0.0);
    g_bOnlyFavoriteBookmakers = 0;
    g_arrFavoriteBookmakers.clear();

    std::vector<CCompetitionFixtures> competitions = {CCompetitionFixtures("alpha"), CCompetitionFixtures("Zeta")};
    // With these arguments "Zeta" ends up before "alpha".
    SortCompetitionFixturesByName(competitions, 0, 1);
    EXPECT_EQ(competitions[0].GetName(), "Zeta");
}
