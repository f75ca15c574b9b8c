/*
 * Checks the number text routines against the C library's classic-locale behaviour: integer and
 * fixed-point formatting, atol- and atof-style prefix reading, whole-field integer reading and
 * ASCII-only case folding. One set of expected forms runs both plainly and with a CCommaLocale in
 * scope, so the results must not depend on the locale. The fast TryParseWholeLong is held to
 * ParseWholeLong's answers, exhaustively over short texts and randomly over longer ones.
 * ParseDouble and ParseDoublePrefix are compared with std::strtod, both for the value and for
 * where reading stops.
 */
#include "platform/number_text.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The expectations both locale tests share; each one is a form that printf- or strtod-style code
// reading the locale's decimal point would write or read differently.
void ExpectClassicForms()
{
    EXPECT_EQ(FormatLong(-1234), "-1234");
    // The number is padded on the left with spaces to the width, and a nine-digit number in a
    // width of 8 is written whole, not cut.
    EXPECT_EQ(FormatLongRightAligned(-1, 8), "      -1");
    EXPECT_EQ(FormatLongRightAligned(123456789, 8), "123456789");
    EXPECT_EQ(FormatFixed(2.5, 2), "2.50");
    EXPECT_EQ(FormatFixed(1234.56789, 4), "1234.5679");
    // A negative value that rounds to zero keeps its minus sign, as printf does.
    EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(FormatFixedZeroPadded(2.5, 4, 4), "2.5000");
    // The sign counts toward the width of 7 and the zeros go between the sign and the digits.
    EXPECT_EQ(FormatFixedZeroPadded(-3.0, 7, 1), "-0003.0");
    // Infinity gets no zeros, only spaces up to the width.
    EXPECT_EQ(FormatFixedZeroPadded(std::numeric_limits<double>::infinity(), 5, 1), "  inf");
    // Reading stops at the comma and takes the 2 before it.
    EXPECT_EQ(ParseDouble("2,5"), 2.0) << "a comma is no decimal separator";
    EXPECT_EQ(ParseDouble(" 1.85"), 1.85);
    EXPECT_EQ(ParseDouble("-10.0000"), -10.0);
}

} // namespace

TEST(NumberText, FormsAreThoseOfTheClassicLocale)
{
    ExpectClassicForms();
}

TEST(NumberText, FormsDoNotFollowACommaDecimalLocale)
{
    // The same forms are expected while locale is in scope.
    CCommaLocale locale;
    ExpectClassicForms();
}

