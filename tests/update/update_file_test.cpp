/*
 * Tests the update file's header reader and the gzip unpacking step that comes before it. The
 * fixture sets up the field cipher before each test and releases it after, since the header texts
 * and counts are written and read through it. It also supplies a temporary folder, a message
 * recorder that counts pumps and can ask to quit, and a progress sink that records status texts.
 * Header tests build files in memory with the cipher writers. Unpacking tests pack real files with
 * the program's own packer and check both the result code and what is left on disk.
 */
#include "update/update_file.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "support/test_support.h"
#include "update/gzip_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// The exact text that any header with another version must show; it is compared verbatim, so any
// change to its wording or line breaks fails the version test.
const char* const kOldVersionText =
    "Import not successful !\nThe version of Quorlin you are using is old.\n"
    "You can download a new one at our website :\nhttps://quorlin.example.org/index.php?menu=download";

// Keeps every status text in order, so a test can compare the whole sequence shown during one
// unpacking.
class CRecordingProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }

    std::vector<std::string> statusTexts;
};

// Counts the pumps of a long operation and asks to quit after a number of them.
class CQuittingMessages : public CRecordingMessages
{
public:
    void PumpMessages() override { ++pumps; }
    // Quits once pumps reaches quitAfter; the default of -1 never quits. With quitAfter 2, the
    // first pump passes and the second asks to stop.
    bool IsQuitRequested() const override { return quitAfter >= 0 && pumps >= quitAfter; }

    int pumps = 0;
    int quitAfter = -1;
};

// Bytes that do not repeat much, so that the packed stream is long.
std::string VariedBytes(size_t size)
{
    std::string bytes(size, '\0');
    // Each byte is a linear congruential step from a fixed seed, so every size gives the same
    // bytes on every run. The top eight bits are kept because they vary more than the low ones,
    // which leaves gzip little to shrink.
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

CImportMatchData SampleMatch(int index)
{
    CImportMatchData match;
    // The values are derived from index by modulo, so they stay in range: the first two below 18,
    // the third between 20260801 and 20260828. Different indices still give different matches, so
    // a mixed-up record shows as an inequality.
    match.Set(index % 18, (index + 5) % 18, 20260801 + index % 28, index % 4, index % 3, 0, 0, 0,
              {CPlayerEvent(10 + index % 80, "Scorer")}, {}, {}, {});
    return match;
}

class UpdateFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Every header and record below goes through the field cipher, so a failed set-up stops
        // the test before any read gives misleading results.
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
    }
    void TearDown() override { ReleaseFieldCipher(); }

    // Packs bytes into a gzip file of the folder with the program's packer.
    std::string Packed(const std::string& name, const std::string& bytes)
    {
        // The source is written beside the target with a .src suffix and packed by GzipFile, so
        // the unpacking is tested on the format the program itself writes.
        WriteWholeFile(m_folder.File(name + ".src"), bytes);
        EXPECT_TRUE(GzipFile(m_folder.File(name + ".src"), m_folder.File(name)));
        return m_folder.File(name);
    }

    CTempFolder m_folder;
    CQuittingMessages m_messages;
    CRecordingProgress m_progress;
};

TEST_F(UpdateFileTest, HeaderReadsBackAndLeavesTheFileAtTheFirstRecord)
{
    CMemoryFile file("import");
    WriteUpdateFileHeader(file, "15.12.2026");
    WriteImportMatch(file, SampleMatch(3));
    // Rewinds so that the reader starts at the version text.
    file.SeekToBegin();

    CUpdateFileHeader header;
    EXPECT_EQ(ReadUpdateFileHeader(file, header), kUpdateDone);
    EXPECT_EQ(header.version, "05.20");
    EXPECT_EQ(header.dateText, "15.12.2026");
    EXPECT_EQ(header.date, 20261215);
    EXPECT_TRUE(header.reserved.empty());
    CImportMatchData match;
    ReadImportMatch(file, match);
    EXPECT_EQ(match, SampleMatch(3));
    // After one match has been read, the position equals the length. This proves the header reader
    // stopped exactly at the first record and skipped nothing.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_TRUE(m_messages.messages.empty());

    // Reserved texts of a later writer are read and passed over; a date text
    // that is no date gives 0.
    CMemoryFile reserved("import");
    WriteFileCipherText(reserved, "05.20");
    WriteFileCipherText(reserved, "soon");
    // A reserved count of 2 followed by two texts. The reader must consume both, or the match that
    // follows would not read back.
    WriteFileCipherInt(reserved, 2);
    WriteFileCipherText(reserved, "first");
    WriteFileCipherText(reserved, "second");
    WriteImportMatch(reserved, SampleMatch(4));
    reserved.SeekToBegin();
    EXPECT_EQ(ReadUpdateFileHeader(reserved, header), kUpdateDone);
    // The date text "soon" cannot be parsed, so the numeric date is 0 while the reader still
    // returns done.
    EXPECT_EQ(header.date, 0);
    EXPECT_EQ(header.reserved, (std::vector<std::string>{"first", "second"}));
    ReadImportMatch(reserved, match);
    EXPECT_EQ(match, SampleMatch(4));
}

