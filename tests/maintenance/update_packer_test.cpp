/*
 * Tests PackUpdateFile and CheckPackedUpdateFile against the system gzip tool. A pack writes the
 * gzip target and a read-back copy, named after the source with a "2" added, which must equal the
 * source. When asked to confirm, it reports one information message. A failed proof gives one
 * error, and a file that cannot be used is reported by path. Damaged targets are built from a good
 * stream made by GzipFile.
 */
#include "maintenance/update_packer.h"

#include "platform/byte_stream.h"
#include "support/test_support.h"
#include "update/gzip_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Bytes that do not repeat much, so that the packed stream is long.
std::string VariedBytes(size_t size, uint32_t seed = 12345)
{
    std::string bytes(size, '\0');
    uint32_t state = seed;
    // A linear congruential step whose high byte is kept, since the low bits of such a generator
    // repeat quickly; the fixed seed gives the same bytes on every run.
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

int RunShell(const std::string& command)
{
    // std::system returns the shell's status, which is 0 only when the gzip command succeeded.
    return std::system(command.c_str());
}

class UpdatePackerTest : public ::testing::Test
{
protected:
    std::string File(const std::string& name) const { return m_folder.File(name); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    CTempFolder m_folder;
    CRecordingMessages m_messages;
};

TEST_F(UpdatePackerTest, PacksIntoAStandardGzipStreamAndProvesIt)
{
    // The empty file and sizes on both sides of 100000 bytes.
    for (const size_t size : {size_t{0}, size_t{100000}, size_t{100001}, size_t{200000}}) {
        SCOPED_TRACE(size);
        const std::string content = VariedBytes(size);
        WriteWholeFile(File("import.lqr_"), content);
        m_messages.messages.clear();

        PackUpdateFile(File("import.lqr_"), File("import.lqr"), true);
        ASSERT_EQ(Texts(), std::vector<std::string>{"Packed file is ok"});
        EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Information);
        // Any gzip reader takes it: gzip itself checks and unpacks it.
        EXPECT_EQ(RunShell("gzip -t < '" + File("import.lqr") + "'"), 0);
        ASSERT_EQ(RunShell("gzip -dc < '" + File("import.lqr") + "' > '" + File("gunzipped") + "'"), 0);
        EXPECT_TRUE(ReadWholeFile(File("gunzipped")) == content);
        EXPECT_TRUE(ReadWholeFile(File("import.lqr_2")) == content);
        // The source is left as it was after packing.
        EXPECT_TRUE(ReadWholeFile(File("import.lqr_")) == content);

        // Without the confirmation a good pack says nothing.
        m_messages.messages.clear();
        PackUpdateFile(File("import.lqr_"), File("import.lqr"), false);
        EXPECT_TRUE(m_messages.messages.empty());
        // The read-back copy is made whether or not a confirmation is asked for.
        EXPECT_TRUE(ReadWholeFile(File("import.lqr_2")) == content);
    }
}

// The proof reads the target back: whatever is wrong with it gives the one
// error message and no confirmation.
TEST_F(UpdatePackerTest, ADamagedTargetGivesExactlyOneError)
{
    const std::string content = VariedBytes(150000);
    WriteWholeFile(File("import.qri_"), content);
    ASSERT_TRUE(GzipFile(File("import.qri_"), File("good")));
    const std::string stream = ReadWholeFile(File("good"));
    std::string changed = stream;
    // The lowest bit of the middle byte is flipped, so the deflate data or its checksum no longer
    // agrees.
    changed[stream.size() / 2] = static_cast<char>(changed[stream.size() / 2] ^ 0x01);

    // Builds a well-formed gzip stream of other content, which only the comparison with the source
    // can refuse.
    const auto packedOf = [&](const std::string& bytes) {
        WriteWholeFile(File("other"), bytes);
        EXPECT_TRUE(GzipFile(File("other"), File("other.gz")));
        return ReadWholeFile(File("other.gz"));
    };
    std::string oneByteOff = content;
    oneByteOff[120000] = static_cast<char>(oneByteOff[120000] + 1);

    struct Case
    {
        const char* label;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"cut in the middle", stream.substr(0, stream.size() / 2)},
        {"cut in the trailer", stream.substr(0, stream.size() - 4)},
        {"a byte of the compressed data changed", changed},
        {"the content differs in one byte", packedOf(oneByteOff)},
        {"the content is shorter", packedOf(content.substr(0, 149999))},
        {"the content is longer", packedOf(content + "x")},
        {"not packed at all", content},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteWholeFile(File("import.qri"), c.target);
        m_messages.messages.clear();
        // Compares the target with the 150000-byte source; each case must give the error alone,
        // with no confirmation before or after it.
        CheckPackedUpdateFile(File("import.qri_"), File("import.qri"), true);
        ASSERT_EQ(Texts(), std::vector<std::string>{"ERROR Packed file is bad !"});
        EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(m_messages.messages[0].caption, "Quorlin");
    }
}

TEST_F(UpdatePackerTest, FilesThatCannotBeUsedAreReported)
{
    WriteWholeFile(File("import.oqr_"), VariedBytes(1000));
    // A target that cannot be created is a bad pack.
    PackUpdateFile(File("import.oqr_"), File("no-folder/import.oqr"), true);
    EXPECT_EQ(Texts(), std::vector<std::string>{"ERROR Packed file is bad !"});

    m_messages.messages.clear();
    PackUpdateFile(File("missing_"), File("import.oqr"), true);
    EXPECT_EQ(Texts(), std::vector<std::string>{"File problem : " + File("missing_")});
    // A missing source stops the pack before any target is created.
    EXPECT_FALSE(std::filesystem::exists(File("import.oqr")));

    // The read-back copy cannot be created: a folder stands in its place.
    m_messages.messages.clear();
    // A folder holding a file stands where the read-back copy would be written.
    std::filesystem::create_directories(File("import.oqr_2/inside"));
    PackUpdateFile(File("import.oqr_"), File("import.oqr"), true);
    EXPECT_EQ(Texts(), std::vector<std::string>{"File problem : " + File("import.oqr_2")});
}

} // namespace
