/*
 * Tests ImportOddsFixtures, which reads an odds and fixtures update from a memory file and spreads
 * its records over stored season files, the fixture list in memory, a Fixtures.dat file and, in
 * maintenance mode, a log. The fixture pins today to 9 August 2026 and writes a league and a cup
 * season. Each test builds sections from OddsRecord and Entry, imports them through Run, then
 * reads the seasons back and inspects g_arrCompetitionFixtures, the log and the scripted progress.
 * Cases cover placing records on stored matches or new fixtures, filtering and merging odds,
 * logging of unplaced records, damaged input, a competition that cannot be stored or read, and a
 * stop request.
 */
#include "update/odds_fixtures_import.h"

#include "import_fixture.h"
#include "model/globals.h"
#include "platform/dates.h"
#include "storage/data_files.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;

// Builds one bookmaker's entry: current home, draw and away odds, then starting odds that default
// to 0.0, then inOffer, which defaults to 1. The field between the starting odds and inOffer is 0
// in every entry made here.
COddsUpdateEntry Entry(int bookmaker, double home, double draw, double away, double startHome = 0.0,
                       double startDraw = 0.0, double startAway = 0.0, int inOffer = 1)
{
    return {bookmaker, home, draw, away, startHome, startDraw, startAway, 0, inOffer};
}

// Dates are YYYYMMDD integers. Home and away are indices into the team list of the season the
// section names. The kick-off time defaults to "15:00".
COddsUpdateRecord OddsRecord(int date, int home, int away, int round, std::vector<COddsUpdateEntry> odds,
                         const std::string& time = "15:00")
{
    return {date, time, home, away, round, std::move(odds)};
}

// A stored match with empty scorer and card lists, no overtime, a 1:0 score, all four powers at
// 1000, zero for the three odds values and the given round. The league's round 0 lets a test see
// whether a record's round was written.
CMatchData StoredMatch(int date, int home, int away, int round)
{
    return CMatchData({}, {}, {}, {}, 0, 0, date, home, away, 1, 0, 1000, 1000, 1000, 1000, 0, 0, 0, round);
}

// A league whose newest match is on 8 August and a cup whose newest is on 12
// August, both stored oldest first; today is 9 August.
class OddsFixturesImportTest : public ImportTest
{
protected:
    // Display names get " City" so a test can tell the two names apart. Fixtures carry the display
    // name ("Beta City"), while the log uses the plain name ("Delta : Alpha").
    void SetUp() override
    {
        ImportTest::SetUp();
        // Sets the day the import sees as today. TearDown clears the override so later tests see
        // the real date.
        SetTodayOverride({2026, 8, 9});
        CTeamArray teams = MakeTeams({"Alpha", "Beta", "Gamma", "Delta"});
        for (CTeamData& team : teams)
            team.SetDisplayName(team.GetName() + " City");
        WriteSeason("Data/Test/League2026.qr", kKindLeague, teams,
                    {StoredMatch(20260801, 0, 1, 0), StoredMatch(20260808, 2, 3, 0)});
        WriteSeason("Data/Cups/Cup2026.qr", kKindCup, MakeTeams({"Alpha", "Beta", "Gamma"}),
                    {StoredMatch(20260805, 1, 0, 23), StoredMatch(20260812, 2, 0, 24)});
    }
    void TearDown() override
    {
        ClearTodayOverride();
        ImportTest::TearDown();
    }

    // Serialises the sections behind a header dated 09.08.2026, the same string both seasons later
    // show as strLastResultsDate. Returns ImportOddsFixtures' status code.
    int Run(const std::vector<COddsUpdateSection>& sections, CScriptedProgress& progress)
    {
        CMemoryFile file("import.oqr_", OddsUpdateBytes("09.08.2026", sections));
        return ImportOddsFixtures(file, progress);
    }

