// Where an import keeps its download and its unpacked copy: in a work folder
// of the data directory, under names no maintenance tool writes, gone after
// the import, so that a tool's build and a folder beside a local file are
// left as they were.

#include "import_flow_fixture.h"
#include "update/import_flow.h"
#include "update/import_support.h"
#include "update/local_import.h"
#include "update/opened_league_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

// The update files the maintenance tools build into the data directory.
const char* const kToolBuilds[] = {"import.lqr", "import.qri", "import.oqr", "import.nqr", "League2026.cqr"};

// Looks at the data directory each time an engine lets input through.
class CWatchingProgress : public CScriptedProgress
{
public:
    bool KeepGoing() override
    {
        ++watched;
        if (onPump)
            onPump();
        return CScriptedProgress::KeepGoing();
    }

    std::function<void()> onPump;
    int watched = 0;
};

class ImportWorkFilesTest : public ImportFlowTest
{
protected:
    void WriteToolBuilds() const
    {
        for (const char* name : kToolBuilds)
            WriteWholeFile(DataFile(name), std::string("built by a tool: ") + name);
    }
    void ExpectToolBuildsKept() const
    {
        for (const char* name : kToolBuilds)
            EXPECT_EQ(Bytes(name), std::string("built by a tool: ") + name) << name;
    }

    static std::set<std::string> Entries(const std::string& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The entries of the data directory named as a tool's build or as its
    // unpacked copy ("<name>_").
    std::set<std::string> BuildLikeNames() const
    {
        std::set<std::string> names;
        for (const std::string& name : Entries(m_strDataDir)) {
            const std::string extension = fs::path(name).extension().string();
            if (name.back() == '_' || extension == ".lqr" || extension == ".qri" || extension == ".oqr" ||
                extension == ".nqr" || extension == ".cqr")
                names.insert(name);
        }
        return names;
    }
};

} // namespace

TEST_F(ImportWorkFilesTest, DownloadImportsWorkInTheirOwnFolderAndLeaveAToolsBuildAlone)
{
    WriteToolBuilds();
    const std::set<std::string> builds(std::begin(kToolBuilds), std::end(kToolBuilds));
    ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    const struct
    {
        DownloadImport kind;
        std::string script;
        std::string body;
        const char* file;
        const char* message;
    } cases[] = {
        {DownloadImport::ResultsNewLeagues, kResultsScript, Packed(LeaguesUpdateBytes("08.08.2026", {}, Section())),
         "import.lqr", "Results/New leagues import finished"},
        {DownloadImport::Results, "/download/import.php?param=06.03", Packed(UpdateBytes("08.08.2026", Section())),
         "import.qri", "Results import finished"},
        {DownloadImport::OpenedLeague, "/download/import_league.php?param=06.03&liga=League2026.cqr",
         PackedLeagueFile(), "League2026.cqr", "League import finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_messages.messages.clear();
        ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
        Serve({{c.script, HttpResponse("200 OK", c.body)}});
        CWatchingProgress progress;
        progress.onPump = [&] {
            // The first look that finds a stray file tells enough.
            if (HasFailure())
                return;
            ExpectToolBuildsKept();
            EXPECT_EQ(BuildLikeNames(), builds);
            EXPECT_EQ(Entries(DataFile(kImportWorkFolder)),
                      (std::set<std::string> {std::string(c.file) + ".download", std::string(c.file) + ".unpacked"}));
        };
        EXPECT_EQ(RunDownloadImport(c.kind, progress).result, kUpdateDone);
        EXPECT_GT(progress.watched, 0);
        EXPECT_EQ(Texts(), (std::vector<std::string> {c.message}));
        ExpectToolBuildsKept();
        EXPECT_EQ(BuildLikeNames(), builds);
        EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder))) << "the work folder goes when it is empty";
    }

    // The bookmakers list is downloaded into the work folder as well.
    Serve({{"/download/bookmakers.dat", HtmlPageReply(2000)}});
    CScriptedProgress progress;
    EXPECT_FALSE(RunBookmakersImport(progress));
    EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder)));

    // A file of the work folder's name is the user's: the import cannot work,
    // and the file stays.
    WriteWholeFile(DataFile(kImportWorkFolder), "a user's file");
    m_messages.messages.clear();
    Serve({{kResultsScript, HttpResponse("200 OK", cases[0].body)}});
    CScriptedProgress blocked;
    EXPECT_EQ(RunDownloadImport(DownloadImport::ResultsNewLeagues, blocked).result, kUpdateFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string> {kDownloadFailed}));
    EXPECT_EQ(Bytes(kImportWorkFolder), "a user's file");
    ExpectToolBuildsKept();
}

// The chosen file's folder may be one the user cannot write, and may hold a
// file of any name: the unpacking writes nothing there.
TEST_F(ImportWorkFilesTest, ALocalImportWritesNothingBesideItsFile)
{
    const std::string build = m_root.Path() + "/build";
    fs::create_directories(build);
    WriteWholeFile(build + "/today.lqr", Packed(LeaguesUpdateBytes("08.08.2026", {}, Section())));
    WriteWholeFile(build + "/today.lqr_", "the editor's notes");
    ASSERT_TRUE(LoadOpenCompetition(DataFile("Data/Test/League2026.qr")));
    WriteWholeFile(GetOpenedLeagueFilePath(), PackedLeagueFile());
    const struct
    {
        LocalImport kind;
        std::string file;
        const char* message;
    } cases[] = {
        {LocalImport::LeagueFile, build + "/today.lqr", "Results/New leagues import finished"},
        // "O.l.i" reads the league file of the data directory itself.
        {LocalImport::OpenedLeagueFile, GetOpenedLeagueFilePath(), "League import finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_messages.messages.clear();
        const std::string folder = fs::path(c.file).parent_path().string();
        const std::set<std::string> before = Entries(folder);
        const std::string file = ReadWholeFile(c.file);
        CWatchingProgress progress;
        progress.onPump = [&] {
            if (HasFailure())
                return;
            std::set<std::string> now = Entries(folder);
            now.erase(kImportWorkFolder);
            EXPECT_EQ(now, before);
        };
        EXPECT_EQ(RunLocalImport(c.kind, c.file, progress).result, kUpdateDone);
        EXPECT_GT(progress.watched, 0);
        EXPECT_EQ(Texts(), (std::vector<std::string> {c.message}));
        EXPECT_EQ(Entries(folder), before);
        EXPECT_EQ(ReadWholeFile(c.file), file);
        EXPECT_FALSE(fs::exists(DataFile(kImportWorkFolder)));
    }
    EXPECT_EQ(ReadWholeFile(build + "/today.lqr_"), "the editor's notes");

    // A build on a folder the user may only read imports all the same.
    for (const std::string& folder : {m_root.Path(), m_strDataDir, DataFile("Data"), DataFile("Data/Test")})
        SetPermissions(folder, 0777);
    SetPermissions(build, 0555);
    m_messages.messages.clear();
    int result = kUpdateFailed;
    {
        const CWithoutRootPowers user;
        if (!user.IsEffective()) {
            SetPermissions(build, 0755);
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        }
        CScriptedProgress progress;
        result = RunLocalImport(LocalImport::LeagueFile, build + "/today.lqr", progress).result;
    }
    SetPermissions(build, 0755);
    EXPECT_EQ(result, kUpdateDone);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Results/New leagues import finished"}));
}
