// The update files' readers fed damaged copies of files their own writers
// made: the gzip unpacking and each import engine. A damaged file must end in
// a failure that changed nothing on disk (no new file, no file rewritten from
// a partial read), or in a run that wrote only inside the data directory; and
// no count may drive an allocation beyond what the file holds.

#include "import_fixture.h"
#include "platform/dates.h"
#include "platform/directory_walk.h"
#include "storage/data_files.h"
#include "support/reader_fuzz.h"
#include "update/gzip_file.h"
#include "update/http_download.h"
#include "update/import_support.h"
#include "update/new_leagues_import.h"
#include "update/odds_fixtures_import.h"
#include "update/opened_league_import.h"
#include "update/results_import.h"

#include <map>

namespace {

namespace fs = std::filesystem;

class UpdateFuzzTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The league season gets one match and the cup season none, so an import that rewrites
        // either file shows in the image comparison.
        CMatchData played({}, {}, {}, {}, 0, 0, 20260801, 0, 1, 2, 0, 1000, 1000, 1000, 1000, 1.8, 3.4, 4.5, 0);
        WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma"}), {played});
        WriteSeason("Data/Test/Cup2026.qr", kKindCup, MakeTeams({"Alpha", "Beta"}));
    }

    // Every file below the temporary root with its bytes.
    std::map<std::string, std::string> Image() const
    {
        std::map<std::string, std::string> image;
        // Only regular files are recorded, so a new folder left empty does not count as a change.
        for (const std::string& path : AllFiles()) {
            if (fs::is_regular_file(path))
                image[path] = ReadWholeFile(path);
        }
        return image;
    }

    // Checks what a run on input left behind and puts the folder back as it
    // was, so the next input meets the same files.
    // True when the run was done.
    bool CheckAndRestore(int result, const std::map<std::string, std::string>& before, const std::string& input)
    {
        const std::map<std::string, std::string> after = Image();
        // The input's size and up to its first 64 bytes in hex, so that a failed expectation names
        // the input that caused it.
        const std::string where = std::to_string(input.size()) + " bytes: " + ToHex(input.substr(0, 64));
        if (result != kUpdateDone) {
            // A failed run may only report an old version or a failure, and must leave every file
            // as it was, byte for byte.
            EXPECT_EQ(result == kUpdateOldVersion || result == kUpdateFailed, true) << result;
            EXPECT_TRUE(after == before) << "a failed run changed files; " << where;
        }
        // Even a done run may write only inside the data directory. Files the run added are
        // removed afterwards.
        for (const auto& [path, bytes] : after) {
            EXPECT_TRUE(IsPathInsideFolder(path, m_strDataDir)) << path << "; " << where;
            if (!before.count(path))
                fs::remove(path);
        }
        // Files the run deleted or changed are written back from the before image, so the next
        // input meets the same folder.
        for (const auto& [path, bytes] : before) {
            const auto found = after.find(path);
            if (found == after.end() || found->second != bytes)
                PutFile(path, bytes);
        }
        return result == kUpdateDone;
    }
};

CResultsSection Results()
{
    CResultsSection section;
    // Two competitions that point at the seeded files: the league entry lists its three teams, the
    // cup entry lists none.
    section.competitions = {{"Test League", {{"TST1", "League2026.qr", {"Alpha", "Beta", "Gamma"}, 1}}},
                            {"Test Cup", {{"TSC1", "Cup2026.qr", {}, 0}}}};
    CImportMatchData first, second;
    // Two results for the league season, so a valid file touches League2026.qr.
    first.Set(0, 1, 20260801, 2, 0, 0, 0, 0, {CPlayerEvent(10, "Scorer")}, {}, {}, {});
    second.Set(2, 0, 20260805, 1, 1, 0, 0, 0, {}, {}, {}, {});
    section.seasons = {{"League2026.qr", {first, second}}};
    return section;
}

} // namespace

TEST_F(UpdateFuzzTest, APackedFileUnpacksWholeOrLeavesNoCopy)
{
    std::string plain;
    for (int i = 0; i < 200; ++i)
        plain += "line " + std::to_string(i * 7919 % 1000) + "\n";
    const std::string source = DataFile("plain");
    const std::string packed = DataFile("import.qri");
    const std::string copy = GetUnpackedCopyPath(packed);
    // The place for the copy is prepared before any copy is written there.
    ASSERT_EQ(PrepareImportWork({copy}), ImportWorkPlace::Ready);
    WriteWholeFile(source, plain);
    ASSERT_TRUE(GzipFile(source, packed));
    const std::string valid = ReadWholeFile(packed);
    // An older copy already sits at the copy path. A failed unpacking must leave it as it was,
    // neither truncated nor deleted.
    WriteWholeFile(copy, "an older copy");
    const auto before = Image();

    FuzzReader("update container (gzip)", valid, 11, [&](const std::string& input) {
        PutFile(packed, input);
        auto expected = before;
        // The expected image is the starting one with only the packed file replaced by this input.
        expected[packed] = input;
        const GzipReadResult result = GunzipFile(packed, copy);
        if (result == GzipReadResult::Done) {
            // A successful unpacking overwrote the copy. It is put back so that the next input
            // starts from the older copy again.
            PutFile(copy, "an older copy");
            return true;
        }
        EXPECT_TRUE(Image() == expected) << "no copy from a partial unpacking, " << input.size() << " bytes";
        return false;
    });
}

