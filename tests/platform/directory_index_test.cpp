#include "platform/directory_index.h"

#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsQrName(const std::string& name)
{
    return name.size() > 3 && EqualsIgnoringCase(name.substr(name.size() - 3), ".qr");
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
    CDirectoryIndex::CFound Walk(const std::string& name) const
    {
        CDirectoryIndex::CFound found;
        WalkDirectoryTree(m_root.Path(), [&](const std::string& path, const std::string& fileName) {
            if (IsQrName(fileName) && EqualsIgnoringCase(fileName, name))
                found.files.push_back({path, fs::is_symlink(path)});
            return false;
        }, [&](const std::string& folder) {
            found.unlistedFolders.push_back(folder);
            return false;
        });
        return found;
    }

    void ExpectAsWalked(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const CDirectoryIndex::CFound walked = Walk(name);
            const CDirectoryIndex::CFound indexed = m_index.Find(name);
            std::vector<std::string> walkedPaths, indexedPaths;
            for (const auto& file : walked.files)
                walkedPaths.push_back(file.path + (file.isLink ? " (link)" : ""));
            for (const auto& file : indexed.files)
                indexedPaths.push_back(file.path + (file.isLink ? " (link)" : ""));
            EXPECT_EQ(indexedPaths, walkedPaths);
            EXPECT_EQ(indexed.unlistedFolders, walked.unlistedFolders);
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
