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
#include <map>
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

// The user's files of the work files' names lie outside the data directory,
// where a link of the work folder or of a work file leads. A link of the
// folder to them is refused by name before anything is written; a dangling
// link, or one to an empty folder, gives way to a folder of the imports' own;
// a link that stays inside the data directory is used; a work file's link is
// dropped, never followed. The user's files stay as they were, also through
// the start-up's removal of leftovers.
TEST_F(ImportWorkFilesTest, NothingOutsideTheDataDirectoryIsWrittenOrRemovedThroughALink)
{
    const std::string outside = m_root.Path() + "/outside";
    const std::string build = m_root.Path() + "/build";
    fs::create_directories(outside);
    fs::create_directories(build);
    const char* const workNames[] = {"import.lqr.download", "import.lqr.unpacked", "Bookmakers.dat.download"};
    std::map<std::string, std::string> theirs;
    for (const char* name : workNames) {
        theirs[name] = std::string("the user's ") + name;
        WriteWholeFile(outside + "/" + name, theirs[name]);
    }
    const auto outsideNow = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(outside))
            files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
        return files;
    };
    const std::string work = DataFile(kImportWorkFolder);
    const std::string leadsOutside = "The imports keep their work files in\n" + work +
                                     "\nwhich leads outside the data directory, to\n" +
                                     fs::canonical(outside).string() + "\n";

    const std::string update = Packed(LeaguesUpdateBytes("08.08.2026", {}, Section()));
    WriteWholeFile(build + "/import.lqr", update);
    Serve({{kResultsScript, HttpResponse("200 OK", update)},
           {"/download/bookmakers.dat", HttpResponse("200 OK", BookmakersListBytes())}});
    const struct
    {
        const char* name;
        const char* message;
        std::function<bool()> run; // true when it was done
    } imports[] = {
        {"a download", "Results/New leagues import finished",
         [] {
             CScriptedProgress progress;
             return RunDownloadImport(DownloadImport::ResultsNewLeagues, progress).result == kUpdateDone;
         }},
        {"a local file", "Results/New leagues import finished",
         [&] {
             CScriptedProgress progress;
             return RunLocalImport(LocalImport::LeagueFile, build + "/import.lqr", progress).result == kUpdateDone;
         }},
        {"the bookmakers", "Bookmakers import finished",
         [] {
             CScriptedProgress progress;
             return RunBookmakersImport(progress);
         }},
    };
    const std::string empty = m_root.Path() + "/empty";
    fs::create_directories(empty);
    fs::create_directories(DataFile("Work"));
    enum Outcome { Refused, OwnFolder, LinkUsed };
    const struct
    {
        const char* name;
        std::function<void()> makeWork;
        Outcome outcome;
    } places[] = {
        {"a link to the user's folder", [&] { fs::create_directory_symlink(outside, work); }, Refused},
        {"a dangling link", [&] { fs::create_directory_symlink(outside + "/gone", work); }, OwnFolder},
        {"a link to an empty folder", [&] { fs::create_directory_symlink(empty, work); }, OwnFolder},
        {"a link inside the data directory", [&] { fs::create_directory_symlink("Work", work); }, LinkUsed},
        {"a folder of links to the user's files",
         [&] {
             fs::create_directory(work);
             for (const char* name : workNames)
                 fs::create_symlink(outside + "/" + name, work + "/" + name);
         },
         OwnFolder},
    };
    for (const auto& place : places) {
        for (const auto& import : imports) {
            SCOPED_TRACE(std::string(place.name) + ", " + import.name);
            fs::remove_all(work); // a link goes, not what it leads to
            place.makeWork();
            m_messages.messages.clear();
            const std::string season = Bytes("Data/Test/League2026.qr");
            EXPECT_EQ(import.run(), place.outcome != Refused);
            EXPECT_EQ(outsideNow(), theirs);
            EXPECT_TRUE(fs::is_empty(empty));
            ASSERT_EQ(m_messages.messages.size(), 1u);
            if (place.outcome == Refused) {
                EXPECT_EQ(m_messages.messages[0].text.rfind(leadsOutside, 0), 0u) << m_messages.messages[0].text;
                EXPECT_EQ(m_messages.messages[0].caption, "Error");
                EXPECT_EQ(Bytes("Data/Test/League2026.qr"), season);
                EXPECT_TRUE(fs::is_symlink(work)) << "the user's link stays";
            } else {
                EXPECT_EQ(m_messages.messages[0].text, import.message);
                EXPECT_EQ(fs::is_symlink(work), place.outcome == LinkUsed);
            }
            RemoveImportLeftovers(m_strDataDir);
            EXPECT_EQ(outsideNow(), theirs);
        }
    }
}
