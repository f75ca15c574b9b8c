#include "platform/directory_index.h"

#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsQrName(const std::string& name)
{
    return name.size() > 3 && EqualsIgnoringCase(name.substr(name.size() - 3), ".qr");
}

// The files of that name below a folder as a fresh walk finds them, and the
// folders it cannot list, in its order.
CDirectoryIndex::CFound WalkFor(const std::string& root, const std::string& name)
{
    CDirectoryIndex::CFound found;
    WalkDirectoryTree(root, [&](const std::string& path, const std::string& fileName) {
        if (IsQrName(fileName) && EqualsIgnoringCase(fileName, name))
            found.files.push_back({path, fs::is_symlink(path)});
        return false;
    }, [&](const std::string& folder) {
        found.unlistedFolders.push_back(folder);
        return false;
    });
    return found;
}

std::string Describe(const CDirectoryIndex::CFound& found)
{
    std::string text;
    for (const auto& file : found.files)
        text += file.path + (file.isLink ? " (link)" : "") + (fs::exists(file.path) ? "" : " (no such file)") + "; ";
    for (const std::string& folder : found.unlistedFolders)
        text += "unlisted " + folder + "; ";
    return text;
}

// Where the index's answers differ from a fresh walk's, for a process that
// cannot report through the test framework; empty when they agree.
std::string DifferencesFromWalk(CDirectoryIndex& index, const std::string& root, const std::vector<std::string>& names)
{
    std::string differences;
    for (const std::string& name : names) {
        const std::string indexed = Describe(index.Find(name));
        const std::string walked = Describe(WalkFor(root, name));
        if (indexed != walked)
            differences += name + ": index [" + indexed + "], walk [" + walked + "]\n";
    }
    return differences;
}

// The index of a folder beside what a walk of it gives at the moment of the
// question: every answer must be the walk's.
class DirectoryIndexTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPermissions(m_root.Path(), 0755); }

    std::string File(const std::string& name) const { return m_root.File(name); }

    // The files of that name (ignoring case) and the unlisted folders, as a
    // fresh walk finds them, in its order.
    CDirectoryIndex::CFound Walk(const std::string& name) const { return WalkFor(m_root.Path(), name); }

    void ExpectAsWalked(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const CDirectoryIndex::CFound walked = Walk(name);
            const CDirectoryIndex::CFound indexed = m_index.Find(name);
            EXPECT_EQ(Describe(indexed), Describe(walked));
            for (const auto& file : indexed.files)
                EXPECT_TRUE(fs::exists(file.path)) << file.path;
            if (walked.files.size() > 1) {
                const CDirectoryIndex::CFound firstTwo = m_index.Find(name, 2);
                ASSERT_EQ(firstTwo.files.size(), 2u);
                EXPECT_EQ(firstTwo.files[1].path, walked.files[1].path);
            }
        }
    }

    CTempFolder m_root;
    CDirectoryIndex m_index {m_root.Path(), IsQrName};
};

const std::vector<std::string> kNames = {"Season.qr", "season.QR", "Only.qr", "Old.qr", "Moved.qr", "New.qr",
                                         "Copied.qr", "Deep.qr", "Alias.qr", "Dangling.qr", "Away.qr",
                                         "Nowhere.qr", "Other.qrx", "notes.txt", "", "Sub/Only.qr"};

} // namespace

