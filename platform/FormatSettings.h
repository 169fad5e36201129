#pragma once
// The process-wide format settings (the locale's separators, date and time
// formats, month and day names) and the text-formatting primitives built on
// them. Defaults to the Chinese (China) locale; tests pin or replace it.

#include <QtCore/QString>

#include <array>

namespace plat {

struct FormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QString CurrencyString;
    int CurrencyFormat = 0;
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames; // Sunday first
    std::array<QString, 7> LongDayNames;

    // Chinese (China), as the original's process read it from the system.
    static FormatSettings ChineseChina();

    // The process-wide settings; Set replaces them (tests pin them this way).
    static const FormatSettings &Current();
    static void Set(const FormatSettings &settings);
};

enum class TRounding { HalfAwayFromZero, Bankers };

// Fixed notation with thousands separators ("%.*n"): 1234567.891, 2 -> "1,234,567.89".
QString FormatNumber(long double value, int decimals, const FormatSettings &fs = FormatSettings::Current());
// Fixed notation without thousands separators ("%.*f").
QString FormatFixed(long double value, int decimals, const FormatSettings &fs = FormatSettings::Current());
// Scientific ("%e"): digits significant digits (15 by default), sign and at
// least three exponent digits: 12345 -> "1.23450000000000E+004".
QString FormatScientific(long double value, int digits = 15, const FormatSettings &fs = FormatSettings::Current());
// The general float format with the given precision (15 by default): the
// shortest of fixed or scientific text, trailing zeros removed: 0.1 -> "0.1".
QString FormatGeneral(long double value, int precision = 15, const FormatSettings &fs = FormatSettings::Current());
// Rounds to the given number of decimals; Bankers takes ties to the even digit.
long double RoundTo(long double value, int decimals, TRounding rounding);

} // namespace plat
