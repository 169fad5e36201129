#include "spDateTime.h"

#include "Exception.h"

#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t kMSecsPerDay = TspDateTime::MSecsPerDay;

bool IsLeapYear(int AYear)
{
    return (AYear % 4 == 0 && AYear % 100 != 0) || AYear % 400 == 0;
}

int DaysInMonth(int AYear, int AMonth)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return AMonth == 2 && IsLeapYear(AYear) ? 29 : kDays[AMonth - 1];
}

std::int64_t DayNumber(std::int64_t AMSecs) { return AMSecs / kMSecsPerDay; }
std::int64_t TimeOfDay(std::int64_t AMSecs) { return AMSecs % kMSecsPerDay; }
std::int64_t DayStart(std::int64_t AMSecs) { return DayNumber(AMSecs) * kMSecsPerDay; }

// 0 for Monday to 6 for Sunday; day 1 (0001-01-01) was a Monday.
int WeekDay(std::int64_t AMSecs)
{
    return int((DayNumber(AMSecs) - 1) % 7);
}

std::int64_t MondayOf(std::int64_t AMSecs)
{
    return DayStart(AMSecs) - WeekDay(AMSecs) * kMSecsPerDay;
}

struct TYmd
{
    int Year = 0, Month = 0, Day = 0;
};

TYmd Ymd(std::int64_t AMSecs)
{
    TYmd d;
    TspDateTime::DecodeDate(AMSecs, d.Year, d.Month, d.Day);
    return d;
}

// Months since year 0 of the date's month, so month distances are a subtraction.
int MonthIndex(std::int64_t AMSecs)
{
    const TYmd d = Ymd(AMSecs);
    return d.Year * 12 + d.Month - 1;
}

std::int64_t FirstOfMonthIndex(int AIndex)
{
    return TspDateTime::EncodeDate(AIndex / 12, AIndex % 12 + 1, 1);
}

int WeekIndex(int AFirstWeekDay, int ADay)
{
    return (AFirstWeekDay + ADay) / 7;
}

} // namespace

std::int64_t TspDateTime::DateTimeToMilliseconds(double ADateTime)
{
    return DateTimeToMilliseconds(ADateTime, ADateTime);
}

std::int64_t TspDateTime::DateTimeToMilliseconds(double ADate, double ATime)
{
    return DateToMilliseconds(ADate) + TimeToMilliseconds(ATime);
}

std::int64_t TspDateTime::DateToMilliseconds(double ADate)
{
    return (std::int64_t(std::trunc(ADate)) + DateDelta) * kMSecsPerDay;
}

std::int64_t TspDateTime::TimeToMilliseconds(double ATime)
{
    double whole = 0;
    const double fraction = std::fabs(std::modf(ATime, &whole));
    return std::int64_t(std::nearbyint(fraction * kMSecsPerDay));
}

double TspDateTime::MillisecondsToDateTime(std::int64_t AMSecs)
{
    return MillisecondsToDate(AMSecs) + MillisecondsToTime(AMSecs);
}

double TspDateTime::MillisecondsToDate(std::int64_t AMSecs)
{
    return double(DayNumber(AMSecs) - DateDelta);
}

double TspDateTime::MillisecondsToTime(std::int64_t AMSecs)
{
    return double(TimeOfDay(AMSecs)) / kMSecsPerDay;
}

int TspDateTime::LocalOffsetMinutes()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || !localtime_r(&now, &local))
        throw EPlainError(QStringLiteral("Failed attempting to retrieve time zone information."));
    return int(local.tm_gmtoff / 60);
}

std::int64_t TspDateTime::LocalToUTC(double ADateTime)
{
    return DateTimeToMilliseconds(ADateTime - LocalOffsetMinutes() / 1440.0) - UnixEpochMSecs;
}

std::int64_t TspDateTime::LocalToUTC(std::int64_t ADateTime)
{
    return ADateTime - std::int64_t(LocalOffsetMinutes()) * 60000 - UnixEpochMSecs;
}

double TspDateTime::UTCToLocal(std::int64_t AUTC)
{
    return MillisecondsToDateTime(AUTC + UnixEpochMSecs) + LocalOffsetMinutes() / 1440.0;
}

