/*
 * Runs the download and local imports end to end against a loopback server and a temporary data
 * directory, and checks what they report, what they change and what they leave behind. Most tests
 * build an update in memory, pack it, and serve it under the script path the import asks for. They
 * then run the import with a CScriptedProgress and check the result code, the message texts, the
 * last update dates, the season's bytes or matches, and that the work files are gone. Failure
 * cases check that the season bytes and dates stay as SetUp left them. Cases that need file
 * permissions to bite skip themselves where those permissions have no effect.
 */
#include "update/import_flow.h"

#include "import_flow_fixture.h"
#include "loopback_http_server.h"
#include "model/globals.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "update/import_support.h"
#include "update/local_import.h"
#include "update/opened_league_import.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace fs = std::filesystem;

TEST_F(ImportFlowTest, ResultsAndNewLeaguesAreImportedDatedAndCleanedUp)
{
    const std::string packed = Packed(LeaguesUpdateBytes("08.08.2026", {}, Section()));
    // The packed update must be over 1000 bytes, since a reply of exactly 1000 bytes is refused as
    // a failed download in the next test.
    ASSERT_GT(packed.size(), 1000u);
    Serve({{kResultsScript, HttpResponse("200 OK", packed)}});
    CScriptedProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
    EXPECT_EQ(run.result, kUpdateDone);
    EXPECT_TRUE(run.dataChanged);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Results/New leagues import finished"}));
    EXPECT_EQ(m_messages.messages[0].caption, "Info");
    // SetUp fixes today at 15 December 2026, so the last update date becomes today's and not the
    // update's own 08.08.2026.
    EXPECT_EQ(g_strLastResultsUpdate, "15 December 2026");
    // Of the 400 records only 28 differ in teams and date, because i % 28 fixes i % 4 and with it
    // the pair, so the season ends with 28 matches.
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 28u);
    // Neither work file named after the update is left once the import is done.
    EXPECT_FALSE(fs::exists(DataFile("import.lqr")));
    EXPECT_FALSE(fs::exists(DataFile("import.lqr_")));
    EXPECT_EQ(progress.statusTexts.front(), "Downloading data file");
    // One request only, and its param is the version SetUp put in g_strVersion.
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string> {std::string("GET ") + kResultsScript + " HTTP/1.1"}));
    ASSERT_FALSE(progress.busyChanges.empty());
    // The first busy change sets busy and the last one clears it, so the progress is not left
    // busy.
    EXPECT_EQ(progress.busyChanges.front(), true);
    EXPECT_EQ(progress.busyChanges.back(), false);
}