TEST_F(UpdateFuzzTest, AResultsUpdateFileChangesNothingUnlessReadWhole)
{
    const std::string valid = UpdateBytes("08.08.2026", Results());
    const auto before = Image();
    FuzzReader("results update file", valid, 12, [&](const std::string& input) {
        // Emptied before each input, so competitions read from an earlier input do not carry over
        // into this one.
        g_arrActualCompetitions.clear();
        CMemoryFile file("import.qri_", input);
        std::string dateText;
        int32_t dateNumber = 0;
        CScriptedProgress progress;
        return CheckAndRestore(ImportResults(file, true, dateText, dateNumber, progress), before, input);
    });
}

TEST_F(UpdateFuzzTest, AnOddsUpdateFileChangesNothingUnlessReadWhole)
{
    // Today is fixed at 9 August 2026, so the two record dates, 20260801 and 20260812, fall on
    // either side of today whatever day the test runs. The override is cleared at the end.
    SetTodayOverride({2026, 8, 9});
    COddsUpdateSection section;
    section.fileName = "League2026.qr";
    section.records = {{20260801, "15:00", 0, 1, 0, {{7, 1.8, 3.4, 4.5, 1.9, 3.3, 4.4, 0, 1}}},
                       {20260812, "18:00", 1, 2, 0, {{7, 2.1, 3.1, 3.5, 0, 0, 0, 0, 1}}}};
    const std::string valid = OddsUpdateBytes("09.08.2026", {section});
    const auto before = Image();
    FuzzReader("odds and fixtures update file", valid, 13, [&](const std::string& input) {
        // Both fixture arrays are emptied per input, for the same reason as the competitions
        // above.
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
        CMemoryFile file("import.oqr_", input);
        CScriptedProgress progress;
        return CheckAndRestore(ImportOddsFixtures(file, progress), before, input);
    });
    ClearTodayOverride();
}

TEST_F(UpdateFuzzTest, ANewLeaguesFileWritesOnlyInsideTheDataDirectory)
{
    // A Data folder exists, so a new league can be created under it.
    fs::create_directories(DataFile("Data"));
    CNewLeagueRecord record;
    record.fileName = "Liga2026.qr";
    record.kind = kKindLeague;
    record.folder = "Spain";
    record.displayName = "Liga 2026";
    record.teams = {{"Uno", "U", 1100, 1150, 1050}, {"Dos", "D", 900, 950, 850}};
    record.corrections = {{"Dos", {1, 0, 0, 3, 1, 0, 0, 0, 0, 0, 3}}};
    record.previousSeasonFiles = {"Liga2025.qr"};
    record.tableGroups = {CNamedValueData(3, "Group A")};
    CResultsSection results;
    results.competitions = {{"Liga", {{"LIG1", "Liga2026.qr", {}, 1}}}};
    // The valid file carries teams, corrections, earlier season files and table groups, so damaged
    // bytes can fall in each of these parts.
    const std::string valid = LeaguesUpdateBytes("15.08.2026", {record}, results);
    const auto before = Image();
    FuzzReader("league import file", valid, 14, [&](const std::string& input) {
        CMemoryFile file("import.lqr_", input);
        std::string dateText;
        int32_t dateNumber = 0;
        CScriptedProgress progress;
        // Whatever the record's folder and file names become, CheckAndRestore asserts that every
        // file present after the run lies inside the data directory.
        return CheckAndRestore(ImportNewLeagues(file, dateText, dateNumber, progress), before, input);
    });
}

TEST_F(UpdateFuzzTest, AnOpenedLeagueFileLeavesTheOpenCompetitionUnlessReadWhole)
{
    const std::string path = DataFile("Data/Test/League2026.qr");
    ASSERT_TRUE(LoadOpenCompetition(path));
    // The open competition's teams and matches before any input. They serve to compare after a
    // failed run and to restore after every run.
    const CTeamArray openTeams = g_arrTeams;
    const CMatchArray openMatches = g_arrMatches;
    CCompetition season = ReadSeason("Data/Test/League2026.qr");
    season.teams.push_back(season.teams.back());
    // A fourth team makes the written league file differ from the open competition, so a partial
    // apply would show in g_arrTeams.
    season.teams.back().SetNameAndId(3, "Delta");
    CMemoryFile league("league");
    WriteLeagueFile(league, "09.08.2026", season);
    const auto before = Image();
    FuzzReader("opened-league file", league.GetBytes(), 15, [&](const std::string& input) {
        CMemoryFile file("league", input);
        CScriptedProgress progress;
        const int result = ImportOpenedLeague(file, progress);
        if (result != kUpdateDone) {
            EXPECT_EQ(g_arrTeams, openTeams);
            EXPECT_EQ(g_arrMatches, openMatches);
        }
        const bool done = CheckAndRestore(result, before, input);
        // Restored after every input, done or not, so each run starts from the same open
        // competition.
        g_arrTeams = openTeams;
        g_arrMatches = openMatches;
        return done;
    });
}

TEST_F(UpdateFuzzTest, TheServerSettingGivesAServerAddressWhateverItHolds)
{
    const std::string valid = "updates.example:8080/\r\nsecond line\n";
    const std::string path = JoinPath(g_strDataDir, kServerSettingFile);
    // Slashes, line ends and blanks where the address has its parts.
    CFuzzPlan plan;
    plan.countWords = {"/", "://", "\n", " "};
    plan.wordStride = 1;
    FuzzReader("server setting", valid, 64, plan, [&](const std::string& input) {
        PutFile(path, input);
        const std::string server = GetDownloadServer();
        // Whatever the file holds, the result has a scheme, no trailing slash and no line end.
        EXPECT_NE(server.find("://"), std::string::npos) << server;
        EXPECT_NE(server.back(), '/') << server;
        EXPECT_EQ(server.find('\n'), std::string::npos) << ToHex(server);
        return server == "http://updates.example:8080";
    });
}
