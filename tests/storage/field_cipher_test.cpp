/*
 * Checks the field cipher: keys come from a seeded generator, and values are written as
 * fixed-width fields. Numbers take 8 bytes; codes, strings and texts take 8, 64 and 256. Each
 * field is enciphered on its own in 8-byte blocks, and the tests check what a field holds, what
 * reads back, and what counts as damage. Every field goes through three paths that must agree: an
 * archive, straight byte-stream helpers, and a CCipherFieldRun that handles several fields as one
 * span. The fixture keys the process-wide g_pCipherContext before each test and releases it after,
 * because all the helpers except the raw cipher need that key first.
 */
#include "storage/field_cipher.h"

#include "platform/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Keys the process-wide context with a seed of the tests' own for each test.
class FieldCipherTest : public ::testing::Test
{
protected:
    // InitFieldCipher reports failure through its bool result and fills the error text, which the
    // assertion prints.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 12345u)) << error;
    }
    // Releasing the context here makes sure no test inherits a key from an earlier test.
    void TearDown() override { ReleaseFieldCipher(); }

    // Runs one or more archive writers against an in-memory file and returns every byte they
    // produced.
    static std::string Store(const std::function<void(CArchive&)>& write)
    {
        CMemoryFile file("fields");
        CArchive ar(file, CArchive::Mode::Store);
        write(ar);
        ar.Close();
        return file.GetBytes();
    }

    // The same as Store, but the writer gets the byte stream itself with no archive in between, so
    // the two paths' output can be compared byte for byte.
    static std::string StoreFile(const std::function<void(CByteStream&)>& write)
    {
        CMemoryFile file("fields");
        write(file);
        return file.GetBytes();
    }

    // The plaintext of enciphered bytes.
    static std::string Plain(std::string bytes)
    {
        // Deciphers in place on a copy, with the same process-wide key the writers used. It only
        // makes sense for whole fields, whose lengths are multiples of 8.
        g_pCipherContext->Decipher(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        return bytes;
    }

    template <class T, class Reader>
    static T Load(const std::string& bytes, Reader reader)
    {
        CMemoryFile file("fields", bytes);
        CArchive ar(file, CArchive::Mode::Load);
        T value {};
        reader(ar, value);
        // Checking that no bytes are left catches a reader that consumes less than the field's
        // full width. A reader that asks for more would throw instead.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
        return value;
    }
};

} // namespace

// Each triple is run both ways through one cipher object: enciphering must give the expected block
// and deciphering must restore the plaintext. The later entries use keys longer than one block.
TEST(Blowfish, PublishedTestVectors)
{
    struct Vector
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        // Keys longer than 8 bytes (the program's key has 32).
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    for (const Vector& v : vectors) {
        const std::string key = FromHex(v.key);
        CFieldCipher cipher(reinterpret_cast<const unsigned char*>(key.data()), key.size());
        std::string block = FromHex(v.plain);
        cipher.Encipher(reinterpret_cast<unsigned char*>(block.data()), block.size());
        EXPECT_EQ(ToHex(block), v.cipher) << "key " << v.key;
        cipher.Decipher(reinterpret_cast<unsigned char*>(block.data()), block.size());
        EXPECT_EQ(ToHex(block), v.plain) << "key " << v.key;
    }
}