TEST_F(ImportFlowTest, FailuresChangeNothingAndSaySo)
{
    // The same unpacked update also feeds the cut and truncated cases below.
    const std::string update = LeaguesUpdateBytes("08.08.2026", {}, Section());
    const std::string packed = Packed(update);
    // The same update under another format version.
    CMemoryFile older("import.lqr_");
    // The header is written by hand so the version text can be 05.21, followed by the date and a
    // zero.
    WriteFileCipherText(older, "05.21");
    WriteFileCipherText(older, "08.08.2026");
    WriteFileCipherInt(older, 0);
    WriteNewLeaguesSection(older, {});
    WriteResultsSection(older, Section());
    const std::string oldVersion = older.GetBytes();
    // dataChanged is false only where the download itself failed; once a reply passes the size
    // test, the run reports a change even though the season stays byte for byte the same.
    const struct
    {
        const char* name;
        std::string reply;
        std::vector<std::string> messages;
        bool dataChanged;
    } cases[] = {
        {"404", NotFoundReply(), {kDownloadFailed}, false},
        {"redirection", RedirectReply("http://127.0.0.1:9/elsewhere"), {kDownloadFailed}, false},
        {"1000 bytes", HtmlPageReply(1000), {kDownloadFailed}, false},
        // 1001 bytes pass the size test, and the unpacking refuses the page.
        {"1001 bytes", HtmlPageReply(1001), {kImportFailed}, true},
        {"an HTML page", HtmlPageReply(5000), {kImportFailed}, true},
        {"a cut gzip body", HttpResponse("200 OK", packed.substr(0, packed.size() - 20)), {kImportFailed}, true},
        {"a truncated section", HttpResponse("200 OK", Packed(update.substr(0, update.size() - 300))), {kImportFailed},
         true},
        // Zeros read as a format version that is no text: not an old program.
        {"a gzip body of zeros", HttpResponse("200 OK", Packed(std::string(4000000, '\0'))), {kImportFailed}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that Texts holds only this case's messages.
        m_messages.messages.clear();
        // Serve starts a new server for each case and rewrites Server.cfg with its address.
        Serve({{kResultsScript, c.reply}});
        CScriptedProgress progress;
        const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
        EXPECT_NE(run.result, kUpdateDone);
        EXPECT_EQ(run.dataChanged, c.dataChanged);
        EXPECT_EQ(Texts(), c.messages);
        EXPECT_EQ(m_messages.messages.back().caption, "Error");
        // Every case leaves the last update date and the season's bytes as SetUp made them.
        EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
        EXPECT_FALSE(fs::exists(DataFile("import.lqr_")));
        EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder))) << "the download goes, whatever the outcome";
    }

    // Another format version: its message only, the files deleted.
    m_messages.messages.clear();
    Serve({{kResultsScript, HttpResponse("200 OK", Packed(oldVersion))}});
    CScriptedProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
    // The result is kUpdateOldVersion, and the single message is the old-version one rather than
    // kImportFailed.
    EXPECT_EQ(run.result, kUpdateOldVersion);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, GetOldVersionMessage());
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
    EXPECT_FALSE(fs::exists(DataFile("import.lqr")));
}

TEST_F(ImportFlowTest, ASeasonThatCannotBeReadIsNamedAndTheImportIsNotFinished)
{
    // A cup beside the league, which the update carries as well.
    CResultsSection section = Section();
    section.competitions.push_back({"Test Cup", {{"TSC1", "Cup2026.qr", {"Alpha", "Beta"}, 0}}});
    // The cup's season holds one match, the first two teams on 1 August 2026, won 2 to 0.
    section.seasons.push_back({"Cup2026.qr", {Record(0, 1, 20260801, 2, 0)}, 0});
    const std::string packed = Packed(LeaguesUpdateBytes("08.08.2026", {}, section));
    const std::string cupPath = DataFile("Data/Test/Cup2026.qr");
    // Only an unreadable cup adds a Not loaded message ahead of the failure; both cases list the
    // cup as unchanged, as a file problem or as an archive problem.
    const struct
    {
        const char* name;
        bool unreadable; // else damaged
        std::vector<std::string> messages;
    } cases[] = {
        {"unreadable",
         true,
         {"Not loaded : " + cupPath, kImportFailed, "These files were not changed :\nFile problem : " + cupPath}},
        {"damaged", false, {kImportFailed, "These files were not changed :\nArchive problem : " + cupPath}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both seasons are written again on each pass, so the second case does not start from what
        // the first one left.
        WriteSeason("Data/Test/League2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma", "Delta"}));
        WriteSeason("Data/Test/Cup2026.qr", kKindCup, MakeTeams({"Alpha", "Beta"}));
        // Damaged means cut to its first 300 bytes, so it can be read but is incomplete.
        if (!c.unreadable)
            WriteWholeFile(cupPath, Bytes("Data/Test/Cup2026.qr").substr(0, 300));
        // The cup's bytes are taken after any cut, so the later check compares with the file as
        // this case left it.
        const std::string cup = Bytes("Data/Test/Cup2026.qr");
        m_messages.messages.clear();
        Serve({{kResultsScript, HttpResponse("200 OK", packed)}});
        // The run writes into the data directory and the league's folder as
        // an ordinary user, who may not read the cup.
        for (const std::string& folder : {m_root.Path(), m_strDataDir, DataFile("Data"), DataFile("Data/Test")})
            SetPermissions(folder, 0777);
        SetPermissions(DataFile("Data/Test/League2026.qr"), 0666);
        // Mode 0 leaves the unreadable cup closed to the run, while the damaged cup stays
        // readable.
        SetPermissions(cupPath, c.unreadable ? 0 : 0666);
        CImportRun run;
        {
            // The run is the only thing inside this block, so this object is gone before the cup's
            // permissions are set back.
            const CWithoutRootPowers user;
            // Where the object reports it has no effect, the rest of the test is skipped rather
            // than failed.
            if (!user.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            CScriptedProgress progress;
            run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
        }
        // 0644 lets the test read the cup again for the byte check.
        SetPermissions(cupPath, 0644);
        EXPECT_EQ(run.result, kUpdateFailed);
        EXPECT_EQ(Texts(), c.messages);
        EXPECT_EQ(m_messages.messages.back().caption, "Error");
        EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026") << "the last update stays that of the last whole import";
        EXPECT_EQ(Bytes("Data/Test/Cup2026.qr"), cup);
        EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 28u) << "the other seasons are imported";
    }
}

