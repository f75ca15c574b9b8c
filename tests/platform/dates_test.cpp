/*
 * Checks the civil-date helpers: carrying out-of-range months and days, converting between dates
 * and a day count that starts at 1970-01-01, adding days, setting today directly or through a
 * scoped fixed today that restores the one before, formatting with English month names, and ISO
 * weekdays.
 */
#include "platform/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

TEST(Dates, NormalizeCarriesLikeMktime)
{
    struct Case
    {
        int year, month, day;
        CCivilDate expected;
    };
    // 31 February carries the three days past February 2005's 28 into March, giving 2005-03-03;
    // month 25 is two years and one month, giving 2007-01-01.
    const Case cases[] = {
        {2005, 2, 31, {2005, 3, 3}},    // 31 February
        {2004, 2, 29, {2004, 2, 29}},   // leap day
        {2005, 2, 29, {2005, 3, 1}},    // no leap day
        {1900, 2, 29, {1900, 3, 1}},    // century, not a leap year
        {2000, 2, 29, {2000, 2, 29}},   // 400-year leap year
        {2005, 13, 1, {2006, 1, 1}},    // month 13
        {2005, 1, 0, {2004, 12, 31}},   // day 0
        {2005, 0, 15, {2004, 12, 15}},  // month 0
        {2005, 12, 32, {2006, 1, 1}},   // year end
        {2005, 25, 1, {2007, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeCivilDate(c.year, c.month, c.day), c.expected) << c.year << '-' << c.month << '-' << c.day;
}

TEST(Dates, DayArithmeticCountsCivilDays)
{
    EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
    EXPECT_EQ(CivilFromDays(-1), (CCivilDate {1969, 12, 31}));
    EXPECT_EQ(AddDays({2024, 2, 28}, 1), (CCivilDate {2024, 2, 29}));
    EXPECT_EQ(AddDays({2024, 3, 1}, -1), (CCivilDate {2024, 2, 29}));
    EXPECT_EQ(AddDays({2024, 12, 31}, 1), (CCivilDate {2025, 1, 1}));
    // From 1 January, 31 + 28 + 31 + 30 days reach 1 May at 120, and 30 more reach 31 May at 150.
    EXPECT_EQ(AddDays({2025, 1, 1}, 150), (CCivilDate {2025, 5, 31}));

    // Across the daylight-saving changes of a zone that has them, one day is
    // still one day.
    const char* previous = std::getenv("TZ");
    // setenv may invalidate the string that getenv returned, so its value is copied before the
    // zone changes.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // 30 March and 26 October 2025 are the days Berlin's clocks change, so a day of 23 or 25 hours
    // must still count as one.
    EXPECT_EQ(AddDays({2025, 3, 29}, 1), (CCivilDate {2025, 3, 30}));
    EXPECT_EQ(AddDays({2025, 3, 30}, 1), (CCivilDate {2025, 3, 31}));
    EXPECT_EQ(AddDays({2025, 10, 26}, -1), (CCivilDate {2025, 10, 25}));
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Dates, TodayCanBeSet)
{
    SetTodayOverride({2007, 8, 15});
    EXPECT_EQ(GetToday(), (CCivilDate {2007, 8, 15}));
    ClearTodayOverride();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // Only the year is compared, so midnight passing between the two reads can fail the test only
    // at the turn of a year.
    EXPECT_EQ(GetToday().year, local.tm_year + 1900);
}

// A fixed today lasts as long as its object and gives back the today of before,
// a fixed one or the clock's.
TEST(Dates, AFixedTodayGivesBackTheOneBefore)
{
    const CCivilDate clock = GetToday();
    {
        const CFixedToday outer({2007, 8, 15});
        {
            const CFixedToday inner({2026, 12, 12});
            EXPECT_EQ(GetToday(), (CCivilDate {2026, 12, 12}));
        }
        EXPECT_EQ(GetToday(), (CCivilDate {2007, 8, 15}));
    }
    EXPECT_EQ(GetToday(), clock);
}

TEST(Dates, FormatsUseEnglishMonthNames)
{
    EXPECT_EQ(FormatCivilDate({2005, 8, 7}, "%d-%b-%Y"), "07-Aug-2005");
    EXPECT_EQ(FormatCivilDate({2005, 8, 7}, "%d %B %Y"), "07 August 2005");
    EXPECT_EQ(FormatCivilDate({2007, 8, 15}, "%m/%d/%y"), "08/15/07");
    EXPECT_EQ(FormatCivilDate({2000, 12, 1}, "%y%%"), "00%");
    EXPECT_STREQ(GetMonthAbbreviation(13), "");
    EXPECT_STREQ(GetMonthName(9), "September");
}

TEST(Dates, WeekdaysRunFromMondayOneToSundaySeven)
{
    const struct
    {
        CCivilDate date;
        int weekday;
    } cases[] = {
        {{1970, 1, 1}, 4},   // the day count's origin
        {{1969, 12, 28}, 7}, // before it
        {{2026, 12, 13}, 7},
        {{2026, 12, 14}, 1},
        {{2000, 2, 29}, 2},
        {{1900, 3, 1}, 4},
    };
    // 1970-01-01 was a Thursday (4), and 1969-12-28, four days earlier, a Sunday (7), so the count
    // is checked on both sides of zero.
    for (const auto& c : cases)
        EXPECT_EQ(GetIsoWeekday(c.date), c.weekday) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}
