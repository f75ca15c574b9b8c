/*
 * Tests that a results update file rebuilds the stored seasons, the competition list and the
 * fixtures, and that it leaves them untouched when the file is damaged, cut off or stopped. Each
 * test builds a CResultsSection on top of BaseSection and encodes it with UpdateBytes. It feeds
 * the bytes through Run, or through ImportResults directly, and then reads the stored season files
 * back to compare matches, team powers, dates or raw bytes. SetUp writes three season files under
 * Data/Test before every test. The competition list, fixtures, favourites and start mode are
 * globals that the tests set and inspect. Tests that rely on file permissions need root powers
 * dropped and skip when that cannot be done.
 */
#include "update/results_import.h"

#include "import_fixture.h"
#include "model/globals.h"
#include "storage/competition_file_walk.h"
#include "storage/data_files.h"
#include "storage/unfinished_runs.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Fixture for the ImportResults tests. It holds the stored seasons that imports rebuild or redate,
// a base competition list, and a runner that checks the reported date.
class ResultsImportTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The league as stored: three teams, a match that the file carries
        // again (with odds) and one that the file no longer lists.
        CMatchData carried({}, {}, {}, {}, 0, 0, 20260801, 0, 1, 2, 0, 1000, 1000, 1000, 1000, 1.8, 3.4, 4.5, 0);
        // These stored odds belong to the match that the import file repeats, and the first test
        // checks that the rebuilt match still has one odds entry with home odds 1.8.
        COddsArray odds(1);
        odds[0].SetWithMarket(7, kMarketWww, 1.8, 3.4, 4.5, 1.9, 3.3, 4.4, 0, true);
        carried.SetOdds(odds);
        // No record in any test's file is dated 20 July, so each rebuilt league drops this match
        // and ends up holding only the file's matches.
        CMatchData dropped({}, {}, {}, {}, 0, 0, 20260720, 2, 0, 5, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
        WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma"}), {carried, dropped});
        // The cup and Other start with no matches. Other is listed but carried by no section in
        // every test except the favourites one, which is how the redating of uncarried seasons is
        // checked.
        WriteSeason("Data/Test/Cup2026.qr", kKindCup, MakeTeams({"Alpha", "Beta"}));
        WriteSeason("Data/Test/Other2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta"}));
    }

    // The list: the league (its teams renamed and one added), the cup, another
    // competition that the file does not carry, and one with a missing part.
    static CResultsSection BaseSection()
    {
        CResultsSection section;
        // Broken shares Other's part but also names Gone2026.qr, which no test writes, so the
        // import drops Broken and keeps Other: three competitions remain. The league's name list
        // renames position 1 and adds a fourth team.
        section.competitions = {
            {"Test League", {{"TST1", "League2026.qr", {"Alpha", "Beta Renamed", "Gamma", "Delta"}, 1}}},
            {"Test Cup", {{"TSC1", "Cup2026.qr", {}, 0}}},
            {"Other", {{"OTH1", "Other2026.qr", {}, 0}}},
            {"Broken", {{"OTH1", "Other2026.qr", {}, 0}, {"GON1", "Gone2026.qr", {}, 0}}},
        };
        return section;
    }

    // The date outputs are checked only on kUpdateDone; a failed result is returned without
    // checking them. Every caller's file carries 08.08.2026, which comes back both as text and as
    // the number 20260808.
    int Run(const std::string& bytes, CScriptedProgress& progress, CCompetitionFileFailures* leftAlone = nullptr)
    {
        CMemoryFile file("import.qri_", bytes);
        std::string dateText;
        int32_t dateNumber = 0;
        const int result = ImportResults(file, true, dateText, dateNumber, progress, leftAlone);
        if (result == kUpdateDone) {
            EXPECT_EQ(dateText, "08.08.2026");
            EXPECT_EQ(dateNumber, 20260808);
        }
        return result;
    }
};