// Leading blanks are skipped, one sign may follow, then digits are read up to the first non-digit;
// no digits gives 0, and values past the int32 range come out as its limits.
TEST(NumberText, ParseLongBehavesAsAtol)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    // " - 5" gives 0 because the sign must be followed at once by a digit; "\b5", "1:2" and "/3"
    // show that the characters next to the blank and digit ranges stop reading.
    const Case cases[] = {
        {"      -1", -1},     {"20050807", 20050807}, {"  +42x", 42},       {"abc", 0},
        {"", 0},              {" - 5", 0},            {"\t\n12", 12},       {"007", 7},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        // Every blank of the C library, and the characters either side of the digits and the blanks.
        {"\v\f\r 7", 7},   {"\b5", 0},            {"\x0E" "5", 0},      {"1:2", 1},
        {"/3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLong(c.text), c.value) << '"' << c.text << '"';
}

// The whole text must be one number: blanks are allowed on either side, but an empty or all-blank
// text, a lone sign, an inner blank, a trailing letter or a zero byte gives nullopt, while
// overflow still saturates rather than being refused.
TEST(NumberText, ParseWholeLongTakesOneNumberAndNothingElse)
{
    struct Case
    {
        std::string_view text;
        std::optional<int32_t> value;
    };
    // The explicit length of 3 keeps the zero byte inside the view; a plain literal would end
    // before it.
    const Case cases[] = {
        {"      -1", -1},    {"20050807", 20050807}, {"+42", 42},         {" \t7 \r", 7},
        {"007", 7},          {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"", std::nullopt},  {"   ", std::nullopt},  {"-", std::nullopt}, {"-?7", std::nullopt},
        {"12x", std::nullopt}, {"1 2", std::nullopt}, {" - 5", std::nullopt}, {"abc", std::nullopt},
        {std::string_view("12\0", 3), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWholeLong(c.text), c.value) << '"' << c.text << '"';
}

// The fast read of the integer fields takes and refuses exactly what
// ParseWholeLong does: the edge cases by hand, then every text of up to six
// characters, and random ones of seven and eight, over the characters that
// matter (blanks, signs, digits, a letter, a zero byte).
TEST(NumberText, TryParseWholeLongAnswersAsParseWholeLong)
{
    // value starts at -12345, so the check also proves that a refused text leaves the output
    // untouched and an accepted one writes exactly ParseWholeLong's value.
    const auto expectSame = [](std::string_view text) {
        const std::optional<int32_t> expected = ParseWholeLong(text);
        int32_t value = -12345;
        const bool taken = TryParseWholeLong(text, value);
        // ASSERT_EQ only leaves the lambda, so after a wrong acceptance the value check is skipped
        // for that text and the loops go on.
        ASSERT_EQ(taken, expected.has_value()) << '"' << text << '"';
        EXPECT_EQ(value, taken ? *expected : -12345) << '"' << text << '"';
    };
    // Sign pairs, every blank, both sides of the int32 limits (2147483647 and 2147483648,
    // -2147483648 and -2147483649), zero bytes at the start, middle and end, and bytes above 127.
    const std::string_view edges[] = {
        "",          " ",         "        ",  "0",         "       0",   "      -1",  "-0",        "+0",
        "+",         "-",         "--1",       "+-1",       "-+1",        "1-",        "1+",        " - 5",
        "- 5",       "5 ",        "5 5",       " \t\v\f\r\n7", "7\r\n",   "\b5",      "5\x0E",    "/3",
        ":3",        "3:",        "12x",       "x12",       "99999999",  "-9999999",   "-99999999", "+99999999",
        "00000007",  "20050807",  "999999999", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "99999999999", "       12345678", std::string_view("12\0", 3), std::string_view("\0" "12", 3),
        std::string_view("1\0" "2", 3), "\xB1" "1",
        // Eight characters, as the fields hold them, and one off each way.
        "12345678", " 1234567", "1234 678", "1234567 ", "0000000\t", "\t1234567", "/1234567", "1234567:",
        "9999999:", "       \xB9", "\xA0" "1234567", "\x10" "1234567", "    +123", "   -1234", "+1234567",
        "1234567-", "       ;", "       @", "@@@@@@@@", "\x7F" "1234567", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "1",
        std::string_view("\0\0\0\0\0\0\0" "7", 8), std::string_view("       7\0", 9),
    };
    for (const std::string_view text : edges)
        expectSame(text);

    // The length 11 also takes the literal's own closing zero, so the alphabet has 11 entries with
    // the zero byte among them twice.
    const std::string alphabet(" \t-+0795x\0", 11);
    std::string text;
    // The current text is checked first and then, while it is shorter than length, extended by
    // each alphabet character in turn and popped again, so every text of every length up to length
    // is visited.
    const std::function<void(size_t)> every = [&](size_t length) {
        expectSame(text);
        if (text.size() == length)
            return;
        for (const char c : alphabet) {
            text.push_back(c);
            every(length);
            text.pop_back();
        }
    };
    // 1 + 11 + 121 + ... + 11^6 = 1948717 texts of up to six characters.
    every(6);

    // A fixed seed gives the same random texts on every run, so a failure can be repeated.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    // Mostly blanks on the left and digits on the right, as the files hold them.
    for (int i = 0; i < 200000; ++i) {
        // Lengths alternate between 7 and 8 with i.
        text.assign(7 + static_cast<size_t>(i % 2), ' ');
        // Two times in three a position takes a field-like character: a blank in the left half (at
        // * 2 < size, so positions 0 to 3 for both lengths) or a digit in the right half;
        // otherwise any alphabet character.
        for (size_t at = 0; at < text.size(); ++at) {
            if (random() % 3 != 0)
                text[at] = at * 2 < text.size() ? ' ' : static_cast<char>('0' + random() % 10);
            else
                text[at] = alphabet[pick(random)];
        }
        expectSame(text);
    }
}

// Blanks and a sign are taken, trailing text is ignored, an exponent is read and "nan" is
// accepted, as atof does.
TEST(NumberText, ParseDoubleBehavesAsAtof)
{
    EXPECT_EQ(ParseDouble("1234.567"), 1234.567);
    EXPECT_EQ(ParseDouble("  +3.25abc"), 3.25);
    EXPECT_EQ(ParseDouble("x1"), 0.0);
    EXPECT_EQ(ParseDouble("1e3"), 1000.0);
    EXPECT_TRUE(std::isnan(ParseDouble(" nan")));
}

// Only ASCII letters are folded, and texts of different lengths never compare equal.
TEST(NumberText, CaseIsFoldedForAsciiOnly)
{
    EXPECT_TRUE(EqualsIgnoringCase("Premier.QR", "premier.qr"));
    EXPECT_FALSE(EqualsIgnoringCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoringCase("abc", "abcd"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC4", "\xE4")) << "bytes above 127 are not letters here";
}

TEST(NumberText, ParseDoubleMatchesStrtodOnEveryFieldForm)
{
    // Every text a real field can hold reads exactly as the C library reads it.
    uint32_t state = 99;
    // A 32-bit linear congruential step; the unsigned arithmetic wraps modulo 2^32.
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        // The state read as a signed int32, divided by 1000 and by one of 1, 14, 27, 40, 53, 66 or
        // 79, gives values of both signs and many sizes.
        const double value = static_cast<double>(static_cast<int32_t>(state)) / 1000.0 / (1 + (i % 7) * 13);
        // Cutting to eight characters copies a field of the files and can drop trailing places
        // from large values.
        std::string text = FormatFixedZeroPadded(value, 4, 4).substr(0, 8);
        // ASSERT stops at the first mismatch rather than reporting up to 200000 of them.
        ASSERT_EQ(ParseDouble(text.c_str()), std::strtod(text.c_str(), nullptr)) << text;
    }
    // signbit tells -0.0 from 0.0, which EXPECT_EQ would count as equal.
    for (const char* text : {"0.0000", "-0.0000", "  12.5", "1234567890123456", "1.5e3", "0x10", "-.5", "5.", "."})
        EXPECT_EQ(std::signbit(ParseDouble(text)), std::signbit(std::strtod(text, nullptr))) << text;
    for (const char* text : {"1234567890123456", "1.5e3", "-.5", "5.", ".", "123456789012.3456", "\v\f\r 2.5",
                             "\b2.5", "\x0E" "2.5", "1.2.3", "3:4", "1/2", "+.", "-", "00000.0001", "999999999999999",
                             "0.00000000000001", "99999999.99999999"})
        EXPECT_EQ(ParseDouble(text), std::strtod(text, nullptr)) << text;
}

// The value and the end are both compared with strtod's, then the ends are read again under the
// comma locale and must match the classic ones.
TEST(NumberText, ParseDoublePrefixStopsWhereStrtodStops)
{
    // The end is what tells "0.0" (a whole number) from "0:1" (a number and more);
    // under a comma locale the C library would stop at the point.
    const char* texts[] = {"0.0", "2.5x", " -12.25 ", "0:1", "1e3", "1e", "0x1A", "0x", ".", "-", "",
                           "abc", "5.", "1.2.3", "12345678901234567890", "inf"};
    // Offsets from each text's start, kept so the second pass can compare positions.
    std::vector<std::ptrdiff_t> classicEnds;
    for (const char* text : texts) {
        char* libraryEnd = nullptr;
        const double expected = std::strtod(text, &libraryEnd);
        const char* end = nullptr;
        EXPECT_EQ(ParseDoublePrefix(text, &end), expected) << '"' << text << '"';
        EXPECT_EQ(end, libraryEnd) << '"' << text << '"';
        classicEnds.push_back(libraryEnd - text);
    }
    CCommaLocale locale;
    for (size_t i = 0; i < std::size(texts); ++i) {
        const char* end = nullptr;
        // Under the locale only the end is compared; the value is not checked again.
        ParseDoublePrefix(texts[i], &end);
        EXPECT_EQ(end - texts[i], classicEnds[i]) << '"' << texts[i] << '"';
    }
}