TEST_F(ImportFlowTest, AFolderThatCannotBeListedRefusesEveryImportBeforeAnythingChanges)
{
    // A second league, listed, in a folder of its own.
    WriteSeason("Data/Hidden/Hidden2026.qr", kKindLeague, MakeTeams({"Alpha", "Beta"}));
    // Both leagues are listed as actual competitions, so each import has to look into the Hidden
    // folder as well.
    CActualCompetition test("Test League");
    test.AddPart("TST1", "League2026.qr", 0);
    CActualCompetition hidden("Hidden League");
    hidden.AddPart("HID1", "Hidden2026.qr", 0);
    const std::vector<CActualCompetition> list = {test, hidden};
    CResultsSection section = Section();
    section.competitions.push_back({"Hidden League", {{"HID1", "Hidden2026.qr", {"Alpha", "Beta"}, 0}}});
    COddsUpdateSection odds{"League2026.qr", {}, 0};
    odds.records.push_back({20261216, "20:00", 0, 1, 0, {{1, 1.80, 3.40, 4.10, 0, 0, 0, 0, 1}}});
    // The next season of the hidden league: it belongs beside it, and must
    // not be made a second time in a folder of its own.
    CNewLeagueRecord next;
    next.fileName = "Hidden2027.qr";
    next.folder = "Fresh";
    next.displayName = "Hidden 2027";
    next.teams = {{"Alpha", "", 1000, 1000, 1000}, {"Beta", "", 1000, 1000, 1000}};
    // The previous season file ties the new season to the hidden league.
    next.previousSeasonFiles = {"Hidden2026.qr"};

    const std::string build = m_root.Path() + "/build";
    fs::create_directories(build);
    const struct
    {
        LocalImport kind;
        std::string file;
        std::string bytes;
    } cases[] = {
        {LocalImport::ResultsFile, build + "/today.qri", Packed(UpdateBytes("08.08.2026", section))},
        {LocalImport::LeagueFile, build + "/today.lqr", Packed(LeaguesUpdateBytes("08.08.2026", {next}, section))},
        {LocalImport::OddsFile, build + "/today.oqr", Packed(OddsUpdateBytes("15.12.2026", {odds}))},
    };
    // Opened to everyone, so the hidden folder is the only thing in the run's way.
    for (const std::string& folder : {m_root.Path(), m_strDataDir, DataFile("Data"), DataFile("Data/Test"), build})
        SetPermissions(folder, 0777);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteWholeFile(c.file, c.bytes);
        SetPermissions(c.file, 0666);
        // Set again on each pass so every import starts with both leagues listed.
        g_arrActualCompetitions = list;
        m_messages.messages.clear();
        CLocalImportRun run;
        {
            // The hidden league's folder is unlistable only while the run is inside this block.
            const CUnlistableFolder locked(DataFile("Data/Hidden"));
            if (!locked.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            CScriptedProgress progress;
            run = RunLocalImport(c.kind, c.file, progress);
        }
        EXPECT_EQ(run.result, kUpdateFailed);
        // The problem is named for the folder, not for a season inside it.
        EXPECT_EQ(Texts(), (std::vector<std::string> {kImportFailed, "These files were not changed :\nFile problem : " +
                                                                          DataFile("Data/Hidden")}));
        EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
        EXPECT_TRUE(g_strLastOddsUpdate.empty());
        ASSERT_EQ(g_arrActualCompetitions.size(), 2u) << "the hidden league stays listed";
        EXPECT_EQ(g_arrActualCompetitions[1].GetName(), "Hidden League");
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
        // No fixtures file and no Fresh folder show that the odds case and the new-league case
        // stopped before writing anything.
        EXPECT_FALSE(fs::exists(DataFile("Fixtures.dat")));
        EXPECT_FALSE(fs::exists(DataFile("Data/Fresh")));
    }
}