TEST_F(ResultsImportTest, ASeasonIsRebuiltFromTheFileWithItsPowersReplayedAndOddsCarriedOver)
{
    // Beta at home to Alpha on 20260808 is the same pairing and date as the second record (home 1,
    // away 0), so the import removes this fixture. The December fixture has no record and stays.
    CCompetitionFixtures fixtures("League2026.qr");
    CFixtureEntry played, later;
    played.Set(1, 0, "Beta", "Alpha", 20260808, "15:00", 0);
    later.Set(2, 0, "Gamma", "Alpha", 20261201, "15:00", 0);
    fixtures.m_arrFixtures = {played, later};
    g_arrCompetitionFixtures = {fixtures};

    // The season is named with a folder in both separator styles, and the import still finds
    // League2026.qr by its bare file name.
    CResultsSection section = BaseSection();
    // Out of date order on purpose; the second match's scorer is in minute 93
    // of a match without overtime.
    section.seasons = {{"Server/Folder\\League2026.qr",
                        {Record(1, 0, 20260808, 1, 1, {CPlayerEvent(93, "  Late Scorer ")}),
                         Record(0, 1, 20260801, 2, 0)}}};
    CScriptedProgress progress;
    ASSERT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateDone);
    // Busy is switched on once at the start and off once at the end.
    EXPECT_EQ(progress.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_messages.messages.empty());

    // The list keeps the competitions whose every part exists.
    ASSERT_EQ(g_arrActualCompetitions.size(), 3u);
    // The list keeps the file's order; Broken, fourth in the file, is the one dropped.
    EXPECT_EQ(g_arrActualCompetitions[0].GetName(), "Test League");
    EXPECT_EQ(g_arrActualCompetitions[1].GetName(), "Test Cup");
    EXPECT_EQ(g_arrActualCompetitions[2].GetName(), "Other");
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartLeagueCode(0), "TST1");
    EXPECT_EQ(g_arrActualCompetitions[0].GetPartFlag(0), 1);

    const CCompetition league = ReadSeason("Data/Test/League2026.qr");
    EXPECT_EQ(league.header.strLastResultsDate, "08.08.2026");
    EXPECT_EQ(league.header.bGoalDetails, 1);
    ASSERT_EQ(league.teams.size(), 4u);
    // A renamed team's display name follows its new name.
    EXPECT_EQ(league.teams[1].GetName(), "Beta Renamed");
    EXPECT_EQ(league.teams[1].GetDisplayName(), "Beta Renamed");
    EXPECT_EQ(league.teams[3].GetName(), "Delta");
    // Delta, fourth in the file's name list, is appended with id 3 and the default power 1000.
    EXPECT_EQ(league.teams[3].GetId(), 3);
    EXPECT_EQ(league.teams[3].GetOverallPower(), 1000);

    // By hand: 2-0 at 1000 each moves both powers by 65; then the 1-1 draw of
    // Beta (935 overall, 1000 home) against Alpha (1065 overall, 1000 away)
    // moves Beta by int(1065*0.05 - 935*0.07) = -12 overall, int(50 - 70) = -20
    // at home, and Alpha by +12 and +20.
    const CTeamData& alpha = league.teams[0];
    // Alpha's home power of 1065 comes only from the first match, where it played at home, and its
    // away power of 1020 only from the draw; Beta's away 935 and home 980 mirror this. These
    // totals only come out if the 1 August record is replayed before the 8 August one, so the
    // records are taken in date order.
    const CTeamData& beta = league.teams[1];
    EXPECT_EQ(alpha.GetOverallPower(), 1077);
    EXPECT_EQ(alpha.GetHomePower(), 1065);
    EXPECT_EQ(alpha.GetAwayPower(), 1020);
    EXPECT_EQ(beta.GetOverallPower(), 923);
    EXPECT_EQ(beta.GetHomePower(), 980);
    EXPECT_EQ(beta.GetAwayPower(), 935);
    EXPECT_EQ(alpha.GetLastMatchDate(), 20260808);

    // The match of 20 July is gone; the first match took the stored odds.
    ASSERT_EQ(league.matches.size(), 2u);
    // The stored order of the matches is not asserted, so the two matches are told apart by date.
    const CMatchData* first = nullptr;
    const CMatchData* second = nullptr;
    for (const CMatchData& match : league.matches)
        (match.GetDate() == 20260801 ? first : second) = &match;
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->GetOddsCount(), 1);
    EXPECT_DOUBLE_EQ(first->GetAverageHomeOdds(), 1.8);
    // The second match stores the powers as they were before it was played, which is after the
    // first match: 935 and 1065 overall. The home power of Beta and the away power of Alpha are
    // still 1000, because the first match did not touch them.
    EXPECT_EQ(second->GetHomeTeamOverallPower(), 935);
    EXPECT_EQ(second->GetAwayTeamOverallPower(), 1065);
    EXPECT_EQ(second->GetHomeTeamHomePower(), 1000);
    EXPECT_EQ(second->GetAwayTeamAwayPower(), 1000);
    ASSERT_EQ(second->GetHomeScorers().size(), 1u);
    // Minute 93 is clamped to 90, and the padded name is trimmed.
    EXPECT_EQ(second->GetHomeScorers()[0].GetMinute(), 90);
    EXPECT_EQ(second->GetHomeScorers()[0].GetPlayerName(), "Late Scorer");

    // The played fixture left; the later one stays.
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    // Only the December fixture is left, and the fixtures are saved to Fixtures.dat in the data
    // directory.
    ASSERT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures.size(), 1u);
    EXPECT_EQ(g_arrCompetitionFixtures[0].m_arrFixtures[0].GetDate(), 20261201);
    EXPECT_TRUE(fs::exists(DataFile("Fixtures.dat")));

    // The listed seasons that the file does not carry take its date.
    EXPECT_EQ(ReadSeason("Data/Test/Cup2026.qr").header.strLastResultsDate, "08.08.2026");
    EXPECT_EQ(ReadSeason("Data/Test/Other2026.qr").header.strLastResultsDate, "08.08.2026");
}