    // Records that reach stored matches, create a fixture or fit nothing.
    static std::vector<COddsUpdateSection> PlacingSections()
    {
        // Outcomes as the tests check them: the 3 August record lands on Alpha - Beta of 1 August
        // and gives it round 5. The 15 and 10 August records become the two league fixtures. The
        // three unplaced league records and the cup record of 3 August are logged. The cup record
        // of 6 August lands on Beta - Alpha of 5 August. The first section's directories do not
        // stop its odds from reaching Data/Test/League2026.qr.
        return {
            {"Server/Odds/League2026.qr",
             {// Two days after Alpha - Beta.
              OddsRecord(20260803, 0, 1, 5, {Entry(1, 1.50, 4.00, 6.00, 1.60, 3.90, 5.50)}),
              // After the newest match: a fixture, also for the teams of
              // the newest match two days before.
              OddsRecord(20260815, 1, 2, 0, {Entry(2, 2.10, 3.20, 3.40)}, "18:30"),
              OddsRecord(20260810, 2, 3, 0, {Entry(2, 2.50, 3.10, 2.90)}),
              // Before the newest match and fitting none; the reversed
              // teams of a match a day away count only in cups.
              OddsRecord(20260802, 3, 0, 0, {Entry(1, 2.0, 3.0, 4.0), Entry(2, 2.1, 3.0, 3.9), Entry(3, 2.0, 3.1, 4.0)}),
              OddsRecord(20260802, 1, 0, 0, {Entry(1, 2.0, 3.0, 4.0)}),
              OddsRecord(20260801, 7, 0, 0, {Entry(1, 2.0, 3.0, 4.0)})}},
            {"Cup2026.qr",
             {// Beta - Alpha of 5 August, a day away and reversed: the odds
              // are exchanged, and the round of none counts.
              OddsRecord(20260806, 0, 1, 0, {Entry(3, 1.80, 3.50, 4.50, 1.70, 3.60, 4.80)}),
              // Reversed two days away is too far.
              OddsRecord(20260803, 0, 1, 0, {Entry(3, 1.80, 3.50, 4.50)})}},
        };
    }
};

