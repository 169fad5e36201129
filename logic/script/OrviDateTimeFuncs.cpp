/*
 * Implements the date and time functions for formulas and describes them for the function
 * catalogue. Two pairs of tables drive it: one table of a pair binds names to functions, the other
 * holds the help text, and the two classes at the end hand them to the shared loaders. A call
 * arrives as a span of formula values, is turned into serials or dates by the small argument
 * helpers, computed with OrviDateSerial, and wrapped again as a number, date or date-time. Small
 * factories such as OfDate and Elapsed build many of the table entries, so that a row only states
 * what differs. Impossible dates surface as exceptions from the encoding and decoding functions.
 */
#include "OrviDateTimeFuncs.h"

#include "OrviClientFuncs_p.h"
#include "OrviDateSerial_p.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxFormulaFunctionCaller.h"
#include "OrviException.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace OrviDateFuncs {

using namespace OrviDateSerial;
using TParams = std::span<const TGxFormulaValue>;

TGxFormulaValue Number(long double AValue)
{
    return NumberValue(fvNumber, AValue);
}

// Reads only the numeric field and does not look at the value's type, so plain numbers, dates and
// date-times are all taken as serials.
double SerialArg(const TGxFormulaValue &AValue)
{
    return double(AValue.VNumber);
}

// Raises for a serial outside the years 1 to 9999, so callers can use the date without testing it.
QDate DateArg(const TGxFormulaValue &AValue)
{
    return DecodeDate(SerialArg(AValue));
}

// The quarter's first month (AOffset 0) or last month (AOffset 2) of the
// quarter that holds AMonth.
int QuarterMonth(int AMonth, int AOffset)
{
    // For May, (5 + 2) / 3 is quarter 2, which gives month 4 with offset 0 and month 6 with offset
    // 2. A month outside 1 to 12 gives a result that is outside too, so EncodeDate still refuses
    // it.
    const int quarter = (AMonth + 2) / 3;
    return 3 * quarter - 2 + AOffset;
}

double LastDayOf(int AYear, int AMonth)
{
    const double first = EncodeDate(AYear, AMonth, 1);
    // The day count covers the first day as well, hence the - 1. For May 2024 this is 1 May + 31 -
    // 1, so 31 May, and EndOfDayTime moves it to the last millisecond.
    return first + DateOf(first).daysInMonth() - 1 + EndOfDayTime;
}

TGxFormulaValue DateValue(double ASerial)
{
    return NumberValue(fvDate, ASerial);
}

TGxFormulaValue DateTimeValue(double ASerial)
{
    return NumberValue(fvDateTime, ASerial);
}