TEST_F(ResultsImportTest, RepeatedRecordsAreKeptOnceAndReversedOnesOnlyInAPlainLeague)
{
    struct Case
    {
        const char* file;
        size_t expectedMatches;
    };
    // Each file gets three records on one date: two identical ones, then one with home, away and
    // score swapped. In the league the duplicate collapses and the swapped record stays, giving 2
    // matches; in the cup only the first record survives, giving 1. In both cases team 0 is at
    // home in the first stored match, so the earlier record of each pair is the one kept.
    for (const Case& c : {Case{"League2026.qr", 2u}, Case{"Cup2026.qr", 1u}}) {
        SCOPED_TRACE(c.file);
        CResultsSection section = BaseSection();
        section.seasons = {{c.file,
                            {Record(0, 1, 20260901, 1, 0), Record(0, 1, 20260901, 1, 0),
                             Record(1, 0, 20260901, 0, 1)}}};
        CScriptedProgress progress;
        ASSERT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateDone);
        const CCompetition season = ReadSeason(std::string("Data/Test/") + c.file);
        ASSERT_EQ(season.matches.size(), c.expectedMatches);
        EXPECT_EQ(season.matches[0].GetHomeTeam(), 0);
    }
}

TEST_F(ResultsImportTest, SectionsNamingOneFileMakeOneSeasonAndBadTeamIndexesAreSkipped)
{
    // The league has four teams once the list has named them.
    CResultsSection section = BaseSection();
    // The two section names differ only in letter case, so their records merge into one season.
    // Indexes 99 and -1 fall outside the four teams and those records are skipped. Index 3 is
    // valid only because the list added Delta, so 2 of the 4 records remain.
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260901, 1, 0), Record(0, 99, 20260902, 1, 0)}},
                       {"league2026.QR", {Record(1, 3, 20260910, 2, 2), Record(-1, 0, 20260911, 2, 2)}}};
    CScriptedProgress progress;
    ASSERT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateDone);
    const CCompetition league = ReadSeason("Data/Test/League2026.qr");
    EXPECT_EQ(league.teams.size(), 4u);
    ASSERT_EQ(league.matches.size(), 2u);
}

