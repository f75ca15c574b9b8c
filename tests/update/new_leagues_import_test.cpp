#include "update/new_leagues_import.h"

#include "import_fixture.h"
#include "storage/unfinished_runs.h"
#include "update/results_import.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

CNewLeagueRecord LigaRecord()
{
    CNewLeagueRecord record;
    record.fileName = "Liga2026.qr";
    record.kind = kKindLeague;
    record.oddsRecorded = 1;
    record.folder = "Spain";
    record.displayName = "Liga 2026";
    record.useForCalculations = 1;
    record.goalDetails = 1;
    record.teams = {{"Uno", "U", 1100, 1150, 1050}, {"Dos", "D", 900, 950, 850}, {"Tres", "T", 1000, 1000, 1000}};
    record.corrections = {{"Dos", {1, 0, 0, 3, 1, 0, 0, 0, 0, 0, 3}}, {"Nobody", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}};
    record.pointsOvertimeLoss = 0;
    record.championsPromotionPlaces = 1;
    record.uefaPromotionBaragePlaces = 2;
    record.relegationBaragePlaces = 3;
    record.directRelegationPlaces = 4;
    record.previousSeasonFiles = {"Liga2025.qr"};
    record.fromHigherCompetition = {"Uno"};
    record.fromLowerCompetition = {"Tres"};
    record.texts1 = {"first"};
    record.tableGroups = {CNamedValueData(3, "Group A")};
    record.relatedFiles = {"Copa2026.qr"};
    return record;
}

CResultsSection LigaResults(std::vector<CImportMatchData> matches)
{
    CResultsSection section;
    section.competitions = {{"Liga", {{"LIG1", "Liga2026.qr", {}, 1}}}};
    section.seasons = {{"Liga2026.qr", std::move(matches)}};
    return section;
}

class NewLeaguesImportTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        fs::create_directories(DataFile("Data"));
    }

    int Run(CMemoryFile& file, CScriptedProgress& progress)
    {
        m_strDateText = "unchanged";
        return ImportNewLeagues(file, m_strDateText, m_nDateNumber, progress);
    }

    std::string m_strDateText;
    int32_t m_nDateNumber = 0;
};

TEST_F(NewLeaguesImportTest, ANewSeasonIsCreatedInItsFolderAndTheResultsFollow)
{
    CMemoryFile file("import.lqr_",
                     LeaguesUpdateBytes("15.08.2026", {LigaRecord()}, LigaResults({Record(0, 1, 20260815, 1, 0)})));
    CScriptedProgress progress;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_EQ(m_strDateText, "15.08.2026");
    EXPECT_EQ(m_nDateNumber, 20260815);
    EXPECT_EQ(progress.statusTexts,
              (std::vector<std::string>{"Analysing competition data (0/1)", "Creating competition data (0/1)"}));

    const CCompetition liga = ReadSeason("Data/Spain/Liga2026.qr");
    EXPECT_EQ(liga.header.strLastResultsDate, "15.08.2026");
    EXPECT_EQ(liga.header.strDisplayName, "Liga 2026");
    EXPECT_EQ(liga.header.nPredictionsRange, 250);
    EXPECT_EQ(liga.header.nPointsOvertimeLoss, 0);
    EXPECT_EQ(liga.header.nDirectRelegationPlaces, 4);
    EXPECT_EQ(liga.header.bGoalDetails, 1);
    EXPECT_EQ(liga.header.arrPreviousSeasonFiles, CStringArray{"Liga2025.qr"});
    EXPECT_EQ(liga.header.arrTableGroups, CNamedValueArray{CNamedValueData(3, "Group A")});
    EXPECT_EQ(liga.header.arrRelatedFiles, CStringArray{"Copa2026.qr"});
    EXPECT_TRUE(liga.matches.empty());
    ASSERT_EQ(liga.teams.size(), 3u);
    EXPECT_EQ(liga.teams[0].GetName(), "Uno");
    EXPECT_EQ(liga.teams[0].GetAlias(), "U");
    EXPECT_EQ(liga.teams[1].GetId(), 1);
    EXPECT_EQ(liga.teams[1].GetStartOverallPower(), 900);
    EXPECT_EQ(liga.teams[1].GetStartHomePower(), 950);
    EXPECT_EQ(liga.teams[1].GetAwayPower(), 850);
    EXPECT_EQ(liga.teams[1].GetTableCorrections()[kPointsCorrection], 3);
    EXPECT_EQ(liga.teams[1].GetTableCorrections()[kHomeGoalsForCorrection], 3);
    EXPECT_EQ(liga.teams[0].GetTableCorrections()[kPointsCorrection], 0);
    EXPECT_EQ(liga.teams[0].GetLeagueChangeMark(), kCameFromHigherCompetition);
    EXPECT_EQ(liga.teams[1].GetLeagueChangeMark(), kNoLeagueChange);
    EXPECT_EQ(liga.teams[2].GetLeagueChangeMark(), kCameFromLowerCompetition);

    // The file now stands at the results section.
    std::string dateText = m_strDateText;
    int32_t dateNumber = m_nDateNumber;
    ASSERT_EQ(ImportResults(file, false, dateText, dateNumber, progress), kUpdateDone);
    EXPECT_EQ(ReadSeason("Data/Spain/Liga2026.qr").matches.size(), 1u);
    ASSERT_EQ(g_arrActualCompetitions.size(), 1u);
}

