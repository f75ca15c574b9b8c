#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number <-> text conversions in the classic "C" form, whatever the process
// locale is. Qt sets the process locale from the environment, and a comma as
// decimal point would change the bytes of every real-number field.

// "%ld"
std::string FormatLong(int32_t value);
// "%<width>ld": right-aligned, blanks on the left; never cut.
std::string FormatLongRightAligned(int32_t value, int width);
// "%0<width>ld": zeros between the sign and the digits up to width.
std::string FormatLongZeroPadded(int32_t value, int width);
// "%.<decimals>lf"
std::string FormatFixed(double value, int decimals);
// "%0<width>.<decimals>lf": zeros between the sign and the digits up to width.
std::string FormatFixedZeroPadded(double value, int width, int decimals);

// As the C library's atol: leading white space, an optional sign, the digits up
// to the first other character; no digits give 0. Values beyond 32 bits are
// clamped to the nearest 32-bit value.
int32_t ParseLong(const char* text);
// A text that is one number and nothing else: white space, an optional sign,
// at least one digit, white space, to its end. Its value as ParseLong reads
// it; nothing for a text without digits or with anything beside the number.
// The integer fields of the data files and the count lines of the texts are
// read with it: read by the atol rule, a damaged count would pass for 0 (or
// for the digits before the damage) and quietly drop what follows it.
std::optional<int32_t> ParseWholeLong(std::string_view text);
// ParseWholeLong with its answer in value (untouched when it is false): the
// same texts taken and refused, the same values. A text of at most 8
// characters (an integer field of the data files, read a few thousand times
// per season) cannot overflow and is read in one pass from its end, without an
// optional to hand back; a longer one goes to ParseWholeLong.
bool TryParseWholeLong(std::string_view text, int32_t& value);
// As the C library's atof in the classic locale (a point is the decimal separator).
double ParseDouble(const char* text);
// As the C library's strtod in the classic locale: end receives the first
// character not read, text itself when no number was read.
double ParseDoublePrefix(const char* text, const char** end);

// ASCII-only case folding: names of files and months compare ignoring case
// without depending on the locale.
char AsciiToUpper(char c);
std::string ToUpperAscii(const std::string& text);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