TEST_F(ResultsImportTest, AFixturesFileThatCannotBeWrittenFailsTheRun)
{
    // A folder sitting where Fixtures.dat belongs makes the fixtures write fail. The league still
    // ends up with the file's single record, so the seasons are stored before the fixtures, and
    // the failure produces exactly one message.
    fs::create_directories(DataFile("Fixtures.dat/held"));
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
    CScriptedProgress progress;
    EXPECT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateFailed);
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 1u);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text.rfind("Fixtures file problem", 0), 0u);
}

TEST_F(ResultsImportTest, OnlyFavouritesOrTheMaintenanceModeLeaveTheOtherSeasonsUntouched)
{
    struct Case
    {
        bool onlyFavorites;
        int startMode;
        bool cupRedated;
    };
    bool first = true;
    // The three cases are: only favourites, the maintenance start mode, and a normal run. The
    // league is a favourite in every case, since the favourite name matches regardless of case,
    // and it is always rebuilt. The cup, listed but not carried, takes the new date only in the
    // normal run. Other, carried but not a favourite, is rebuilt unless only favourites are
    // imported, so maintenance mode still rebuilds carried seasons but redates no others.
    for (const Case& c : {Case{true, 0, false}, Case{false, kMaintenanceStartMode, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(c.startMode);
        // Each case after the first starts from freshly written seasons, because the previous case
        // rewrote them.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        g_nStartMode = c.startMode;
        g_arrFavoriteCompetitions = {"test LEAGUE"};
        CResultsSection section = BaseSection();
        section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}},
                           {"Other2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
        // The raw bytes are kept so that any rewrite, even one that changes only the date, shows
        // up.
        const std::string cup = Bytes("Data/Test/Cup2026.qr");
        const std::string other = Bytes("Data/Test/Other2026.qr");
        CScriptedProgress progress;
        progress.onlyFavorites = c.onlyFavorites;
        ASSERT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateDone);
        EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 1u);
        EXPECT_EQ(g_arrActualCompetitions.size(), 3u);
        EXPECT_EQ(Bytes("Data/Test/Cup2026.qr") != cup, c.cupRedated);
        // A season that is not a favourite is not even rebuilt.
        EXPECT_EQ(Bytes("Data/Test/Other2026.qr") == other, c.onlyFavorites);
    }
}

TEST_F(ResultsImportTest, AFileCutAnywhereChangesNothing)
{
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0, {CPlayerEvent(10, "Scorer")})}},
                       {"Cup2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
    // One encoded file is cut at four offsets. Each cut must fail the whole run, so no season is
    // rewritten, the competition list ends up empty and no Fixtures.dat is created.
    const std::string bytes = UpdateBytes("08.08.2026", section);
    const std::string league = Bytes("Data/Test/League2026.qr");
    const std::string other = Bytes("Data/Test/Other2026.qr");
    // The cup's section takes the last 353 bytes (name, count and a record of
    // 89), the league's the 425 before them (its record has one event of 72).
    // Cut inside the list, inside the league's event, inside the cup's name,
    // one byte short of the end.
    for (size_t cut : {size_t{900}, bytes.size() - 383, bytes.size() - 260, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        CScriptedProgress progress;
        EXPECT_EQ(Run(bytes.substr(0, cut), progress), kUpdateFailed);
        EXPECT_TRUE(g_arrActualCompetitions.empty());
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), league);
        EXPECT_EQ(Bytes("Data/Test/Other2026.qr"), other);
        EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
    }
}