TGxFormulaValue WeekdayName(TGxFormulaFunctionCaller &, TParams AParams)
{
    static const char16_t *const names[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                            u"星期五", u"星期六", u"星期日"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday and the array from 0 to 6. DateArg has
    // already raised for an invalid date, whose day of the week would be 0 and the index -1.
    return TextValue(QString::fromUtf16(names[DateArg(AParams[0]).dayOfWeek() - 1]));
}

TGxFormulaValue Weekday(TGxFormulaFunctionCaller &, TParams AParams)
{
    const int day = DateArg(AParams[0]).dayOfWeek();
    // Only 0 selects the count from Monday 0 to Sunday 6; every other value gives Monday 1 to
    // Sunday 7.
    return Number(IntArg(AParams[1]) == 0 ? day - 1 : day);
}

bool IsUnit(const QString &AUnit, const char16_t *AName)
{
    // The whole text must match apart from case, so YY is accepted but a unit with a space around
    // it is not.
    return AUnit.compare(QStringView(AName), Qt::CaseInsensitive) == 0;
}

TGxFormulaValue IncDate(TGxFormulaFunctionCaller &, TParams AParams)
{
    const QString &unit = AParams[0].VString;
    const long long amount = IntArg(AParams[1]);
    const double value = SerialArg(AParams[2]);
    // Beyond 10000 years no month exists; the encoding raises there.
    const auto months = [](long long ACount) { return int(std::clamp(ACount, -120000LL, 120000LL)); };
    // A year is moved as 12 months, so 29 February 2024 plus one year lands on 28 February 2025.
    // The clamp comes before the narrowing to int, so a huge amount can't wrap round into a small,
    // plausible one.
    if (IsUnit(unit, u"yy"))
        return DateTimeValue(IncMonth(value, months(amount * 12)));
    if (IsUnit(unit, u"mm"))
        return DateTimeValue(IncMonth(value, months(amount)));
    // Days are plain addition on the serial. Nothing is decoded here, so unlike the month units
    // this branch does not check the range of years.
    if (IsUnit(unit, u"dd"))
        return DateTimeValue(value + double(amount));
    RaiseOrviErrorFmt(QStringLiteral("加减类型[%1]不存在"), unit);
}

TGxFormulaValue DateSpan(TGxFormulaFunctionCaller &, TParams AParams)
{
    const QString &unit = AParams[0].VString;
    // Counts full 24-hour spans, not midnights passed: from 20:00 to 19:00 the next day is 0, and
    // 36 hours are 1. The result is negative when the end comes before the start. This branch runs
    // before the dates are decoded, so it works on the bare serials.
    if (IsUnit(unit, u"dd"))
        return Number(std::trunc(AParams[2].VNumber - AParams[1].VNumber));
    const QDate start = DateArg(AParams[1]);
    const QDate end = DateArg(AParams[2]);
    const int years = end.year() - start.year();
    // Compares calendar years only, so 31 December 2023 to 1 January 2024 counts as 1.
    if (IsUnit(unit, u"yy"))
        return Number(years);
    // The day of the month plays no part. November 2023 to February 2024 is 1 * 12 + 2 - 11 = 3,
    // and 31 January to 1 February is 1.
    if (IsUnit(unit, u"mm"))
        return Number(years * 12 + end.month() - start.month());
    RaiseOrviErrorFmt(QStringLiteral("间隔类型[%1]不存在"), unit);
}

TGxFormulaValue TickCount(TGxFormulaFunctionCaller &, TParams)
{
    timespec now{};
    // This clock counts from system start and includes time spent suspended; changing the wall
    // clock does not affect it.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds = std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
    // The cast keeps the low 32 bits, so the count starts again from 0 after 4294967296
    // milliseconds, about 49.7 days. Code that subtracts two results has to allow for that.
    return Number(std::uint32_t(milliseconds));
}

// A function of the first argument's date.
template <typename TOf>
TGxFormulaFunction OfDate(TOf AOf)
{
    // The date is decoded before AOf runs, so the callables in the tables receive a valid date and
    // need no checks of their own.
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) { return Number(AOf(DateArg(AParams[0]))); };
}

// A date function of a year and a month.
template <typename TOf>
TGxFormulaFunction OfYearMonth(TOf AOf)
{
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) {
        // Year and month are passed on unchecked; the EncodeDate call inside each AOf raises for
        // values that name no month.
        return DateValue(AOf(IntArg(AParams[0]), IntArg(AParams[1])));
    };
}

// A row gives the name, the parameter types, the result type, the least and greatest number of
// arguments, and the function. The functions index AParams without testing its size, so the least
// count must cover the highest index they read.
const TOrviFuncRegistration DateTimeFuncs[] = {
    {u"年份值", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return ADate.year(); })},
    {u"月份值", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return ADate.month(); })},
    {u"日期值", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return ADate.day(); })},
    {u"季度值", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return (ADate.month() + 2) / 3; })},
    {u"星期值", {ptNumber, ptNumber}, ptNumber, 2, 2, Weekday},
    {u"星期", {ptNumber}, ptString, 1, 1, WeekdayName},
    {u"月初值", {ptNumber, ptNumber}, ptDate, 2, 2,
     OfYearMonth([](int AYear, int AMonth) { return EncodeDate(AYear, AMonth, 1); })},
    {u"月末值", {ptNumber, ptNumber}, ptDate, 2, 2, OfYearMonth(LastDayOf)},
    {u"季初值", {ptNumber, ptNumber}, ptDate, 2, 2,
     OfYearMonth([](int AYear, int AMonth) { return EncodeDate(AYear, QuarterMonth(AMonth, 0), 1); })},
    {u"季末值", {ptNumber, ptNumber}, ptDate, 2, 2,
     OfYearMonth([](int AYear, int AMonth) { return LastDayOf(AYear, QuarterMonth(AMonth, 2)); })},
    {u"年初值", {ptNumber}, ptDate, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) { return DateValue(EncodeDate(IntArg(AParams[0]), 1, 1)); }},
    {u"年末值", {ptNumber}, ptDate, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) { return DateValue(LastDayOf(IntArg(AParams[0]), 12)); }},
    {u"日期加减", {ptString, ptNumber, ptDateTime}, ptDateTime, 3, 3, IncDate},
    {u"日期间隔", {ptString, ptDateTime, ptDateTime}, ptNumber, 3, 3, DateSpan},
    {u"日期", {ptNumber, ptNumber, ptNumber}, ptDate, 3, 3,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         // Impossible dates are refused, not carried over: day 30 of February raises instead of
         // becoming a day in March.
         return DateValue(EncodeDate(IntArg(AParams[0]), IntArg(AParams[1]), IntArg(AParams[2])));
     }},
    {u"时间", {ptNumber, ptNumber, ptNumber}, ptDateTime, 3, 3,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         // The result has no date part and is a bare fraction of a day: 13, 14, 15 gives 47655
         // seconds of 86400, which is 0.5515625.
         return DateTimeValue(EncodeTime(IntArg(AParams[0]), IntArg(AParams[1]), IntArg(AParams[2]), 0));
     }},
    {u"GetTickCount", {}, ptNumber, 0, 0, TickCount},
};