TEST_F(NewLeaguesImportTest, AnExistingSeasonBesideItsPreviousSeasonTakesCorrectionsByPosition)
{
    WriteSeason("Data/Old/Older2024.qr", kKindLeague, MakeTeams({"X"}));
    WriteSeason("Data/Spain/Liga2025.qr", kKindLeague, MakeTeams({"X", "Y"}));
    CMatchData played({}, {}, {}, {}, 0, 0, 20260810, 0, 1, 1, 1, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
    WriteSeason("Data/Spain/Liga2026.qr", kKindLeague, MakeTeams({"X", "Y"}), {played});
    CNewLeagueRecord record = LigaRecord();
    record.folder = "Elsewhere";
    record.previousSeasonFiles = {"Older2024.qr", "Liga2025.qr"};
    record.corrections = {{"Uno", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}}, {"Dos", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}}};
    record.pointsWin = 2;
    CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {record}, LigaResults({})));
    CScriptedProgress progress;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_EQ(progress.statusTexts.back(), "Updating competition data (0/1)");
    EXPECT_FALSE(fs::exists(DataFile("Data/Elsewhere")));
    EXPECT_FALSE(fs::exists(DataFile("Data/Old/Liga2026.qr")));

    const CCompetition liga = ReadSeason("Data/Spain/Liga2026.qr");
    EXPECT_EQ(liga.header.strLastResultsDate, "15.08.2026");
    EXPECT_EQ(liga.header.strDisplayName, "Liga 2026");
    EXPECT_EQ(liga.header.nPointsWin, 3);
    EXPECT_EQ(liga.header.nDirectRelegationPlaces, 0);
    EXPECT_EQ(liga.header.nPredictionsRange, 100);
    ASSERT_EQ(liga.matches.size(), 1u);
    ASSERT_EQ(liga.teams.size(), 2u);
    EXPECT_EQ(liga.teams[0].GetName(), "X");
    EXPECT_EQ(liga.teams[0].GetTableCorrections()[kPointsCorrection], 5);
    EXPECT_EQ(liga.teams[1].GetTableCorrections()[kPointsCorrection], 7);
}