TEST_F(ImportFlowTest, TheMaintenanceResultsImportReadsItsOwnFileWithItsHeader)
{
    // The maintenance import reads a results update, with a header but no new-leagues section,
    // from its own script.
    const std::string packed = Packed(UpdateBytes("08.08.2026", Section()));
    Serve({{"/download/import.php?param=06.03", HttpResponse("200 OK", packed)}});
    CScriptedProgress progress;
    EXPECT_EQ(RunDownloadImport(DownloadImport::Results, progress).result, kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Results import finished"}));
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 28u);
    EXPECT_FALSE(fs::exists(DataFile("import.qri")));
}

TEST_F(ImportFlowTest, OddsAndFixturesAreImportedAndDatedAsTheLastOddsUpdate)
{
    const char* const script = "/download/import_oqr.php?param=06.03";
    // Fixtures of the coming fortnight, each with three bookmakers.
    COddsUpdateSection section{"League2026.qr", {}, 0};
    // Dates run from 16 to 29 December, inside the fortnight after the fixed today.
    for (int i = 0; i < 40; ++i) {
        const double step = 0.01 * i;
        const int home = i % 4;
        // The offset 1 + (i / 4) % 3 is 1 to 3, so the away team never equals the home team; for i
        // = 5, home is 1 and away is (1 + 1 + 1) % 4 = 3.
        const int away = (home + 1 + (i / 4) % 3) % 4;
        // Odds move by a hundredth per record: for i = 39 the first bookmaker's home odds are 2.19
        // and its away odds 3.71.
        section.records.push_back({20261216 + i % 14, "20:00", home, away, 0,
                                   {{1, 1.80 + step, 3.40, 4.10 - step, 0, 0, 0, 0, 1},
                                    {2, 1.85 + step, 3.30, 4.00 - step, 0, 0, 0, 0, 1},
                                    {3, 1.75 + step, 3.50, 4.20 - step, 0, 0, 0, 0, 1}}});
    }
    const std::string packed = Packed(OddsUpdateBytes("15.12.2026", {section}));
    ASSERT_GT(packed.size(), 1000u);
    // A known earlier date, so the checks can see whether a run changes it.
    g_strLastOddsUpdate = "01 December 2026";

    // The fixtures file cannot be written: not done, no date.
    fs::create_directories(DataFile("Fixtures.dat/held"));
    Serve({{script, HttpResponse("200 OK", packed)}});
    CScriptedProgress failed;
    EXPECT_EQ(RunDownloadImport(DownloadImport::OddsFixtures, failed).result, kUpdateFailed);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), kImportFailed);
    EXPECT_EQ(g_strLastOddsUpdate, "01 December 2026");
    // Removed so the next run can write the file.
    fs::remove_all(DataFile("Fixtures.dat"));

    m_messages.messages.clear();
    // Emptied so that the size check counts only what the second run loads.
    g_arrCompetitionFixtures.clear();
    Serve({{script, HttpResponse("200 OK", packed)}});
    CScriptedProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::OddsFixtures, progress);
    EXPECT_EQ(run.result, kUpdateDone);
    EXPECT_TRUE(run.dataChanged);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Odds/Fixtures import finished"}));
    EXPECT_EQ(g_strLastOddsUpdate, "15 December 2026");
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    EXPECT_TRUE(fs::exists(DataFile("Fixtures.dat")));
    // One competition's fixtures, since all forty records are in the one section for the league.
    ASSERT_EQ(g_arrCompetitionFixtures.size(), 1u);
    EXPECT_FALSE(g_arrCompetitionFixtures[0].m_arrFixtures.empty());
    EXPECT_FALSE(fs::exists(DataFile("import.oqr")));
    EXPECT_FALSE(fs::exists(DataFile("import.oqr_")));
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string> {std::string("GET ") + script + " HTTP/1.1"}));
}