// Each entry holds the call as shown to the user, its description and an example. Nothing here
// ties an entry to its row in DateTimeFuncs, so a renamed or added function has to be changed in
// both tables. NOW() and TODAY() are described here but have no row there.
const TOrviFunDefineText DateTimeDefines[] = {
    {u"NOW()", u"返回当前日期和时间", u"NOW()"},
    {u"TODAY()", u"返回当前日期", u"TODAY()"},
    {u"年份值(<日期值>)", u"返回日期的年份", u"年份值(当前日期)"},
    {u"月份值(<日期值>)", u"返回日期的月份，1到12", u"月份值(当前日期)"},
    {u"日期值(<日期值>)", u"返回日期是当月的第几天", u"日期值(当前日期)"},
    {u"季度值(<日期值>)", u"返回日期所在的季度，1到4", u"季度值(当前日期)"},
    {u"星期值(<日期值>,<返回类型>)", u"返回日期是星期几：星期一为1到星期日为7；返回类型为0时星期一为0到星期日为6",
     u"星期值(当前日期, 1)"},
    {u"星期(<日期值>)", u"返回日期是星期几的文本，如星期一", u"星期(当前日期)"},
    {u"月初值(<年份值>, <月份值>)", u"返回该月的第一天", u"月初值(2024, 5)"},
    {u"月末值(<年份值>, <月份值>)", u"返回该月最后一天的23:59:59.999", u"月末值(2024, 5)"},
    {u"季初值(<年份值>, <月份值>)", u"返回该月所在季度的第一天", u"季初值(2024, 5)"},
    {u"季末值(<年份值>, <月份值>)", u"返回该月所在季度最后一天的23:59:59.999", u"季末值(2024, 5)"},
    {u"年初值(<年份值>)", u"返回该年的1月1日", u"年初值(2024)"},
    {u"年末值(<年份值>)", u"返回该年12月31日的23:59:59.999", u"年末值(2024)"},
    {u"日期加减(<时间单位>,<加减数>,<日期时间>)", u"按年(yy)、月(mm)或日(dd)加减日期时间",
     u"日期加减(\"mm\", 1, 当前日期)"},
    {u"日期间隔(<间隔单位>,<起始日期>,<终止日期>)", u"返回两个日期相差的年数(yy)、月数(mm)或天数(dd)",
     u"日期间隔(\"dd\", 日期(2024,1,1), 当前日期)"},
    {u"日期(<年>,<月>,<日>)", u"返回由年、月、日组成的日期", u"日期(2024, 5, 6)"},
    {u"时间(<时>,<分>,<秒>)", u"返回由时、分、秒组成的时间", u"时间(13, 14, 15)"},
    {u"GetTickCount()", u"返回系统启动以来的毫秒数", u"GetTickCount()"},
};

