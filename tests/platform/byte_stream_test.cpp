/*
 * Tests the file layer. CBinaryFile reads and writes files on disk, WriteWholeFile and
 * ReadWholeFile wrap it for whole contents, RemoveTemporaryFiles cleans up after cut-short writes,
 * and CMemoryFile keeps bytes in memory. A file opened for writing goes to a temporary file beside
 * it, which Close puts in place of the old one, so a failure or a missing Close leaves the old
 * content and no temporary file. Errors come out as CFileException or CArchiveException carrying
 * the file name. Each test works in a CTempFolder, and the link tests also check that links,
 * target permissions and folder contents are kept.
 */
#include "platform/byte_stream.h"
#include "platform/exceptions.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Counts the entries of a folder without recursing. The tests use it to see whether a temporary
// file was left behind.
size_t EntriesIn(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

} // namespace

TEST(BinaryFile, WritesReplaceTheFileOnlyOnClose)
{
    CTempFolder folder;
    const std::string path = folder.File("data.dat");
    WriteWholeFile(path, "old content");

    CBinaryFile file(path, CBinaryFile::Mode::Write);
    // The bytes go to the temporary file, so the old content stays readable until Close.
    file.Write("new", 3);
    EXPECT_EQ(ReadWholeFile(path), "old content") << "the file must not change before Close";
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file may stay behind";
}

