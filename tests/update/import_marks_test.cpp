// Each import keeps its run's mark from its first write to its last, so that
// a crash on the way is named at the next start (the app's tests show the
// start naming each mark); and an import never ends as finished while it left
// a season alone.

#include "import_flow_fixture.h"
#include "model/helpers.h"
#include "storage/competition_file_walk.h"
#include "storage/data_files.h"
#include "storage/unfinished_runs.h"
#include "update/import_flow.h"
#include "update/import_support.h"
#include "update/local_import.h"
#include "update/new_leagues_section.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kKilledAtWrite = 71;
constexpr int kRanToItsEnd = 72;

// The data-file writes that the child lets pass before it ends at the next.
int g_nWritesToPass = 0;

// Ends the process, as a kill would, once the data file (a season, a ".dat"
// file or the configuration) after the ones to pass is in place; the run's
// mark and the import's work files pass.
void EndAtDataFileWrite(const std::string& path)
{
    const bool dataFile = path.ends_with(".qr") || path.ends_with(".dat") || path.ends_with(kConfigurationFileName);
    if (dataFile && g_nWritesToPass-- == 0)
        ::_exit(kKilledAtWrite);
}

// Runs run in a child process that is killed right after the data file it
// writes once passed ones are written, or right after run when it writes
// fewer (for an import: with the Import dialog still open). Returns
// kKilledAtWrite, kRanToItsEnd, or -1 when the child did not run or ended
// otherwise.
int RunKilledAtWrite(int passed, const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        g_nWritesToPass = passed;
        SetFileReplacedHook(EndAtDataFileWrite);
        run();
        ::_exit(kRanToItsEnd);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs run in a child process that is killed right after the first data file
// it writes. True when it ended there.
bool KilledAfterFirstWrite(const std::function<void()>& run)
{
    return RunKilledAtWrite(0, run) == kKilledAtWrite;
}

class ImportMarksTest : public ImportFlowTest
{
protected:
    void SetUp() override
    {
        ImportFlowTest::SetUp();
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    }

    // An odds update that gives the league a new fixture with odds; with
    // fixtures after it, enough for a download's size test.
    static std::string OddsBytes(int fixtures = 1)
    {
        std::vector<COddsUpdateRecord> records;
        for (int i = 0; i < fixtures; ++i) {
            COddsUpdateRecord record;
            record.date = 20260901 + i % 28;
            record.time = "20:00";
            record.homeTeam = i % 4;
            record.awayTeam = (i + 1) % 4;
            record.odds = {{1, 1.5 + i * 0.001, 4.0 + i * 0.001, 6.0 + i * 0.001}};
            records.push_back(record);
        }
        return OddsUpdateBytes("08.08.2026", {{"League2026.qr", records}});
    }

    // A local import of every kind with an update file for it, and the run
    // whose mark it keeps. The new leagues of "F.c." write before the
    // results, the odds import writes the fixtures file, the opened league
    // its season.
    struct CLocalImportCase
    {
        LocalImport kind;
        std::string packed;
        LongRun run;
    };
    std::vector<CLocalImportCase> LocalImportCases() const
    {
        const CNewLeagueRecord league =
            MakeNewLeagueRecord(ReadSeason("Data/Test/League2026.qr"), "League2026.qr", "Test");
        return {
            {LocalImport::LeagueFile, Packed(LeaguesUpdateBytes("08.08.2026", {league}, Section())),
             LongRun::ResultsImport},
            {LocalImport::ResultsFile, Packed(UpdateBytes("08.08.2026", Section())), LongRun::ResultsImport},
            {LocalImport::OddsFile, Packed(OddsBytes()), LongRun::OddsImport},
            {LocalImport::OpenedLeagueFile, PackedLeagueFile(), LongRun::LeagueImport},
        };
    }

    // Where a case's update file lies: the opened league's in the data
    // directory, the others' where the data editors built them.
    std::string LocalImportPath(LocalImport kind) const
    {
        return kind == LocalImport::OpenedLeagueFile ? GetOpenedLeagueFilePath() : m_root.Path() + "/today.update";
    }
};

} // namespace