TEST_F(OddsFixturesImportTest, OddsReachStoredMatchesAndNewFixtures)
{
    CScriptedProgress progress;
    ASSERT_EQ(Run(PlacingSections(), progress), kUpdateDone);
    // Two new fixtures make the counter read 0/2, then 1/2, before the final status. Busy is
    // switched on once and off once.
    EXPECT_EQ(progress.statusTexts, (std::vector<std::string>{"Adding fixtures (0/2)", "Adding fixtures (1/2)",
                                                              "Finalizing odds/fixtures update"}));
    EXPECT_EQ(progress.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_messages.messages.empty());

    const CCompetition league = ReadSeason("Data/Test/League2026.qr");
    EXPECT_EQ(league.header.strLastResultsDate, "09.08.2026");
    ASSERT_EQ(league.matches.size(), 2u);
    // The updated 1 August match now comes after the 8 August one, so the stored order after the
    // run is no longer oldest first.
    EXPECT_EQ(league.matches[0].GetDate(), 20260808);
    EXPECT_EQ(league.matches[0].GetOddsCount(), 0);
    const CMatchData& first = league.matches[1];
    EXPECT_EQ(first.GetRound(), 5);
    ASSERT_EQ(first.GetOddsCount(), 1);
    EXPECT_EQ(first.GetOdds(0).GetBookmakerId(), 1);
    EXPECT_DOUBLE_EQ(first.GetOdds(0).GetHomeOdds(), 1.50);
    EXPECT_DOUBLE_EQ(first.GetOdds(0).GetStartAwayOdds(), 5.50);
    // With a single entry, the average away odds equal that entry's 6.00.
    EXPECT_DOUBLE_EQ(first.GetAverageAwayOdds(), 6.00);

    const CCompetition cup = ReadSeason("Data/Cups/Cup2026.qr");
    EXPECT_EQ(cup.header.strLastResultsDate, "09.08.2026");
    ASSERT_EQ(cup.matches.size(), 2u);
    // As in the league, the match that took odds is now last. Index 1 holds the 5 August match
    // with home team 1, and index 0 the untouched 12 August match of round 24.
    const CMatchData& reversed = cup.matches[1];
    EXPECT_EQ(reversed.GetHomeTeam(), 1);
    EXPECT_EQ(reversed.GetRound(), 0);
    ASSERT_EQ(reversed.GetOddsCount(), 1);
    const COddsEntry& exchanged = reversed.GetOdds(0);
    // The record names the teams the other way round, so its away 4.50 becomes home and its start
    // away 4.80 becomes start home.
    EXPECT_DOUBLE_EQ(exchanged.GetHomeOdds(), 4.50);
    EXPECT_DOUBLE_EQ(exchanged.GetDrawOdds(), 3.50);
    EXPECT_DOUBLE_EQ(exchanged.GetAwayOdds(), 1.80);
    EXPECT_DOUBLE_EQ(exchanged.GetStartHomeOdds(), 4.80);
    EXPECT_DOUBLE_EQ(exchanged.GetStartAwayOdds(), 1.70);
    EXPECT_EQ(cup.matches[0].GetRound(), 24);

    // The fixtures, under the competition's bare name, with the shown names,
    // reloaded in date order.
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    EXPECT_EQ(g_arrCompetitionFixtures[0].GetName(), "League2026.qr");
    ASSERT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures.size(), 2u);
    // The 10 August fixture comes first although its record followed the 15 August one.
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[0].GetHomeTeam(), 2);
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[0].GetOddsCount(), 1);
    const CFixtureEntry& fixture = g_arrCompetitionFixtures[0].m_arrFixtures[1];
    EXPECT_EQ(fixture.GetHomeTeam(), 1);
    EXPECT_EQ(fixture.GetAwayTeam(), 2);
    EXPECT_EQ(fixture.GetHomeTeamName(), "Beta City");
    EXPECT_EQ(fixture.GetAwayTeamName(), "Gamma City");
    EXPECT_EQ(fixture.GetDate(), 20260815);
    EXPECT_EQ(fixture.GetTime(), "18:30");
    ASSERT_EQ(fixture.GetOddsCount(), 1);
    EXPECT_DOUBLE_EQ(fixture.GetOdds(0).GetDrawOdds(), 3.20);
}

TEST_F(OddsFixturesImportTest, RecordsPlacedNowhereAreLoggedOnlyInTheMaintenanceMode)
{
    const std::string log = DataFile("MarvexLog.dat");
    // Lines are written once per odds entry. The 2 August Delta - Alpha record with three entries
    // therefore gives three identical lines, and the team index 7, which has no team, is written
    // as a number.
    const std::string expected = "20260802 Delta : Alpha !!! not found !!!\r\n"
                                 "20260802 Delta : Alpha !!! not found !!!\r\n"
                                 "20260802 Delta : Alpha !!! not found !!!\r\n"
                                 "20260802 Beta : Alpha !!! not found !!!\r\n"
                                 "20260801 7 : Alpha !!! not found !!!\r\n"
                                 "20260803 Alpha : Beta !!! not found !!!\r\n";
    struct Case
    {
        int startMode;
        bool logged;
    };
    // Start mode 0 writes no log file at all. kMaintenanceStartMode writes one line per unplaced
    // entry in record order, with the cup's line last.
    for (const Case& c : {Case{0, false}, Case{kMaintenanceStartMode, true}}) {
        SCOPED_TRACE(c.startMode);
        g_nStartMode = c.startMode;
        // Removing the log first means fs::exists shows only what this run created.
        fs::remove(log);
        CScriptedProgress progress;
        ASSERT_EQ(Run(PlacingSections(), progress), kUpdateDone);
        EXPECT_EQ(fs::exists(log), c.logged);
        if (c.logged) {
            EXPECT_EQ(Bytes("MarvexLog.dat"), expected);
        }
    }

    // Every run starts the log empty, also one that stops at the version check.
    CMemoryFile older("import.oqr_");
    WriteFileCipherText(older, "5.20");
    WriteFileCipherText(older, "09.08.2026");
    WriteFileCipherInt(older, 0);
    WriteOddsSection(older, PlacingSections());
    older.SeekToBegin();
    CScriptedProgress progress;
    // g_nStartMode still holds kMaintenanceStartMode from the loop's last case.
    EXPECT_EQ(ImportOddsFixtures(older, progress), kUpdateOldVersion);
    EXPECT_EQ(Bytes("MarvexLog.dat"), "");
}

