/*
 * Checks WalkDirectoryTree and the path helpers. A walk hands each file's full path and name to a
 * visitor, in depth-first name order, and can report folders it cannot list to a second callback.
 * Either callback returning true stops the walk, and the walk's result tells whether it was
 * stopped. The path tests cover joining with '/', finding the last separator of either kind, and
 * deciding whether a path resolves to a place inside a folder.
 */
#include "platform/directory_walk.h"

#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

TEST(DirectoryWalk, VisitsEveryFileDepthFirstInNameOrder)
{
    CTempFolder root;
    fs::create_directories(root.File("b/inner"));
    fs::create_directories(root.File("a"));
    WriteWholeFile(root.File("c.qr"), "");
    WriteWholeFile(root.File("a/x.qr"), "");
    WriteWholeFile(root.File("b/inner/y.txt"), "");
    WriteWholeFile(root.File("b/z.qr"), "");

    std::vector<std::string> seen;
    const bool stopped = WalkDirectoryTree(root.Path(), [&](const std::string& path, const std::string& name) {
        // The path must be the parent part joined to the name by one separator: for ".../b/z.qr"
        // with name "z.qr", the part before "/z.qr" joined to "z.qr" gives the path back.
        EXPECT_EQ(path, JoinPath(path.substr(0, path.size() - name.size() - 1), name));
        seen.push_back(path.substr(root.Path().size() + 1));
        return false;
    });
    EXPECT_FALSE(stopped);
    // Only files reach the visitor, and a folder is entered at its place among its siblings: "a"
    // comes before "b", and inside b "inner" comes before "z.qr".
    EXPECT_EQ(seen, (std::vector<std::string> {"a/x.qr", "b/inner/y.txt", "b/z.qr", "c.qr"}));
}

TEST(DirectoryWalk, StopsWhenTheVisitorSaysSo)
{
    CTempFolder root;
    WriteWholeFile(root.File("1"), "");
    WriteWholeFile(root.File("2"), "");
    int visits = 0;
    // The visitor returns true on its first call, so the walk ends there and reports that it was
    // stopped.
    EXPECT_TRUE(WalkDirectoryTree(root.Path(), [&](const std::string&, const std::string&) { return ++visits == 1; }));
    EXPECT_EQ(visits, 1);
}

TEST(DirectoryWalk, DoesNotFollowLinksToFolders)
{
    CTempFolder root;
    fs::create_directories(root.File("sub"));
    WriteWholeFile(root.File("sub/file.qr"), "");
    fs::create_directory_symlink(root.Path(), root.File("sub/loop"));
    int visits = 0;
    WalkDirectoryTree(root.Path(), [&](const std::string&, const std::string&) {
        ++visits;
        return false;
    });
    // The link leads back to the root; had it been followed, the walk would loop, and the link
    // itself is not visited either.
    EXPECT_EQ(visits, 1);
}

TEST(DirectoryWalk, AMissingFolderHasNothing)
{
    int unlisted = 0;
    EXPECT_FALSE(WalkDirectoryTree(
        "/no/such/folder/anywhere", [](const std::string&, const std::string&) { return true; },
        [&](const std::string&) { return ++unlisted > 0; }));
    // A missing start folder is not reported as unlisted; the walk finds nothing and returns
    // false.
    EXPECT_EQ(unlisted, 0) << "nothing hidden: there is nothing to list";
    EXPECT_FALSE(FolderExists("/no/such/folder/anywhere"));
}

