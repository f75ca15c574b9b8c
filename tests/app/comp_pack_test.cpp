/*
 * Tests the "Comp.pack" maintenance button by building a data directory with nested folders and
 * files, clicking the button, and comparing the log "ResPack.txt" with a file list worked out
 * separately by walking the directory in sorted-name order. The tool's own files (ResPack.txt,
 * Packer.out1, Packer.out2) are left out of both the walk and the log. A second click must give
 * the same log again. Another test takes read or list permission from one entry and checks that
 * the log stops there and one error names it. A last test checks that the button is hidden outside
 * maintenance mode.
 */
#include "maintenance_window_fixture.h"

#include <filesystem>
#include <algorithm>
#include <functional>

namespace {

// The main window of the maintenance mode in a data directory with sub-folders.
class CompPackTest : public MaintenanceWindowFixture
{
protected:
    // Creates the parent folders first, so nested names such as "Data/Old/exact.bin" can be
    // written into a fresh directory.
    void Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_data.File(name)).parent_path());
        WriteWholeFile(m_data.File(name), bytes);
    }

    void ClickCompPack()
    {
        // If the button is missing, the ASSERT returns from this helper only; the failure is still
        // recorded, but the calling test goes on.
        auto* button = m_pWindow->findChild<QPushButton*>(QStringLiteral("compPack"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Comp.pack"));
        EXPECT_TRUE(button->isVisibleTo(m_pWindow));
        button->click();
    }

    // Reads the log as raw bytes, so the "\r\n" line ends take part in every comparison.
    std::string Log() const { return ReadWholeFile(m_data.File("ResPack.txt")); }
};

TEST_F(CompPackTest, ChecksEveryFileOfTheDataDirectoryButItsOwn)
{
    // A patterned, non-uniform content: byte i is i*7919 % 251, so byte 1 is 7919 - 31*251 = 138,
    // and every byte stays within 0..250.
    std::string big(250000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7919 % 251);
    // Names with spaces, an empty file and files in sub-folders must all come through unchanged in
    // the log.
    Write("Data/ANG1 2006-2007.qr", big);
    Write("Data/Old/empty.qri", "");
    Write("Data/Old/exact.bin", std::string(100000, 'e'));
    Write("import.lqr_", "results");
    Write("zz last.txt", "last");
    // The tool's own files of an earlier run are not checked.
    Write("ResPack.txt", "old log");
    Write("Packer.out1", "old stream");
    Write("Packer.out2", "old copy");

    // Every file in the walk's order: each folder's entries by their names'
    // bytes, a folder entered where it is met.
    std::vector<std::string> files;
    // A std::function is needed so the lambda can call itself for each sub-folder.
    std::function<void(const std::string&)> list = [&](const std::string& folder) {
        // directory_iterator gives no set order, so the entries are sorted by file name before
        // they are walked.
        std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(folder), {});
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            if (entry.is_directory())
                list(folder + "/" + name);
            else if (name != "ResPack.txt" && name != "Packer.out1" && name != "Packer.out2")
                files.push_back(folder + "/" + name);
        }
    };
    // Starts at the data directory root, so every expected line carries the same full path the
    // tool writes.
    list(m_data.Path());
    // The five files written above must all be found, or the comparison below would prove little.
    ASSERT_GE(files.size(), 5u);

    ClickCompPack();

    // Each file gives one line, "File <path>\r\n", in the walk's order.
    std::string expected;
    for (const std::string& file : files)
        expected += "File " + file + "\r\n";
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(m_messages.messages.empty());
    // "zz last.txt" sorts after "Data", "import.lqr_" and the excluded "Packer"/"ResPack" names,
    // so it is the last file walked, and its content "last" is what this copy holds.
    EXPECT_TRUE(ReadWholeFile(m_data.File("Packer.out2")) == "last") << "the last file's copy stays";

    // A second run starts a new log.
    ClickCompPack();
    // Equal to a single run's log, so the second run replaced the old log rather than adding to
    // it.
    EXPECT_EQ(Log(), expected);
}

TEST_F(CompPackTest, AFileThatCannotBeReadOrAFolderThatCannotBeListedEndsTheCheckAndTheLogKeepsItsLines)
{
    // In the file case the locked file is still logged as the last line; in the folder case "b"
    // cannot be listed, so "a.txt" is the last line.
    const struct
    {
        const char* locked;   // taken away from an ordinary user
        bool folder;          // else a file
        const char* lastFile; // the last line of the log
    } cases[] = {
        {"b/locked.dat", false, "b/locked.dat"},
        {"b", true, "a.txt"},
    };
    // Each case rewrites the files and resets permissions, so a lock from the previous case does
    // not carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        m_messages.messages.clear();
        Write("a.txt", "first");
        Write("b/locked.dat", "secret");
        Write("c.txt", "never reached");
        SetPermissions(m_data.Path(), 0777);
        SetPermissions(m_data.File("b"), 0777);
        if (c.folder) {
            // The guard lives to the end of this block, so the click runs while it is in place.
            const CUnlistableFolder locked(m_data.File(c.locked));
            if (!locked.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            ClickCompPack();
        } else {
            SetPermissions(m_data.File(c.locked), 0);
            const CWithoutRootPowers user;
            if (!user.IsEffective())
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            ClickCompPack();
        }
        // Restores a writable mode so the next case's Write to this file succeeds.
        SetPermissions(m_data.File("b/locked.dat"), 0644);
        const std::string log = Log();
        EXPECT_NE(log.find("File " + m_data.File("a.txt") + "\r\n"), std::string::npos);
        // The log must end at the entry where the check stopped, and "c.txt", which comes after
        // "b", must never appear.
        EXPECT_TRUE(log.ends_with("File " + m_data.File(c.lastFile) + "\r\n")) << log;
        EXPECT_EQ(log.find("c.txt"), std::string::npos);
        EXPECT_EQ(log.find("ERROR"), std::string::npos);
        // Exactly one error message, which names the locked entry.
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, "File problem : " + m_data.File(c.locked));
        EXPECT_EQ(m_messages.messages[0].caption, "Error");
    }
}

TEST(CompPackButtonTest, TheOrdinaryModeHasNoMaintenanceStrip)
{
    CQuorlinDlg ordinary(0);
    // The button exists in this window too, but must not be visible in it.
    auto* button = ordinary.findChild<QPushButton*>(QStringLiteral("compPack"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisibleTo(&ordinary));
}

} // namespace
