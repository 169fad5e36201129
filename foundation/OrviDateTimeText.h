#pragma once
// The date and time texts the client and its open-API layer share: dates
// "yyyy-MM-dd", times "HH:mm:ss", and day serials (30 December 1899 = 0,
// the time of day as the fraction) with whole seconds. The two layers'
// date-time classes derive from it for the texts they write alike; they
// differ in their clocks and their parsers.

#include <FormatSettings.h>

#include <QtCore/QString>

class TOrviDateTimeText
{
public:
    TOrviDateTimeText() = delete;

    static double EncodeDate(int AYear, int AMonth, int ADay);
    static double EncodeTime(int AHour, int AMinute, int ASecond);
    // The year of the serial's day.
    static int YearOf(double AValue);
    // The whole seconds of the day of a serial (of its absolute value before
    // the epoch) as a fraction of a day, milliseconds rounded off.
    static double TimeOfDay(double AValue);

    // The user's settings with the short date format taken from the text
    // ("yyyy-MM-dd" when it holds "-", else "yyyy/MM/dd" when it holds "/")
    // and the short time format "HH:mm:ss".
    static plat::FormatSettings FormatFor(const QString &AText);
    // AValue in AFormat under the "yyyy-MM-dd" settings.
    static QString Format(const QString &AFormat, double AValue);

    static QString GetDateTimeFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    static QString GetDateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    static QString GetTimeFormat() { return QStringLiteral("HH:mm:ss"); }
    static QString DateToStr(double AValue) { return Format(GetDateFormat(), AValue); }
    static QString TimeToStr(double AValue) { return Format(GetTimeFormat(), AValue); }
    static QString DateTimeToStr(double AValue) { return Format(GetDateTimeFormat(), AValue); }
};
