#include "KypFormatDateTime.h"

#include <FormatSettings.h>

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace KypFormatDateTime {

constexpr double SecsPerDay = 86400.0;

double EncodeDate(const QDate &ADate)
{
    return double(QDate(1899, 12, 30).daysTo(ADate));
}

double EncodeTime(int AHour, int AMinute, int ASecond)
{
    return (AHour * 3600 + AMinute * 60 + ASecond) / SecsPerDay;
}

double FirstDayOf(int AYear)
{
    return EncodeDate(QDate(AYear, 1, 1));
}

int YearOf(double ADateTime)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(ADateTime))).year();
}

// The whole seconds of the time of day as a fraction of a day.
double TimeOfDay(double AValue)
{
    const double fraction = std::fabs(AValue - std::trunc(AValue));
    const auto seconds = std::min<long long>(std::llround(fraction * SecsPerDay * 1000) / 1000, 86399);
    return double(seconds) / SecsPerDay;
}

plat::FormatSettings FormatFor(const QString &AStr)
{
    plat::FormatSettings fs = plat::FormatSettings::Current();
    if (AStr.contains(u'-')) {
        fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        fs.DateSeparator = u'-';
    } else if (AStr.contains(u'/')) {
        fs.ShortDateFormat = QStringLiteral("yyyy/MM/dd");
        fs.DateSeparator = u'/';
    }
    fs.ShortTimeFormat = QStringLiteral("HH:mm:ss");
    fs.TimeSeparator = u':';
    return fs;
}

QString Format(const QString &AFormat, double AValue)
{
    return plat::FormatDateTime(AFormat, AValue, FormatFor(QStringLiteral("-")));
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

double TKypFormatDateTime::GetDefaultTime()
{
    return KypFormatDateTime::FirstDayOf(QDate::currentDate().year());
}

double TKypFormatDateTime::GetNowTime()
{
    const QTime now = QTime::currentTime();
    return GetTheTime(now.hour(), now.minute(), now.second());
}

double TKypFormatDateTime::GetTheDate(int AYear, int AMonth, int ADay)
{
    return KypFormatDateTime::EncodeDate(QDate(AYear, AMonth, ADay));
}

double TKypFormatDateTime::GetTheTime(int AHour, int AMinute, int ASecond)
{
    return GetDefaultTime() + KypFormatDateTime::EncodeTime(AHour, AMinute, ASecond);
}

double TKypFormatDateTime::GetTheDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond)
{
    return GetTheDate(AYear, AMonth, ADay) + KypFormatDateTime::EncodeTime(AHour, AMinute, ASecond);
}

double TKypFormatDateTime::AssembleDateTime(double ADate, double ATime)
{
    return std::trunc(ADate) + KypFormatDateTime::TimeOfDay(ATime);
}

void TKypFormatDateTime::SplitDateTime(double ADateTime, double &ADate, double &ATime)
{
    ADate = std::trunc(ADateTime);
    ATime
        = KypFormatDateTime::FirstDayOf(KypFormatDateTime::YearOf(ADateTime)) + KypFormatDateTime::TimeOfDay(ADateTime);
}

bool TKypFormatDateTime::TryStrToDateTime(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToDateTime(AStr, KypFormatDateTime::FormatFor(AStr));
    if (value)
        AValue = *value;
    return value.has_value();
}

bool TKypFormatDateTime::TryStrToDate(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToDate(AStr, KypFormatDateTime::FormatFor(AStr));
    if (value)
        AValue = *value;
    return value.has_value();
}

bool TKypFormatDateTime::TryStrToTime(const QString &AStr, double &AValue)
{
    const std::optional<double> value = plat::TryStrToTime(AStr, KypFormatDateTime::FormatFor(AStr));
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

QString TKypFormatDateTime::DateToStr(double ADate)
{
    return KypFormatDateTime::Format(GetDateFormat(), ADate);
}

QString TKypFormatDateTime::TimeToStr(double ATime)
{
    return KypFormatDateTime::Format(GetTimeFormat(), ATime);
}

QString TKypFormatDateTime::DateTimeToStr(double ADateTime)
{
    return KypFormatDateTime::Format(GetDateTimeFormat(), ADateTime);
}

QString TKypFormatDateTime::DateTimeToStr(double ADate, double ATime)
{
    return DateTimeToStr(AssembleDateTime(ADate, ATime));
}