std::int64_t TspDateTime::EncodeDate(int AYear, int AMonth, int ADay)
{
    if (AYear < 1 || AYear > 9999 || AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > DaysInMonth(AYear, AMonth))
        return 0;
    std::int64_t dayOfYear = ADay;
    for (int m = 1; m < AMonth; ++m)
        dayOfYear += DaysInMonth(AYear, m);
    const std::int64_t y = AYear - 1;
    return (y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear) * kMSecsPerDay;
}

std::int64_t TspDateTime::EncodeTime(int AHour, int AMin, int ASec, int AMSec)
{
    if (AHour < 0 || AHour > 23 || AMin < 0 || AMin >= 60 || ASec < 0 || ASec >= 60 || AMSec < 0 || AMSec >= 1000)
        return 0;
    return ((std::int64_t(AHour) * 60 + AMin) * 60 + ASec) * 1000 + AMSec;
}

std::int64_t TspDateTime::EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMin, int ASec,
                                         int AMSec)
{
    const std::int64_t date = EncodeDate(AYear, AMonth, ADay);
    const std::int64_t time = EncodeTime(AHour, AMin, ASec, AMSec);
    const bool timeValid = time != 0 || (AHour == 0 && AMin == 0 && ASec == 0 && AMSec == 0);
    return date != 0 && timeValid ? date + time : 0;
}

bool TspDateTime::DecodeDate(std::int64_t AMSecs, int &AYear, int &AMonth, int &ADay)
{
    std::int64_t day = DayNumber(AMSecs);
    if (day <= 0) {
        AYear = AMonth = ADay = 0;
        return false;
    }
    --day;
    std::int64_t year = 1 + day / 146097 * 400;
    day %= 146097;
    const std::int64_t centuries = std::min<std::int64_t>(day / 36524, 3);
    year += centuries * 100;
    day -= centuries * 36524;
    year += day / 1461 * 4;
    day %= 1461;
    const std::int64_t years = std::min<std::int64_t>(day / 365, 3);
    year += years;
    day -= years * 365;
    AYear = int(year);
    AMonth = 1;
    while (day >= DaysInMonth(AYear, AMonth))
        day -= DaysInMonth(AYear, AMonth++);
    ADay = int(day + 1);
    return IsLeapYear(AYear);
}

bool TspDateTime::DecodeTime(std::int64_t AMSecs, int &AHour, int &AMin, int &ASec, int &AMSec)
{
    if (AMSecs < 0)
        return false;
    const std::int64_t time = TimeOfDay(AMSecs);
    AHour = int(time / 3600000);
    AMin = int(time / 60000 % 60);
    ASec = int(time / 1000 % 60);
    AMSec = int(time % 1000);
    return true;
}

int TspDateTime::DayOfMonth(std::int64_t AMSecs, int &AEndOfMonth)
{
    const TYmd d = Ymd(AMSecs);
    AEndOfMonth = d.Month ? DaysInMonth(d.Year, d.Month) : 0;
    return d.Day;
}

int TspDateTime::DayEndOfTheMonth(std::int64_t AMSecs)
{
    int end = 0;
    DayOfMonth(AMSecs, end);
    return end;
}

std::uint32_t TspDateTime::DayOfTheMonth(std::int64_t AMSecs)
{
    int end = 0;
    const int day = DayOfMonth(AMSecs, end);
    if (day < 1)
        return 0;
    const std::uint32_t bit = 1u << (day - 1);
    return day == end ? bit | 0x80000000u : bit;
}

std::uint32_t TspDateTime::MonthOfTheYear(std::int64_t AMSecs)
{
    const TYmd d = Ymd(AMSecs);
    return d.Month ? 1u << (d.Month - 1) : 0;
}

std::uint32_t TspDateTime::WeekOfTheMonth(std::int64_t AMSecs)
{
    int end = 0;
    const int day = DayOfMonth(AMSecs, end);
    if (day < 1)
        return 0;
    const int firstWeekDay = WeekDay(AMSecs - (day - 1) * kMSecsPerDay);
    const int week = WeekIndex(firstWeekDay, day);
    const std::uint32_t bits = 128u << week;
    return week == WeekIndex(firstWeekDay, end) ? bits | 8192u : bits;
}

