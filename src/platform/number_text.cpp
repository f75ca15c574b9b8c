#include "platform/number_text.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

// Large enough for the longest fixed-point form of a double (309 integer digits).
constexpr int kFixedBufferSize = 400;

locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// ' ', or one of '\t' '\n' '\v' '\f' '\r' (codes 9 to 13).
bool IsCSpace(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// The value of a decimal digit, or 10 or more for any other character.
unsigned DigitValue(char c)
{
    return static_cast<unsigned char>(c - '0');
}

// Leading white space and an optional sign, as the C library's number readers
// take them; true for a minus.
bool SkipBlanksAndSign(const char*& p)
{
    while (IsCSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    return negative;
}

} // namespace

std::string FormatLong(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatLongRightAligned(int32_t value, int width)
{
    std::string digits = FormatLong(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

std::string FormatLongZeroPadded(int32_t value, int width)
{
    std::string digits = FormatLong(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(value < 0 ? 1 : 0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

std::string FormatFixed(double value, int decimals)
{
    char buffer[kFixedBufferSize];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

std::string FormatFixedZeroPadded(double value, int width, int decimals)
{
    std::string text = FormatFixed(value, decimals);
    if (static_cast<int>(text.size()) >= width)
        return text;
    const size_t padding = static_cast<size_t>(width) - text.size();
    if (!std::isfinite(value)) {
        // printf pads infinities and NaNs with blanks even with the zero flag.
        text.insert(0, padding, ' ');
    } else {
        const size_t afterSign = (text[0] == '-') ? 1 : 0;
        text.insert(afterSign, padding, '0');
    }
    return text;
}

namespace {

// The digits from p up to the first other character or end, with their sign,
// clamped to 32 bits; p ends after them.
int32_t ReadClampedDigits(const char*& p, const char* end, bool negative)
{
    int64_t magnitude = 0;
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    for (unsigned digit; p != end && (digit = DigitValue(*p)) < 10; ++p) {
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(-magnitude);
    return magnitude >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(magnitude);
}

} // namespace

int32_t ParseLong(const char* text)
{
    const char* p = text;
    const bool negative = SkipBlanksAndSign(p);
    return ReadClampedDigits(p, p + std::strlen(p), negative);
}

std::optional<int32_t> ParseWholeLong(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && IsCSpace(*p))
        ++p;
    while (end != p && IsCSpace(end[-1]))
        --end;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    const char* digits = p;
    const int32_t value = ReadClampedDigits(p, end, negative);
    if (p == digits || p != end)
        return std::nullopt;
    return value;
}

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101ULL;

// The high bit of every byte of x that is not zero.
uint64_t NonZeroBytes(uint64_t x)
{
    constexpr uint64_t kLow7 = 0x7F * kEachByte;
    return (((x & kLow7) + kLow7) | x) & (0x80 * kEachByte);
}

// The commonest integer field, blanks and then digits filling all 8
// characters ("%8ld" of a value not below 0), taken 8 bytes at once; false for
// any other text, which the characterwise reading then takes or refuses.
bool TryParseBlanksAndDigits(const char* text, int32_t& value)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    uint64_t x;
    std::memcpy(&x, text, sizeof x); // the first character in the lowest byte
    // A digit is 0x30..0x39: high half 3, low half below 10.
    const uint64_t highHalfNot3 = (x & (0xF0 * kEachByte)) ^ (0x30 * kEachByte);
    const uint64_t lowHalfAbove9 = ((x & (0x0F * kEachByte)) + 0x06 * kEachByte) & (0xF0 * kEachByte);
    const uint64_t notDigits = NonZeroBytes(highHalfNot3 | lowHalfAbove9);
    const uint64_t notBlanks = NonZeroBytes(x ^ (0x20 * kEachByte));
    const uint64_t digits = ~notDigits & (0x80 * kEachByte);
    // At least one digit, every other character before the first digit, and
    // each of them a blank.
    if (digits == 0 || notDigits >= (digits & (~digits + 1)) || (notDigits & notBlanks) != 0)
        return false;
    // The low halves, blanks giving 0, combined pairwise into the value of
    // all 8 digits, the first one the highest.
    x = (x & (0x0F * kEachByte)) * 2561 >> 8;
    x = (x & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
    value = static_cast<int32_t>((x & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32);
    return true;
}

} // namespace

bool TryParseWholeLong(std::string_view text, int32_t& value)
{
    // Eight digits stay below 10^8, far from the 32-bit limits.
    constexpr size_t kShortChars = 8;
    if (text.size() == kShortChars && TryParseBlanksAndDigits(text.data(), value))
        return true;
    if (text.size() > kShortChars) {
        const std::optional<int32_t> read = ParseWholeLong(text);
        if (read)
            value = *read;
        return read.has_value();
    }
    // White space, the digits, an optional sign, white space, read backwards:
    // the same grammar as ParseWholeLong's, with the blanks on the left (as
    // "%8ld" writes them) read last.
    const char* begin = text.data();
    const char* p = begin + text.size();
    while (p != begin && IsCSpace(p[-1]))
        --p;
    const char* digitsEnd = p;
    int32_t magnitude = 0;
    int32_t scale = 1;
    for (unsigned digit; p != begin && (digit = DigitValue(p[-1])) < 10; --p) {
        magnitude += static_cast<int32_t>(digit) * scale;
        scale *= 10;
    }
    if (p == digitsEnd)
        return false;
    bool negative = false;
    if (p != begin && (p[-1] == '+' || p[-1] == '-')) {
        negative = p[-1] == '-';
        --p;
    }
    while (p != begin && IsCSpace(p[-1]))
        --p;
    if (p != begin)
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

namespace {

// Plain decimals of at most 15 digits (every real field of the data files) are
// read without the C library: the digits form an exact integer and the power
// of ten is exact, so one division gives the correctly rounded double, the same
// value strtod gives. Anything else is left to strtod.
bool TryParseShortDecimal(const char* p, double& value, const char*& end)
{
    const bool negative = SkipBlanksAndSign(p);
    static const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t mantissa = 0;
    int digits = 0;
    const char* point = nullptr;
    for (;; ++p) {
        const unsigned digit = DigitValue(*p);
        if (digit < 10) {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + digit;
        } else if (*p == '.' && !point) {
            point = p;
        } else {
            break;
        }
    }
    if (digits == 0 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return false;
    // Only digits follow the point up to p.
    const ptrdiff_t decimals = point ? p - point - 1 : 0;
    value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    if (negative)
        value = -value;
    end = p;
    return true;
}

} // namespace

double ParseDoublePrefix(const char* text, const char** end)
{
    double value;
    if (TryParseShortDecimal(text, value, *end))
        return value;
    char* stop = nullptr;
    value = strtod_l(text, &stop, ClassicLocale());
    *end = stop;
    return value;
}

double ParseDouble(const char* text)
{
    const char* end = nullptr;
    return ParseDoublePrefix(text, &end);
}

char AsciiToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        c = AsciiToUpper(c);
    return upper;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiToUpper(a[i]) != AsciiToUpper(b[i]))
            return false;
    }
    return true;
}