// 时间戳: the parts of a moment as numbers, or one text in the user's format.
TGxFormulaValue TimeStamp(TGxFormulaFunctionCaller &, TParams AParams)
{
    const std::size_t count = AParams.size();
    // The numeric form needs a whole date, a date with a time to the second, or one with
    // milliseconds as well. Only the first argument's type is tested; the others are read through
    // IntArg.
    if (AParams[0].ValueType == fvNumber && (count == 3 || count == 6 || count == 7)) {
        // Parts that are not given stay 0, so three numbers mean midnight of that day.
        int parts[7] = {};
        for (std::size_t i = 0; i < count; ++i)
            parts[i] = IntArg(AParams[i]);
        return DateTimeValue(EncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]));
    }
    if (count == 1 && AParams[0].ValueType == fvString) {
        // The text form takes exactly one argument; text that can't be parsed raises EConvertError
        // quoting it.
        const std::optional<double> value = plat::TryStrToDateTime(AParams[0].VString);
        if (!value)
            throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(AParams[0].VString));
        return DateTimeValue(*value);
    }
    // Reached by every other combination, such as a single number, four or five numbers, or a text
    // followed by more arguments.
    RaiseGridFormulaError(8, {});
}

double StartOfTheWeek(double AValue, bool AFromSunday)
{
    const double day = std::trunc(AValue);
    const int weekday = DayOfTheWeek(AValue);
    // With weeks from Sunday, % 7 turns Sunday's 7 into 0, so a Sunday starts its own week. For a
    // Wednesday, weekday 3, this goes back 3 days to Sunday, or 3 - 1 = 2 days to Monday.
    return AFromSunday ? day - weekday % 7 : day - weekday + 1;
}

double EndOfTheWeek(double AValue, bool AFromSunday)
{
    const double day = std::trunc(AValue);
    const int weekday = DayOfTheWeek(AValue);
    // For a Wednesday this is 7 - 3 = 4 days on, the Sunday; a Sunday stays on its own day.
    if (!AFromSunday)
        return day - weekday + 7 + EndOfDayTime;
    // Here a Sunday opens the week, so the closing Saturday is 6 days on. The general formula
    // would give day - 1, the Saturday before, hence the separate case. A Wednesday moves 6 - 3 =
    // 3 days.
    return (weekday == 7 ? day + 6 : day - weekday + 6) + EndOfDayTime;
}

// The week of the month of a date: weeks start on Monday and belong to the
// month that holds their Thursday.
int WeekOfTheMonth(double AValue)
{
    // Friday 1 March 2024 has weekday 5, so its Thursday is 29 February. Then (29 - 1) / 7 + 1 =
    // 5, the fifth week of February. Monday 4 March leads to Thursday 7 March and so to week 1.
    const double thursday = std::trunc(AValue) - DayOfTheWeek(AValue) + 4;
    return (DecodeDate(thursday).day() - 1) / 7 + 1;
}

// Names the start from which ElapsedOf counts. A new period needs a case in its switch, or it
// would count from midnight as Day does.
enum class TPeriod { Year, Month, Week, Day, Hour, Minute };
// The values are the unit's length in milliseconds, because ElapsedOf divides by them directly.
enum class TUnit { Hour = 3600000, Minute = 60000, Second = 1000, MilliSecond = 1 };

// The whole units of a date elapsed since the start of its period.
long double ElapsedOf(double AValue, TPeriod APeriod, TUnit AUnit)
{
    // Decoding comes first so that a serial without a date raises before any part of it is used.
    const QDate date = DecodeDate(AValue);
    const std::int32_t milliseconds = MilliSecondOfTheDay(AValue);
    // Kept as long double because the milliseconds of a year exceed 32 bits: 365 * 86400000 is
    // over 31 billion.
    long double days = 0;
    // Year, Month, Week and Day count the full time of day; Hour and Minute cut it down to their
    // remainder below and leave days at 0.
    std::int32_t withinDay = milliseconds;
    switch (APeriod) {
    case TPeriod::Year:
        // The current day has not fully passed, so 1 January contributes 0 days; the month and
        // week cases subtract 1 for the same reason.
        days = date.dayOfYear() - 1;
        break;
    case TPeriod::Month:
        days = date.day() - 1;
        break;
    case TPeriod::Week:
        days = date.dayOfWeek() - 1;
        break;
    case TPeriod::Day:
        break;
    case TPeriod::Hour:
        // At 13:14:15.500 the day has 47655500 milliseconds and 855500 of them lie in this hour,
        // which makes 855 whole seconds.
        withinDay = milliseconds % 3600000;
        break;
    case TPeriod::Minute:
        // At 13:14:15.500 this leaves 15500 milliseconds, so 15 whole seconds.
        withinDay = milliseconds % 60000;
        break;
    }
    const auto unit = static_cast<std::int32_t>(AUnit);
    // Rounds down to whole units. For 1 February at 13:14, hours of the year are 31 * 24 + 13 =
    // 757.
    return std::floor((days * MSecsPerDay + withinDay) / unit);
}