TEST_F(OddsFixturesImportTest, TheOddsMergeDropsImplausibleOddsAndUpdatesAKnownBookmaker)
{
    // The plausible five are bookmakers 11 to 15. For 16, their average home odds are
    // (2.00+2.05+1.95+2.00+2.10)/5 = 2.02, and 4.10 exceeds 2 x 2.02 = 4.04. For 17, 1/3 + 1/3 +
    // 1/3 = 1. The second entry for 11 is the update.
    const std::vector<COddsUpdateSection> sections = {
        // On the newest match's day: the stored match is searched first.
        {"League2026.qr",
         {OddsRecord(20260808, 2, 3, 0,
                 {Entry(11, 2.00, 3.30, 3.80, 1.90, 3.40, 3.90), Entry(12, 2.05, 3.25, 3.75),
                  Entry(13, 1.95, 3.35, 3.85), Entry(14, 2.00, 3.40, 3.70), Entry(15, 2.10, 3.20, 3.60),
                  // Twice the average home odds of five entries.
                  Entry(16, 4.10, 3.30, 3.80),
                  // No margin at all.
                  Entry(17, 3.00, 3.00, 3.00),
                  Entry(11, 2.02, 3.28, 3.82, 2.50, 3.50, 3.50, 0)})}},
        // Only an implausible entry reaches the cup: the competition is
        // stored all the same.
        {"Cup2026.qr", {OddsRecord(20260812, 2, 0, 24, {Entry(5, 1.0, 3.0, 3.0)})}},
    };
    CScriptedProgress progress;
    ASSERT_EQ(Run(sections, progress), kUpdateDone);

    const CCompetition league = ReadSeason("Data/Test/League2026.qr");
    const CMatchData& match = league.matches[0];
    // Five entries survive in first-seen order. The second entry for bookmaker 11 replaces the
    // first in place rather than being appended.
    ASSERT_EQ(match.GetOddsCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(match.GetOdds(i).GetBookmakerId(), 11 + i);
    const COddsEntry& updated = match.GetOdds(0);
    EXPECT_DOUBLE_EQ(updated.GetHomeOdds(), 2.02);
    EXPECT_DOUBLE_EQ(updated.GetAwayOdds(), 3.82);
    // The later entry's inOffer of 0 is taken along with its current odds.
    EXPECT_EQ(updated.IsInOffer(), 0);
    // Starting odds once set stay.
    EXPECT_DOUBLE_EQ(updated.GetStartHomeOdds(), 1.90);

    const CCompetition cup = ReadSeason("Data/Cups/Cup2026.qr");
    EXPECT_EQ(cup.header.strLastResultsDate, "09.08.2026");
    // The cup's date still moves to 09.08.2026, while its 12 August match gains no odds.
    EXPECT_EQ(cup.matches[0].GetOddsCount(), 0);
    // No record in this test makes a fixture, so no Fixtures.dat is written.
    EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
}

TEST_F(OddsFixturesImportTest, FixturesTakeTheRecordsDayAndTheFixturesFileIsWrittenOnlyForOdds)
{
    // Stored fixtures of the cup under its name in other letters: one before
    // the cup's newest match, one after it, and one of long ago that a
    // reload drops.
    CCompetitionFixtures cupFixtures("CUP2026.QR");
    CFixtureEntry stored, early, old;
    stored.Set(1, 0, "Beta", "Alpha", 20260820, "15:00", 30);
    early.Set(2, 1, "Gamma", "Beta", 20260811, "15:00", 0);
    old.Set(0, 1, "Alpha", "Beta", 20260101, "15:00", 0);
    cupFixtures.m_arrFixtures = {stored, early, old};
    g_arrCompetitionFixtures = {cupFixtures};

    // A record without odds changes the fixture in memory only; a record
    // before the newest match never reaches a fixture.
    CScriptedProgress quiet;
    // The 21 August record is a day from the 20 August Beta - Alpha fixture and sets its date and
    // round. The 11 August record falls before the cup's newest match of 12 August.
    ASSERT_EQ(Run({{"Cup2026.qr",
                    {OddsRecord(20260821, 1, 0, 31, {}, "20:45"),
                     OddsRecord(20260811, 2, 1, 0, {Entry(4, 1.90, 3.40, 4.20)})}}},
                  quiet),
              kUpdateDone);
    // No record put odds on a fixture, so the file is not written even though a fixture changed in
    // memory.
    EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[0].GetDate(), 20260821);
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[0].GetRound(), 31);
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[1].GetOddsCount(), 0);

    // Reversed and a day away; the fixture keeps its teams.
    CScriptedProgress progress;
    // Alpha - Beta on 22 August meets the fixture Beta - Alpha, which is now dated 21 August.
    ASSERT_EQ(Run({{"Cup2026.qr", {OddsRecord(20260822, 0, 1, 32, {Entry(4, 1.90, 3.40, 4.20)}, "21:00")}}}, progress),
              kUpdateDone);
    ASSERT_TRUE(fs::exists(DataFile("Fixtures.dat")));
    // Reloaded in date order: the fixture of January is gone, the rows are made.
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    ASSERT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures.size(), 2u);
    const CFixtureEntry& fixture = g_arrCompetitionFixtures[0].m_arrFixtures[1];
    EXPECT_EQ(fixture.GetHomeTeam(), 1);
    EXPECT_EQ(fixture.GetDate(), 20260822);
    EXPECT_EQ(fixture.GetTime(), "21:00");
    EXPECT_EQ(fixture.GetRound(), 32);
    ASSERT_EQ(fixture.GetOddsCount(), 1);
    // Exchanged as for matches: the record's away odds of 4.20 become the fixture's home odds.
    EXPECT_DOUBLE_EQ(fixture.GetOdds(0).GetHomeOdds(), 4.20);
    EXPECT_DOUBLE_EQ(fixture.GetOdds(0).GetAwayOdds(), 1.90);
    EXPECT_EQ(g_arrFixtures.size(), 2u);
    // The cup's matches were not aimed at: its file stays.
    EXPECT_EQ(ReadSeason("Data/Cups/Cup2026.qr").header.strLastResultsDate, "01.07.2026");
}

