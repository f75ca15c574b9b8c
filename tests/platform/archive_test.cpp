/*
 * Tests CArchive, which serializes integers and strings through a buffer into a file object, here
 * an in-memory CMemoryFile. Store writes through a callback and must Close the archive before
 * taking the bytes, since an archive destroyed without Close writes nothing. Loads read the same
 * bytes back and report short or damaged input as a CArchiveException naming the file.
 */
#include "platform/archive.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

std::string Store(const std::function<void(CArchive&)>& write)
{
    CMemoryFile file("image");
    CArchive ar(file, CArchive::Mode::Store);
    write(ar);
    ar.Close();
    return file.GetBytes();
}

} // namespace

TEST(Archive, IntsAreFourBytesLittleEndian)
{
    // Both values take four bytes, least significant first, with -2 in two's complement.
    const std::string bytes = Store([](CArchive& ar) { ar << int32_t(0x01020304) << int32_t(-2); });
    EXPECT_EQ(bytes, std::string("\x04\x03\x02\x01\xFE\xFF\xFF\xFF", 8));

    CMemoryFile file("image", bytes);
    CArchive ar(file, CArchive::Mode::Load);
    int32_t a = 0, b = 0;
    ar >> a >> b;
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, -2);
}

TEST(Archive, StringLengthPrefixFollowsTheLengthClasses)
{
    struct Case
    {
        size_t length;
        std::string prefix;
    };
    // Each case pairs a string length with the exact prefix the writer must put before the text.
    // The prefix grows at 255 and again at 0xFFFE, so these lengths sit on both sides of each
    // change.
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, "\xFF\xFD\xFF"},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        const std::string bytes = Store([&](CArchive& ar) { ar.WriteString(text); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;

        CMemoryFile file("image", bytes);
        // A 16-byte buffer makes long strings pass through many refills. No byte may remain once
        // the string has been read.
        CArchive ar(file, CArchive::Mode::Load, 16);
        std::string back;
        ar.ReadString(back);
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    }
}

TEST(Archive, ShortReadsThrowEndOfFileWithTheFileName)
{
    const std::string full = Store([](CArchive& ar) {
        ar << int32_t(7);
        ar.WriteString("hello");
    });
    // Every cut from 0 to one byte short of the end is tried. The end therefore falls inside the
    // integer, the string prefix and the text, and each position must raise endOfFile.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        CMemoryFile file("cut.dat", full.substr(0, cut));
        CArchive ar(file, CArchive::Mode::Load);
        try {
            int32_t value;
            std::string text;
            ar >> value;
            ar.ReadString(text);
            FAIL() << "no error at cut " << cut;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
            EXPECT_EQ(e.GetFileName(), "cut.dat");
        }
    }
}

TEST(Archive, AStringLongerThanTheRestIsRefusedBeforeItIsAllocated)
{
    // A damaged prefix claiming 4 GB must not allocate 4 GB.
    CMemoryFile file("damaged", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xF0xyz", 10));
    CArchive ar(file, CArchive::Mode::Load);
    std::string text;
    // Only three bytes follow the prefix, so ReadString must check the claimed length against the
    // bytes left and throw first.
    EXPECT_THROW(ar.ReadString(text), CArchiveException);
}

TEST(Archive, ValuesCrossingTheBufferEdgeSurvive)
{
    // A small buffer makes every value straddle a refill or a flush.
    CMemoryFile file("image");
    {
        CArchive ar(file, CArchive::Mode::Store, 16);
        for (int32_t i = 0; i < 1000; ++i) {
            ar << i;
            // Lengths cycle from 0 to 22 and letters from a to z, so prefixes and texts land at
            // every offset against the 16-byte buffer.
            ar.WriteString(std::string(static_cast<size_t>(i % 23), static_cast<char>('a' + i % 26)));
        }
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(file, CArchive::Mode::Load, 16);
    for (int32_t i = 0; i < 1000; ++i) {
        int32_t value;
        std::string text;
        ar >> value;
        ar.ReadString(text);
        ASSERT_EQ(value, i);
        ASSERT_EQ(text, std::string(static_cast<size_t>(i % 23), static_cast<char>('a' + i % 26)));
    }
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST(Archive, AnArchiveDestroyedWithoutCloseWritesNothingMore)
{
    CMemoryFile file("image");
    {
        CArchive ar(file, CArchive::Mode::Store);
        ar << int32_t(1);
    }
    // The int stayed in the buffer, and without Close it never reaches the file.
    EXPECT_TRUE(file.GetBytes().empty());
}