TEST_F(ImportFlowTest, OnlyAWholeBookmakersListReplacesTheOldOne)
{
    // An older list of one bookmaker is saved first, so the failed case can show it untouched.
    g_arrBookmakers = {CBookmakerData("Old Bet", "WWW", "", 1, 0, "")};
    SaveBookmakers();
    const std::string old = Bytes("Bookmakers.dat");

    // A web page of 2000 bytes: the file and the list stay.
    Serve({{"/download/bookmakers.dat", HtmlPageReply(2000)}});
    CScriptedProgress failed;
    EXPECT_FALSE(RunBookmakersImport(failed));
    EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
    EXPECT_EQ(Bytes("Bookmakers.dat"), old);
    ASSERT_EQ(g_arrBookmakers.size(), 1u);
    EXPECT_EQ(g_arrBookmakers[0].GetName(), "Old Bet");

    // A whole list of twenty.
    const std::string list = BookmakersListBytes();
    ASSERT_GT(list.size(), 1000u);
    m_messages.messages.clear();
    Serve({{"/download/bookmakers.dat", HttpResponse("200 OK", list)}});
    CScriptedProgress progress;
    EXPECT_TRUE(RunBookmakersImport(progress));
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Bookmakers import finished"}));
    EXPECT_EQ(g_arrBookmakers.size(), 20u);
    // The saved file is the served bytes, and its download copy is gone.
    EXPECT_EQ(Bytes("Bookmakers.dat"), list);
    EXPECT_FALSE(fs::exists(DataFile("Bookmakers.dat.download")));
}

// A slow line may take longer than any total limit: the update still arrives.
TEST_F(ImportFlowTest, AnUpdateOnASlowLineIsImported)
{
    SetDownloadTimeouts({std::chrono::seconds(2), std::chrono::seconds(1), std::chrono::seconds(1)});
    const std::string reply = HttpResponse("200 OK", Packed(LeaguesUpdateBytes("08.08.2026", {}, Section())));
    // In tenths a quarter second apart: about 2.3 s in all.
    Serve({{kResultsScript, CHttpReply::Paced(reply, reply.size() / 10 + 1, std::chrono::milliseconds(250))}});
    CScriptedProgress progress;
    EXPECT_EQ(RunDownloadImport(DownloadImport::ResultsNewLeagues, progress).result, kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Results/New leagues import finished"}));
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 28u);
}

// A server that sends a few hundred bytes every few seconds brings far less
// than the rate over the stall window, though each burst lifts the pace of
// the last few seconds: the download ends, says so, and nothing has changed.
TEST_F(ImportFlowTest, AnUpdateThatComesInRareBurstsEndsAndChangesNothing)
{
    SetDownloadTimeouts({std::chrono::seconds(2), std::chrono::seconds(0), std::chrono::seconds(2)});
    const std::string reply = HttpResponse("200 OK", Packed(LeaguesUpdateBytes("08.08.2026", {}, Section())));
    // 600 bytes every six seconds averages only 100 bytes a second.
    Serve({{kResultsScript, CHttpReply::Paced(reply, 600, std::chrono::seconds(6))}});
    CScriptedProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress);
    EXPECT_EQ(run.result, kUpdateFailed);
    EXPECT_FALSE(run.dataChanged);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    // The work folder goes even when the download ends this way.
    EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder)));
}

