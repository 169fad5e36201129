#pragma once
// Dates and times as 64-bit milliseconds, so that schedules, stores and the
// wire compare and add them without floating point. Two scales that must
// not be mixed:
//  - Unix milliseconds (UTC since 1970-01-01): every time value that leaves
//    the process. Only LocalToUTC and UTCToLocal produce or take it.
//  - Time-stamp milliseconds: day number × 86,400,000 + milliseconds of the
//    day, day 1 being 0001-01-01 (proleptic Gregorian). Every other integer
//    operation here takes or gives this scale.
// Floating date-times count days since 1899-12-30, the time as the fraction.
// Local conversions apply the UTC offset in force at the moment of the call.

#include <cstdint>

class TspDateTime
{
public:
    TspDateTime() = delete;

    static constexpr double CS_19700101 = 25569.0;
    static constexpr double CS_Forever = 1851782.0; // 6970-01-01, a date that never comes
    static constexpr std::int64_t MSecsPerDay = 86400000;
    static constexpr std::int64_t DateDelta = 693594;              // day number of 1899-12-30
    static constexpr std::int64_t UnixEpochMSecs = 62135683200000; // 1970-01-01 in time-stamp milliseconds

    static std::int64_t DateTimeToMilliseconds(double ADateTime);
    static std::int64_t DateTimeToMilliseconds(double ADate, double ATime);
    static std::int64_t DateToMilliseconds(double ADate);
    static std::int64_t TimeToMilliseconds(double ATime);
    static double MillisecondsToDateTime(std::int64_t AMSecs);
    static double MillisecondsToDate(std::int64_t AMSecs);
    static double MillisecondsToTime(std::int64_t AMSecs);

    // Minutes east of UTC in force now; raises EPlainError when the system
    // cannot tell.
    static int LocalOffsetMinutes();
    static std::int64_t LocalToUTC(double ADateTime);
    static std::int64_t LocalToUTC(std::int64_t ADateTime);
    static double UTCToLocal(std::int64_t AUTC);

    // Invalid parts give 0.
    static std::int64_t EncodeDate(int AYear, int AMonth, int ADay);
    static std::int64_t EncodeTime(int AHour, int AMin, int ASec, int AMSec);
    static std::int64_t EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMin, int ASec, int AMSec);
    // Returns whether the year is a leap year; day numbers below 1 give 0, 0, 0.
    static bool DecodeDate(std::int64_t AMSecs, int &AYear, int &AMonth, int &ADay);
    // False, outputs untouched, for a negative AMSecs.
    static bool DecodeTime(std::int64_t AMSecs, int &AHour, int &AMin, int &ASec, int &AMSec);

    static int DayOfMonth(std::int64_t AMSecs, int &AEndOfMonth);
    static int DayEndOfTheMonth(std::int64_t AMSecs);
    // 1 shl (day − 1); bit 31 also set on the month's last day.
    static std::uint32_t DayOfTheMonth(std::int64_t AMSecs);
    static std::uint32_t MonthOfTheYear(std::int64_t AMSecs);
    // 128 shl the week of the month (weeks start on Sunday); bit 13 also set
    // in the month's last week.
    static std::uint32_t WeekOfTheMonth(std::int64_t AMSecs);
    static bool IsInTheWeekOfMonth(std::int64_t AMSecs, std::uint32_t AWeekOfMonth);

    static std::int64_t IncMonth(std::int64_t AMSecs, int ANumberOfMonths);
    static std::int64_t NextMonth(std::int64_t AMSecs);
    static std::int64_t NextMonth(std::int64_t AMSecs, std::uint32_t &AMonthOfYear);
    static std::int64_t NextWeek(std::int64_t AMSecs);
    static std::int64_t NextWeek(std::int64_t AMSecs, std::uint32_t &ADayOfWeek);

    // Schedule points. AInterval is milliseconds for DateAlignOfDay, days for
    // DateAlignOfTime, weeks for DateAlignOfWeek and months for DateAlignOfMonth.
    static std::int64_t DateAlignOfDay(std::int64_t AStart, std::int64_t ANow, std::int64_t AInterval);
    static std::int64_t DateAlignOfTime(std::int64_t AStart, std::int64_t ATime, int AInterval);
    static std::int64_t DateAlignOfTime(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval);
    static std::int64_t DateAlignOfWeek(std::int64_t AStart, std::int64_t ATime);
    static std::int64_t DateAlignOfWeek(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval);
    static std::int64_t DateAlignOfMonth(std::int64_t AStart, std::int64_t ATime);
    static std::int64_t DateAlignOfMonth(std::int64_t AStart, std::int64_t ANow, std::int64_t ATime, int AInterval);
};