// Two names of one part that the 64-byte field would store as one (the
// euro sign at the limit does not fit whole) would make two teams one: the
// file is damaged and nothing changes.
TEST_F(ResultsImportTest, TeamNamesStoredAlikeRefuseTheFile)
{
    // 62 bytes plus a three-byte character make a 65-byte stem, so the two names share their first
    // 64 bytes.
    const std::string stem = std::string(62, 'n') + "\xE2\x82\xAC";
    CResultsSection section = BaseSection();
    // The two clashing names sit at positions 1 and 3 of the league's part. The run is refused as
    // a whole, which is why Other's bytes are checked too.
    section.competitions[0].parts[0].teamNames = {"Alpha", stem + " Athletic", "Gamma", stem + " United"};
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
    const std::string league = Bytes("Data/Test/League2026.qr");
    const std::string other = Bytes("Data/Test/Other2026.qr");
    CScriptedProgress progress;
    EXPECT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateFailed);
    EXPECT_TRUE(g_arrActualCompetitions.empty());
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), league);
    EXPECT_EQ(Bytes("Data/Test/Other2026.qr"), other);
    EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
}

TEST_F(ResultsImportTest, ASeasonThatCannotBeStoredFailsTheRunAndKeepsItsDate)
{
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
    // The cup is moved into a folder that is made read-only below; the run must then fail and
    // leave the cup's bytes unchanged.
    fs::create_directories(DataFile("Data/Locked"));
    fs::rename(DataFile("Data/Test/Cup2026.qr"), DataFile("Data/Locked/Cup2026.qr"));
    section.seasons.push_back({"Cup2026.qr", {Record(0, 1, 20260801, 2, 0)}});
    const std::string cup = Bytes("Data/Locked/Cup2026.qr");
    // The folders on the way are opened to everyone, so that the user without root powers can
    // still reach and write the other seasons.
    SetPermissions(m_root.Path(), 0777);
    SetPermissions(m_strDataDir, 0777);
    SetPermissions(DataFile("Data"), 0777);
    SetPermissions(DataFile("Data/Test"), 0777);
    SetPermissions(DataFile("Data/Locked"), 0555);
    int result;
    CCompetitionFileFailures leftAlone;
    {
        const CWithoutRootPowers user;
        // Root ignores these permission bits, so the run only proves something once root powers
        // are dropped; when they cannot be dropped, the test is skipped.
        if (!user.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        CScriptedProgress progress;
        result = Run(UpdateBytes("08.08.2026", section), progress, &leftAlone);
    }
    SetPermissions(DataFile("Data/Locked"), 0755);
    EXPECT_EQ(result, kUpdateFailed);
    EXPECT_EQ(Bytes("Data/Locked/Cup2026.qr"), cup);
    // The league is still rebuilt and Other still redated, so one season that cannot be stored
    // does not stop the others.
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 1u);
    EXPECT_EQ(ReadSeason("Data/Test/Other2026.qr").header.strLastResultsDate, "08.08.2026");
    ASSERT_FALSE(m_messages.messages.empty());
    EXPECT_EQ(m_messages.messages[0].text.rfind("File problem : ", 0), 0u);
    // leftAlone names the season by its full path under the data directory.
    EXPECT_EQ(leftAlone.FormatText(), "These files were not changed :\nFile problem : " +
                                          DataFile("Data/Locked/Cup2026.qr"));
}