// A server that sends on and on is stopped at the size limit (here set just
// under what is served): the download fails and leaves no file.
TEST_F(ImportFlowTest, DownloadsOverTheSizeLimitFailAndLeaveNoFile)
{
    const std::string packed = Packed(LeaguesUpdateBytes("08.08.2026", {}, Section()));
    Serve({{kResultsScript, HttpResponse("200 OK", packed)}});
    CScriptedProgress progress;
    // The limit is one byte below the packed size, so the whole reply cannot fit.
    const CImportRun run = RunDownloadImport(DownloadImport::ResultsNewLeagues, progress, packed.size() - 1);
    EXPECT_EQ(run.result, kUpdateFailed);
    EXPECT_FALSE(run.dataChanged);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
    EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    EXPECT_FALSE(fs::exists(DataFile("import.lqr")));

    g_arrBookmakers = {CBookmakerData("Old Bet", "WWW", "", 1, 0, "")};
    SaveBookmakers();
    const std::string old = Bytes("Bookmakers.dat");
    const std::string list = BookmakersListBytes();
    m_messages.messages.clear();
    Serve({{"/download/bookmakers.dat", HttpResponse("200 OK", list)}});
    // Here too the limit is one byte short of the list, and the old file and list stay.
    EXPECT_FALSE(RunBookmakersImport(progress, list.size() - 1));
    EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
    EXPECT_EQ(Bytes("Bookmakers.dat"), old);
    ASSERT_EQ(g_arrBookmakers.size(), 1u);
    EXPECT_FALSE(fs::exists(DataFile("Bookmakers.dat.download")));
}

TEST_F(ImportFlowTest, LocalImportsKeepTheEditorsFileAndDateOnlyTheLeagueFile)
{
    const std::string build = m_root.Path() + "/build";
    fs::create_directories(build);
    // Only the league file import sets the last results date, to today; the results file import
    // leaves the date from SetUp.
    const struct
    {
        LocalImport kind;
        std::string file;
        std::string bytes;
        const char* message;
        const char* date;
    } cases[] = {
        {LocalImport::ResultsFile, build + "/today.qri", Packed(UpdateBytes("08.08.2026", Section())),
         "Results import finished", "01 December 2026"},
        {LocalImport::LeagueFile, build + "/today.lqr", Packed(LeaguesUpdateBytes("08.08.2026", {}, Section())),
         "Results/New leagues import finished", "15 December 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_messages.messages.clear();
        WriteWholeFile(c.file, c.bytes);
        CScriptedProgress progress;
        const CLocalImportRun run = RunLocalImport(c.kind, c.file, progress);
        EXPECT_EQ(run.result, kUpdateDone);
        EXPECT_TRUE(run.dataChanged);
        EXPECT_EQ(Texts(), (std::vector<std::string> {c.message}));
        EXPECT_EQ(g_strLastResultsUpdate, c.date);
        EXPECT_EQ(ReadWholeFile(c.file), c.bytes) << "the editor's build stays";
        // No copy with a trailing underscore is left beside the editor's file.
        EXPECT_FALSE(fs::exists(c.file + "_"));
        EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches.size(), 28u);
    }

    // A file that is no update: the import fails, the file stays.
    m_messages.messages.clear();
    // Plain text, which the unpacking refuses.
    WriteWholeFile(build + "/broken.lqr", "not packed");
    CScriptedProgress progress;
    EXPECT_EQ(RunLocalImport(LocalImport::LeagueFile, build + "/broken.lqr", progress).result, kUpdateFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kImportFailed}));
    EXPECT_TRUE(fs::exists(build + "/broken.lqr"));
    EXPECT_FALSE(fs::exists(build + "/broken.lqr_"));
}

TEST_F(ImportFlowTest, TheFileDialogStartsWhereTheLastChoiceWas)
{
    CScriptedOpenFile dialogs;
    // Each recorded ask ends in @ and the folder it starts in, so the two asks show where each one
    // began.
    g_strUpdateFileFolder = "/start";
    dialogs.answer = "/builds/today.lqr";
    EXPECT_EQ(AskLocalImportFile(LocalImport::LeagueFile), "/builds/today.lqr");
    dialogs.answer.clear();
    // An empty answer comes back as an empty path, and this second ask began in /builds, the
    // folder of the first choice.
    EXPECT_EQ(AskLocalImportFile(LocalImport::LeagueFile), "");
    EXPECT_EQ(dialogs.asked, (std::vector<std::string> {"Quorlin League Files (*.lqr)|*.lqr||@/start",
                                                        "Quorlin League Files (*.lqr)|*.lqr||@/builds"}));
    // Cleared here because the fixture's TearDown does not reset it.
    g_strUpdateFileFolder.clear();
}