TGxFormulaFunction Elapsed(TPeriod APeriod, TUnit AUnit)
{
    // Period and unit are captured by value, since the returned function outlives this call and is
    // run from the table.
    return [APeriod, AUnit](TGxFormulaFunctionCaller &, TParams AParams) {
        return Number(ElapsedOf(SerialArg(AParams[0]), APeriod, AUnit));
    };
}

template <typename TOf>
TGxFormulaFunction OfSerial(TOf AOf)
{
    // Works on the raw serial, without decoding a date, and passes the result on as a date-time.
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) { return DateTimeValue(AOf(SerialArg(AParams[0]))); };
}

TGxFormulaFunction Week(double (*AOf)(double, bool))
{
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) {
        // The second argument chooses the first day of the week: true for Sunday, false for
        // Monday.
        return DateTimeValue(AOf(SerialArg(AParams[0]), AParams[1].VBoolean));
    };
}

TGxFormulaFunction OfAWeek(double ATime)
{
    return [ATime](TGxFormulaFunctionCaller &, TParams AParams) {
        // ATime is 0 for the start of the day or EndOfDayTime for its end, so one body serves both
        // functions. The day can fall in the neighbouring year: week 1, day 1 of 2025 is 30
        // December 2024.
        return DateTimeValue(EncodeDateWeek(IntArg(AParams[0]), IntArg(AParams[1]), IntArg(AParams[2])) + ATime);
    };
}

TGxFormulaFunction OfADay(double ATime)
{
    return [ATime](TGxFormulaFunctionCaller &, TParams AParams) {
        // Day 32 of 2024 is 1 February; day 366 is accepted in leap years only.
        return DateTimeValue(EncodeDateDay(IntArg(AParams[0]), IntArg(AParams[1])) + ATime);
    };
}