// The record made of a stored season creates that season again where it is
// missing: its settings and its teams with their aliases, start powers,
// corrections and league-change marks.
TEST_F(NewLeaguesImportTest, TheRecordOfAStoredSeasonCreatesItAgain)
{
    CScriptedProgress progress;
    CMemoryFile first("import.lqr_", LeaguesUpdateBytes("15.08.2026", {LigaRecord()}, LigaResults({})));
    ASSERT_EQ(Run(first, progress), kUpdateDone);
    const CCompetition stored = ReadSeason("Data/Spain/Liga2026.qr");
    ASSERT_EQ(stored.teams.size(), 3u);
    ASSERT_EQ(stored.teams[2].GetLeagueChangeMark(), kCameFromLowerCompetition);

    const CNewLeagueRecord record = MakeNewLeagueRecord(stored, "Liga2026.qr", "Again");
    EXPECT_EQ(record.corrections.size(), 1u) << "only a team with corrections";
    // Into a database that has lost the season (and its earlier one), so that
    // the record alone makes it.
    fs::remove(DataFile("Data/Spain/Liga2026.qr"));
    CMemoryFile again("import.lqr_", LeaguesUpdateBytes("15.08.2026", {record}, LigaResults({})));
    ASSERT_EQ(Run(again, progress), kUpdateDone);
    const CCompetition created = ReadSeason("Data/Again/Liga2026.qr");
    EXPECT_EQ(created.header, stored.header);
    EXPECT_EQ(created.teams, stored.teams);
}

TEST_F(NewLeaguesImportTest, ADamagedOrHostileFileWritesNothingAnywhere)
{
    struct Case
    {
        const char* name;
        const char* fileName;
        const char* folder;
        size_t cutBytes;  // taken off the end of the file
        bool withResults; // without, the file ends after the new-leagues section
    };
    const Case cases[] = {
        {"parent file name", "../evil.qr", "Spain", 0, true},
        {"absolute file name", "/x.qr", "Spain", 0, true},
        {"backslash parent file name", "..\\evil.qr", "Spain", 0, true},
        {"file name without extension", "Liga2026", "Spain", 0, true},
        {"parent folder", "Liga2026.qr", "../../x", 0, true},
        {"absolute folder", "Liga2026.qr", "/tmp", 0, true},
        {"cut results section", "Liga2026.qr", "Spain", 1, true},
        {"no results section", "Liga2026.qr", "Spain", 0, false},
        {"cut new-leagues section", "Liga2026.qr", "Spain", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNewLeagueRecord hostile = LigaRecord();
        hostile.fileName = c.fileName;
        hostile.folder = c.folder;
        CNewLeagueRecord good = LigaRecord();
        good.fileName = "Good2026.qr";
        CMemoryFile update("import.lqr_");
        WriteUpdateFileHeader(update, "15.08.2026");
        WriteNewLeaguesSection(update, {good, hostile});
        if (c.withResults)
            WriteResultsSection(update, LigaResults({Record(0, 1, 20260815, 1, 0)}));
        std::string bytes = update.GetBytes();
        bytes.resize(bytes.size() - c.cutBytes);
        const std::set<std::string> before = AllFiles();
        CMemoryFile file("import.lqr_", bytes);
        CScriptedProgress progress;
        EXPECT_EQ(Run(file, progress), kUpdateFailed);
        EXPECT_EQ(m_strDateText, "");
        EXPECT_EQ(AllFiles(), before);
    }
}

// Two clubs whose names part only after the 64 bytes of the stored name (the
// accented letter at the limit does not fit whole) would be stored as one
// team: in the new-leagues section or in the results section's team names,
// the file is refused as a damaged one before anything is written.
TEST_F(NewLeaguesImportTest, TeamNamesStoredAlikeRefuseTheFile)
{
    const std::string stem = std::string(63, 'n') + "\xC3\xA9";
    const std::string athletic = stem + " Athletic", united = stem + " United";
    for (const bool inResults : {false, true}) {
        SCOPED_TRACE(inResults ? "results section" : "new-leagues section");
        CNewLeagueRecord record = LigaRecord();
        CResultsSection results = LigaResults({Record(0, 1, 20260815, 1, 0)});
        if (inResults) {
            results.competitions[0].parts[0].teamNames = {"Uno", athletic, united};
        } else {
            record.teams[0].name = united;
            record.teams[2].name = athletic;
        }
        CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {record}, results));
        const std::set<std::string> before = AllFiles();
        CScriptedProgress progress;
        EXPECT_EQ(Run(file, progress), kUpdateFailed);
        EXPECT_EQ(m_strDateText, "");
        EXPECT_EQ(AllFiles(), before);
    }

    // Names that differ within the 64 bytes are two teams, however long.
    CNewLeagueRecord record = LigaRecord();
    record.teams[0].name = std::string(63, 'n') + "A Athletic";
    record.teams[1].name = std::string(63, 'n') + "B Athletic";
    CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {record}, LigaResults({})));
    CScriptedProgress progress;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    const CCompetition liga = ReadSeason("Data/Spain/Liga2026.qr");
    ASSERT_EQ(liga.teams.size(), 3u);
    EXPECT_EQ(liga.teams[0].GetName(), std::string(63, 'n') + "A");
    EXPECT_EQ(liga.teams[1].GetName(), std::string(63, 'n') + "B");
}