// One walk, then every change below the folder, whoever makes it, is taken in
// without walking again: writes as the program makes them (a new file put in
// place by a rename), a rename and a removal, a file copied in and a folder
// removed from outside, folders made, moved and replaced, links that come to
// lead to a file or to none.
TEST_F(DirectoryIndexTest, AnswersAsAWalkAfterEveryChangeWithOneWalk)
{
    CTempFolder outside;
    for (const char* folder : {"England", "Backup", "Deep/er", "Dutch!"})
        fs::create_directories(File(folder));
    for (const char* file : {"England/Season.qr", "Backup/season.QR", "England/Only.qr", "Deep/er/Old.Qr",
                             "Other.qrx", "England/notes.txt", "Dutch!/Moved.qr"})
        WriteWholeFile(File(file), "x");
    WriteWholeFile(outside.File("Away.qr"), "x");
    fs::create_symlink(File("England/Only.qr"), File("Alias.qr"));
    fs::create_symlink(outside.File("Away.qr"), File("Away.qr"));
    fs::create_symlink(File("Nowhere.qr"), File("Dangling.qr"));
    fs::create_directory_symlink(outside.Path(), File("Linked"));
    ExpectAsWalked(kNames);

    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a new file put in place as the program writes", [&] { WriteWholeFile(File("England/New.qr"), "x"); }},
        {"a file written again", [&] { WriteWholeFile(File("England/Season.qr"), "y"); }},
        {"a rename", [&] { fs::rename(File("England/New.qr"), File("Backup/new.qr")); }},
        {"a removal", [&] { fs::remove(File("Backup/season.QR")); }},
        {"a file copied in", [&] { fs::copy_file(File("England/Only.qr"), File("Deep/Copied.qr")); }},
        {"a file written in place", [&] { std::ofstream(File("Deep/er/copied.qr")) << "z"; }},
        {"a folder removed", [&] { fs::remove_all(File("Deep")); }},
        {"a folder made with files", [&] {
             fs::create_directories(File("Deep/est"));
             WriteWholeFile(File("Deep/est/Deep.qr"), "x");
             WriteWholeFile(File("Deep/Season.qr"), "x");
         }},
        {"a folder moved into another", [&] { fs::rename(File("Deep"), File("Backup/Deep")); }},
        {"a folder moved out", [&] { fs::rename(File("Backup/Deep"), outside.File("Deep")); }},
        {"a folder moved in", [&] { fs::rename(outside.File("Deep"), File("Moved in")); }},
        {"a folder replaced by another of its name", [&] {
             fs::remove_all(File("Dutch!"));
             fs::create_directories(File("Dutch!/Inner"));
             WriteWholeFile(File("Dutch!/Inner/Only.qr"), "x");
         }},
        {"a file replaced by a folder of its name", [&] {
             fs::remove(File("England/Only.qr"));
             fs::create_directories(File("England/Only.qr"));
             WriteWholeFile(File("England/Only.qr/Season.qr"), "x");
         }},
        {"a dangling link that comes to lead to a file", [&] { WriteWholeFile(File("Nowhere.qr"), "x"); }},
        {"a link whose file goes", [&] { fs::remove(outside.File("Away.qr")); }},
        {"a link whose file comes back", [&] { WriteWholeFile(outside.File("Away.qr"), "x"); }},
        {"a link made to a folder", [&] { fs::create_directory_symlink(File("England"), File("Old.qr")); }},
        {"a file in a linked folder", [&] { WriteWholeFile(outside.File("Season.qr"), "x"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectAsWalked(kNames);
    }
    EXPECT_EQ(m_index.GetWalkCount(), 1u);
}

// A folder that cannot be listed is told at its place in the walk's order,
// and comes into the index once its permissions let it be listed again. (Run
// as root, the test takes an ordinary user's rights for the while, and the
// index walks again with each change of them.)
TEST_F(DirectoryIndexTest, AFolderThatCannotBeListedIsToldUntilItCanBe)
{
    for (const char* folder : {"A", "Hidden/Deeper", "Z"})
        fs::create_directories(File(folder));
    for (const char* file : {"A/Season.qr", "Hidden/Kept.qr", "Hidden/Deeper/Season.qr", "Z/Only.qr"})
        WriteWholeFile(File(file), "x");
    const std::vector<std::string> names = {"Season.qr", "Kept.qr", "Only.qr", "Missing.qr"};
    ExpectAsWalked(names);
    {
        const CUnlistableFolder locked(File("Hidden"));
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        ExpectAsWalked(names);
        ASSERT_EQ(m_index.Find("Kept.qr").unlistedFolders, std::vector<std::string> {File("Hidden")});
    }
    ExpectAsWalked(names);
    EXPECT_EQ(m_index.Find("Kept.qr").files.size(), 1u);
}

// Where no watch can tell of a change, every question walks: here the start
// folder, which is not there at the first question.
TEST_F(DirectoryIndexTest, AStartFolderThatIsNotThereYetIsWalkedAtEveryQuestion)
{
    CDirectoryIndex index(File("Later"), IsQrName);
    EXPECT_TRUE(index.Find("Season.qr").files.empty());
    fs::create_directories(File("Later/Sub"));
    WriteWholeFile(File("Later/Sub/Season.qr"), "x");
    const CDirectoryIndex::CFound found = index.Find("season.qr");
    ASSERT_EQ(found.files.size(), 1u);
    EXPECT_EQ(found.files[0].path, File("Later/Sub/Season.qr"));
    EXPECT_EQ(index.GetWalkCount(), 2u);
}

// A backslash is a letter of a name on disk: a folder named "Backup\" is no
// separator, its files lie at real paths, and forgetting it (when it goes)
// forgets it alone.
TEST_F(DirectoryIndexTest, AFolderNamedWithATrailingBackslashIsAFolderLikeAnother)
{
    for (const char* folder : {"Backup\\", "Old\\/Inner\\", "Old"})
        fs::create_directories(File(folder));
    for (const char* file : {"Backup\\/Season.qr", "Old\\/Only.qr", "Old\\/Inner\\/Deep.qr", "Old/Season.qr"})
        WriteWholeFile(File(file), "x");
    const std::vector<std::string> names = {"Season.qr", "Only.qr", "Deep.qr", "New.qr"};
    ExpectAsWalked(names);
    ASSERT_EQ(m_index.Find("Only.qr").files.size(), 1u);
    EXPECT_EQ(m_index.Find("Only.qr").files[0].path, File("Old\\/Only.qr"));

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a file made in it", [&] { WriteWholeFile(File("Backup\\/New.qr"), "x"); }},
        {"a file removed from it", [&] { fs::remove(File("Backup\\/Season.qr")); }},
        {"the folder removed", [&] { fs::remove_all(File("Backup\\")); }},
        {"a folder below it removed", [&] { fs::remove_all(File("Old\\/Inner\\")); }},
        {"the folder renamed", [&] { fs::rename(File("Old\\"), File("Older\\")); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        ExpectAsWalked(names);
    }
    EXPECT_EQ(m_index.GetWalkCount(), 1u);
}

// A folder above the start folder renamed, replaced or closed: the way down
// leads elsewhere, and the index answers from the folder that is there now.
// The folders above are watched; where the way holds a link they cannot all
// be, and each question checks the way instead.
TEST_F(DirectoryIndexTest, AStartFolderWhosePathLeadsElsewhereIsWalkedAgain)
{
    fs::create_directory_symlink(File("Parent"), File("Way"));
    for (const char* start : {"Parent/Data", "Way/Data"}) {
        SCOPED_TRACE(start);
        fs::remove_all(File("Parent"));
        fs::remove_all(File("Before"));
        fs::create_directories(File("Parent/Data/England"));
        WriteWholeFile(File("Parent/Data/England/Season.qr"), "x");
        WriteWholeFile(File("Parent/Data/Old.qr"), "x");
        const std::string folder = File(start);
        CDirectoryIndex index(folder, IsQrName);
        const std::vector<std::string> names = {"Season.qr", "Old.qr", "New.qr"};
        EXPECT_EQ(DifferencesFromWalk(index, folder, names), "");

        // The parent renamed and a new folder in its old place.
        fs::rename(File("Parent"), File("Before"));
        fs::create_directories(File("Parent/Data"));
        WriteWholeFile(File("Parent/Data/New.qr"), "x");
        EXPECT_EQ(DifferencesFromWalk(index, folder, names), "");
        EXPECT_EQ(index.Find("New.qr").files.size(), 1u);
        EXPECT_TRUE(index.Find("Season.qr").files.empty());

        // A folder above that can no longer be passed: the ordinary user
        // walks once, then loses the way (root gives it, as owner of it).
        {
            const CWithoutRootPowers user;
            if (!user.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            EXPECT_EQ(index.Find("New.qr").files.size(), 1u);
        }
        SetPermissions(File("Parent"), 0);
        {
            const CWithoutRootPowers user;
            EXPECT_EQ(DifferencesFromWalk(index, folder, names), "");
            EXPECT_TRUE(index.Find("New.qr").files.empty());
        }
        SetPermissions(File("Parent"), 0755);
        EXPECT_EQ(DifferencesFromWalk(index, folder, names), "");
    }
}

// A link on the way down leads through folders the index does not watch: each
// question checks the way, and a link led elsewhere is followed.
TEST_F(DirectoryIndexTest, AStartFolderReachedThroughALinkFollowsTheLink)
{
    for (const char* folder : {"First/Data", "Second/Data"})
        fs::create_directories(File(folder));
    WriteWholeFile(File("First/Data/Old.qr"), "x");
    WriteWholeFile(File("Second/Data/New.qr"), "x");
    fs::create_directory_symlink(File("First"), File("Way"));
    CDirectoryIndex index(File("Way/Data"), IsQrName);
    const std::vector<std::string> names = {"Old.qr", "New.qr"};
    EXPECT_EQ(DifferencesFromWalk(index, File("Way/Data"), names), "");
    EXPECT_EQ(index.Find("Old.qr").files.size(), 1u);

    fs::remove(File("Way"));
    fs::create_directory_symlink(File("Second"), File("Way"));
    EXPECT_EQ(DifferencesFromWalk(index, File("Way/Data"), names), "");
    EXPECT_TRUE(index.Find("Old.qr").files.empty());
}

// A change of the mounts walks again, once (here the change is told by the
// probe that stands for the mount table).
TEST_F(DirectoryIndexTest, AChangeOfTheMountsWalksAgainOnce)
{
    WriteWholeFile(File("Season.qr"), "x");
    std::atomic<bool> mounted {false};
    CDirectoryIndex index(m_root.Path(), IsQrName, [&] { return mounted.exchange(false); });
    index.Find("Season.qr");
    index.Find("Season.qr");
    EXPECT_EQ(index.GetWalkCount(), 1u);
    mounted = true;
    index.Find("Season.qr");
    index.Find("Season.qr");
    EXPECT_EQ(index.GetWalkCount(), 2u);
}

namespace {

// Runs the check in a child process with a mount namespace of its own (its
// mounts vanish with it): its differences, or "skip" when no namespace could
// be made here.
std::string InMountNamespace(const std::function<std::string()>& check)
{
    int report[2];
    if (::pipe(report) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        std::string result;
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            result = "skip";
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            result = "skip";
        else
            result = check();
        const ssize_t written = ::write(report[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result += "the checking process failed";
    return result;
}

} // namespace

// A file system mounted over a folder below hides what was there and shows
// its own files; a folder reached at two paths (a bind mount) shows each
// change at both; an unmount shows the hidden files again.
TEST_F(DirectoryIndexTest, MountsBelowTheFolderAreAnsweredAsAWalkWouldFindThem)
{
    for (const char* folder : {"Mounted", "Shared", "Twice"})
        fs::create_directories(File(folder));
    WriteWholeFile(File("Mounted/Hidden.qr"), "x");
    WriteWholeFile(File("Shared/Season.qr"), "x");
    const std::string root = m_root.Path();
    const std::string result = InMountNamespace([&] {
        const std::vector<std::string> names = {"Hidden.qr", "Shown.qr", "Season.qr", "New.qr"};
        CDirectoryIndex index(root, IsQrName);
        std::string differences = DifferencesFromWalk(index, root, names);
        const auto step = [&](const std::string& what, bool done) {
            if (!done)
                return differences += what + " could not be done\n", void();
            const std::string found = DifferencesFromWalk(index, root, names);
            if (!found.empty())
                differences += "after " + what + ":\n" + found;
        };
        const std::string mounted = root + "/Mounted";
        step("a tmpfs mounted over a folder",
             ::mount("none", mounted.c_str(), "tmpfs", 0, nullptr) == 0 &&
                 (WriteWholeFile(mounted + "/Shown.qr", "x"), true));
        step("a folder bound at a second path",
             ::mount((root + "/Shared").c_str(), (root + "/Twice").c_str(), nullptr, MS_BIND, nullptr) == 0);
        step("a file removed at one of its paths", fs::remove(root + "/Shared/Season.qr"));
        step("a file made at the other", (WriteWholeFile(root + "/Twice/New.qr", "x"), true));
        step("the tmpfs unmounted", ::umount(mounted.c_str()) == 0);
        if (index.Find("New.qr").files.size() != 2)
            differences += "the bound folder's new file is not found at both paths\n";
        return differences;
    });
    if (result == "skip")
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(result, "");
}
