/*
 * Reads the dates and result texts found inside result lines and fixes the case of names, using
 * report_text's number and trimming helpers. Both date readers give a date number, or 0 when the
 * text does not fit. ParsePenaltyResult relies on ParseExtraTimeResult for the extra-time score
 * before it adds the shoot-out winner's goal.
 */
#include "maintenance/match_report.h"

#include "maintenance/report_text.h"
#include "maintenance/utf8_case.h"
#include "model/helpers.h"

using namespace report_text;

// The dates and result texts inside result lines, and the case of names.

int32_t ParseYearFirstDate(const std::string& text)
{
    // The length check keeps every substring position inside the text. "2008-01-12" gives year
    // 2008, month 1 and day 12.
    if (text.size() < 10)
        return 0;
    const string_view view(text);
    const int year = ReadNumber(view.substr(0, 4));
    const int month = ReadNumber(view.substr(5, 2));
    const int day = ReadNumber(view.substr(8, 2));
    return year > 0 && month > 0 && day > 0 ? MakeDateNumber(year, month, day) : 0;
}

int32_t ParseShortYearDate(const std::string& fullText)
{
    const string_view text = TrimLeft(fullText);
    if (text.size() <= 8)
        return 0;
    // A month name in the first three characters selects the "Mon D,YY" form.
    int day = 0, month = MonthFromName(std::string(text.substr(0, 3)));
    string_view yearText;
    if (month > 0) {
        // "Mon D,YY"
        const size_t comma = text.find(',');
        if (comma == npos || comma == 0)
            return 0;
        // The day runs from index 4 to the comma. In "Jan 12,08" the comma is at 6, so the day is
        // "12"; a comma at index 4 or earlier leaves day 0, which rejects the date.
        day = comma > 4 ? ReadNumber(text.substr(4, comma - 4)) : 0;
        yearText = text.substr(comma + 1);
    } else {
        // "D Mon,YY"
        const size_t blank = text.find(' ');
        if (blank == npos)
            return 0;
        // In "12 Jan,08" the blank is at 2, so the day is 12 and the month is read from "Jan".
        day = ReadNumber(text.substr(0, blank));
        const string_view rest = TrimLeft(text.substr(blank + 1));
        const size_t comma = rest.find(',');
        if (comma == npos)
            return 0;
        month = MonthFromName(std::string(rest.substr(0, comma)));
        yearText = rest.substr(comma + 1);
    }
    // A damaged line may hold any number here: a year or day beyond every
    // date gives no date, not a date number that overflows.
    const int yearNumber = ReadNumber(yearText);
    if (yearNumber > 9999 - 2000 || day > 31)
        return 0;
    const int year = 2000 + yearNumber;
    // "08" gives 2008. A negative year number, such as -50 giving 1950, fails the check against
    // 1970.
    return year > 1970 && month > 0 && day > 0 ? MakeDateNumber(year, month, day) : 0;
}

bool ParseExtraTimeResult(const std::string& text, int& homeGoals, int& awayGoals)
{
    for (const string_view marker : {"A.E.T.", "AET", "A. E. T.", "A.E.T "}) {
        // A marker as long as the text or longer is skipped, since no score could follow it.
        if (marker.size() >= text.size())
            continue;
        const size_t found = text.find(marker);
        // Only the first occurrence of each marker is tried; when no score follows it, the next
        // marker is tried.
        if (found != npos && ReadScore(string_view(text).substr(found + marker.size()), homeGoals, awayGoals))
            return true;
    }
    return false;
}

bool ParsePenaltyResult(const std::string& text, int& homeGoals, int& awayGoals)
{
    if (text.size() <= 4)
        return false;
    string_view shootOut;
    bool marked = false;
    // The first marker found is used even when no score follows it.
    for (const string_view marker : {"A.P.", "A. P.", "AP "}) {
        const size_t found = text.find(marker);
        if (found != npos) {
            shootOut = string_view(text).substr(found + marker.size());
            marked = true;
            break;
        }
    }
    if (!marked)
        return false;
    // The result is ignored: without an extra-time score, the goals keep the values they came in
    // with.
    ParseExtraTimeResult(text, homeGoals, awayGoals);

    const size_t dash = shootOut.find('-');
    if (dash == npos || dash == 0)
        return false;
    const int homePenalties = ReadNumber(shootOut.substr(0, dash));
    string_view awayText = shootOut.substr(dash + 1);
    // The away count ends at a blank or '(', so "4-3 (pens)" gives 3.
    const size_t end = awayText.find_first_of(" (");
    if (end != npos && end > 0)
        awayText = awayText.substr(0, end);
    const int awayPenalties = ReadNumber(awayText);
    if (homePenalties == awayPenalties)
        return false;
    // "A.E.T. 1-1 A.P. 4-3" gives 1-1 from extra time, then 2-1.
    ++(homePenalties > awayPenalties ? homeGoals : awayGoals);
    return true;
}

void CapitalizeAfterBlanks(std::string& text)
{
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = GetUtf8CharacterLength(text, pos);
        const string_view character = string_view(text).substr(pos, length);
        // Only the byte before is checked. UTF-8 continuation bytes never equal ' ', so a match is
        // always a real blank.
        if (pos > 0 && text[pos - 1] == ' ')
            result += ToUpperUtf8(character);
        else
            result += character;
        pos += length;
    }
    text = std::move(result);
}