// One kill point for every import: right after its first write.
TEST_F(ImportMarksTest, AnImportKilledAfterItsFirstWriteLeavesItsMark)
{
    for (const CLocalImportCase& c : LocalImportCases()) {
        const std::string path = LocalImportPath(c.kind);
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
        // The opened league names its season; a local update file, which
        // stays, is named to be imported again.
        EXPECT_EQ(mark.value_or(CRunMark{}).detail, c.run == LongRun::LeagueImport ? "League2026.qr" : path);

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

// An import's changes to the configuration (the competition list, the day of
// the update) are its last write. Killed right after any write, or with the
// Import dialog still open once the import has told its outcome, the next
// start either finds the import's mark, and names it, or reads a
// configuration that holds those changes.
TEST_F(ImportMarksTest, AKillAtAnyWriteOrWithTheDialogOpenLeavesTheMarkOrTheSavedListAndDate)
{
    // "Test League" of the list goes on in a new season: the new league
    // "League2027.qr", then its results.
    const CNewLeagueRecord season2027 =
        MakeNewLeagueRecord(ReadSeason("Data/Test/League2026.qr"), "League2027.qr", "Test");
    CResultsSection results2027 = Section();
    results2027.competitions[0].parts[0].fileName = "League2027.qr";
    results2027.seasons[0].fileName = "League2027.qr";
    const std::string addsASeason = Packed(LeaguesUpdateBytes("08.08.2026", {season2027}, results2027));
    // A results file that gives the competition of the list another name.
    CResultsSection renamed = Section();
    renamed.competitions[0].name = "Renamed League";
    const std::string renames = Packed(UpdateBytes("08.08.2026", renamed));
    const std::string odds = Packed(OddsBytes(200));
    const std::string today = "15 December 2026";
    const std::string localFile = m_root.Path() + "/today.update";

    const auto listNames = [](const std::string& competition, const std::string& file) {
        return g_arrActualCompetitions.size() == 1 && g_arrActualCompetitions[0].GetName() == competition &&
               g_arrActualCompetitions[0].GetPartCount() == 1 && g_arrActualCompetitions[0].GetPartFileName(0) == file;
    };
    const struct
    {
        const char* label;
        int startMode;
        std::optional<DownloadImport> download; // else a local import
        LocalImport local;
        std::string packed;
        LongRun run;
        // Whether the configuration read back holds the import's changes.
        std::function<bool()> saved;
    } cases[] = {
        {"Results / New Leagues", 0, DownloadImport::ResultsNewLeagues, {}, addsASeason, LongRun::ResultsImport,
         [&] { return listNames("Test League", "League2027.qr") && g_strLastResultsUpdate == today; }},
        {"F.c.", kMaintenanceStartMode, std::nullopt, LocalImport::LeagueFile, addsASeason, LongRun::ResultsImport,
         [&] { return listNames("Test League", "League2027.qr") && g_strLastResultsUpdate == today; }},
        {"maintenance Results", kMaintenanceStartMode, DownloadImport::Results, {}, renames, LongRun::ResultsImport,
         [&] { return listNames("Renamed League", "League2026.qr") && g_strLastResultsUpdate == today; }},
        {"F.i.", kMaintenanceStartMode, std::nullopt, LocalImport::ResultsFile, renames, LongRun::ResultsImport,
         [&] { return listNames("Renamed League", "League2026.qr"); }},
        {"Odds / Fixtures", 0, DownloadImport::OddsFixtures, {}, odds, LongRun::OddsImport,
         [&] { return g_strLastOddsUpdate == today; }},
        {"F.o.", kMaintenanceStartMode, std::nullopt, LocalImport::OddsFile, odds, LongRun::OddsImport,
         [&] { return g_strLastOddsUpdate == today; }},
    };

    CActualCompetition listed("Test League");
    listed.AddPart("TST1", "League2026.qr", 0);
    const std::vector<CActualCompetition> list = {listed};
    g_arrActualCompetitions = list;
    ASSERT_TRUE(SaveConfiguration());
    Serve({{std::string(kResultsScript), HttpResponse("200 OK", addsASeason)},
           {"/download/import.php?param=06.03", HttpResponse("200 OK", renames)},
           {"/download/import_oqr.php?param=06.03", HttpResponse("200 OK", odds)}});
    const std::string before = m_root.Path() + "/before";
    fs::copy(m_strDataDir, before, fs::copy_options::recursive);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bool ranToItsEnd = false;
        for (int passed = 0; passed < 20 && !ranToItsEnd; ++passed) {
            SCOPED_TRACE("killed after data file write " + std::to_string(passed + 1));
            // Every kill starts from the same data directory, list and dates.
            fs::remove_all(m_strDataDir);
            fs::copy(before, m_strDataDir, fs::copy_options::recursive);
            WriteWholeFile(localFile, c.packed);
            g_nStartMode = c.startMode;
            g_arrActualCompetitions = list;
            g_strLastResultsUpdate = "01 December 2026";
            g_strLastOddsUpdate.clear();
            const int ended = RunKilledAtWrite(passed, [&] {
                CScriptedProgress progress;
                if (c.download)
                    RunDownloadImport(*c.download, progress);
                else
                    RunLocalImport(c.local, localFile, progress);
            });
            ASSERT_NE(ended, -1);
            ranToItsEnd = ended == kRanToItsEnd;

            // What the next start finds (the dates read as the ordinary mode keeps them).
            const bool marked = FindRunMark(c.run).has_value();
            g_nStartMode = 0;
            LoadConfiguration();
            if (ranToItsEnd) {
                EXPECT_FALSE(marked) << "the import told that it finished";
                EXPECT_TRUE(c.saved()) << "killed with the dialog open, the import would go unnamed";
            } else {
                EXPECT_TRUE(marked || c.saved()) << "the kill would go unnamed";
            }
        }
        EXPECT_TRUE(ranToItsEnd);
    }
}

// A configuration that cannot be written keeps the mark of an import that
// changes it (the competition list, the day of the update), so that the next
// start names the import, and the import is told as not finished, with the
// configuration among the files it did not change; the day of the update
// stays as it was.
TEST_F(ImportMarksTest, AConfigurationThatCannotBeWrittenKeepsTheMarkAndTheImportUnfinished)
{
    g_nStartMode = kMaintenanceStartMode;
    const std::string configuration = DataFile(kConfigurationFileName);
    fs::create_directories(configuration); // no file can take its place
    for (const CLocalImportCase& c : LocalImportCases()) {
        // It changes nothing that the configuration holds (the next test).
        if (c.kind == LocalImport::OpenedLeagueFile)
            continue;
        // The results import before has emptied the open competition.
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
        const std::string path = LocalImportPath(c.kind);
        SCOPED_TRACE(GetRunMarkName(c.run) + (" from " + GetFileName(path)));
        m_messages.messages.clear();
        WriteWholeFile(path, c.packed);
        CScriptedProgress progress;
        EXPECT_EQ(RunLocalImport(c.kind, path, progress).result, kUpdateFailed);
        EXPECT_EQ(Texts(), (std::vector<std::string> {"File problem : " + configuration + "\nNo config file available.",
                                                      kImportFailed,
                                                      "These files were not changed :\nFile problem : " + configuration}));
        EXPECT_TRUE(FindRunMark(c.run));
        EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
        EXPECT_EQ(g_strLastOddsUpdate, "");
        MarkRunEnded(c.run);
    }
}

// The opened-league import changes nothing that the configuration holds: a
// configuration that cannot be written is said on its own, by its save, and
// the import, from either of its buttons, is told as finished, its season
// stored, and no mark left for the next start to name.
TEST_F(ImportMarksTest, TheOpenedLeagueImportFinishesWhenTheConfigurationCannotBeWritten)
{
    const std::string configuration = DataFile(kConfigurationFileName);
    fs::create_directories(configuration); // no file can take its place
    const std::string packed = PackedLeagueFile();
    Serve({{"/download/import_league.php?param=06.03&liga=League2026.cqr", HttpResponse("200 OK", packed)}});
    const struct
    {
        const char* button;
        std::function<int(IUpdateProgress&)> run;
    } cases[] = {
        {"Opened league import",
         [](IUpdateProgress& progress) { return RunDownloadImport(DownloadImport::OpenedLeague, progress).result; }},
        {"O.l.i",
         [&](IUpdateProgress& progress) {
             WriteWholeFile(GetOpenedLeagueFilePath(), packed);
             return RunLocalImport(LocalImport::OpenedLeagueFile, GetOpenedLeagueFilePath(), progress).result;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        WriteWholeFile(DataFile("Data/Test/League2026.qr"), m_strSeason);
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
        m_messages.messages.clear();
        CScriptedProgress progress;
        EXPECT_EQ(c.run(progress), kUpdateDone);
        EXPECT_EQ(Texts(), (std::vector<std::string> {"File problem : " + configuration + "\nNo config file available.",
                                                      "League import finished"}));
        EXPECT_EQ(m_messages.messages.back().caption, "Info");
        EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 1u);
        EXPECT_FALSE(FindRunMark(LongRun::LeagueImport)) << "the next start would name the import as cut short";
    }
}

// A mark that cannot be written stops the import before its first change. It
// is said on its own: it is no season or data file that the import left as
// it was.
TEST_F(ImportMarksTest, AMarkThatCannotBeWrittenIsSaidOnItsOwn)
{
    for (const CLocalImportCase& c : LocalImportCases()) {
        // The results import before has emptied the open competition.
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
        const std::string mark = DataFile(GetRunMarkName(c.run));
        const std::string path = LocalImportPath(c.kind);
        SCOPED_TRACE(GetRunMarkName(c.run) + (" from " + GetFileName(path)));
        fs::create_directories(mark); // no file can take its place
        m_messages.messages.clear();
        WriteWholeFile(path, c.packed);
        CScriptedProgress progress;
        EXPECT_EQ(RunLocalImport(c.kind, path, progress).result, kUpdateFailed);
        EXPECT_EQ(Texts(), (std::vector<std::string> {"File problem : " + mark + "\nThe import did not go on.",
                                                      kImportFailed}));
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
        EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
        fs::remove(mark);
    }
}