TEST_F(OddsFixturesImportTest, ADamagedFileChangesNothing)
{
    const std::string bytes = OddsUpdateBytes("09.08.2026", PlacingSections());
    // A section that names a file outside the data directory, which exists.
    WriteSeason("../x.qr", kKindLeague, MakeTeams({"Alpha", "Beta"}), {StoredMatch(20260801, 0, 1, 0)});
    ASSERT_TRUE(fs::exists(m_root.Path() + "/x.qr"));
    const std::string outside =
        OddsUpdateBytes("09.08.2026", {{"../x.qr", {OddsRecord(20260802, 0, 1, 0, {Entry(1, 2.0, 3.0, 4.0)})}}});
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut inside the header", bytes.substr(0, 300)},
        {"cut inside the first section", bytes.substr(0, 1000)},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"a name outside the data directory", outside},
    };
    // A snapshot of every file, x.qr included. Each case must leave their bytes, and the set of
    // paths, as they were.
    const std::set<std::string> before = AllFiles();
    std::map<std::string, std::string> files;
    for (const std::string& path : before) {
        if (fs::is_regular_file(path))
            files[path] = ReadWholeFile(path);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An open competition is set up before each case. After a failed run it must still be in
        // the globals.
        g_arrTeams = MakeTeams({"Open"});
        g_arrMatches = {StoredMatch(20260101, 0, 0, 0)};
        g_strCompetitionFile = "Open2026.qr";
        // Maintenance mode makes the run create the log. Each case checks that the log is empty
        // and then removes it before comparing the file set.
        g_nStartMode = kMaintenanceStartMode;
        CMemoryFile file("import.oqr_", c.bytes);
        CScriptedProgress progress;
        EXPECT_EQ(ImportOddsFixtures(file, progress), kUpdateFailed);
        g_nStartMode = 0;
        EXPECT_EQ(g_arrTeams.size(), 1u);
        EXPECT_EQ(g_arrMatches.size(), 1u);
        EXPECT_EQ(g_strCompetitionFile, "Open2026.qr");
        // A failed run leaves no fixture list loaded.
        EXPECT_TRUE(g_arrCompetitionFixtures.empty());
        for (const auto& [path, content] : files)
            EXPECT_EQ(ReadWholeFile(path), content) << path;
        // Only the emptied log is new.
        EXPECT_EQ(Bytes("MarvexLog.dat"), "");
        fs::remove(DataFile("MarvexLog.dat"));
        EXPECT_EQ(AllFiles(), before);
    }
}