TEST(BinaryFile, AnInterruptedWriteLeavesTheOldFile)
{
    CTempFolder folder;
    const std::string path = folder.File("data.dat");
    WriteWholeFile(path, "good");
    try {
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        file.Write("half", 4);
        // The exception destroys the file without Close, which must drop the temporary file and
        // keep the old content.
        throw std::runtime_error("failure while writing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadWholeFile(path), "good");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(BinaryFile, ANewFileTakesTheOldFilesPermissions)
{
    CTempFolder folder;
    const std::string path = folder.File("data.dat");
    WriteWholeFile(path, "x");
    ::chmod(path.c_str(), 0640);
    // The second write replaces the file made by the first, and the new file must carry the 0640
    // mode set on the old one.
    WriteWholeFile(path, "y");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(BinaryFile, OpenErrorsAreFileExceptionsWithTheName)
{
    CTempFolder folder;
    const std::string missing = folder.File("missing.dat");
    try {
        // Opening a missing file for reading must throw with the fileNotFound cause and the path
        // exactly as given.
        CBinaryFile file(missing, CBinaryFile::Mode::Read);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetCause(), CFileException::fileNotFound);
        EXPECT_EQ(e.GetFileName(), missing);
    }
    // A file in a folder that does not exist cannot be written.
    EXPECT_THROW(WriteWholeFile(folder.File("no/such/folder.dat"), "x"), CFileException);
    // A folder is not a file.
    EXPECT_THROW(ReadWholeFile(folder.Path()), CFileException);
}

TEST(BinaryFile, ReadExactThrowsEndOfFileAtTheEnd)
{
    CTempFolder folder;
    const std::string path = folder.File("short.dat");
    WriteWholeFile(path, "12345");
    CBinaryFile file(path, CBinaryFile::Mode::Read);
    EXPECT_EQ(file.GetLength(), 5u);
    char buffer[8];
    file.ReadExact(buffer, 3);
    EXPECT_EQ(file.GetPosition(), 3u);
    try {
        // Only two bytes are left after position 3, so asking for three must throw endOfFile
        // rather than return a short count as Read does.
        file.ReadExact(buffer, 3);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
        EXPECT_EQ(e.GetFileName(), path);
    }
}

TEST(BinaryFile, LengthAndPositionFollowReadsWritesAndSeeks)
{
    CTempFolder folder;
    const std::string path = folder.File("data.dat");
    CBinaryFile writer(path, CBinaryFile::Mode::Write);
    // While writing, the length counts the bytes written so far, giving 8 + 2 = 10 after the two
    // writes.
    EXPECT_EQ(writer.GetLength(), 0u);
    writer.Write("abcdefgh", 8);
    writer.Write("ij", 2);
    EXPECT_EQ(writer.GetPosition(), 10u);
    EXPECT_EQ(writer.GetLength(), 10u);
    writer.Close();
    EXPECT_EQ(writer.GetLength(), 0u) << "a closed file has no length";

    CBinaryFile reader(path, CBinaryFile::Mode::Read);
    EXPECT_EQ(reader.GetLength(), 10u);
    char buffer[16];
    EXPECT_EQ(reader.Read(buffer, 4), 4u);
    EXPECT_EQ(reader.GetPosition(), 4u);
    // Read returns what it could get, 6 of the 16 asked. At the end it then returns 0 and leaves
    // the position where it is.
    EXPECT_EQ(reader.Read(buffer, 16), 6u) << "a short read at the end";
    EXPECT_EQ(reader.GetPosition(), 10u);
    EXPECT_EQ(reader.Read(buffer, 16), 0u);
    EXPECT_EQ(reader.GetPosition(), 10u);
    reader.SeekToBegin();
    EXPECT_EQ(reader.GetPosition(), 0u);
    EXPECT_EQ(reader.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(reader.GetPosition(), 3u);

    // Opening another file starts over.
    WriteWholeFile(folder.File("other.dat"), "xyz");
    // Open on a file object that is already open switches to the new file, with that file's length
    // and the position back at 0.
    reader.Open(folder.File("other.dat"), CBinaryFile::Mode::Read);
    EXPECT_EQ(reader.GetLength(), 3u);
    EXPECT_EQ(reader.GetPosition(), 0u);
}

// A data file that is a link (a "Quorlin.cfg" kept elsewhere and linked into
// the data directory) is written at the file the link leads to: the link
// stays a link, that file gets the content and keeps its permissions, and no
// temporary file stays in either folder.
TEST(BinaryFile, AFileThatIsALinkIsWrittenAtTheLinksEndAndStaysALink)
{
    struct Case
    {
        const char* what;
        bool absolute;
        bool throughASecondLink;
        bool targetExists;
    };
    // The four cases cover an absolute link, a relative link, a chain of two links, and a link
    // whose target does not exist yet, which the write must create.
    for (const Case& c : {Case {"absolute link", true, false, true}, Case {"relative link", false, false, true},
                          Case {"a link to a link", false, true, true},
                          Case {"a link to a file not made yet", false, false, false}}) {
        SCOPED_TRACE(c.what);
        CTempFolder root;
        fs::create_directory(root.File("data"));
        fs::create_directory(root.File("elsewhere"));
        const std::string target = root.File("elsewhere/Quorlin.cfg");
        if (c.targetExists) {
            WriteWholeFile(target, "old");
            ::chmod(target.c_str(), 0640);
        }
        const std::string link = root.File("data/Quorlin.cfg");
        // A relative link target is resolved from the link's own folder, so ../elsewhere leads
        // from data to the target.
        const std::string toTarget = c.absolute ? target : "../elsewhere/Quorlin.cfg";
        if (c.throughASecondLink) {
            fs::create_symlink(toTarget, root.File("data/middle.cfg"));
            fs::create_symlink("middle.cfg", link);
        } else {
            fs::create_symlink(toTarget, link);
        }

        WriteWholeFile(link, "new");

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.throughASecondLink ? "middle.cfg" : toTarget);
        EXPECT_EQ(ReadWholeFile(target), "new");
        // A single entry in elsewhere means no temporary file stayed beside the target. The data
        // folder holds only the link, or both links for the chain.
        EXPECT_EQ(EntriesIn(root.File("elsewhere")), 1u);
        EXPECT_EQ(EntriesIn(root.File("data")), c.throughASecondLink ? 2u : 1u);
        if (c.targetExists) {
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            // The target must keep the 0640 mode it had before the write.
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        }
    }
}

// A link that cannot be written through fails as any write does and changes
// nothing: it is not replaced by a plain file that would hold the content.
TEST(BinaryFile, ALinkThatCannotBeWrittenThroughFailsAndStays)
{
    CTempFolder root;
    // A loop of links leads to no file.
    fs::create_symlink("b.cfg", root.File("a.cfg"));
    fs::create_symlink("a.cfg", root.File("b.cfg"));
    // The loop must fail with a CFileException naming the path as given, not a path reached
    // through the links.
    try {
        WriteWholeFile(root.File("a.cfg"), "new");
        ADD_FAILURE() << "a loop of links was written";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetFileName(), root.File("a.cfg"));
    }
    EXPECT_TRUE(fs::is_symlink(root.File("a.cfg")));
    EXPECT_TRUE(fs::is_symlink(root.File("b.cfg")));
    EXPECT_EQ(EntriesIn(root.Path()), 2u);

    // A file in a folder the user may not write in.
    fs::create_directory(root.File("locked"));
    fs::create_directory(root.File("data"));
    WriteWholeFile(root.File("locked/Quorlin.cfg"), "old");
    fs::create_symlink("../locked/Quorlin.cfg", root.File("data/Quorlin.cfg"));
    // Only the locked folder loses write permission. The root and data stay writable, so a failure
    // can only come from the target's folder.
    SetPermissions(root.Path(), 0777);
    SetPermissions(root.File("data"), 0777);
    SetPermissions(root.File("locked"), 0555);
    {
        // The write must run without root powers, which would pass over folder permissions. Where
        // they cannot be dropped, the rest of the test is skipped.
        const CWithoutRootPowers user;
        if (!user.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        try {
            WriteWholeFile(root.File("data/Quorlin.cfg"), "new");
            ADD_FAILURE() << "a file in a locked folder was written";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetCause(), CFileException::accessDenied);
        }
    }
    // Write permission is given back before the checks, so the old file can be read and the folder
    // removed later.
    SetPermissions(root.File("locked"), 0755);
    EXPECT_TRUE(fs::is_symlink(root.File("data/Quorlin.cfg")));
    EXPECT_EQ(ReadWholeFile(root.File("locked/Quorlin.cfg")), "old");
    EXPECT_EQ(EntriesIn(root.File("data")), 1u);
}

// The temporary files that writes cut short left are removed in every
// sub-folder; files that only look alike, links and what lies behind a link to
// a folder stay.
TEST(BinaryFile, RemoveTemporaryFilesRemovesOnlyWhatAWriteLeft)
{
    CTempFolder root;
    // The form of the temporary file of a write in progress.
    {
        // While the file is open for writing, the only entry in the folder is its temporary file,
        // and IsTemporaryFileName must accept that name. Leaving the block without Close removes
        // it again.
        CBinaryFile file(root.File("Quorlin.cfg"), CBinaryFile::Mode::Write);
        ASSERT_EQ(EntriesIn(root.Path()), 1u);
        const std::string made = fs::directory_iterator(root.Path())->path().filename().string();
        EXPECT_TRUE(IsTemporaryFileName(made)) << made;
    }

    CTempFolder data;
    // A name counts as temporary only if a nonempty name is followed by .tmp- in lower case and
    // exactly six letters or digits at its end. Names one character short or long, or with an
    // underscore, capitals, a further suffix or nothing before .tmp-, are kept.
    const std::map<std::string, bool> removed {
        {"Quorlin.cfg.tmp-Ab12Cd", true},
        {"Data/ANG1 2006-2007.qr.tmp-ZZZZZZ", true},
        {"Data/Old/Fixtures.dat.tmp-000000", true},
        {"Quorlin.cfg", false},
        {"Quorlin.cfg.tmp-Ab12C", false},
        {"Quorlin.cfg.tmp-Ab12Cde", false},
        {"Quorlin.cfg.tmp-Ab_2Cd", false},
        {"Quorlin.cfg.TMP-Ab12Cd", false},
        {"Quorlin.cfg.tmp-Ab12Cd.bad", false},
        {".tmp-Ab12Cd", false},
    };
    for (const auto& [name, gone] : removed) {
        fs::create_directories(fs::path(data.File(name)).parent_path());
        WriteWholeFile(data.File(name), "bytes");
    }
    CTempFolder outside;
    WriteWholeFile(outside.File("Colors.cfg.tmp-AAAAAA"), "someone else's");
    // One link is named like a temporary file, and another leads to a folder outside. The files
    // behind both must survive, because links are neither removed nor followed.
    fs::create_symlink(outside.File("Colors.cfg.tmp-AAAAAA"), data.File("Colors.cfg.tmp-BBBBBB"));
    fs::create_directory_symlink(outside.Path(), data.File("Linked"));

    // The walk goes into sub-folders, as the entries under Data and Data/Old show.
    RemoveTemporaryFiles(data.Path());

    for (const auto& [name, gone] : removed)
        EXPECT_NE(fs::exists(data.File(name)), gone) << name;
    EXPECT_TRUE(fs::is_symlink(data.File("Colors.cfg.tmp-BBBBBB")));
    EXPECT_TRUE(fs::exists(outside.File("Colors.cfg.tmp-AAAAAA")));
}

TEST(MemoryFile, ReadsWhatWasWritten)
{
    CMemoryFile file("memory");
    file.Write("abcdef", 6);
    file.SeekToBegin();
    // Writing after SeekToBegin overwrites in place without shortening the content. The position
    // then stands after XY, so the read gets the four remaining bytes.
    file.Write("XY", 2);
    EXPECT_EQ(file.GetBytes(), "XYcdef");
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
}
