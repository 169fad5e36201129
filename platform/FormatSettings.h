#pragma once
// The process-wide format settings (the locale's separators, date and time
// formats, month and day names) and the text-formatting primitives built on
// them. Defaults to the Chinese (China) locale; tests pin or replace it.
//
// Numbers are converted to decimal exactly (not by repeated multiplication)
// and then rounded once, so 0.125 with two decimals is a true tie while 2.675
// (stored slightly below) is not.

#include <QtCore/QString>

#include <array>
#include <optional>
#include <string>

namespace plat {

struct FormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u','; // a null character means no grouping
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
    // Set them before other threads format: readers take no lock.
    static const FormatSettings &Current();
    static void Set(const FormatSettings &settings);

    bool operator==(const FormatSettings &) const = default;
};

enum class TRounding { HalfAwayFromZero, Bankers };

// The class library's float formats. Precision counts significant digits
// (1 to 18); Digits is the decimals for ffFixed and ffNumber and the least
// number of exponent digits (0 to 4) for ffExponent and ffGeneral. Ties are
// rounded away from zero. NaN and infinities give "NAN", "INF" and "-INF".
//   ffGeneral  shortest text, fixed while at most Precision integer digits
//              and a magnitude of at least 0.00001, else "1.5E-7" style
//   ffExponent "-d.dddE+ddd", always Precision digits and a signed exponent
//   ffFixed    "-ddd.ddd"
//   ffNumber   "-d,ddd.ddd"
// ffFixed and ffNumber fall back to ffGeneral above Precision integer digits.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                    const FormatSettings &fs = FormatSettings::Current());

// The digits of value x 10^powerOfTen rounded half away from zero to
// `decimals` fraction digits and to at most `significant` significant digits
// (the digits after them read as zeros), for formatters that place digits
// themselves (ASCII digits). Integer is empty for a zero integer part;
// Fraction holds exactly `decimals` digits. The power of ten shifts the exact value, so
// scaling by it rounds nothing.
struct TFixedDigits
{
    bool Negative = false;
    std::string Integer;
    std::string Fraction;
};
TFixedDigits FixedDigits(long double value, int decimals, int significant, int powerOfTen = 0);

// The first `significant` (1 to 15) significant digits of value, rounded as
// `rounding` says and without trailing zeros: |value| = 0.Digits x 10^Exponent.
// No digits for zero, NaN and the infinities.
struct TSignificantDigits
{
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};
TSignificantDigits SignificantDigits(long double value, int significant, TRounding rounding);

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
// The general float text with "." whatever the settings say, for texts that
// other programs read (JSON).
QString FormatGeneralInvariant(long double value, int precision = 15);
// The class library's float parser: blanks, an optional sign, digits with
// at most one DecimalSeparator (at least one digit in all), an optional
// exponent ("E", optional sign, digits), blanks. No thousands separators:
// "1,5" is no number. A value beyond the long double range is no number.
std::optional<long double> TryStrToFloat(const QString &text, const FormatSettings &fs = FormatSettings::Current());
// Rounds to the given number of decimals (negative: to tens, hundreds...);
// Bankers takes ties to the even digit. NaN and infinities come back as they are.
long double RoundTo(long double value, int decimals, TRounding rounding);

// Date-times are day serials: days since 1899-12-30, the time of day as the
// fraction (of the absolute value, for dates before 1899-12-30).
using TDateTime = double;

// The class library's date-time format codes, letters in either case:
//   d dd ddd dddd     day, two digits, short and long day name
//   ddddd dddddd      the short and the long date format
//   m mm mmm mmmm     month, two digits, short and long month name; minutes
//                     right after an h or hh
//   yy yyyy           two- and four-digit year
//   h hh n nn s ss    hour, minute, second (hours 1 to 12 when an am/pm code follows)
//   z zzz             milliseconds
//   t tt              the short and the long time format
//   c                 short date and long time format (no time at midnight)
//   am/pm a/p ampm    "am"/"pm" as written, "a"/"p", TimeAMString/TimePMString
//   / :               the date and the time separator
//   "text" 'text'     literal text
// Values outside the years 1 to 9999 (and NaN) give an empty text.
QString FormatDateTime(const QString &format, TDateTime value,
                       const FormatSettings &fs = FormatSettings::Current());
QString DateToStr(TDateTime value, const FormatSettings &fs = FormatSettings::Current());
QString TimeToStr(TDateTime value, const FormatSettings &fs = FormatSettings::Current());
QString DateTimeToStr(TDateTime value, const FormatSettings &fs = FormatSettings::Current());

// The class library's date and time parsers. A date is two or three numbers
// joined by DateSeparator in the order of ShortDateFormat (two numbers: month
// and day of the current year); a two-digit year is placed by
// TwoDigitYearCenturyWindow. A time is hours[:minutes[:seconds[.fraction]]]
// with TimeSeparator, with an optional AM/PM marker (the settings' or "AM"/"PM")
// before or after it. A date-time is a date, optionally followed by a time.
// Blanks around the parts are allowed; anything else fails.
std::optional<TDateTime> TryStrToDate(const QString &text, const FormatSettings &fs = FormatSettings::Current());
std::optional<TDateTime> TryStrToTime(const QString &text, const FormatSettings &fs = FormatSettings::Current());
std::optional<TDateTime> TryStrToDateTime(const QString &text, const FormatSettings &fs = FormatSettings::Current());

} // namespace plat
