#pragma once

// Small free functions of every part of the program: date numbers and date
// texts, the texts of numbers, odds and percentages, path and text helpers, the
// names of cup rounds and the match-count thresholds of a prediction.
//
// A date number is year * 10000 + month * 100 + day (20050807 is 7 August
// 2005); 0 means no date. The helpers that build or split date numbers never
// check the calendar.

#include "platform/dates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// --- Dates -----------------------------------------------------------------

int32_t MakeDateNumber(int year, int month, int day);
// The same from parts read from a text, which a damaged line may make of any
// size: nothing when the date number lies beyond 32 bits.
std::optional<int32_t> TryMakeDateNumber(int year, int month, int day);
void SplitDateNumber(int32_t date, int& year, int& month, int& day);
int32_t GetDateNumber(const CCivilDate& date);
CCivilDate GetCivilDate(int32_t date);
// Today's date number (the platform's today, which tests can set).
int32_t GetTodayDateNumber();
// The date number a number of civil days after (or before) a date number.
int32_t AddDaysToDateNumber(int32_t date, long days);
// Calendar days from one date number to another (negative when to is earlier).
long DaysBetweenDateNumbers(int32_t from, int32_t to);

// "DD.MM.YYYY" (separators not checked, later characters ignored) -> date
// number; 0 when the text is shorter or a part is not above 0.
int32_t ParseDateText(const std::string& text);
// "Jan".."Dec", ignoring case -> 1..12; 0 for anything else.
int MonthFromName(const std::string& text);
// "07-Aug-2005" (exactly 11 characters) -> date number. False, with the date
// left unchanged, when the text has another length or no month name.
bool ParseMonthNameDate(const std::string& text, int32_t& date);
// Date number -> "07-Aug-2005"; empty when a part is not above 0. A month or
// day outside the calendar is carried over (31 February 2005 -> 03-Mar-2005).
std::string FormatDateNumber(int32_t date);
// The date as FormatDateNumber (without the check for parts that are not above
// 0), followed by "    Start : " and the time text when that is not empty.
std::string FormatStartDate(int32_t date, const std::string& time);
// Today as "MM/DD/YY".
std::string GetTodayText();

// --- Numbers and odds ------------------------------------------------------

// "+" for a value above 0 when plus is set, then the value.
std::string FormatSignedInteger(int32_t value, bool plus);
std::string FormatTwoDecimals(double value);
std::string FormatOneDecimal(double value);
std::string FormatDecimal(double value, bool three);
// "%.1lf%%" for a value in (0, 100]; "---" otherwise (also for a NaN).
std::string FormatPercent(double percent);
// 100 / p for p in (0, 100]; 0 otherwise.
double PercentToOdds(double percent);
// "%.2lf" for odds in (1, 99.9]; an empty text otherwise.
std::string FormatOdds(double odds);
// Each value rounded to two decimals from its third decimal after truncation
// to thousandths (so 1.005, just below 1005/1000 as a double, gives 1.00).
void RoundOddsTriple(double& first, double& second, double& third);
// a becomes a / ((a + b) / 100), then b becomes 100 - a; both become 0 when
// their sum is 0.
void SplitPercentages(double& a, double& b);
// Halves away from zero.
int32_t RoundToInt(double value);

// --- Texts, paths and files --------------------------------------------------

// The longest start of a text that takes at most maxBytes bytes and splits no
// UTF-8 character: a character whose bytes run past the limit is left out
// whole. Bytes that form no UTF-8 sequence (the single-byte texts of old files)
// are kept up to the limit as they are, since there is no character to split.
std::string CutUtf8Text(const std::string& text, size_t maxBytes);
// The length of that start.
size_t GetUtf8CutLength(std::string_view text, size_t maxBytes);
// The number of characters (not bytes) of a UTF-8 text.
size_t CountUtf8Characters(const std::string& text);
// A cell of the CSV exports, whose cells end with ';': a text holding ';', a
// double quote or a line break is quoted as RFC 4180 does (its quotes
// doubled), so that a spreadsheet reads it as one cell; any other text stays
// as it is.
std::string FormatCsvCell(const std::string& text);

// Names are data, not layout: a name that the program stores (a team's, a
// competition's, a league code) is one line of text, which every list, combo
// box and text export shows as it is. A C0 control (a line break, a tab...)
// or DEL would break them, and so would a C1 control written in UTF-8 (NEL,
// U+0085, is a line break to Unicode; the others have no place in a name) or
// the line and paragraph separators, which Qt breaks lines at. A text that is
// not UTF-8 throughout is a single-byte text of an old file, whose bytes 0x80
// to 0x9F are letters (0x8A is an S with a caron in Windows-1250): only its
// C0 controls and DEL count.
bool HoldsControlCharacter(std::string_view text);
// The refusal of such a name, naming the field it was typed into or the
// record it was read from: "<where> : a name may not hold a line break, a tab
// or another control character".
std::string FormatControlCharacterRefusal(const std::string& where);
// The check of a dialog before it stores a typed name: false, with the
// refusal shown (naming the field, caption "Error"), when the name holds such
// a character.
bool CheckTypedName(const std::string& name, const std::string& field);

// Paths are split at '/' and '\' alike; built paths use '/'.

// The part after the last separator; the whole text when it holds none, or
// only one as its first character.
std::string GetFileName(const std::string& path);
// The part before the last separator; the whole text when it holds none.
std::string GetDirectoryPart(const std::string& path);
// Asks for a file to open, starting in folder; the chosen file's folder
// becomes the folder, so the next question starts where this one ended. An
// empty text when cancelled.
std::string AskOpenFileInFolder(const std::string& filter, std::string& folder);
// Replaces the name by <data directory>/Data/<name>.
void GetDataSubPath(std::string& name);

// The one test of what lies inside the data directory: path (relative paths
// are taken from the data directory, '\\' counts as a separator) resolves,
// links and ".." included, to a place below g_strDataDir. Whatever a data,
// update or list file names must pass it before the program reads or writes
// there.
bool IsInsideDataDirectory(const std::string& path);
// A competition file name as the files store it: a bare name is looked for
// below the data directory and is always inside; a name holding a separator
// is taken as a path from the data directory and must lead inside it.
bool IsCompetitionNameInsideDataDirectory(const std::string& name);
// True for every existing folder (empty or not); false when it does not exist.
bool DirectoryHasFiles(const std::string& folder);
// True when the file opens for reading and is longer than 1000 bytes.
bool IsDownloadComplete(const std::string& path);
// The text from its first '@' (included); empty when it has none or only one
// as its first character.
std::string GetTextFromAt(const std::string& text);
// The player text that marks the goals of an awarded match.
bool IsAwardedText(const std::string& text);
bool IsDigit(char c);
// True when the first character, as a signed 8-bit value, is 'W' or above.
bool IsCodeAfterV(const std::string& text);
// Letters a-z and A-Z, blank, apostrophe, '(', ')', '-', '.' and '`' only.
bool IsValidPlayerName(const std::string& text);
// "1st Qualifying" .. "Final" for the cup-round codes; empty for other codes.
std::string GetCupRoundName(int round);

// --- Match counts and powers -------------------------------------------------

// At least 8 matches in all and 4 at the venue.
bool HasEnoughMatches(int allMatches, int venueMatches);
// A start power below 200 or above 4000 becomes 1000.
void ClampStartPower(int& power);