bool TspDateTime::IsInTheWeekOfMonth(std::int64_t AMSecs, std::uint32_t AWeekOfMonth)
{
    if (AWeekOfMonth == 16256)
        return true;
    const std::uint32_t week = WeekOfTheMonth(AMSecs);
    return (week & AWeekOfMonth & ~8192u) != 0 || (week & AWeekOfMonth & 8192u) != 0;
}

std::int64_t TspDateTime::IncMonth(std::int64_t AMSecs, int ANumberOfMonths)
{
    if (ANumberOfMonths == 0)
        return AMSecs;
    return FirstOfMonthIndex(MonthIndex(AMSecs) + ANumberOfMonths) + TimeOfDay(AMSecs);
}

std::int64_t TspDateTime::NextMonth(std::int64_t AMSecs)
{
    return IncMonth(AMSecs, 1);
}

std::int64_t TspDateTime::NextMonth(std::int64_t AMSecs, std::uint32_t &AMonthOfYear)
{
    const std::int64_t next = NextMonth(AMSecs);
    AMonthOfYear = MonthOfTheYear(next);
    return next;
}

std::int64_t TspDateTime::NextWeek(std::int64_t AMSecs)
{
    return AMSecs + (7 - WeekDay(AMSecs)) * kMSecsPerDay;
}

std::int64_t TspDateTime::NextWeek(std::int64_t AMSecs, std::uint32_t &ADayOfWeek)
{
    ADayOfWeek = 1u << WeekDay(AMSecs);
    return NextWeek(AMSecs);
}

std::int64_t TspDateTime::DateAlignOfDay(std::int64_t AStart, std::int64_t ANow, std::int64_t AInterval)
{
    // A negative interval would never reach ANow.
    if (AInterval <= 0 || AStart >= ANow)
        return AStart;
    const std::int64_t steps = (ANow - AStart + AInterval - 1) / AInterval;
    return AStart + steps * AInterval;
}

std::int64_t TspDateTime::DateAlignOfTime(std::int64_t AStart, std::int64_t ATime, int AInterval)
{
    const std::int64_t at = DayStart(AStart) + TimeOfDay(ATime);
    return TimeOfDay(ATime) < TimeOfDay(AStart) ? at + AInterval * kMSecsPerDay : at;
}

std::int64_t TspDateTime::DateAlignOfTime(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval)
{
    std::int64_t day = DayNumber(AStart);
    std::int64_t reference = TimeOfDay(AStart);
    if (AInterval > 0 && AStart < ANow) {
        const std::int64_t nowDay = DayNumber(ANow);
        if (day < nowDay)
            day += (nowDay - day + AInterval - 1) / AInterval * AInterval;
        reference = day == nowDay ? TimeOfDay(ANow) : 0;
    }
    const std::int64_t at = day * kMSecsPerDay + TimeOfDay(ATime);
    return TimeOfDay(ATime) < reference ? at + AInterval * kMSecsPerDay : at;
}

std::int64_t TspDateTime::DateAlignOfWeek(std::int64_t AStart, std::int64_t ATime)
{
    return MondayOf(AStart) + TimeOfDay(ATime);
}

std::int64_t TspDateTime::DateAlignOfWeek(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval)
{
    if (ANow <= AStart)
        return DateAlignOfWeek(AStart, ATime);
    const std::int64_t interval = std::int64_t(AInterval) * 7 * kMSecsPerDay;
    return DateAlignOfDay(MondayOf(AStart), MondayOf(ANow), interval) + TimeOfDay(ATime);
}

std::int64_t TspDateTime::DateAlignOfMonth(std::int64_t AStart, std::int64_t ATime)
{
    return FirstOfMonthIndex(MonthIndex(AStart)) + TimeOfDay(ATime);
}

std::int64_t TspDateTime::DateAlignOfMonth(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval)
{
    int month = MonthIndex(AStart);
    if (ANow > AStart) {
        const int distance = MonthIndex(ANow) - month;
        month = AInterval > 1 ? month + (distance + AInterval - 1) / AInterval * AInterval : MonthIndex(ANow);
    }
    return FirstOfMonthIndex(month) + TimeOfDay(ATime);
}