TEST_F(UpdateFileTest, OnlyTheExactVersionPassesAndOthersShowTheOldVersionMessage)
{
    // Each variant differs from "05.20" in one way: a leading zero, a blank on either side, one
    // digit too few or too many, another number, or nothing at all. None may pass, so the check
    // compares the text exactly, neither as a number nor after trimming.
    for (const std::string version : {"5.20", "05.20 ", "05.2", "05.201", " 05.20", "06.03", ""}) {
        SCOPED_TRACE("[" + version + "]");
        m_messages.messages.clear();
        CMemoryFile file("import");
        WriteFileCipherText(file, version);
        WriteFileCipherText(file, "15.12.2026");
        WriteFileCipherInt(file, 0);
        file.SeekToBegin();
        CUpdateFileHeader header;
        EXPECT_EQ(ReadUpdateFileHeader(file, header), kUpdateOldVersion);
        // Exactly one message per rejected file. The list is cleared at the top of the loop, so
        // each version is judged on its own.
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, kOldVersionText);
        EXPECT_EQ(m_messages.messages[0].caption, "Error");
        EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Error);
    }
    // The loop proves only rejections; this confirms the one accepted text.
    EXPECT_TRUE(IsSupportedUpdateVersion("05.20"));
}

TEST_F(UpdateFileTest, HeaderTheFileCannotHoldFailsWithoutAMessage)
{
    CMemoryFile whole("import");
    WriteUpdateFileHeader(whole, "15.12.2026");
    const std::string bytes = whole.GetBytes();
    // The header written has a fixed size: 256 bytes for each cipher text and 8 for the count with
    // no reserved entries, 520 in all. The cuts below follow from this layout: 100 is inside the
    // version, 256 ends right after it, 300 is inside the date and 516 is inside the count.
    ASSERT_EQ(bytes.size(), 256u + 256u + 8u);

    // Builds a header whose reserved count need not agree with the entries that follow, so the
    // reader can be fed counts the file cannot back.
    const auto withCount = [](int32_t count, int entries) {
        CMemoryFile file("import");
        WriteFileCipherText(file, "05.20");
        WriteFileCipherText(file, "15.12.2026");
        WriteFileCipherInt(file, count);
        for (int i = 0; i < entries; ++i)
            WriteFileCipherText(file, "reserved");
        return file.GetBytes();
    };
    struct Case
    {
        const char* label;
        std::string bytes;
    };
    // Both count cases must fail. A count of 3 with only 2 entries written runs out of bytes, and
    // -1 is a count no file can hold.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut inside the version", bytes.substr(0, 100)},
        {"cut after the version", bytes.substr(0, 256)},
        {"cut inside the date", bytes.substr(0, 300)},
        {"cut inside the count", bytes.substr(0, 516)},
        {"count larger than the bytes left", withCount(3, 2)},
        {"negative count", withCount(-1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMemoryFile file("import", c.bytes);
        CUpdateFileHeader header;
        EXPECT_EQ(ReadUpdateFileHeader(file, header), kUpdateFailed);
    }
    // These are all damaged files, not old ones, so none of them may show the old-version message
    // or any other.
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(UpdateFileTest, UnpackingWritesTheCopyAndOpensItForReading)
{
    // The sizes sit around the chunk size: nothing, one byte, exactly one chunk, exactly two
    // chunks, and a size that ends in a short chunk.
    for (const size_t size : {size_t{0}, size_t{1}, kUpdateChunkSize, 2 * kUpdateChunkSize, size_t{250000}}) {
        SCOPED_TRACE(size);
        const std::string content = VariedBytes(size);
        const std::string packed = Packed("import.lqr", content);
        // Reset for each size, since the expected pump count depends on it. With two chunks of
        // content, two full reads plus one empty final read give 3 pumps; with size 0, the single
        // empty read still gives 1.
        m_messages.pumps = 0;
        m_progress.statusTexts.clear();

        CBinaryFile copy;
        // The copy path is the packed path with an underscore appended. On success the copy comes
        // back open and positioned at its start.
        EXPECT_EQ(UnpackUpdateFile(copy, packed, packed + "_", m_progress), kUpdateDone);
        ASSERT_TRUE(copy.IsOpen());
        EXPECT_EQ(copy.GetPosition(), 0u);
        // The buffer is one byte larger than the content, so a read returning more than size would
        // show here.
        std::string read(size + 1, '\0');
        EXPECT_EQ(copy.Read(read.data(), read.size()), size);
        read.resize(size);
        EXPECT_TRUE(read == content);
        copy.Close();
        EXPECT_TRUE(ReadWholeFile(m_folder.File("import.lqr_")) == content);
        // One status text for the whole unpacking, however many chunks it takes.
        EXPECT_EQ(m_progress.statusTexts, std::vector<std::string>{"Preparing data"});
        // Input is let through before every chunk, the last short one included.
        EXPECT_EQ(m_messages.pumps, static_cast<int>(size / kUpdateChunkSize) + 1);
    }
    EXPECT_TRUE(m_messages.messages.empty());

    // The copy of an update file reads back as one.
    CMemoryFile update("import");
    WriteUpdateFileHeader(update, "01.08.2026");
    WriteImportMatch(update, SampleMatch(1));
    CBinaryFile copy;
    const std::string packed = Packed("import.qri", update.GetBytes());
    // The copy goes straight to ReadUpdateFileHeader without reopening, which shows that the
    // unpacked file is readable as an update file as it is returned.
    ASSERT_EQ(UnpackUpdateFile(copy, packed, packed + "_", m_progress), kUpdateDone);
    CUpdateFileHeader header;
    EXPECT_EQ(ReadUpdateFileHeader(copy, header), kUpdateDone);
    // The date text 01.08.2026 reads back as 20260801, reordered into year, month and day.
    EXPECT_EQ(header.date, 20260801);
}

// Whatever the packed file holds, only a whole, sound gzip stream reaches the
// readers; the rest fails quietly and leaves no copy.
TEST_F(UpdateFileTest, PackedFilesThatAreNotWholeGzipStreamsFailToUnpack)
{
    const std::string content = VariedBytes(150000);
    const std::string stream = ReadWholeFile(Packed("good.gz", content));
    // 150000 varied bytes pack to well over 1000 bytes, so the cuts below land at distinct places
    // in the stream.
    ASSERT_GT(stream.size(), 1000u);
    std::string changed = stream;
    // Flipping one bit in the middle of the compressed data must be caught, either while decoding
    // or by the checksum at the end.
    changed[stream.size() / 2] = static_cast<char>(changed[stream.size() / 2] ^ 0x20);

    struct Case
    {
        std::string label;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"plain text", "05.20 results of the day\r\n"},
        {"HTML page", "<html><body>" + std::string(5000, 'x') + "</body></html>"},
        {"one byte of the compressed data changed", changed},
    };
    // Cuts at 1, 2 and 10 fall within or at the end of the 10-byte gzip header. The half cut falls
    // in the compressed data. The cuts at size-8, size-4 and size-1 remove all or part of the
    // 8-byte trailer that holds the checksum and length, so reaching the end of the data is not
    // enough to pass.
    for (const size_t cut : {size_t{1}, size_t{2}, size_t{10}, stream.size() / 2, stream.size() - 8,
                             stream.size() - 4, stream.size() - 1})
        cases.push_back({"cut at " + std::to_string(cut), stream.substr(0, cut)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWholeFile(m_folder.File("import.oqr"), c.bytes);
        CBinaryFile copy;
        EXPECT_EQ(UnpackUpdateFile(copy, m_folder.File("import.oqr"), m_folder.File("import.oqr_"), m_progress),
                  kUpdateFailed);
        // Every failure must leave the copy closed and no copy file on disk.
        EXPECT_FALSE(copy.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(m_folder.File("import.oqr_")));
    }

    CBinaryFile copy;
    // A source file that does not exist fails the same way and creates no copy.
    EXPECT_EQ(UnpackUpdateFile(copy, m_folder.File("missing.lqr"), m_folder.File("missing.lqr_"), m_progress),
              kUpdateFailed);
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing.lqr_")));

    // The copy cannot be created: a folder stands in its place.
    std::filesystem::create_directories(m_folder.File("good.gz_/inside"));
    // good.gz is still a sound stream, so this failure comes only from the copy path being a
    // non-empty directory.
    EXPECT_EQ(UnpackUpdateFile(copy, m_folder.File("good.gz"), m_folder.File("good.gz_"), m_progress),
              kUpdateFailed);
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_TRUE(m_messages.messages.empty());
}

// A few hundred bytes of gzip may stand for gigabytes, and a broken server
// may send a stream of zeros: neither reaches the readers, nor stays on disk.
TEST_F(UpdateFileTest, UnpackingRefusesAStreamPastTheLimitOrOfZerosOnly)
{
    // 50000 bytes past two chunks puts the limit inside the third chunk. Content of exactly the
    // limit therefore takes three chunk reads, and a larger stream goes over in that same third
    // chunk.
    const uint64_t limit = 2 * kUpdateChunkSize + 50000;
    struct Case
    {
        const char* label;
        std::string content;
        int result;
        int pumps; // the chunks begun before the step ended
    };
    // Zeros are refused even within the limit, down to a single zero byte. A stream that is all
    // zeros except its last byte is accepted, so the check covers the whole output, not its start.
    const Case cases[] = {
        {"exactly the limit", VariedBytes(limit), kUpdateDone, 3},
        {"one byte past the limit", VariedBytes(limit + 1), kUpdateFailed, 3},
        {"far past the limit: stops at the chunk that goes over", VariedBytes(6 * kUpdateChunkSize), kUpdateFailed,
         3},
        {"zeros only", std::string(limit, '\0'), kUpdateFailed, 3},
        {"a single zero", std::string(1, '\0'), kUpdateFailed, 1},
        {"zeros but for the last byte", std::string(limit - 1, '\0') + "\x01", kUpdateDone, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string packed = Packed("import.lqr", c.content);
        // The copy gets a work folder of its own, so that is_empty can prove that neither the copy
        // nor a temporary file remains. The folder is removed after each case.
        const std::string copyPath = m_folder.File("work/import.lqr.unpacked");
        std::filesystem::create_directories(m_folder.File("work"));
        m_messages.pumps = 0;

        CBinaryFile copy;
        EXPECT_EQ(UnpackUpdateFile(copy, packed, copyPath, m_progress, limit), c.result);
        EXPECT_EQ(m_messages.pumps, c.pumps);
        // Only a done result hands back an open copy.
        EXPECT_EQ(copy.IsOpen(), c.result == kUpdateDone);
        copy.Close();
        // Neither the copy nor its temporary file is left behind.
        if (c.result != kUpdateDone) {
            EXPECT_TRUE(std::filesystem::is_empty(m_folder.File("work")));
        }
        std::filesystem::remove_all(m_folder.File("work"));
    }
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(UpdateFileTest, AQuitRequestStopsTheUnpacking)
{
    const std::string packed = Packed("import.lqr", VariedBytes(250000));
    // With quitAfter 2, the quit request comes at the second pump, before the second chunk is
    // read. The unpacking fails with exactly 2 pumps.
    m_messages.quitAfter = 2;
    CBinaryFile copy;
    EXPECT_EQ(UnpackUpdateFile(copy, packed, packed + "_", m_progress), kUpdateFailed);
    EXPECT_EQ(m_messages.pumps, 2) << "stopped at once, before the second chunk";
    EXPECT_FALSE(copy.IsOpen());
    // Stopping on request cleans up like any other failure: no open copy and no file left.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("import.lqr_")));
    EXPECT_TRUE(m_messages.messages.empty());
}

} // namespace