TEST_F(OddsFixturesImportTest, ACompetitionThatCannotBeStoredFailsTheRunAndTheOthersImport)
{
    SetPermissions(m_root.Path(), 0777);
    SetPermissions(m_strDataDir, 0777);
    SetPermissions(DataFile("Data"), 0777);
    SetPermissions(DataFile("Data/Test"), 0777);
    // Only Data/Cups is made read-only, so only the cup's file cannot be replaced. The other
    // directories are opened wide so the league can still be written.
    SetPermissions(DataFile("Data/Cups"), 0555);
    const std::string cup = Bytes("Data/Cups/Cup2026.qr");
    int result;
    {
        // Root ignores mode bits, so the run happens with root powers dropped. If they cannot be
        // dropped, the directory is reopened before skipping so the tree can be removed.
        const CWithoutRootPowers user;
        if (!user.IsEffective()) {
            SetPermissions(DataFile("Data/Cups"), 0755);
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        }
        CScriptedProgress progress;
        result = Run(PlacingSections(), progress);
    }
    // Restored before any assertion, because the ASSERT below would return before this line if it
    // failed.
    SetPermissions(DataFile("Data/Cups"), 0755);
    EXPECT_EQ(result, kUpdateFailed);
    EXPECT_EQ(Bytes("Data/Cups/Cup2026.qr"), cup);
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").header.strLastResultsDate, "09.08.2026");
    ASSERT_EQ(m_messages.messages.size(), 1u);
    // rfind from position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(m_messages.messages[0].text.rfind("File problem : ", 0), 0u);
}

TEST_F(OddsFixturesImportTest, ADamagedCompetitionFileFailsTheRunAndTheOthersImport)
{
    const std::string cup = Bytes("Data/Cups/Cup2026.qr");
    // Half the cup's bytes make it unreadable. The run fails and leaves that file as it is, yet
    // still updates the league and writes Fixtures.dat for the league's fixtures with odds.
    WriteWholeFile(DataFile("Data/Cups/Cup2026.qr"), cup.substr(0, cup.size() / 2));
    CScriptedProgress progress;
    EXPECT_EQ(Run(PlacingSections(), progress), kUpdateFailed);
    EXPECT_EQ(Bytes("Data/Cups/Cup2026.qr"), cup.substr(0, cup.size() / 2));
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").header.strLastResultsDate, "09.08.2026");
    EXPECT_TRUE(fs::exists(DataFile("Fixtures.dat")));
}

TEST_F(OddsFixturesImportTest, AQuitRequestStopsTheRunAsNotDone)
{
    CScriptedProgress progress;
    // stopAfter 0 has the scripted progress ask to quit. The run then reports kUpdateFailed and
    // leaves no Fixtures.dat.
    progress.stopAfter = 0;
    EXPECT_EQ(Run(PlacingSections(), progress), kUpdateFailed);
    EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
}

} // namespace
