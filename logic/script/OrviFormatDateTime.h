#pragma once
// How the client writes and reads dates and times as text, and how it keeps
// a date or a time as a date-time value (day serials, the time of day as the
// fraction):
//   date       "yyyy-MM-dd"           that day at 00:00:00
//   time       "HH:mm:ss"             that time of day on 1 January of the current year
//   date-time  "yyyy-MM-dd HH:mm:ss"
// The current year and today come from the formula environment's clock, so
// tests that pin it pin these too. Milliseconds are always 0.

#include "FormatSettings.h"
#include "OrviDateTimeText.h"

#include <QtCore/QString>

class TOrviFormatDateTime : public TOrviDateTimeText
{
public:
    TOrviFormatDateTime() = delete;

    static double GetDefaultDateTime();
    static double GetDefaultDate();
    static double GetDefaultTime();
    static double GetNowTime();

    static double GetTheDate(int AYear, int AMonth, int ADay);
    static double GetTheTime(int AHour, int AMinute, int ASecond);
    static double GetTheDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);
    // The date's day with the time's hour, minute and second.
    static double AssembleDateTime(double ATime, double ADate);
    static void SplitDateTime(double AValue, double &ADate, double &ATime);

    // The user's settings with the short date format taken from the text
    // ("yyyy-MM-dd" when it holds "-", else "yyyy/MM/dd" when it holds "/")
    // and the short time format "HH:mm:ss".
    static plat::FormatSettings GetFormat(const QString &AText);

    // Every parser accepts a date, a time (placed on 1 January of the current
    // year), or a date followed by a time.
    static bool TryStrToDateTime(const QString &AText, double &AValue);
    static bool TryStrToDate(const QString &AText, double &AValue);
    static bool TryStrToTime(const QString &AText, double &AValue);
    static bool TryStrToDateTime(const QString &AText);
    static bool TryStrToDate(const QString &AText);
    static bool TryStrToTime(const QString &AText);

    static double StrToDateTimeDef(const QString &AText, double ADefault);
    static double StrToDateDef(const QString &AText, double ADefault);
    static double StrToTimeDef(const QString &AText, double ADefault);
    static double StrToDateTime(const QString &AText);
    static double StrToDate(const QString &AText);
    static double StrToTime(const QString &AText);
    // The parsed moment as ATime and its day at 00:00:00 as ADate.
    static void StrToDateTimeDef(const QString &AText, double &ADate, double ADefault, double &ATime);
    static void StrToDateTime(const QString &AText, double &ADate, double &ATime);

    using TOrviDateTimeText::DateTimeToStr;
    static QString DateTimeToStr(double ATime, double ADate);

    // Equal texts are the same; otherwise both must parse. Dates compare by
    // whole days, times by the time of day and moments by value, both within
    // one millisecond.
    static bool IsSameDate(const QString &AText1, const QString &AText2);
    static bool IsSameTime(const QString &AText1, const QString &AText2);
    static bool IsSameDateTime(const QString &AText1, const QString &AText2);

    // The comparisons of day serials behind the text comparisons.
    static bool SameDateValue(double A, double B);
    static bool SameTimeValue(double A, double B);
    static bool SameDateTimeValue(double A, double B);
};
