/*
 * Converts between day serials and QDate, and does the calendar arithmetic that the date functions
 * build on. DateOf is the lenient reading and may return an invalid date, while DecodeDate and the
 * encoders raise instead. The week, day-of-year and month functions go through EncodeDate and so
 * share its year limits.
 */
#include "OrviDateSerial_p.h"

#include "Exception.h"

#include <algorithm>
#include <cmath>

namespace OrviDateSerial {

namespace {

const QDate Epoch(1899, 12, 30);

// Serials that reach beyond the years 1 to 9999 name no date.
constexpr double MaxSerialDays = 3000000;

[[noreturn]] void RaiseDateEncode()
{
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
}

} // namespace

QDate DateOf(double ASerial)
{
    // Written as a negated comparison so that NaN is refused as well, before the cast to an
    // integer.
    if (!(std::fabs(ASerial) < MaxSerialDays))
        return {};
    return Epoch.addDays(qint64(std::trunc(ASerial)));
}

QDate DecodeDate(double ASerial)
{
    const QDate date = DateOf(ASerial);
    // MaxSerialDays reaches past the year 10000, so the exact year limits still need this test.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        RaiseDateEncode();
    return date;
}

double SerialOf(const QDate &ADate)
{
    return double(Epoch.daysTo(ADate));
}

std::int32_t MilliSecondOfTheDay(double ASerial)
{
    const double fraction = std::fabs(ASerial - std::trunc(ASerial));
    // A fraction just below 1 can round up to 86400000, which would be the next midnight; the cap
    // keeps it at 23:59:59.999.
    return std::int32_t(std::min<long long>(std::llround(fraction * MSecsPerDay), MSecsPerDay - 1));
}

int DayOfTheWeek(double ASerial)
{
    return DateOf(ASerial).dayOfWeek();
}

double EncodeDate(int AYear, int AMonth, int ADay)
{
    const QDate date(AYear, AMonth, ADay);
    if (AYear < 1 || AYear > 9999 || !date.isValid())
        RaiseDateEncode();
    return SerialOf(date);
}

double EncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond)
{
    if (AHour < 0 || AHour > 23 || AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 || AMilliSecond < 0
        || AMilliSecond > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return (((AHour * 60 + AMinute) * 60 + ASecond) * 1000 + AMilliSecond) / double(MSecsPerDay);
}

double EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond)
{
    return EncodeDate(AYear, AMonth, ADay) + EncodeTime(AHour, AMinute, ASecond, AMilliSecond);
}

double EncodeDateWeek(int AYear, int AWeek, int ADayOfWeek)
{
    const double january4th = EncodeDate(AYear, 1, 4);
    // ISO week 1 is the one holding 4 January. In 2024 that day is a Thursday, so 4 - 4 + 1 gives
    // Monday 1 January.
    const double firstMonday = january4th - DayOfTheWeek(january4th) + 1;
    // 28 December always lies in the last week of its year.
    const int weeksInYear = QDate(AYear, 12, 28).weekNumber();
    if (AWeek < 1 || AWeek > weeksInYear || ADayOfWeek < 1 || ADayOfWeek > 7)
        RaiseDateEncode();
    return firstMonday + (AWeek - 1) * 7 + ADayOfWeek - 1;
}

double EncodeDateDay(int AYear, int ADayOfYear)
{
    const double january1st = EncodeDate(AYear, 1, 1);
    if (ADayOfYear < 1 || ADayOfYear > QDate(AYear, 1, 1).daysInYear())
        RaiseDateEncode();
    return january1st + ADayOfYear - 1;
}

double IncMonth(double ASerial, int AMonths)
{
    const QDate date = DecodeDate(ASerial);
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(AMonths);
    // For 31 January 2024 plus one month, February has 29 days, so the day becomes 29.
    const QDate moved(first.year(), first.month(), std::min(date.day(), first.daysInMonth()));
    const double day = EncodeDate(moved.year(), moved.month(), moved.day());
    const double time = std::fabs(ASerial - std::trunc(ASerial));
    // Before the epoch the fraction points away from zero: day -2 at 06:00 is -2.25.
    return day < 0 ? day - time : day + time;
}

} // namespace OrviDateSerial
