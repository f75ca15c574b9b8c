// Each import keeps its run's mark from its first write to its last, so that
// a crash on the way is named at the next start (the app's tests show the
// start naming each mark); and an import never ends as finished while it left
// a season alone.

#include "import_flow_fixture.h"
#include "model/helpers.h"
#include "storage/competition_file_walk.h"
#include "storage/unfinished_runs.h"
#include "update/import_support.h"
#include "update/local_import.h"
#include "update/new_leagues_section.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

namespace fs = std::filesystem;

constexpr int kKilledAtWrite = 71;
constexpr int kRanToItsEnd = 72;

// Ends the process, as a kill would, once a data file (a season or a ".dat"
// file) is in place; the run's mark and the import's work files pass.
void EndAtFirstDataFile(const std::string& path)
{
    if (path.ends_with(".qr") || path.ends_with(".dat"))
        ::_exit(kKilledAtWrite);
}

// Runs run in a child process that is killed right after the first data file
// it writes. True when it ended there.
bool KilledAfterFirstWrite(const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        SetFileReplacedHook(EndAtFirstDataFile);
        run();
        ::_exit(kRanToItsEnd);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == kKilledAtWrite;
}

class ImportMarksTest : public ImportFlowTest
{
protected:
    void SetUp() override
    {
        ImportFlowTest::SetUp();
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    }

    // An odds update that gives the league a new fixture with odds.
    static std::string OddsBytes()
    {
        COddsUpdateRecord record;
        record.date = 20260901;
        record.time = "20:00";
        record.homeTeam = 0;
        record.awayTeam = 1;
        record.odds = {{1, 1.5, 4.0, 6.0}};
        return OddsUpdateBytes("08.08.2026", {{"League2026.qr", {record}}});
    }
};

} // namespace

// One kill point for every import: right after its first write. The new
// leagues of "F.c." write before the results, the odds import writes the
// fixtures file, the opened league its season.
TEST_F(ImportMarksTest, AnImportKilledAfterItsFirstWriteLeavesItsMark)
{
    const std::string build = m_root.Path() + "/build";
    fs::create_directories(build);
    const CNewLeagueRecord league =
        MakeNewLeagueRecord(ReadSeason("Data/Test/League2026.qr"), "League2026.qr", "Test");
    const struct
    {
        LocalImport kind;
        std::string name;
        std::string packed;
        LongRun run;
    } cases[] = {
        {LocalImport::LeagueFile, "today.lqr", Packed(LeaguesUpdateBytes("08.08.2026", {league}, Section())),
         LongRun::ResultsImport},
        {LocalImport::ResultsFile, "today.qri", Packed(UpdateBytes("08.08.2026", Section())),
         LongRun::ResultsImport},
        {LocalImport::OddsFile, "today.oqr", Packed(OddsBytes()), LongRun::OddsImport},
        {LocalImport::OpenedLeagueFile, "", PackedLeagueFile(), LongRun::LeagueImport},
    };
    for (const auto& c : cases) {
        const std::string path = c.name.empty() ? GetOpenedLeagueFilePath() : build + "/" + c.name;
        SCOPED_TRACE(GetRunMarkName(c.run) + (" from " + GetFileName(path)));
        WriteWholeFile(path, c.packed);
        ASSERT_FALSE(FindRunMark(c.run));
        EXPECT_TRUE(KilledAfterFirstWrite([&] {
            CScriptedProgress progress;
            RunLocalImport(c.kind, path, progress);
        })) << "the import wrote nothing";
        const std::optional<CRunMark> mark = FindRunMark(c.run);
        EXPECT_TRUE(mark) << "a crash after the first write would go unnamed";
        EXPECT_FALSE(mark.value_or(CRunMark{}).leftUndone);
        if (c.run == LongRun::LeagueImport) {
            EXPECT_EQ(mark.value_or(CRunMark{}).detail, "League2026.qr");
        }

        // The work files of the killed import are left to the next start.
        EXPECT_TRUE(fs::exists(GetUnpackedCopyPath(path)));
        RemoveImportLeftovers(m_strDataDir);
        EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder)));

        // A run to its end takes the mark away.
        WriteWholeFile(path, c.packed);
        CScriptedProgress progress;
        EXPECT_EQ(RunLocalImport(c.kind, path, progress).result, kUpdateDone);
        EXPECT_FALSE(FindRunMark(c.run));
    }
}

// A section named by a path is left alone and named, and the import is not
// told as finished.
TEST_F(ImportMarksTest, ASectionNamedByAPathIsNamedAndTheImportNotFinished)
{
    CResultsSection section = Section();
    section.seasons[0].fileName = "../../League2026.qr";
    const std::string file = m_root.Path() + "/today.qri";
    WriteWholeFile(file, Packed(UpdateBytes("08.08.2026", section)));
    CScriptedProgress progress;
    EXPECT_EQ(RunLocalImport(LocalImport::ResultsFile, file, progress).result, kUpdateFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kImportFailed,
                                                  "These files were not changed :\nFile problem : ../../League2026.qr"}));
    EXPECT_TRUE(ReadSeason("Data/Test/League2026.qr").matches.empty());
}