// The rows built with Elapsed differ only in period and unit, so a change in ElapsedOf reaches all
// of them. TimeStamp takes 1 to 7 arguments and sorts out its accepted forms itself. WeekOfTheYear
// gives the ISO week alone, which may belong to the neighbouring year: 30 December 2024 gives 1.
// MilliSecondOfTheSecond takes the remainder of the day's milliseconds by 1000 and does not use
// Elapsed.
const TOrviFuncRegistration DateTimeFuncs2[] = {
    {u"时间戳", {ptVar, ptNumber}, ptDateTime, 1, 7, TimeStamp},
    {u"StartOfTheWeek", {ptNumber, ptBoolean}, ptDateTime, 2, 2, Week(StartOfTheWeek)},
    {u"EndOfTheWeek", {ptNumber, ptBoolean}, ptDateTime, 2, 2, Week(EndOfTheWeek)},
    {u"StartOfAWeek", {ptNumber, ptNumber, ptNumber}, ptDateTime, 3, 3, OfAWeek(0)},
    {u"EndOfAWeek", {ptNumber, ptNumber, ptNumber}, ptDateTime, 3, 3, OfAWeek(EndOfDayTime)},
    {u"StartOfTheDay", {ptNumber}, ptDateTime, 1, 1, OfSerial([](double AValue) { return std::trunc(AValue); })},
    {u"EndOfTheDay", {ptNumber}, ptDateTime, 1, 1,
     OfSerial([](double AValue) { return std::trunc(AValue) + EndOfDayTime; })},
    {u"StartOfADay", {ptNumber, ptNumber}, ptDateTime, 2, 2, OfADay(0)},
    {u"EndOfADay", {ptNumber, ptNumber}, ptDateTime, 2, 2, OfADay(EndOfDayTime)},
    {u"WeekOfTheYear", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return ADate.weekNumber(); })},
    {u"DayOfTheYear", {ptNumber}, ptNumber, 1, 1, OfDate([](const QDate &ADate) { return ADate.dayOfYear(); })},
    {u"HourOfTheYear", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Year, TUnit::Hour)},
    {u"MinuteOfTheYear", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Year, TUnit::Minute)},
    {u"SecondOfTheYear", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Year, TUnit::Second)},
    {u"MilliSecondOfTheYear", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Year, TUnit::MilliSecond)},
    {u"WeekOfTheMonth", {ptNumber}, ptNumber, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) { return Number(WeekOfTheMonth(SerialArg(AParams[0]))); }},
    {u"HourOfTheMonth", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Month, TUnit::Hour)},
    {u"MinuteOfTheMonth", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Month, TUnit::Minute)},
    {u"SecondOfTheMonth", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Month, TUnit::Second)},
    {u"MilliSecondOfTheMonth", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Month, TUnit::MilliSecond)},
    {u"HourOfTheWeek", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Week, TUnit::Hour)},
    {u"MinuteOfTheWeek", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Week, TUnit::Minute)},
    {u"SecondOfTheWeek", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Week, TUnit::Second)},
    {u"MilliSecondOfTheWeek", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Week, TUnit::MilliSecond)},
    {u"HourOfTheDay", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Day, TUnit::Hour)},
    {u"MinuteOfTheDay", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Day, TUnit::Minute)},
    {u"SecondOfTheDay", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Day, TUnit::Second)},
    {u"MilliSecondOfTheDay", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Day, TUnit::MilliSecond)},
    {u"MinuteOfTheHour", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Hour, TUnit::Minute)},
    {u"SecondOfTheHour", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Hour, TUnit::Second)},
    {u"MilliSecondOfTheHour", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Hour, TUnit::MilliSecond)},
    {u"SecondOfTheMinute", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Minute, TUnit::Second)},
    {u"MilliSecondOfTheMinute", {ptNumber}, ptNumber, 1, 1, Elapsed(TPeriod::Minute, TUnit::MilliSecond)},
    {u"MilliSecondOfTheSecond", {ptDateTime}, ptNumber, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) { return Number(MilliSecondOfTheDay(SerialArg(AParams[0])) % 1000); }},
};

