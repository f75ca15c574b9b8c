/*
 * Helpers for date numbers, number and odds texts, UTF-8 text, paths, and small domain rules. A
 * date number packs year, month and day as decimal digits. It is turned into civil days only for
 * arithmetic, normalized first so that out-of-range parts carry over. Text helpers treat bytes
 * that do not form UTF-8 as single-byte letters rather than errors. Path checks resolve relative
 * names against the global data directory. The cup-round and threshold functions are fixed lookups
 * with no shared state.
 */
#include "model/helpers.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

int32_t MakeDateNumber(int year, int month, int day)
{
    // Digits are packed by place: 2005, 8, 7 gives 20050000 + 800 + 7 = 20050807.
    return year * 10000 + month * 100 + day;
}

std::optional<int32_t> TryMakeDateNumber(int year, int month, int day)
{
    // The sum is computed in 64 bits so that a huge year cannot wrap before the range test. For
    // example, year 300000 gives 3,000,000,000, which is above INT32_MAX, so the result is
    // nothing.
    const int64_t value = int64_t {year} * 10000 + int64_t {month} * 100 + day;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

void SplitDateNumber(int32_t date, int& year, int& month, int& day)
{
    // This is the inverse of MakeDateNumber: 20050807 gives year 2005, then 807 / 100 = 8 for the
    // month, then 7 for the day.
    year = date / 10000;
    month = (date % 10000) / 100;
    day = date % 100;
}

int32_t GetDateNumber(const CCivilDate& date)
{
    return MakeDateNumber(date.year, date.month, date.day);
}

CCivilDate GetCivilDate(int32_t date)
{
    CCivilDate civil;
    SplitDateNumber(date, civil.year, civil.month, civil.day);
    return civil;
}

int32_t GetTodayDateNumber()
{
    return GetDateNumber(GetToday());
}

namespace {

// The date is normalized before it is counted, so a day or month beyond the calendar moves the
// count forward instead of being rejected.
long DaysOfDateNumber(int32_t date)
{
    const CCivilDate civil = GetCivilDate(date);
    return DaysFromCivil(NormalizeCivilDate(civil.year, civil.month, civil.day));
}

} // namespace

long DaysBetweenDateNumbers(int32_t from, int32_t to)
{
    // Both ends are counted from the same origin, so only their difference matters. The result is
    // negative when to lies before from.
    return DaysOfDateNumber(to) - DaysOfDateNumber(from);
}

int32_t AddDaysToDateNumber(int32_t date, long days)
{
    // The date goes to days, the offset is added, and the total comes back through CivilFromDays,
    // so month and year boundaries are handled there.
    return GetDateNumber(CivilFromDays(DaysOfDateNumber(date) + days));
}

int32_t ParseDateText(const std::string& text)
{
    // Characters 0-1, 3-4 and 6-9 are read, so ten is the shortest text that has every part.
    if (text.size() < 10)
        return 0;
    // "07.08.2005" gives day 7, month 8 and year 2005, which becomes 20050807. The separators at
    // offsets 2 and 5 are never looked at.
    const int day = ParseLong(text.substr(0, 2).c_str());
    const int month = ParseLong(text.substr(3, 2).c_str());
    const int year = ParseLong(text.substr(6, 4).c_str());
    if (year > 0 && month > 0 && day > 0)
        return MakeDateNumber(year, month, day);
    return 0;
}

int MonthFromName(const std::string& text)
{
    for (int month = 1; month <= 12; ++month) {
        if (EqualsIgnoringCase(text, GetMonthAbbreviation(month)))
            return month;
    }
    return 0;
}

bool ParseMonthNameDate(const std::string& text, int32_t& date)
{
    if (text.size() != 11)
        return false;
    // Characters 3 to 5 hold the month abbreviation, for example "Aug" in "07-Aug-2005".
    const int month = MonthFromName(text.substr(3, 3));
    if (month < 1 || month > 12)
        return false;
    // The digits are built as text: "2005", then "0" and "8" for the month, then the day "07",
    // giving "20050807" and so 20050807. A month of 10 or more takes no padding.
    std::string number = text.substr(7, 4);
    if (month < 10)
        number += '0';
    number += FormatLong(month);
    number += text.substr(0, 2);
    date = ParseLong(number.c_str());
    return true;
}

namespace {

std::string FormatListDate(int32_t date)
{
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    return FormatCivilDate(NormalizeCivilDate(year, month, day), "%d-%b-%Y");
}

} // namespace

std::string FormatDateNumber(int32_t date)
{
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    // Any part at zero or below, including the no-date value 0, gives an empty text instead of a
    // formatted date.
    if (year <= 0 || month <= 0 || day <= 0)
        return {};
    return FormatListDate(date);
}

std::string FormatStartDate(int32_t date, const std::string& time)
{
    std::string text = FormatListDate(date);
    if (!time.empty()) {
        text += "    Start : ";
        text += time;
    }
    return text;
}

std::string GetTodayText()
{
    return FormatCivilDate(GetToday(), "%m/%d/%y");
}

std::string FormatSignedInteger(int32_t value, bool plus)
{
    std::string text = FormatLong(value);
    // Zero and negative values are left as FormatLong writes them, since only a value above 0 gets
    // the '+'.
    if (plus && value > 0)
        text.insert(0, 1, '+');
    return text;
}

std::string FormatTwoDecimals(double value)
{
    return FormatFixed(value, 2);
}

std::string FormatOneDecimal(double value)
{
    return FormatFixed(value, 1);
}

std::string FormatDecimal(double value, bool three)
{
    return FormatFixed(value, three ? 3 : 2);
}

std::string FormatPercent(double percent)
{
    // The range check is written positively, so a NaN fails it and falls through to "---".
    if (percent > 0.0 && percent <= 100.0)
        return FormatFixed(percent, 1) + '%';
    return "---";
}

double PercentToOdds(double percent)
{
    // For example, 25 percent gives odds of 4.0. A percentage outside (0, 100], and a NaN, gives
    // 0.
    if (percent > 0.0 && percent <= 100.0)
        return 100.0 / percent;
    return 0.0;
}

std::string FormatOdds(double odds)
{
    if (odds > 1.0 && odds <= 99.9)
        return FormatFixed(odds, 2);
    return {};
}

namespace {

void RoundOddsValue(double& value)
{
    // Odds are kept to thousandths, then the thousandths digit decides the rounding: 1.236 becomes
    // 1236, the remainder is 6, so the result is 1240 and then 1.24. Likewise 1.234 becomes 1230
    // and then 1.23.
    const double scaled = value * 1000.0;
    // Out-of-range values (never odds) are left alone rather than overflow.
    if (!(std::fabs(scaled) < 9.0e15))
        return;
    // The cast truncates toward zero, so any digits after the thousandths are dropped before the
    // remainder is taken.
    int64_t v = static_cast<int64_t>(scaled);
    const int64_t r = v % 10;
    if (r >= 5)
        v = v + 10 - r;
    else
        v = v - r;
    value = static_cast<double>(v) / 1000.0;
}

} // namespace

void RoundOddsTriple(double& first, double& second, double& third)
{
    RoundOddsValue(first);
    RoundOddsValue(second);
    RoundOddsValue(third);
}

void SplitPercentages(double& a, double& b)
{
    // Two missing values have no shares: 0 and 0, not a division by zero.
    if (a + b == 0.0) {
        a = b = 0.0;
        return;
    }
    // a becomes its share of the sum: a = 30 and b = 10 give 30 / 0.4 = 75, then b = 25.
    a = a / ((a + b) / 100.0);
    b = 100.0 - a;
}

int32_t RoundToInt(double value)
{
    // Adding or subtracting 0.5 before truncation rounds halves away from zero: 2.5 gives 3 and
    // -2.5 gives -3. A value of 0.0 takes the second branch and truncates to 0.
    if (value > 0.0)
        return static_cast<int32_t>(value + 0.5);
    return static_cast<int32_t>(value - 0.5);
}

namespace {

bool IsUtf8Continuation(char byte)
{
    // Continuation bytes have the form 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The number of bytes of the UTF-8 sequence that a byte starts; 0 for a byte
// that starts none (a continuation byte, or one that UTF-8 never uses).
size_t GetUtf8SequenceLength(char byte)
{
    const auto lead = static_cast<unsigned char>(byte);
    // Lead bytes 0xC0 and 0xC1, and those above 0xF4, start no sequence here and give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

size_t GetUtf8CutLength(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // Only a sequence that starts before the limit and goes on after it is
    // split: its lead byte lies at most three bytes back.
    if (!IsUtf8Continuation(text[maxBytes]))
        return maxBytes;
    size_t lead = maxBytes;
    // The walk back goes at most three bytes, which is as far as a four-byte sequence can reach
    // behind the limit.
    while (lead > 0 && maxBytes - lead < 3 && IsUtf8Continuation(text[lead - 1]))
        --lead;
    if (lead == 0)
        return maxBytes;
    --lead;
    const size_t length = GetUtf8SequenceLength(text[lead]);
    // The cut is moved back only when a valid lead's sequence truly crosses the limit and ends
    // inside the text. For example, "ab" followed by 0xC3 0xA9 with a limit of 3 has its lead at 2
    // with length 2, which ends at 4 and is past 3, so the result is 2.
    if (length == 0 || lead + length <= maxBytes || lead + length > text.size())
        return maxBytes;
    // If any byte of that sequence is not a continuation byte, the bytes are not a UTF-8
    // character, and they are cut at the limit like single-byte text.
    for (size_t i = maxBytes; i < lead + length; ++i) {
        if (!IsUtf8Continuation(text[i]))
            return maxBytes;
    }
    return lead;
}

std::string FormatCsvCell(const std::string& text)
{
    // A cell with none of ';', '"', CR or LF goes out unquoted. Otherwise a"b;c becomes "a""b;c".
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool HoldsControlCharacter(std::string_view text)
{
    bool utf8 = true;
    bool unicodeControl = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A C0 control or DEL counts in every encoding, so it answers true at once.
        if (byte < 0x20 || byte == 0x7F)
            return true;
        const size_t length = byte < 0x80 ? 1 : GetUtf8SequenceLength(text[i]);
        const bool whole = length > 0 && i + length <= text.size() &&
                           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                       text.begin() + static_cast<std::ptrdiff_t>(i + length), IsUtf8Continuation);
        // A broken sequence marks the text as non-UTF-8, and scanning goes on one byte at a time
        // so that any later C0 controls are still found.
        if (!whole) {
            utf8 = false;
            ++i;
            continue;
        }
        const std::string_view character = text.substr(i, length);
        // U+0080 to U+009F, U+2028 and U+2029.
        if ((byte == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F) || character == "\xE2\x80\xA8" ||
            character == "\xE2\x80\xA9")
            unicodeControl = true;
        i += length;
    }
    // A C1 or separator match counts only if the whole text turned out to be UTF-8. For example, a
    // lone 0x85 gives false, while the pair 0xC2 0x85 gives true.
    return utf8 && unicodeControl;
}

std::string FormatControlCharacterRefusal(const std::string& where)
{
    return where + " : a name may not hold a line break, a tab or another control character";
}

bool CheckTypedName(const std::string& name, const std::string& field)
{
    if (!HoldsControlCharacter(name))
        return true;
    ShowError(FormatControlCharacterRefusal(field), "Error");
    return false;
}

std::string CutUtf8Text(const std::string& text, size_t maxBytes)
{
    return text.substr(0, GetUtf8CutLength(text, maxBytes));
}

size_t CountUtf8Characters(const std::string& text)
{
    size_t count = 0;
    for (const char c : text) {
        // Every byte that is not a continuation byte starts a character, so invalid bytes are each
        // counted as one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

std::string GetFileName(const std::string& path)
{
    const size_t separator = FindLastPathSeparator(path);
    // A separator only at position 0 leaves the text whole: "/x" gives "/x".
    if (separator == std::string::npos || separator == 0)
        return path;
    return path.substr(separator + 1);
}

std::string GetDirectoryPart(const std::string& path)
{
    const size_t separator = FindLastPathSeparator(path);
    if (separator == std::string::npos)
        return path;
    return path.substr(0, separator);
}

std::string AskOpenFileInFolder(const std::string& filter, std::string& folder)
{
    const std::string path = GetMessageService().AskOpenFileName({}, filter, folder);
    // The folder is kept when the user cancels, so the next dialog opens in the same place.
    if (!path.empty())
        folder = GetDirectoryPart(path);
    return path;
}

void GetDataSubPath(std::string& name)
{
    name = JoinPath(JoinPath(g_strDataDir, "Data"), name);
}

bool IsInsideDataDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    // A name from a file may separate with backslashes, and one that climbs
    // out by them must be caught; the data directory's own path comes from
    // the disk, where a backslash is a letter of a folder's name.
    const std::string folder = g_strDataDir.empty() ? std::string(".") : g_strDataDir;
    // Only the part after a data-directory prefix has its backslashes turned into '/'. The
    // directory's own text is left as it was read from disk.
    const bool underFolder = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                             path[folder.size()] == '/';
    std::string slashed = path;
    std::replace(slashed.begin() + (underFolder ? static_cast<std::ptrdiff_t>(folder.size()) : 0), slashed.end(),
                 '\\', '/');
    // The path is known to be non-empty here, so front() has a character to read. A relative path
    // is joined to the data directory before the containment test.
    if (slashed.front() != '/')
        slashed = JoinPath(folder, slashed);
    return IsPathInsideFolder(slashed, folder);
}

bool IsCompetitionNameInsideDataDirectory(const std::string& name)
{
    // A name with no separator is accepted without touching the disk.
    return FindLastPathSeparator(name) == std::string::npos || IsInsideDataDirectory(name);
}

bool DirectoryHasFiles(const std::string& folder)
{
    return FolderExists(folder);
}

bool IsDownloadComplete(const std::string& path)
{
    try {
        CBinaryFile file(path, CBinaryFile::Mode::Read);
        // A file that cannot be opened throws, and that case is answered false below.
        return file.GetLength() > 1000;
    } catch (const CFileException&) {
        return false;
    }
}

std::string GetTextFromAt(const std::string& text)
{
    const size_t at = text.find('@');
    // An '@' at the start gives empty, the same as having no '@'.
    if (at == std::string::npos || at == 0)
        return {};
    return text.substr(at);
}

bool IsAwardedText(const std::string& text)
{
    return text.find("<Awarded>") != std::string::npos;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsCodeAfterV(const std::string& text)
{
    // Through signed char, a byte of 0x80 or above is negative and so never counts.
    return !text.empty() && static_cast<signed char>(text[0]) >= 'W';
}

bool IsValidPlayerName(const std::string& text)
{
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // strchr also matches the terminating NUL, so a '\0' byte in the name is accepted.
        if (!letter && !std::strchr(" '()-.`", c))
            return false;
    }
    return true;
}

std::string GetCupRoundName(int round)
{
    // Codes 49 and 59 both give "Final". Codes in the gaps between the groups give an empty text.
    switch (round) {
    case 21: return "1st Qualifying";
    case 22: return "2nd Qualifying";
    case 23: return "3rd Qualifying";
    case 24: return "4th Qualifying";
    case 25: return "5th Qualifying";
    case 31: return "1st Round";
    case 32: return "2nd Round";
    case 33: return "3rd Round";
    case 34: return "4th Round";
    case 35: return "5th Round";
    case 36: return "6th Round";
    case 37: return "7th Round";
    case 38: return "8th Round";
    case 39: return "9th Round";
    case 46: return "8th Final";
    case 47: return "Quarter Final";
    case 48: return "Semi Final";
    case 49: return "Final";
    case 51: return "9th/10th Place";
    case 52: return "7th/8th Place";
    case 53: return "5th/6th Place";
    case 54: return "3rd/4th Place";
    case 59: return "Final";
    default: return {};
    }
}

bool HasEnoughMatches(int allMatches, int venueMatches)
{
    return allMatches >= 8 && venueMatches >= 4;
}

void ClampStartPower(int& power)
{
    // Any value outside 200..4000 is replaced by 1000, not moved to the nearer bound.
    if (power < 200 || power > 4000)
        power = 1000;
}
