/*
 * Composes, splits and parses date-times held as doubles, with the day in the whole part and the
 * time of day in the fraction. A time alone still needs a day, and 1 January of a year serves as
 * that day. The TryStrTo functions do the parsing; the Def variants start from the default and let
 * a successful parse overwrite it, and the plain forms supply today or 1 January as that default.
 */
#include "KypFormatDateTime.h"

#include <OrviDateTimeText.h>

#include <QtCore/QDateTime>

#include <cmath>
#include <optional>

namespace KypFormatDateTime {

double EncodeDate(const QDate &ADate)
{
    return TOrviDateTimeText::EncodeDate(ADate.year(), ADate.month(), ADate.day());
}

double FirstDayOf(int AYear)
{
    return TOrviDateTimeText::EncodeDate(AYear, 1, 1);
}

} // namespace KypFormatDateTime

double TKypFormatDateTime::GetDefaultDateTime()
{
    return KypFormatDateTime::EncodeDate(QDate::currentDate());
}

double TKypFormatDateTime::GetDefaultDate()
{
    return KypFormatDateTime::EncodeDate(QDate::currentDate());
}

// The base day moves with the year, so equal times of day made in different years are different
// numbers; compare their fractions, not the whole values.
double TKypFormatDateTime::GetDefaultTime()
{
    return KypFormatDateTime::FirstDayOf(QDate::currentDate().year());
}

double TKypFormatDateTime::GetNowTime()
{
    // The clock is read once, so hour, minute and second belong to the same moment. Milliseconds
    // are dropped.
    const QTime now = QTime::currentTime();
    return GetTheTime(now.hour(), now.minute(), now.second());
}

double TKypFormatDateTime::GetTheDate(int AYear, int AMonth, int ADay)
{
    // A day that does not exist, such as 30 February, makes an invalid QDate, whose year, month
    // and day are passed on as 0.
    return KypFormatDateTime::EncodeDate(QDate(AYear, AMonth, ADay));
}

double TKypFormatDateTime::GetTheTime(int AHour, int AMinute, int ASecond)
{
    return GetDefaultTime() + TOrviDateTimeText::EncodeTime(AHour, AMinute, ASecond);
}

double TKypFormatDateTime::GetTheDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond)
{
    return GetTheDate(AYear, AMonth, ADay) + TOrviDateTimeText::EncodeTime(AHour, AMinute, ASecond);
}

double TKypFormatDateTime::AssembleDateTime(double ADate, double ATime)
{
    // Each argument may carry the other part, which is dropped: date 45000.75 with time 44927.25
    // gives 45000.25.
    return std::trunc(ADate) + TOrviDateTimeText::TimeOfDay(ATime);
}

void TKypFormatDateTime::SplitDateTime(double ADateTime, double &ADate, double &ATime)
{
    ADate = std::trunc(ADateTime);
    // The base is the year of the value itself, not the current year as in GetDefaultTime.
    // 45000.25 gives the date 45000 and, as time, 1 January of that day's year plus 0.25.
    ATime
        = KypFormatDateTime::FirstDayOf(TOrviDateTimeText::YearOf(ADateTime)) + TOrviDateTimeText::TimeOfDay(ADateTime);
}

bool TKypFormatDateTime::TryStrToDateTime(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToDateTime(AStr, TOrviDateTimeText::FormatFor(AStr));
    // AValue is written on success alone; StrToDateTimeDef relies on this to keep its default.
    if (value)
        AValue = *value;
    return value.has_value();
}

bool TKypFormatDateTime::TryStrToDate(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToDate(AStr, TOrviDateTimeText::FormatFor(AStr));
    if (value)
        AValue = *value;
    return value.has_value();
}

bool TKypFormatDateTime::TryStrToTime(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToTime(AStr, TOrviDateTimeText::FormatFor(AStr));
    if (value)
        AValue = *value;
    return value.has_value();
}

double TKypFormatDateTime::StrToDateTimeDef(const QString &AStr, double ADefault)
{
    double value = ADefault;
    TryStrToDateTime(AStr, value);
    return value;
}

void TKypFormatDateTime::StrToDateTimeDef(const QString &AStr, double ADefault, double &ADate, double &ATime)
{
    // ATime keeps its day here, unlike in SplitDateTime: 45000.25 gives ATime 45000.25 and ADate
    // 45000. When the text cannot be parsed, both come from ADefault.
    ATime = StrToDateTimeDef(AStr, ADefault);
    ADate = std::trunc(ATime);
}

double TKypFormatDateTime::StrToDateDef(const QString &AStr, double ADefault)
{
    double value = ADefault;
    TryStrToDate(AStr, value);
    return value;
}

double TKypFormatDateTime::StrToTimeDef(const QString &AStr, double ADefault)
{
    double value = ADefault;
    TryStrToTime(AStr, value);
    return value;
}

void TKypFormatDateTime::StrToDateTime(const QString &AStr, double &ADate, double &ATime)
{
    StrToDateTimeDef(AStr, GetDefaultDateTime(), ADate, ATime);
}

QString TKypFormatDateTime::DateTimeToStr(double ADate, double ATime)
{
    // Takes the day from ADate and the time of day from ATime, so a time from either StrToDateTime
    // or SplitDateTime fits.
    return DateTimeToStr(AssembleDateTime(ADate, ATime));
}