// The section comes in whole or not at all. A season whose file is there but
// cannot be read fails the file before anything is written; a season that
// cannot be written (its folder cannot be made) puts back every season
// written before it: the updated one as it was, the created one gone.
TEST_F(NewLeaguesImportTest, ASeasonThatCannotBeWrittenLeavesEverySeasonAsItWas)
{
    WriteSeason("Data/Spain/Liga2025.qr", kKindLeague, MakeTeams({"X"}));
    WriteSeason("Data/Spain/Liga2026.qr", kKindLeague, MakeTeams({"X", "Y"}));
    WriteSeason("Data/Spain/Locked2026.qr", kKindLeague, MakeTeams({"X"}));
    CNewLeagueRecord liga = LigaRecord(); // updates the stored season
    CNewLeagueRecord fresh = LigaRecord();
    fresh.fileName = "Fresh2026.qr";      // created beside it
    CNewLeagueRecord homeless = LigaRecord();
    homeless.fileName = "Homeless2026.qr";
    homeless.previousSeasonFiles = {};
    homeless.folder = "Nowhere/Deeper";
    CNewLeagueRecord locked = LigaRecord();
    locked.fileName = "Locked2026.qr";
    SetPermissions(m_root.Path(), 0777);
    SetPermissions(m_strDataDir, 0777);
    SetPermissions(DataFile("Data"), 0555);
    SetPermissions(DataFile("Data/Spain"), 0777);
    SetPermissions(DataFile("Data/Spain/Locked2026.qr"), 0);
    const std::set<std::string> before = AllFiles();
    const std::string ligaBytes = Bytes("Data/Spain/Liga2026.qr");

    struct Case
    {
        const char* name;
        std::vector<CNewLeagueRecord> records;
    };
    const Case cases[] = {
        {"a season cannot be written", {liga, fresh, homeless}},
        {"a season cannot be read", {liga, fresh, locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result;
        {
            const CWithoutRootPowers user;
            if (!user.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", c.records, LigaResults({})));
            CScriptedProgress progress;
            result = Run(file, progress);
        }
        EXPECT_EQ(result, kUpdateFailed);
        EXPECT_EQ(AllFiles(), before);
        EXPECT_EQ(Bytes("Data/Spain/Liga2026.qr"), ligaBytes);
    }
    SetPermissions(DataFile("Data"), 0755);
    SetPermissions(DataFile("Data/Spain/Locked2026.qr"), 0644);
}

// Every name a record gives is data: a season file it lists as an earlier
// season or a related competition must lead into the data directory, as must
// the folder a new season goes to, links followed. One that does not refuses
// the whole file.
TEST_F(NewLeaguesImportTest, NamesThatLeadOutOfTheDataDirectoryRefuseTheFile)
{
    std::filesystem::create_directories(m_root.File("outside"));
    WriteWholeFile(m_root.File("outside/x.qr"), "not to be touched");
    std::filesystem::create_directory_symlink(m_root.File("outside"), DataFile("Data/Link"));
    std::filesystem::create_directory_symlink(m_root.File("outside"), DataFile("Out"));
    struct Case
    {
        const char* name;
        CStringArray previous;
        CStringArray related;
        const char* folder;
    };
    const Case cases[] = {
        {"parent earlier season", {"../outside/x.qr"}, {}, "Spain"},
        {"absolute earlier season", {m_root.File("outside/x.qr")}, {}, "Spain"},
        {"backslash earlier season", {"..\\outside\\x.qr"}, {}, "Spain"},
        {"earlier season through a link", {"Out/x.qr"}, {}, "Spain"},
        {"parent related file", {}, {"Copa2026.qr", "../../x.qr"}, "Spain"},
        {"absolute related file", {}, {"/x.qr"}, "Spain"},
        {"folder through a link", {}, {}, "Link"},
        {"folder below a link", {}, {}, "Link/Spain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNewLeagueRecord good = LigaRecord();
        good.fileName = "Good2026.qr";
        CNewLeagueRecord hostile = LigaRecord();
        hostile.previousSeasonFiles = c.previous;
        hostile.relatedFiles = c.related;
        hostile.folder = c.folder;
        const std::set<std::string> before = AllFiles();
        CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {good, hostile}, LigaResults({})));
        CScriptedProgress progress;
        EXPECT_EQ(Run(file, progress), kUpdateFailed);
        EXPECT_EQ(AllFiles(), before);
        EXPECT_EQ(ReadWholeFile(m_root.File("outside/x.qr")), "not to be touched");
    }
    // A path that stays inside is a name like any other.
    CNewLeagueRecord inside = LigaRecord();
    inside.previousSeasonFiles = {"Data/Spain/../Spain/Liga2025.qr"};
    CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {inside}, LigaResults({})));
    CScriptedProgress progress;
    EXPECT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_TRUE(std::filesystem::exists(DataFile("Data/Spain/Liga2026.qr")));
}