// The file does not carry the season, so it only misses the new date: no
// message at the time, but the run is not done and names it.
TEST_F(ResultsImportTest, AListedSeasonThatCannotBeReadForItsNewDateFailsTheRunAndIsNamed)
{
    // Other, which is listed but not carried, is made unreadable, so the import cannot give it the
    // new date. League and Cup get 0644, so the user without root powers can still read and
    // rewrite them.
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}}};
    const std::string other = Bytes("Data/Test/Other2026.qr");
    for (const std::string& folder : {m_root.Path(), m_strDataDir, DataFile("Data"), DataFile("Data/Test")})
        SetPermissions(folder, 0777);
    for (const char* season : {"Data/Test/League2026.qr", "Data/Test/Cup2026.qr"})
        SetPermissions(DataFile(season), 0644);
    SetPermissions(DataFile("Data/Test/Other2026.qr"), 0);
    int result;
    CCompetitionFileFailures leftAlone;
    {
        const CWithoutRootPowers user;
        if (!user.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        CScriptedProgress progress;
        result = Run(UpdateBytes("08.08.2026", section), progress, &leftAlone);
    }
    // Read access is restored before the checks, because the Bytes comparison below has to read
    // Other.
    SetPermissions(DataFile("Data/Test/Other2026.qr"), 0644);
    EXPECT_EQ(result, kUpdateFailed);
    EXPECT_EQ(leftAlone.FormatText(), "These files were not changed :\nFile problem : " +
                                          DataFile("Data/Test/Other2026.qr"));
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(Bytes("Data/Test/Other2026.qr"), other);
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 1u);
    EXPECT_EQ(ReadSeason("Data/Test/Cup2026.qr").header.strLastResultsDate, "08.08.2026");
}

// A season found twice below the data directory (a copy kept in "Backup")
// is not guessed at: both files stay as they are, the message names both,
// the run is not done, and the league stays in the competition list.
TEST_F(ResultsImportTest, ASeasonFoundTwiceIsLeftAloneAndSaid)
{
    // A second file named League2026.qr is written under Backup before the bytes of both copies
    // are taken.
    WriteSeason("Backup/League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma"}));
    const std::string live = Bytes("Data/Test/League2026.qr");
    const std::string copy = Bytes("Backup/League2026.qr");
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0)}},
                       {"Cup2026.qr", {Record(0, 1, 20260802, 1, 0)}}};
    CScriptedProgress progress;
    CMemoryFile file("import.qri_", UpdateBytes("08.08.2026", section));
    std::string dateText;
    int32_t dateNumber = 0;
    CCompetitionFileFailures leftAlone;
    EXPECT_EQ(ImportResults(file, true, dateText, dateNumber, progress, &leftAlone), kUpdateFailed);
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), live);
    EXPECT_EQ(Bytes("Backup/League2026.qr"), copy);
    EXPECT_EQ(ReadSeason("Data/Test/Cup2026.qr").matches.size(), 1u) << "the other seasons are imported";
    // The message lists both paths, with the Backup copy first.
    EXPECT_EQ(leftAlone.FormatText(), "These files were not changed :\nFile problem : " +
                                          DataFile("Backup/League2026.qr") + " and " +
                                          DataFile("Data/Test/League2026.qr") + " have one name; neither is used");
    ASSERT_GE(g_arrActualCompetitions.size(), 1u);
    EXPECT_EQ(g_arrActualCompetitions[0].GetName(), "Test League");
}

// A season named by a path that leads from anywhere names no season of the
// data directory; cut to its bare name it would rebuild the league of that
// name. It is left alone and named, and the run is not done. A plain folder in
// front of a name is dropped as ever.
TEST_F(ResultsImportTest, ASeasonNamedByAPathIsLeftAloneAndNamed)
{
    // A season of the same name is written in the test's root folder, outside the data directory,
    // and its bytes must survive every case.
    WriteSeason("../League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma"}));
    const std::string outside = ReadWholeFile(m_root.Path() + "/League2026.qr");
    const struct
    {
        const char* name;
        bool leftAlone;
    } cases[] = {
        {"../League2026.qr", true},
        {"..\\League2026.qr", true},
        {"Data/../../League2026.qr", true},
        {"/League2026.qr", true},
        {"\\League2026.qr", true},
        {"C:\\Data\\League2026.qr", true},
        {"Data/Test/League2026.qr", false},
    };
    // The cases run without resetting the seasons. The stored league keeps its two matches through
    // every left-alone case, and only the last case, a plain relative folder, rebuilds it to one.
    // Moving that case earlier would change the counts that the later cases expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CResultsSection section = BaseSection();
        section.seasons = {{c.name, {Record(0, 1, 20260801, 2, 0)}}, {"Cup2026.qr", {Record(0, 1, 20260802, 1, 0)}}};
        CScriptedProgress progress;
        CCompetitionFileFailures leftAlone;
        EXPECT_EQ(Run(UpdateBytes("08.08.2026", section), progress, &leftAlone),
                  c.leftAlone ? kUpdateFailed : kUpdateDone);
        EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), c.leftAlone ? 2u : 1u);
        // The season is reported by the name exactly as the file gave it, not as a path under the
        // data directory.
        EXPECT_EQ(leftAlone.FormatText(),
                  c.leftAlone ? "These files were not changed :\nFile problem : " + std::string(c.name) : "");
        EXPECT_EQ(ReadSeason("Data/Test/Cup2026.qr").matches.size(), 1u) << "the other seasons are imported";
        EXPECT_EQ(ReadWholeFile(m_root.Path() + "/League2026.qr"), outside);
    }
}