// The counterpart of DateTimeFuncs2, matched to it by name only. The descriptions state results
// exactly, such as the 23:59:59.999 of the End functions, so they have to follow any change in the
// calculations.
const TOrviFunDefineText DateTimeDefines2[] = {
    {u"时间戳(<时间戳>)", u"由年、月、日(及时、分、秒、毫秒)的数字，或一个日期时间文本组成日期时间",
     u"时间戳(2024, 5, 6, 13, 14, 15)"},
    {u"StartOfTheWeek(<时间戳>, <是否周天开始>)", u"返回所在周第一天的0点；周从星期一开始，或从星期日开始",
     u"StartOfTheWeek(当前日期, 否)"},
    {u"EndOfTheWeek(<时间戳>, <是否周天开始>)", u"返回所在周最后一天的23:59:59.999", u"EndOfTheWeek(当前日期, 否)"},
    {u"StartOfAWeek(<年>, <第几周>, <第几天>)", u"返回该年ISO第几周的第几天(星期一为1)的0点", u"StartOfAWeek(2024, 1, 1)"},
    {u"EndOfAWeek(<年>, <第几周>, <第几天>)", u"返回该年ISO第几周的第几天的23:59:59.999", u"EndOfAWeek(2024, 1, 7)"},
    {u"StartOfTheDay(<时间戳>)", u"返回当天的0点", u"StartOfTheDay(当前时间)"},
    {u"EndOfTheDay(<时间戳>)", u"返回当天的23:59:59.999", u"EndOfTheDay(当前时间)"},
    {u"StartOfADay(<年>,<第几天>)", u"返回该年第几天的0点", u"StartOfADay(2024, 32)"},
    {u"EndOfADay(<年>,<第几天>)", u"返回该年第几天的23:59:59.999", u"EndOfADay(2024, 32)"},
    {u"WeekOfTheYear(<时间戳>)", u"返回ISO周数", u"WeekOfTheYear(当前日期)"},
    {u"DayOfTheYear(<时间戳>)", u"返回是一年中的第几天", u"DayOfTheYear(当前日期)"},
    {u"HourOfTheYear(<时间戳>)", u"返回自当年1月1日0点以来的小时数", u"HourOfTheYear(当前时间)"},
    {u"MinuteOfTheYear(<时间戳>)", u"返回自当年1月1日0点以来的分钟数", u"MinuteOfTheYear(当前时间)"},
    {u"SecondOfTheYear(<时间戳>)", u"返回自当年1月1日0点以来的秒数", u"SecondOfTheYear(当前时间)"},
    {u"MilliSecondOfTheYear(<时间戳>)", u"返回自当年1月1日0点以来的毫秒数", u"MilliSecondOfTheYear(当前时间)"},
    {u"WeekOfTheMonth(<时间戳>)", u"返回是当月的第几周(周从星期一开始，属于其星期四所在的月)",
     u"WeekOfTheMonth(当前日期)"},
    {u"HourOfTheMonth(<时间戳>)", u"返回自当月1日0点以来的小时数", u"HourOfTheMonth(当前时间)"},
    {u"MinuteOfTheMonth(<时间戳>)", u"返回自当月1日0点以来的分钟数", u"MinuteOfTheMonth(当前时间)"},
    {u"SecondOfTheMonth(<时间戳>)", u"返回自当月1日0点以来的秒数", u"SecondOfTheMonth(当前时间)"},
    {u"MilliSecondOfTheMonth(<时间戳>)", u"返回自当月1日0点以来的毫秒数", u"MilliSecondOfTheMonth(当前时间)"},
    {u"HourOfTheWeek(<时间戳>)", u"返回自本周星期一0点以来的小时数", u"HourOfTheWeek(当前时间)"},
    {u"MinuteOfTheWeek(<时间戳>)", u"返回自本周星期一0点以来的分钟数", u"MinuteOfTheWeek(当前时间)"},
    {u"SecondOfTheWeek(<时间戳>)", u"返回自本周星期一0点以来的秒数", u"SecondOfTheWeek(当前时间)"},
    {u"MilliSecondOfTheWeek(<时间戳>)", u"返回自本周星期一0点以来的毫秒数", u"MilliSecondOfTheWeek(当前时间)"},
    {u"HourOfTheDay(<时间戳>)", u"返回小时", u"HourOfTheDay(当前时间)"},
    {u"MinuteOfTheDay(<时间戳>)", u"返回自0点以来的分钟数", u"MinuteOfTheDay(当前时间)"},
    {u"SecondOfTheDay(<时间戳>)", u"返回自0点以来的秒数", u"SecondOfTheDay(当前时间)"},
    {u"MilliSecondOfTheDay(<时间戳>)", u"返回自0点以来的毫秒数", u"MilliSecondOfTheDay(当前时间)"},
    {u"MinuteOfTheHour(<时间戳>)", u"返回分钟", u"MinuteOfTheHour(当前时间)"},
    {u"SecondOfTheHour(<时间戳>)", u"返回自整点以来的秒数", u"SecondOfTheHour(当前时间)"},
    {u"MilliSecondOfTheHour(<时间戳>)", u"返回自整点以来的毫秒数", u"MilliSecondOfTheHour(当前时间)"},
    {u"SecondOfTheMinute(<时间戳>", u"返回秒", u"SecondOfTheMinute(当前时间)"},
    {u"MilliSecondOfTheMinute(<时间戳>)", u"返回自整分以来的毫秒数", u"MilliSecondOfTheMinute(当前时间)"},
    {u"MilliSecondOfTheSecond(<时间戳>)", u"返回毫秒", u"MilliSecondOfTheSecond(当前时间)"},
};

} // namespace OrviDateFuncs

void TOrviDateTimeFuncs::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    // Loads the help text only; the functions become callable through LoadFuncs, which works
    // independently of this.
    LoadClientFunDefines(ASender, ADefineLoader, OrviDateFuncs::DateTimeDefines);
}

void TOrviDateTimeFuncs::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviDateFuncs::DateTimeFuncs);
}

void TOrviDateTimeFuncs2::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviDateFuncs::DateTimeDefines2);
}

void TOrviDateTimeFuncs2::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    // Takes its rows from the second table only, so the functions of the first need
    // TOrviDateTimeFuncs to be loaded as well.
    RegisterClientFuncs(AFuncList, OrviDateFuncs::DateTimeFuncs2);
}