// A data directory that keeps its seasons elsewhere has no folder "Data": the
// folders of a new season are made, however deep.
TEST_F(NewLeaguesImportTest, ANewSeasonGetsTheFoldersItNeeds)
{
    std::filesystem::remove(DataFile("Data"));
    CNewLeagueRecord record = LigaRecord();
    record.folder = "Spain/Primera";
    CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {record}, LigaResults({})));
    CScriptedProgress progress;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_EQ(ReadSeason("Data/Spain/Primera/Liga2026.qr").header.strDisplayName, "Liga 2026");
}

// One name, one file. A season whose file, or whose earlier season, is found
// twice below the data directory is not guessed at: the file is refused and
// the message names both; a season's file found once elsewhere is the one
// brought up to date, not a second one made beside its earlier season.
TEST_F(NewLeaguesImportTest, ASeasonIsOneFile)
{
    WriteSeason("Data/Spain/Liga2025.qr", kKindLeague, MakeTeams({"X"}));
    WriteSeason("Data/Old/Liga2026.qr", kKindLeague, MakeTeams({"X", "Y"}));
    {
        CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {LigaRecord()}, LigaResults({})));
        CScriptedProgress progress;
        ASSERT_EQ(Run(file, progress), kUpdateDone);
        EXPECT_FALSE(std::filesystem::exists(DataFile("Data/Spain/Liga2026.qr")));
        EXPECT_EQ(ReadSeason("Data/Old/Liga2026.qr").header.strLastResultsDate, "15.08.2026");
    }
    for (const char* copy : {"Backup/Liga2026.qr", "Backup/liga2025.QR"}) {
        SCOPED_TRACE(copy);
        std::filesystem::remove_all(DataFile("Backup"));
        WriteSeason(copy, kKindLeague, MakeTeams({"X"}));
        const std::set<std::string> before = AllFiles();
        m_messages.messages.clear();
        CMemoryFile file("import.lqr_", LeaguesUpdateBytes("16.08.2026", {LigaRecord()}, LigaResults({})));
        CScriptedProgress progress;
        EXPECT_EQ(Run(file, progress), kUpdateFailed);
        EXPECT_EQ(AllFiles(), before);
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_NE(m_messages.messages[0].text.find(DataFile(copy)), std::string::npos) << m_messages.messages[0].text;
        EXPECT_NE(m_messages.messages[0].text.find("have one name"), std::string::npos);
    }
}

