#pragma once

#include <string>

// Calendar days without times: day arithmetic counts civil days, so a change of
// daylight-saving time can never move a date.
struct CCivilDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31

    friend bool operator==(const CCivilDate&, const CCivilDate&) = default;
};

// Today's local date, or the date set by SetTodayOverride.
CCivilDate GetToday();
// Fixes what GetToday returns (tests, reproducible runs); ClearTodayOverride
// returns to the clock.
void SetTodayOverride(const CCivilDate& date);
void ClearTodayOverride();

// Today fixed at a date for the object's lifetime (a run that must look the
// same on any day); the today of before comes back with the object.
class CFixedToday
{
public:
    explicit CFixedToday(const CCivilDate& date);
    ~CFixedToday();
    CFixedToday(const CFixedToday&) = delete;
    CFixedToday& operator=(const CFixedToday&) = delete;

private:
    bool m_bWasFixed;
    CCivilDate m_previous;
};

// Days since 1 January 1970 (negative before) and back.
long DaysFromCivil(const CCivilDate& date);
CCivilDate CivilFromDays(long days);

// A date whose month or day lies outside the calendar carried over as the C
// library's mktime does: 31 February 2005 is 3 March 2005, month 13 is January
// of the next year, day 0 is the last day of the month before.
CCivilDate NormalizeCivilDate(int year, int month, int day);
CCivilDate AddDays(const CCivilDate& date, long days);
// The day of the week: 1 for Monday to 7 for Sunday.
int GetIsoWeekday(const CCivilDate& date);

// English month names, whatever the locale: "Jan".."Dec" and "January".."December".
// An empty text for a month outside 1..12.
const char* GetMonthAbbreviation(int month);
const char* GetMonthName(int month);

// strftime-like formatting in the classic locale for the directives the program
// uses: %d (two-digit day), %m (two-digit month), %y (two-digit year), %Y (year),
// %b and %B (English month names), %% (a per-cent sign). Other characters are
// copied.
std::string FormatCivilDate(const CCivilDate& date, const char* format);