TEST_F(ImportFlowTest, TheOpenedLeagueIsImportedFromTheLeagueFileOfItsName)
{
    // The open season, with blanks in its name, and the server's state of it:
    // a team and two matches more.
    const char* const season = "Data/Test/Test League 2026.qr";
    // The open season holds one match, on 1 August 2026.
    const CMatchData first({}, {}, {}, {}, 0, 0, 20260801, 0, 1, 2, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
    WriteSeason(season, kKindLeague, MakeTeams({"Alpha", "Beta", "Gamma"}), {first});
    ASSERT_TRUE(LoadOpenCompetition(DataFile(season)));
    CCompetition server = ReadSeason(season);
    // The server's season adds Delta, the fourth of the made teams.
    server.teams.push_back(MakeTeams({"Alpha", "Beta", "Gamma", "Delta"})[3]);
    server.matches.emplace_back(CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, 0,
                                0, 20260808, 3, 2, 1, 1, 1000, 1065, 1000, 1065, 0, 0, 0, 0);
    server.matches.emplace_back(CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, 0,
                                0, 20260815, 1, 0, 0, 3, 935, 1065, 935, 1065, 0, 0, 0, 0);
    CMemoryFile league("Test League 2026.cqr_");
    WriteLeagueFile(league, "08.08.2026", server);

    // The league file's name is the season's file name with .cqr, its blanks sent as %20.
    const std::string script = "/download/import_league.php?param=06.03&liga=Test%20League%202026.cqr";
    Serve({{script, HttpResponse("200 OK", Packed(league.GetBytes()))}});
    CScriptedProgress progress;
    const CImportRun run = RunDownloadImport(DownloadImport::OpenedLeague, progress);
    EXPECT_EQ(run.result, kUpdateDone);
    EXPECT_TRUE(run.dataChanged);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"League import finished"}));
    EXPECT_EQ(m_messages.messages[0].caption, "Info");
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string> {"GET " + script + " HTTP/1.1"}));
    // No date of an update is set.
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    const CCompetition stored = ReadSeason(season);
    // The stored matches equal the server's, and the header takes the league file's date.
    EXPECT_EQ(stored.matches, server.matches);
    EXPECT_EQ(stored.teams.size(), 4u);
    EXPECT_EQ(stored.header.strLastResultsDate, "08.08.2026");
    EXPECT_FALSE(fs::exists(DataFile("Test League 2026.cqr")));
    EXPECT_FALSE(fs::exists(DataFile("Test League 2026.cqr_")));

    // Characters that end a query value or the URL are sent as data.
    g_strCompetitionFile = "Data/Test/A&B #2.qr";
    // Only the last part of the file name goes into the URL: A&B #2 becomes A%26B%20%232, with .qr
    // turned into .cqr.
    EXPECT_EQ(MakeDownloadImportUrl(DownloadImport::OpenedLeague),
              m_server->Url("/download/import_league.php?param=06.03&liga=A%26B%20%232.cqr"));
}