TEST_F(ResultsImportTest, AQuitRequestStopsTheRunAsNotDone)
{
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0), Record(1, 0, 20260808, 2, 0)}}};
    const std::string league = Bytes("Data/Test/League2026.qr");
    CScriptedProgress progress;
    // With stopAfter set to 1 the scripted progress asks the run to quit. The unchanged league
    // bytes and the absent Fixtures.dat show that nothing was stored.
    progress.stopAfter = 1;
    EXPECT_EQ(Run(UpdateBytes("08.08.2026", section), progress), kUpdateFailed);
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), league);
    EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
}

TEST_F(ResultsImportTest, ARunCutOffLeavesItsMarkForTheNextStartAndARunToItsEndTakesItAway)
{
    CResultsSection section = BaseSection();
    section.seasons = {{"League2026.qr", {Record(0, 1, 20260801, 2, 0), Record(1, 0, 20260808, 2, 0)}}};
    const struct
    {
        int stopAfter;
        bool markLeft;
    } cases[] = {{1, true}, {-1, false}};
    // Both cases run in one test without a reset. The second case, with stopAfter -1, runs to its
    // end and must remove the mark that the first, cut-off case left.
    for (const auto& c : cases) {
        CScriptedProgress progress;
        progress.stopAfter = c.stopAfter;
        Run(UpdateBytes("08.08.2026", section), progress);
        EXPECT_EQ(FindRunMark(LongRun::ResultsImport).has_value(), c.markLeft) << c.stopAfter;
    }
}

TEST(UpdateTeamNamesTest, RenamesByPositionAndAppendsTheNamesNoTeamHas)
{
    CTeamArray teams(3);
    teams[0].SetNameAndId(0, "A");
    teams[1].SetNameAndId(1, "B");
    teams[2].SetNameAndId(2, "C");
    teams[2].SetStartPowers(1200, 1200, 1200);
    // A shorter list renames only the positions it covers: A becomes A2, B keeps its name, and C
    // keeps both its name and its start powers.
    UpdateTeamNames(teams, {"A2", "B"});
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0].GetName(), "A2");
    EXPECT_EQ(teams[0].GetDisplayName(), "A2");
    EXPECT_EQ(teams[2].GetName(), "C");
    EXPECT_EQ(teams[2].GetStartOverallPower(), 1200);

    // Names past the current teams are appended with their index as id, an empty display name and
    // start power 1000. A renamed team differs here, since its display name follows the new name.
    UpdateTeamNames(teams, {"A2", "B", "C", "D", "E"});
    ASSERT_EQ(teams.size(), 5u);
    EXPECT_EQ(teams[4].GetName(), "E");
    EXPECT_EQ(teams[4].GetId(), 4);
    EXPECT_EQ(teams[4].GetDisplayName(), "");
    EXPECT_EQ(teams[4].GetStartOverallPower(), 1000);
}

} // namespace
