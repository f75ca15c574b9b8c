/*
 * Tests CImportTextSource, which reads a line-based text source through CTextSource and writes its
 * header and competition list field by field in cipher form. Also tests BuildUnpackedUpdateFile,
 * which runs a build into the unpacked update file. Counts in the source decide how many of the
 * following lines belong to a list, so the tests check counts that run past the end or hold no
 * number. They also check that a failed build leaves neither the unpacked nor the packed file
 * behind.
 */
#include "maintenance/import_text_source.h"
#include "platform/byte_stream.h"
#include "storage/field_cipher.h"
#include "../storage/storage_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ImportTextSourceTest : public StorageTest
{
protected:
    std::string Source(const std::string& bytes)
    {
        // The source is written into the data directory, and its path is what CTextSource opens
        // and what error messages name.
        const std::string path = DataFile("source.tqri");
        WriteWholeFile(path, bytes);
        return path;
    }
};

} // namespace

TEST_F(ImportTextSourceTest, HeaderAndCompetitionListAreCopiedFieldForField)
{
    const std::string path = Source("05.20\r\n14.12.2026\r\n1\r\nreserved\r\n"
                                    "1\r\nEngland\r\n1\r\nANG\r\nEngland 2026.qr\r\n2\r\nArsenal\r\nChelsea\r\n1\r\n"
                                    "0\r\n-2\r\nfirst report line\r\n");
    CTextSource text(path);
    CImportTextSource source(text);
    CMemoryFile out;
    source.CopyHeader(out);
    source.CopyCompetitionList(out);

    CMemoryFile expected;
    WriteFileCipherText(expected, "05.20");
    WriteFileCipherText(expected, "14.12.2026");
    WriteFileCipherInt(expected, 1);
    WriteFileCipherText(expected, "reserved");
    WriteFileCipherInt(expected, 1);
    WriteFileCipherText(expected, "England");
    WriteFileCipherInt(expected, 1);
    WriteFileCipherText(expected, "ANG");
    WriteFileCipherText(expected, "England 2026.qr");
    WriteFileCipherInt(expected, 2);
    WriteFileCipherText(expected, "Arsenal");
    WriteFileCipherText(expected, "Chelsea");
    WriteFileCipherInt(expected, 1);
    WriteFileCipherInt(expected, 0);  // reserved list A
    // Reserved list B: a count below 0 has no lines, as 0 has, and is written
    // as 0, since the import refuses a file holding a count below 0.
    WriteFileCipherInt(expected, 0);
    // Compared as hex, so a mismatch shows which byte differs.
    EXPECT_EQ(ToHex(out.GetBytes()), ToHex(expected.GetBytes()));

    std::string line;
    ASSERT_TRUE(source.ReadLine(line));
    EXPECT_EQ(line, "first report line");
    // Where gives the source path and the number of the line last read.
    EXPECT_EQ(source.Where(), path + ", line 16");
}

TEST_F(ImportTextSourceTest, ASourceThatEndsInsideAListIsABrokenBuild)
{
    const std::string path = Source("05.20\n14.12.2026\n3\nonly one\n");
    CTextSource text(path);
    CImportTextSource source(text);
    CMemoryFile out;
    try {
        source.CopyHeader(out);
        FAIL() << "the header's list lacks two lines";
    } catch (const CBuildError& error) {
        EXPECT_EQ(std::string(error.what()), path + " ends inside a block or a list after line 4");
    }
}

// A count line that is no number read as 0 under the atol rule: its list was
// dropped and its lines misread as the fields after it. It breaks the build.
TEST_F(ImportTextSourceTest, ACountLineThatIsNoNumberIsABrokenBuild)
{
    struct Case
    {
        const char* count;
        bool taken;
    };
    const Case cases[] = {{"-?7", false}, {"", false}, {"1x", false}, {"one", false}, {" 1 ", true}};
    for (const Case& c : cases) {
        const std::string path = Source(std::string("05.20\n14.12.2026\n") + c.count + "\nreserved\n");
        CTextSource text(path);
        CImportTextSource source(text);
        CMemoryFile out;
        try {
            source.CopyHeader(out);
            EXPECT_TRUE(c.taken) << '"' << c.count << '"';
        } catch (const CBuildError& error) {
            EXPECT_FALSE(c.taken) << '"' << c.count << '"';
            EXPECT_EQ(std::string(error.what()),
                      path + ", line 3: the count line \"" + c.count + "\" holds no number");
        }
    }
}

TEST_F(ImportTextSourceTest, AFailedBuildLeavesNoFileThatCouldPassForItsOutput)
{
    const std::string unpacked = DataFile("import.qri_");
    const std::string packed = DataFile("import.qri");
    EXPECT_EQ(GetUnpackedUpdateFilePath("import.qri"), unpacked);

    // A successful build returns no message and leaves the built bytes in the unpacked file.
    EXPECT_EQ(BuildUnpackedUpdateFile("import.qri", [](CByteStream& out) { WriteFileCipherInt(out, 7); }),
              std::nullopt);
    CMemoryFile seven;
    WriteFileCipherInt(seven, 7);
    EXPECT_EQ(ReadWholeFile(unpacked), seven.GetBytes());

    // A packed file from an earlier run must also be gone after a failure, so no stale output is
    // left.
    WriteWholeFile(packed, "an older run's packed file");
    const struct
    {
        const char* name;
        std::function<void(CByteStream&)> build;
        std::string message;
    } failures[] = {
        {"build error", [](CByteStream&) { throw CBuildError("source.tqri, line 3: a short line"); },
         "source.tqri, line 3: a short line"},
        {"file error", [](CByteStream&) { throw CFileException(CFileException::readFailed, "x.qr"); }, "File problem : x.qr"},
        {"archive error", [](CByteStream&) { throw CArchiveException(CArchiveException::endOfFile, "y.qr"); },
         "Archive problem : y.qr"},
    };
    // Each kind of exception thrown by the build turns into its message, and both files are
    // removed.
    for (const auto& f : failures) {
        EXPECT_EQ(BuildUnpackedUpdateFile("import.qri", f.build), f.message) << f.name;
        EXPECT_FALSE(std::filesystem::exists(unpacked)) << f.name;
        EXPECT_FALSE(std::filesystem::exists(packed)) << f.name;
    }
}