TEST_F(ImportFlowTest, ALeagueFileThatIsNoneIsToldAsAFailedDownload)
{
    const std::string page = HtmlPageReply(5000);
    // The body begins after the blank line that ends the headers, and the 4 skips its CR LF CR LF.
    const std::string pageBody = page.substr(page.find("\r\n\r\n") + 4);
    ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    // Every case is told as a failed download, even those that got past the download and report a
    // change.
    const struct
    {
        const char* name;
        std::string reply;
        bool dataChanged;
    } cases[] = {
        {"404", NotFoundReply(), false},
        // The unpacking refuses a page.
        {"an HTML page", page, true},
        // A page that unpacks does not begin with a version.
        {"a packed HTML page", HttpResponse("200 OK", Packed(pageBody)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.messages.clear();
        Serve({{"/download/import_league.php", c.reply}});
        CScriptedProgress progress;
        const CImportRun run = RunDownloadImport(DownloadImport::OpenedLeague, progress);
        EXPECT_EQ(run.result, kUpdateFailed);
        EXPECT_EQ(run.dataChanged, c.dataChanged);
        EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
        EXPECT_EQ(m_messages.messages.back().caption, "Error");
        EXPECT_EQ(Bytes("Data/Test/League2026.qr"), m_strSeason);
        // The open league had no matches, and no failed case adds any.
        EXPECT_TRUE(g_arrMatches.empty());
        EXPECT_FALSE(fs::exists(DataFile("League2026.cqr")));
        EXPECT_FALSE(fs::exists(DataFile("League2026.cqr_")));
    }
}

TEST_F(ImportFlowTest, TheLocalOpenedLeagueImportKeepsItsLeagueFile)
{
    ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    CCompetition server = ReadSeason("Data/Test/League2026.qr");
    server.matches.emplace_back(CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, CPlayerEventArray{}, 0, 0,
                                20260808, 1, 0, 2, 1, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
    CMemoryFile league("League2026.cqr_");
    WriteLeagueFile(league, "08.08.2026", server);
    const std::string packed = Packed(league.GetBytes());
    // The opened league's file lies in the data directory, under the season's name with .cqr.
    EXPECT_EQ(GetOpenedLeagueFilePath(), DataFile("League2026.cqr"));
    WriteWholeFile(GetOpenedLeagueFilePath(), packed);

    CScriptedProgress progress;
    const CLocalImportRun run = RunLocalImport(LocalImport::OpenedLeagueFile, GetOpenedLeagueFilePath(), progress);
    EXPECT_EQ(run.result, kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"League import finished"}));
    EXPECT_EQ(ReadSeason("Data/Test/League2026.qr").matches, server.matches);
    // The league file stays as it was, and no copy with a trailing underscore is left.
    EXPECT_EQ(Bytes("League2026.cqr"), packed);
    EXPECT_FALSE(fs::exists(DataFile("League2026.cqr_")));
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");

    // Without its league file the unpacking fails.
    m_messages.messages.clear();
    fs::remove(GetOpenedLeagueFilePath());
    // The same progress is used again, and only the missing file differs.
    EXPECT_EQ(RunLocalImport(LocalImport::OpenedLeagueFile, GetOpenedLeagueFilePath(), progress).result, kUpdateFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kImportFailed}));
}

TEST_F(ImportFlowTest, TheLocalOddsImportDatesTheLastOddsUpdateAndKeepsItsFile)
{
    COddsUpdateSection section{"League2026.qr", {}, 0};
    // A single fixture with one bookmaker's odds.
    section.records.push_back({20261216, "20:00", 0, 1, 0, {{1, 1.80, 3.40, 4.10, 0, 0, 0, 0, 1}}});
    const std::string file = m_root.Path() + "/today.oqr";
    const std::string bytes = Packed(OddsUpdateBytes("15.12.2026", {section}));
    WriteWholeFile(file, bytes);
    g_strLastOddsUpdate = "01 December 2026";
    CScriptedProgress progress;
    const CLocalImportRun run = RunLocalImport(LocalImport::OddsFile, file, progress);
    EXPECT_EQ(run.result, kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Odds/Fixtures import finished"}));
    EXPECT_EQ(g_strLastOddsUpdate, "15 December 2026");
    EXPECT_EQ(g_strLastResultsUpdate, "01 December 2026");
    // The odds file stays as it was, and no copy is left beside it.
    EXPECT_EQ(ReadWholeFile(file), bytes);
    EXPECT_FALSE(fs::exists(file + "_"));
    // The filter is the dialog text for odds files, the same form the league file dialog showed
    // before its @ folder.
    EXPECT_EQ(std::string(GetLocalImportFilter(LocalImport::OddsFile)), "Quorlin Odds Files (*.oqr)|*.oqr||");
    g_strLastOddsUpdate.clear();
}