TEST(DirectoryWalk, FoldersThatCannotBeListedAreToldAtTheirPlaceAndTheRestIsVisited)
{
    CTempFolder root;
    SetPermissions(root.Path(), 0755);
    fs::create_directories(root.File("b/locked"));
    WriteWholeFile(root.File("a.qr"), "");
    WriteWholeFile(root.File("b/locked/hidden.qr"), "");
    WriteWholeFile(root.File("b/z.qr"), "");
    WriteWholeFile(root.File("c.qr"), "");

    std::vector<std::string> seen, seenWithout, seenStopped;
    // stoppedWithout starts as true, so the later EXPECT_FALSE can pass only if the walk really
    // returned false.
    bool stopped = false, stoppedWithout = true;
    const auto relative = [&](const std::string& path) { return path.substr(root.Path().size() + 1); };
    {
        const CUnlistableFolder locked(root.File("b/locked"));
        // Where the process can list the folder anyway, as root can, nothing here would be tested.
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        stopped = WalkDirectoryTree(
            root.Path(),
            [&](const std::string& path, const std::string&) {
                seen.push_back(relative(path));
                return false;
            },
            [&](const std::string& folder) {
                seen.push_back("unlisted " + relative(folder));
                return false;
            });
        // With no unlisted callback, the locked folder is passed over without a word.
        stoppedWithout = WalkDirectoryTree(root.Path(), [&](const std::string& path, const std::string&) {
            seenWithout.push_back(relative(path));
            return false;
        });
        // Here the unlisted callback stops the walk at b/locked, so b/z.qr and c.qr, which come
        // after it, are never visited.
        WalkDirectoryTree(
            root.Path(),
            [&](const std::string& path, const std::string&) {
                seenStopped.push_back(relative(path));
                return false;
            },
            [](const std::string&) { return true; });
    }
    EXPECT_FALSE(stopped);
    EXPECT_EQ(seen, (std::vector<std::string> {"a.qr", "unlisted b/locked", "b/z.qr", "c.qr"}));
    EXPECT_FALSE(stoppedWithout);
    EXPECT_EQ(seenWithout, (std::vector<std::string> {"a.qr", "b/z.qr", "c.qr"}));
    EXPECT_EQ(seenStopped, (std::vector<std::string> {"a.qr"}));

    // The start folder itself.
    std::vector<std::string> unlistedStart;
    {
        // Unlike a missing folder, a start folder that exists but cannot be listed is reported
        // under its own path.
        const CUnlistableFolder locked(root.File("b"));
        WalkDirectoryTree(
            root.File("b"), [](const std::string&, const std::string&) { return false; },
            [&](const std::string& folder) {
                unlistedStart.push_back(folder);
                return false;
            });
    }
    EXPECT_EQ(unlistedStart, (std::vector<std::string> {root.File("b")}));
}

// Names from the disk are joined with '/' (a backslash is a letter of a name
// there); names from files are split at either separator.
TEST(Paths, JoinWithSlashesAndSplitAtEitherSeparator)
{
    EXPECT_EQ(JoinPath("data", "x.qr"), "data/x.qr");
    EXPECT_EQ(JoinPath("data/", "x.qr"), "data/x.qr");
    // The backslash stays as a letter of the folder's name, so a slash is still added.
    EXPECT_EQ(JoinPath("data\\", "x.qr"), "data\\/x.qr");
    EXPECT_EQ(JoinPath("", "x.qr"), "x.qr");
    // The separators are at index 1 and 3 whatever their kind, and the later one wins.
    EXPECT_EQ(FindLastPathSeparator("a/b\\c"), 3u);
    EXPECT_EQ(FindLastPathSeparator("a\\b/c"), 3u);
    EXPECT_EQ(FindLastPathSeparator("abc"), std::string::npos);
}

// A name leads inside a folder only when the place it resolves to does: ".."
// that climbs out and links that point elsewhere are caught, links that stay
// inside are not; the folder itself is no place inside it.
TEST(Paths, InsideAFolderIsWhereThePathResolvesTo)
{
    CTempFolder root;
    fs::create_directories(root.File("data/Sub"));
    fs::create_directories(root.File("outside"));
    fs::create_directory_symlink(root.File("outside"), root.File("data/LinkOut"));
    fs::create_directory_symlink(root.File("data/Sub"), root.File("data/LinkIn"));
    WriteWholeFile(root.File("outside/x.qr"), "");
    fs::create_symlink(root.File("outside/x.qr"), root.File("data/fileOut.qr"));
    const std::string data = root.File("data");

    struct Case
    {
        const char* path; // below root
        bool inside;
    };
    // Missing folders on the way still resolve ("data/Missing/../../x.qr" lands at root/x.qr), and
    // "database" shows that sharing the folder's name as a prefix is not enough.
    const Case cases[] = {
        {"data/x.qr", true},
        {"data/Sub/x.qr", true},
        {"data/New/Deeper/x.qr", true},
        {"data/Sub/../x.qr", true},
        {"data/LinkIn/x.qr", true},
        {"data", false},
        {"data/", false},
        {"data/Sub/..", false},
        {"data/../x.qr", false},
        {"data/Sub/../../outside/x.qr", false},
        {"data/Missing/../../x.qr", false},
        {"outside/x.qr", false},
        {"data/LinkOut/x.qr", false},
        {"data/LinkOut/New/x.qr", false},
        {"data/fileOut.qr", false},
        {"database/x.qr", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInsideFolder(root.File(c.path), data), c.inside) << c.path;
    EXPECT_FALSE(IsPathInsideFolder("/etc/passwd", data));
    // A trailing slash on the folder's path does not change the answer.
    EXPECT_TRUE(IsPathInsideFolder(root.File("data/x.qr"), data + "/"));
}