TEST(CipherKey, FollowsTheRuntimeGenerator)
{
    // The runtime generator seeded with 1 gives 41, 18467, 6334, 26500, 19169,
    // 15724, 11478, 29358, 26962, 24464, ...; each key byte is a value modulo 100.
    unsigned char key[33] = {};
    // Worked example with the values listed above: 41%100=41, 18467%100=67, 6334%100=34 and
    // 26500%100=0, which gives the first four expected bytes.
    BuildCipherKey(key, 32, 1u);
    const unsigned char expected[10] = {41, 67, 34, 0, 69, 24, 78, 58, 62, 64};
    EXPECT_EQ(std::memcmp(key, expected, sizeof expected), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_LT(key[i], 100);
    // The buffer has 33 bytes so the test can see that byte 32, just past the requested length, is
    // left at zero.
    EXPECT_EQ(key[32], 0) << "only the asked length is filled";

    // The same seed must rebuild the same key, and a different seed must give a different one.
    unsigned char again[32];
    BuildCipherKey(again, 32, 1u);
    EXPECT_EQ(std::memcmp(key, again, 32), 0);
    BuildCipherKey(again, 32, 2u);
    EXPECT_NE(std::memcmp(key, again, 32), 0);
}

TEST_F(FieldCipherTest, IntegerFieldsKeepEightCharacters)
{
    struct Case
    {
        int32_t value;
        const char* plain;
        int32_t readBack;
    };
    // Each number is printed right-aligned in eight characters, and anything longer is cut to its
    // first eight. For example, 123456789 is stored as "12345678" and reads back as 12345678,
    // while -12345678 loses its last digit.
    const Case cases[] = {
        {-1, "      -1", -1},
        {0, "       0", 0},
        {20050807, "20050807", 20050807},
        {123456789, "12345678", 12345678}, // nine digits: the first eight
        {-1234567, "-1234567", -1234567},
        {-12345678, "-1234567", -1234567}, // negative with eight digits: cut
        {0x00FFFFFF, "16777215", 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        const std::string bytes = Store([&](CArchive& ar) { WriteCipherInt(ar, c.value); });
        // An integer field is always exactly one 8-byte block, whatever the value.
        ASSERT_EQ(bytes.size(), 8u);
        EXPECT_EQ(Plain(bytes), std::string(c.plain)) << c.value;
        EXPECT_EQ(Load<int32_t>(bytes, ReadCipherInt), c.readBack) << c.value;
    }
}

TEST_F(FieldCipherTest, IntegerReadersOfOtherTypes)
{
    const std::string color = Store([](CArchive& ar) { WriteCipherInt(ar, 0x00C6F4C7); });
    EXPECT_EQ(Load<ColorRef>(color, ReadCipherColor), 0x00C6F4C7u);
    const std::string flag = Store([](CArchive& ar) { WriteCipherInt(ar, 7); });
    EXPECT_EQ(Load<int32_t>(flag, ReadCipherBool), 7) << "a flag keeps the value read";
    const std::string wide = Store([](CArchive& ar) { WriteCipherInt(ar, 70000); });
    // The short reader keeps only the low 16 bits: 70000 - 65536 gives 4464. A small negative
    // value such as -2 survives intact.
    EXPECT_EQ(Load<int16_t>(wide, ReadCipherShort), static_cast<int16_t>(70000 & 0xFFFF));
    const std::string negative = Store([](CArchive& ar) { WriteCipherInt(ar, -2); });
    EXPECT_EQ(Load<int16_t>(negative, ReadCipherShort), -2);
}

// An integer field is read only when it holds a number: "%8ld" with its
// blanks, or digits with zero bytes after them. Anything else is damage, the
// same through the archive, the file helpers and a run; read by the atol rule
// it would pass for 0 (or for the digits before the damage).
TEST_F(FieldCipherTest, AnIntegerFieldThatHoldsNoNumberIsDamage)
{
    struct Case
    {
        std::string plain;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"      -1", -1},
        {"20050807", 20050807},
        {std::string("12\0\0\0\0\0\0", 8), 12},
        {"     -?7", std::nullopt},
        {"        ", std::nullopt},
        {std::string(8, '\0'), std::nullopt},
        {"   12abc", std::nullopt},
        {std::string("12\0abcde", 8), std::nullopt},
        {"    - 5", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string bytes = c.plain;
        // Every case is already eight characters; the resize only guards the block length in case
        // one is shorter.
        bytes.resize(kNumberFieldSize, ' ');
        // Enciphering by hand puts the damaged plaintext into a valid field that no writer would
        // produce.
        g_pCipherContext->Encipher(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        // Turns either a value or a CArchiveException into one string, so all three read paths can
        // be compared by plain equality.
        const auto outcome = [&](const std::function<int32_t()>& read) {
            try {
                return std::to_string(read());
            } catch (const CArchiveException& e) {
                return "error " + std::to_string(e.GetCause()) + " in " + e.GetFileName();
            }
        };
        // The expected error carries the cause and the name of the in-memory file, which is
        // "fields".
        const std::string expected = c.value ? std::to_string(*c.value) : "error 3 in fields";
        EXPECT_EQ(outcome([&] { return Load<int32_t>(bytes, ReadCipherInt); }), expected) << ToHex(c.plain);
        EXPECT_EQ(outcome([&] {
                      CMemoryFile file("fields", bytes);
                      int32_t value;
                      ReadFileCipherInt(file, value);
                      return value;
                  }),
                  expected)
            << ToHex(c.plain);
        EXPECT_EQ(outcome([&] {
                      CMemoryFile file("fields", bytes);
                      CArchive ar(file, CArchive::Mode::Load);
                      CCipherFieldRun run(ar, kNumberFieldSize);
                      int32_t value;
                      run.ArchiveInt(value);
                      return value;
                  }),
                  expected)
            << ToHex(c.plain);
    }
}

namespace {

struct RealCase
{
    double value;
    const char* plain; // the field's 8 bytes, zero bytes shown as '.'
    double readBack;
};

// A real is written with four decimals, then cut to eight characters; shorter text is followed by
// zero bytes. For example, 1234.56789 becomes "1234.5679", which is cut to "1234.567". And
// -99.99999 rounds to "-100.0000", which is cut to "-100.000".
const RealCase kRealCases[] = {
    {2.5, "2.5000..", 2.5},
    {1.85, "1.8500..", 1.85},
    {1234.56789, "1234.567", 1234.567}, // 1234.5679 cut, not rounded
    {-10.0, "-10.0000", -10.0},
    {-99.99999, "-100.000", -100.0},    // rounds to four decimals first
    {999.12346, "999.1235", 999.1235},
    {12345.6789, "12345.67", 12345.67},
    {123456789.5, "12345678", 12345678.0},
    {0.0, "0.0000..", 0.0},
};

// Makes zero bytes visible so a whole field can be compared against a readable literal.
std::string Shown(const std::string& plain)
{
    std::string shown = plain;
    for (char& c : shown) {
        if (c == '\0')
            c = '.';
    }
    return shown;
}

} // namespace

TEST_F(FieldCipherTest, RealFieldsKeepWhatFitsInEightCharacters)
{
    // Each real field is one 8-byte block, and the value read back equals the value after cutting,
    // not the value written.
    for (const RealCase& c : kRealCases) {
        const std::string bytes = Store([&](CArchive& ar) { WriteCipherDouble(ar, c.value); });
        ASSERT_EQ(bytes.size(), 8u);
        EXPECT_EQ(Shown(Plain(bytes)), c.plain) << c.value;
        EXPECT_EQ(Load<double>(bytes, ReadCipherDouble), c.readBack) << c.value;
    }
}

TEST_F(FieldCipherTest, NumberFieldsDoNotFollowACommaDecimalLocale)
{
    // The comma locale stays active for the whole test, and every field must still use a dot and
    // read back the same.
    CCommaLocale locale;
    for (const RealCase& c : kRealCases) {
        const std::string bytes = Store([&](CArchive& ar) { WriteCipherDouble(ar, c.value); });
        EXPECT_EQ(Shown(Plain(bytes)), c.plain) << c.value;
        EXPECT_EQ(Load<double>(bytes, ReadCipherDouble), c.readBack) << c.value;
    }
    const std::string bytes = Store([](CArchive& ar) { WriteCipherInt(ar, -1); });
    EXPECT_EQ(Load<int32_t>(bytes, ReadCipherInt), -1);
}

TEST_F(FieldCipherTest, TextFieldsArePaddedOrCut)
{
    struct Case
    {
        const char* name;
        size_t width;
        void (*write)(CArchive&, const std::string&);
        void (*read)(CArchive&, std::string&);
    };
    const Case kinds[] = {
        {"code", 8, WriteCipherCode, ReadCipherCode},
        {"string", 64, WriteCipherString, ReadCipherString},
        {"text", 256, WriteCipherText, ReadCipherText},
    };
    for (const Case& kind : kinds) {
        // The lengths cover empty, one character, one short of the width, exactly the width, one
        // over, and far over. A field is always its full width, even with no room left for a
        // terminating zero.
        for (const size_t length : {size_t(0), size_t(1), kind.width - 1, kind.width, kind.width + 1, size_t(300)}) {
            std::string value;
            for (size_t i = 0; i < length; ++i)
                value += static_cast<char>('A' + i % 26);
            const std::string bytes = Store([&](CArchive& ar) { kind.write(ar, value); });
            ASSERT_EQ(bytes.size(), kind.width) << kind.name << ' ' << length;
            EXPECT_EQ(Load<std::string>(bytes, kind.read), value.substr(0, kind.width)) << kind.name << ' ' << length;
        }
    }

    // An empty string is 64 zero bytes enciphered: eight equal blocks.
    const std::string empty = Store([](CArchive& ar) { WriteCipherString(ar, ""); });
    // Each 8-byte block is enciphered on its own, so equal plaintext blocks give equal ciphertext
    // blocks.
    for (size_t block = 1; block < 8; ++block)
        EXPECT_EQ(empty.substr(block * 8, 8), empty.substr(0, 8));

    // A text that holds a zero byte reads back cut at it.
    const std::string withZero = Store([](CArchive& ar) { WriteCipherString(ar, std::string("ab\0cd", 5)); });
    // The reader stops at the first zero byte, so whatever follows it in the field is lost.
    EXPECT_EQ(Load<std::string>(withZero, ReadCipherString), "ab");

    // Bytes above 127 (UTF-8) are stored as they are.
    const std::string utf8 = Store([](CArchive& ar) { WriteCipherString(ar, "M\xC3\xBCnchen"); });
    // Bytes above 127 pass through both the cipher and the padding unchanged.
    EXPECT_EQ(Load<std::string>(utf8, ReadCipherString), "M\xC3\xBCnchen");
}

// A text longer than its field loses a character that would not fit whole,
// never a part of it: the 2-, 3- and 4-byte characters at the limit of each
// field width, through the archive and the file helpers alike.
TEST_F(FieldCipherTest, LongTextsAreCutBetweenCharacters)
{
    struct Kind
    {
        size_t width;
        void (*write)(CArchive&, const std::string&);
        void (*writeFile)(CByteStream&, const std::string&);
        void (*read)(CArchive&, std::string&);
    };
    const Kind kinds[] = {
        {8, WriteCipherCode, WriteFileCipherCode, ReadCipherCode},
        {64, WriteCipherString, WriteFileCipherString, ReadCipherString},
        {256, WriteCipherText, WriteFileCipherText, ReadCipherText},
    };
    // These tails hold characters of 2, 3 and 4 bytes, each followed by an 'x'.
    const std::string eAcute = "\xC3\xA9", euro = "\xE2\x82\xAC", grin = "\xF0\x9F\x98\x80";
    // Each case gives the number of free bytes at the end of the field and how much of the tail
    // must survive. For example, with 2 free bytes a 3-byte character is dropped whole. The last
    // two tails are not valid sequences, so they are cut by bytes.
    const struct
    {
        size_t free; // bytes of the field left for the character and what follows
        std::string tail;
        size_t kept; // of the tail
    } cases[] = {
        {1, eAcute + "x", 0},         {2, eAcute + "x", 2},
        {1, euro + "x", 0},           {2, euro + "x", 0},           {3, euro + "x", 3},
        {1, grin + "x", 0},           {2, grin + "x", 0},           {3, grin + "x", 0}, {4, grin + "x", 4},
        // An old single-byte text has no characters to keep whole: its bytes fill the field.
        {1, "\xE9\xE9", 1},          {2, "\xC3" "x\xA9", 2},
    };
    for (const Kind& kind : kinds) {
        for (const auto& c : cases) {
            // The 'n' bytes fill the field up to the point where the tail starts, so the tail
            // always sits right at the limit.
            const std::string head(kind.width - c.free, 'n');
            const std::string value = head + c.tail;
            const std::string expected = head + c.tail.substr(0, c.kept);
            const std::string bytes = Store([&](CArchive& ar) { kind.write(ar, value); });
            EXPECT_EQ(Load<std::string>(bytes, kind.read), expected) << kind.width << " " << c.free << " " << c.tail;
            // The byte-stream writers must apply the same cut and produce the same enciphered
            // bytes.
            EXPECT_EQ(StoreFile([&](CByteStream& file) { kind.writeFile(file, value); }), bytes);
        }
    }

    // Two names that differ only after the limit stay one name, but a whole one.
    const std::string stem = std::string(63, 'n');
    // 63 bytes leave room for only one byte of the 2-byte character, so the character and
    // everything after it are dropped.
    const std::string first = Store([&](CArchive& ar) { WriteCipherString(ar, stem + "\xC3\xA9 City"); });
    EXPECT_EQ(Load<std::string>(first, ReadCipherString), stem);
}

TEST_F(FieldCipherTest, EqualValuesGiveEqualBytesThroughArchiveAndFile)
{
    const std::string text(100, 'z');
    const std::string archived = Store([&](CArchive& ar) {
        WriteCipherInt(ar, 20050807);
        WriteCipherDouble(ar, 1.85);
        WriteCipherCode(ar, "WWW");
        WriteCipherString(ar, "Arsenal");
        WriteCipherText(ar, text);
        WriteCipherInt(ar, 20050807);
    });
    const std::string filed = StoreFile([&](CByteStream& file) {
        WriteFileCipherInt(file, 20050807);
        WriteFileCipherDouble(file, 1.85);
        WriteFileCipherCode(file, "WWW");
        WriteFileCipherString(file, "Arsenal");
        WriteFileCipherText(file, text);
        WriteFileCipherInt(file, 20050807);
    });
    // 8 + 8 + 8 + 64 + 256 + 8 = 352 bytes: the widths of the six fields in order.
    ASSERT_EQ(archived.size(), 8u + 8 + 8 + 64 + 256 + 8);
    EXPECT_EQ(archived, filed);
    EXPECT_EQ(archived.substr(0, 8), archived.substr(archived.size() - 8)) << "no chaining between fields";

    CMemoryFile file("fields", archived);
    int32_t date = 0;
    double real = 0;
    std::string code, name, long_text;
    ReadFileCipherInt(file, date);
    ReadFileCipherDouble(file, real);
    ReadFileCipherCode(file, code);
    ReadFileCipherString(file, name);
    ReadFileCipherText(file, long_text);
    EXPECT_EQ(date, 20050807);
    EXPECT_EQ(real, 1.85);
    EXPECT_EQ(code, "WWW");
    EXPECT_EQ(name, "Arsenal");
    EXPECT_EQ(long_text, text);
}

TEST_F(FieldCipherTest, ADamagedBlockSpoilsOnlyItself)
{
    std::string bytes = Store([](CArchive& ar) { WriteCipherString(ar, std::string(64, 'k')); });
    // Byte 9 falls in the second 8-byte block, which covers bytes 8 to 15. The blocks before and
    // after it must decipher intact.
    bytes[9] ^= 0x40; // second block
    const std::string plain = Plain(bytes);
    EXPECT_EQ(plain.substr(0, 8), std::string(8, 'k'));
    EXPECT_NE(plain.substr(8, 8), std::string(8, 'k'));
    EXPECT_EQ(plain.substr(16), std::string(48, 'k'));
}

TEST_F(FieldCipherTest, FieldsCutShortThrowEndOfFile)
{
    const std::string bytes = Store([](CArchive& ar) {
        WriteCipherInt(ar, 1);
        WriteCipherString(ar, "x");
    });
    // 72 bytes in all: an 8-byte integer and a 64-byte string. Every cut from 1 to 71 ends inside
    // one of the two fields.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        const std::string part = bytes.substr(0, cut);
        {
            CMemoryFile file("cut.dat", part);
            CArchive ar(file, CArchive::Mode::Load);
            int32_t value;
            std::string text;
            EXPECT_THROW(
                {
                    ReadCipherInt(ar, value);
                    ReadCipherString(ar, text);
                },
                CArchiveException)
                << cut;
        }
        {
            CMemoryFile file("cut.dat", part);
            int32_t value;
            std::string text;
            try {
                ReadFileCipherInt(file, value);
                ReadFileCipherString(file, text);
                ADD_FAILURE() << "a file cut at " << cut << " read without an error";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
                EXPECT_EQ(e.GetFileName(), "cut.dat");
            }
        }
    }
}

namespace {

enum class FieldKind { Int, Double, String };

// The number of bytes a run must cover for the given sequence of fields.
size_t RunBytes(const std::vector<FieldKind>& kinds)
{
    size_t bytes = 0;
    for (FieldKind kind : kinds)
        bytes += kind == FieldKind::String ? kStringFieldSize : kNumberFieldSize;
    return bytes;
}

// What loading the fields gives, field by field or as one run: every value,
// then the bytes left or the error that stopped the reading.
std::string ReadTranscript(const std::string& bytes, const std::vector<FieldKind>& kinds, bool asRun)
{
    CMemoryFile file("run.dat", bytes);
    CArchive ar(file, CArchive::Mode::Load);
    std::ostringstream out;
    // Hexfloat prints doubles exactly, so two transcripts match only if every bit of every real
    // matches.
    out << std::hexfloat;
    try {
        // The run is built only in run mode, with the total byte count of all the fields.
        std::optional<CCipherFieldRun> run;
        if (asRun)
            run.emplace(ar, RunBytes(kinds));
        for (FieldKind kind : kinds) {
            int32_t number = 0;
            double real = 0;
            std::string text;
            switch (kind) {
            case FieldKind::Int:
                asRun ? run->ArchiveInt(number) : ReadCipherInt(ar, number);
                out << number;
                break;
            case FieldKind::Double:
                asRun ? run->ArchiveDouble(real) : ReadCipherDouble(ar, real);
                out << real;
                break;
            case FieldKind::String:
                asRun ? run->ArchiveString(text) : ReadCipherString(ar, text);
                out << ToHex(text);
                break;
            }
            out << ' ';
        }
        // The bytes left after all the fields show whether the reading overran or stopped short.
        out << "| " << ar.GetBytesLeft() << " left";
    } catch (const CArchiveException& e) {
        out << "| error " << e.GetCause() << " in " << e.GetFileName();
    }
    return out.str();
}

} // namespace

TEST_F(FieldCipherTest, ARunReadsWhatSingleFieldsRead)
{
    // Longer than a run's buffer, so fields straddle its refills; a plain int
    // after the run must stay unread.
    std::vector<FieldKind> kinds;
    // Sixty groups of 8 + 8 + 64 + 8 + 8 = 96 bytes come to 5760 bytes of fields. The int32
    // written after them accounts for the "4 left" expected below.
    const std::string bytes = Store([&](CArchive& ar) {
        for (int i = 0; i < 60; ++i) {
            WriteCipherInt(ar, i * 37 - 500);
            WriteCipherDouble(ar, i * 1.37 - 20);
            WriteCipherString(ar, i % 7 == 0 ? std::string(64, static_cast<char>('a' + i % 26)) : "Player");
            WriteCipherInt(ar, 20050807 + i);
            WriteCipherDouble(ar, 1.0 / (i + 1));
            for (FieldKind kind : {FieldKind::Int, FieldKind::Double, FieldKind::String, FieldKind::Int,
                                   FieldKind::Double})
                kinds.push_back(kind);
        }
        ar << int32_t(7);
    });
    ASSERT_GT(RunBytes(kinds), 4096u);
    // Damaged real and text blocks decipher to whatever they decipher to, the
    // same both ways; a damaged integer block is damage, found at the same
    // field both ways.
    std::vector<bool> inInt;
    // Marks each byte of the image with whether it belongs to an integer field, so that damage can
    // avoid those fields.
    for (FieldKind kind : kinds)
        inInt.resize(inInt.size() + (kind == FieldKind::String ? kStringFieldSize : kNumberFieldSize),
                     kind == FieldKind::Int);
    std::string damaged = bytes;
    // Starting at byte 5, every 97th byte outside an integer field is flipped.
    for (size_t i = 5; i < inInt.size(); i += 97) {
        if (!inInt[i])
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    for (const std::string& image : {bytes, damaged}) {
        const std::string single = ReadTranscript(image, kinds, false);
        // Damaged reals and texts still read, so all fields are consumed and only the trailing
        // int32 is left.
        EXPECT_NE(single.find("| 4 left"), std::string::npos) << single.substr(single.size() - 40);
        EXPECT_EQ(ReadTranscript(image, kinds, true), single);
    }
    std::string badInt = damaged;
    // The first integer of the last group of fields.
    const size_t lateInt = RunBytes(kinds) - RunBytes({FieldKind::Int, FieldKind::Double, FieldKind::String,
                                                       FieldKind::Int, FieldKind::Double});
    // 5760 - 96 = 5664 is the first byte of the sixtieth group, which is an integer field.
    ASSERT_TRUE(inInt[lateInt]);
    badInt[lateInt] = static_cast<char>(badInt[lateInt] ^ 0x5A);
    const std::string single = ReadTranscript(badInt, kinds, false);
    EXPECT_NE(single.find("| error 3 in run.dat"), std::string::npos) << single.substr(single.size() - 40);
    EXPECT_EQ(ReadTranscript(badInt, kinds, true), single);
    // A file that ends inside the run fails at the same field with the same
    // error, after the same values; cut at every length of its first fields
    // and near the end.
    for (size_t cut = 0; cut < bytes.size(); cut += (cut < 200 || cut > bytes.size() - 200) ? 1 : 61) {
        // Cuts step by one through the first and last 200 bytes and by 61 in between. Every cut
        // comes from the damaged image, so end-of-file errors also meet damaged fields.
        const std::string part = damaged.substr(0, cut);
        EXPECT_EQ(ReadTranscript(part, kinds, true), ReadTranscript(part, kinds, false)) << cut;
    }
}

TEST_F(FieldCipherTest, ARunStoresWhatSingleFieldsStore)
{
    // In a storing archive the ArchiveCipher functions write, so the same variables serve both
    // ways.
    int32_t number = -42;
    double real = 2.35;
    std::string text = "Kaka";
    const std::string single = Store([&](CArchive& ar) {
        ArchiveCipherInt(ar, number);
        ArchiveCipherDouble(ar, real);
        ArchiveCipherString(ar, text);
    });
    const std::string run = Store([&](CArchive& ar) {
        // The run's size covers two number fields and one string field, in the order they are
        // stored.
        CCipherFieldRun fields(ar, 2 * kNumberFieldSize + kStringFieldSize);
        fields.ArchiveInt(number);
        fields.ArchiveDouble(real);
        fields.ArchiveString(text);
    });
    EXPECT_EQ(run, single);
}

TEST_F(FieldCipherTest, ARunRefusesFieldsBeyondItsSize)
{
    const std::string bytes = Store([](CArchive& ar) { WriteCipherString(ar, "x"); });
    for (const std::string& image : {bytes, bytes.substr(0, 4)}) {
        CMemoryFile file("run.dat", image);
        CArchive ar(file, CArchive::Mode::Load);
        // Building the run does not fail even on the 4-byte image, so the size check in
        // ArchiveString is reached before any read fails.
        CCipherFieldRun run(ar, kNumberFieldSize);
        std::string text;
        // A 64-byte string does not fit a run of one number field, and that is refused as a
        // logic_error, not as an archive error.
        EXPECT_THROW(run.ArchiveString(text), std::logic_error) << image.size();
    }
    CMemoryFile file("run.dat", bytes);
    CArchive ar(file, CArchive::Mode::Load);
    // 12 is not a multiple of the 8-byte block, so construction itself throws.
    EXPECT_THROW(CCipherFieldRun(ar, 12), std::logic_error) << "a run is whole blocks";
}

TEST(FieldCipher, HelpersRefuseToWorkWithoutAKey)
{
    // This test has no fixture, so it releases the context itself to be sure no key is left.
    ReleaseFieldCipher();
    CMemoryFile file("fields");
    EXPECT_THROW(WriteFileCipherInt(file, 1), std::logic_error);
    // The refusal happens before anything reaches the file.
    EXPECT_TRUE(file.GetBytes().empty());
}

TEST(FieldCipher, TheBuildSeedKeysTheContext)
{
    std::string error;
    // The overload without a seed must also key the context.
    ASSERT_TRUE(InitFieldCipher(error));
    ASSERT_NE(g_pCipherContext, nullptr);
    ReleaseFieldCipher();
    // After release the global pointer is null again, which the helpers rely on to detect a
    // missing key.
    EXPECT_EQ(g_pCipherContext, nullptr);
}
