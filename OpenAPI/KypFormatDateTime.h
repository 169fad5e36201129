#pragma once
// How the open-API client writes and reads dates and times as text, and keeps
// them as date-times (day serials, the time of day as the fraction):
//   date       "yyyy-MM-dd"           that day at 00:00:00
//   time       "HH:mm:ss"             that time of day on 1 January of the current year
//   date-time  "yyyy-MM-dd HH:mm:ss"
// "Now" and "today" are the local clock's. Parsing takes the format settings
// with the short date format chosen by the text ("yyyy-MM-dd" when it holds
// "-", else "yyyy/MM/dd" when it holds "/") and the time format "HH:mm:ss".

#include <OrviDateTimeText.h>

#include <QtCore/QString>

class TKypFormatDateTime : public TOrviDateTimeText
{
public:
    TKypFormatDateTime() = delete;

    // Today at 00:00:00.
    static double GetDefaultDateTime();
    static double GetDefaultDate();
    // 1 January of the current year at 00:00:00.
    static double GetDefaultTime();
    // The current time of day on 1 January of the current year.
    static double GetNowTime();

    static double GetTheDate(int AYear, int AMonth, int ADay);
    static double GetTheTime(int AHour, int AMinute, int ASecond);
    static double GetTheDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);
    // The date's day with the time's hour, minute and second.
    static double AssembleDateTime(double ADate, double ATime);
    // The day at midnight, and its time of day on 1 January of its year.
    static void SplitDateTime(double ADateTime, double &ADate, double &ATime);

    static bool TryStrToDateTime(const QString &AStr, double &AValue);
    static bool TryStrToDate(const QString &AStr, double &AValue);
    static bool TryStrToTime(const QString &AStr, double &AValue);
    static double StrToDateTimeDef(const QString &AStr, double ADefault);
    // The parsed value as ATime and its day at midnight as ADate.
    static void StrToDateTimeDef(const QString &AStr, double ADefault, double &ADate, double &ATime);
    static double StrToDateDef(const QString &AStr, double ADefault);
    static double StrToTimeDef(const QString &AStr, double ADefault);
    static double StrToDateTime(const QString &AStr) { return StrToDateTimeDef(AStr, GetDefaultDateTime()); }
    static void StrToDateTime(const QString &AStr, double &ADate, double &ATime);
    static double StrToDate(const QString &AStr) { return StrToDateDef(AStr, GetDefaultDate()); }
    static double StrToTime(const QString &AStr) { return StrToTimeDef(AStr, GetDefaultTime()); }

    using TOrviDateTimeText::DateTimeToStr;
    static QString DateTimeToStr(double ADate, double ATime);
};