TEST_F(NewLeaguesImportTest, FavouritesOnlyWritesNothingButLeavesTheFileAtTheResults)
{
    CMemoryFile file("import.lqr_",
                     LeaguesUpdateBytes("15.08.2026", {LigaRecord()}, LigaResults({Record(0, 1, 20260815, 1, 0)})));
    CScriptedProgress progress;
    progress.onlyFavorites = true;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_TRUE(fs::is_empty(DataFile("Data")));
    std::string dateText = m_strDateText;
    int32_t dateNumber = m_nDateNumber;
    EXPECT_EQ(ImportResults(file, false, dateText, dateNumber, progress), kUpdateDone);
    ASSERT_EQ(g_arrActualCompetitions.size(), 0u);
}

TEST_F(NewLeaguesImportTest, AQuitRequestStopsTheRunAsNotDone)
{
    CNewLeagueRecord second = LigaRecord();
    second.fileName = "Second2026.qr";
    CMemoryFile file("import.lqr_", LeaguesUpdateBytes("15.08.2026", {LigaRecord(), second}, LigaResults({})));
    CScriptedProgress progress;
    progress.stopAfter = 0;
    EXPECT_EQ(Run(file, progress), kUpdateFailed);
    EXPECT_FALSE(fs::exists(DataFile("Data/Spain/Liga2026.qr")));
    EXPECT_FALSE(fs::exists(DataFile("Data/Spain/Second2026.qr")));
    EXPECT_EQ(progress.busyChanges, (std::vector<bool>{true, false}));
}

// The new leagues write under the results import's mark, which stays for the
// results that follow; a run that puts its seasons back takes away the mark
// it wrote, but not one an earlier run left.
TEST_F(NewLeaguesImportTest, TheMarkStaysForTheResultsAndGoesWithARunPutBack)
{
    const std::string bytes = LeaguesUpdateBytes("15.08.2026", {LigaRecord()}, LigaResults({}));
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "a mark an earlier run left" : "no mark before");
        if (earlier) {
            ASSERT_TRUE(MarkRunStarted(LongRun::ResultsImport));
        }
        CMemoryFile file("import.lqr_", bytes);
        CScriptedProgress progress;
        progress.stopAfter = 1; // stopped after the first write
        EXPECT_EQ(Run(file, progress), kUpdateFailed);
        EXPECT_FALSE(fs::exists(DataFile("Data/Spain/Liga2026.qr")));
        EXPECT_EQ(FindRunMark(LongRun::ResultsImport).has_value(), earlier);
    }
    MarkRunEnded(LongRun::ResultsImport);

    CMemoryFile file("import.lqr_", bytes);
    CScriptedProgress progress;
    ASSERT_EQ(Run(file, progress), kUpdateDone);
    EXPECT_TRUE(FindRunMark(LongRun::ResultsImport)) << "the results are still to come";
    EXPECT_EQ(ImportResults(file, false, m_strDateText, m_nDateNumber, progress), kUpdateDone);
    EXPECT_FALSE(FindRunMark(LongRun::ResultsImport));
}

} // namespace
