/*
 * Supplies calendar dates: today's local date, which a test can pin through a process-wide
 * override, and conversion between year-month-day and a count of days since 1 January 1970 via
 * std::chrono. It also does day and month arithmetic that carries out-of-range values into
 * neighbouring months and years. It provides a small strftime-like formatter and the ISO weekday.
 */
#include "platform/dates.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace {

std::optional<CCivilDate>& TodayOverride()
{
    // A function-local static is created on first use, so the override exists even for callers
    // that run during static initialisation.
    static std::optional<CCivilDate> value;
    return value;
}

const char* const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

void AppendTwoDigits(std::string& out, int value)
{
    if (value < 0) {
        out += '-';
        value = -value;
    }
    if (value < 10)
        out += '0';
    out += std::to_string(value);
}

// Floor division: month and year carries must go down for negative values too.
long FloorDiv(long a, long b)
{
    long q = a / b;
    // Example: FloorDiv(-1, 12) truncates to 0, but the remainder is nonzero and the signs differ,
    // so it gives -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

CCivilDate GetToday()
{
    if (TodayOverride())
        return *TodayOverride();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodayOverride(const CCivilDate& date)
{
    TodayOverride() = date;
}

void ClearTodayOverride()
{
    TodayOverride().reset();
}

// Records whether an override was already set, and its value, so the destructor can restore
// exactly that state and nested fixes unwind in order.
CFixedToday::CFixedToday(const CCivilDate& date)
    : m_bWasFixed(TodayOverride().has_value())
    , m_previous(TodayOverride().value_or(CCivilDate {}))
{
    TodayOverride() = date;
}

CFixedToday::~CFixedToday()
{
    if (m_bWasFixed)
        TodayOverride() = m_previous;
    else
        TodayOverride().reset();
}

long DaysFromCivil(const CCivilDate& date)
{
    using namespace std::chrono;
    const sys_days days = year(date.year) / month(static_cast<unsigned>(date.month)) / day(static_cast<unsigned>(date.day));
    return days.time_since_epoch().count();
}

CCivilDate CivilFromDays(long days)
{
    using namespace std::chrono;
    const year_month_day ymd {sys_days {std::chrono::days {days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CCivilDate NormalizeCivilDate(int year, int month, int day)
{
    const long monthIndex = static_cast<long>(month) - 1;
    const long carriedYear = year + FloorDiv(monthIndex, 12);
    // Example: year 2023, month 13, day 0 has month index 12, which carries to January 2024. Day 0
    // is one day before the first, giving 31 December 2023. Month 0 carries back to December of
    // the year before.
    const int carriedMonth = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    const long first = DaysFromCivil({static_cast<int>(carriedYear), carriedMonth, 1});
    return CivilFromDays(first + day - 1);
}

CCivilDate AddDays(const CCivilDate& date, long days)
{
    return CivilFromDays(DaysFromCivil(date) + days);
}

const char* GetMonthAbbreviation(int month)
{
    return (month >= 1 && month <= 12) ? kMonthAbbreviations[month - 1] : "";
}

const char* GetMonthName(int month)
{
    return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : "";
}

std::string FormatCivilDate(const CCivilDate& date, const char* format)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        // A lone '%' at the end of format is copied unchanged.
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'd': AppendTwoDigits(out, date.day); break;
        case 'm': AppendTwoDigits(out, date.month); break;
        // Year 2024 gives 24; the added 100 keeps negative years within 0 to 99.
        case 'y': AppendTwoDigits(out, ((date.year % 100) + 100) % 100); break;
        case 'Y': out += std::to_string(date.year); break;
        case 'b': out += GetMonthAbbreviation(date.month); break;
        case 'B': out += GetMonthName(date.month); break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return out;
}

int GetIsoWeekday(const CCivilDate& date)
{
    // 1 January 1970 was a Thursday (4); the remainder is kept non-negative
    // for the days before it.
    const long days = DaysFromCivil(date);
    // Day 0 gives (3 % 7) + 1 = 4; day -1 gives 3, a Wednesday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}
