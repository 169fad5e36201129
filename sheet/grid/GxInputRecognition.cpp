/*
 * Turns typed text into a boolean, integer, float or plain text, with a display format where the
 * form implies one; dates and times become day serials. One scanner reads from left to right, and
 * its methods hand over to each other at the character that tells the forms apart. They share the
 * position FPos, which never moves back, so a scanner serves for one recognition. Input that fits
 * no form ends in AsText, which gives back the original text instead of raising an error. The
 * caller supplies today's date, from which forms without a year take theirs.
 */
#include "GxInputRecognition.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr long double GxInputMaxInteger = std::numeric_limits<std::int32_t>::max();

// Count includes leading zeros, which Value loses: "005" gives 3 and 5. Grouped needs both.
struct TGxInputDigits
{
    qsizetype Count = 0;
    long double Value = 0; // exact below 2^64, the nearest float beyond
};

// Answers the days since 30 December 1899, so 2024-1-1 gives 45292; earlier dates are negative.
std::optional<long double> GxInputDateSerial(long double AYear, long double AMonth, long double ADay)
{
    // The ranges are tested before the casts, because converting a value too large for int is
    // undefined. Days such as 30 February pass here and are caught by isValid.
    if (AYear < 1 || AYear > 9999 || AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > 31)
        return std::nullopt;
    const QDate date{int(AYear), int(AMonth), int(ADay)};
    if (!date.isValid())
        return std::nullopt;
    return static_cast<long double>(QDate(1899, 12, 30).daysTo(date));
}

// One scan of the typed text, each form of the grammar a member that
// answers the recognised value.
class TGxInputScanner
{
public:
    TGxInputScanner(const QString &AText, const QDate &AToday) : FText(AText), FToday(AToday) {}

    TGxRecognisedInput Recognise();

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    // At the end this is the null character, which matches none of the expected ones, so callers
    // can test for a character without testing for the end first.
    QChar Peek() const { return AtEnd() ? QChar() : FText[FPos]; }
    bool PeekIs(char16_t ACh) const { return Peek() == QChar(ACh); }
    bool SkipSpaces();
    // An optional "+" or "-": 1 or -1.
    int ReadSign();
    bool ReadDigits(TGxInputDigits &ADigits);

    TGxRecognisedInput AsText() const;
    static TGxRecognisedInput AsNumber(long double AValue, const QString &AFormat = QString());
    static TGxRecognisedInput AsWhole(long double AValue, const QString &AFormat = QString());

    TGxRecognisedInput Number();
    TGxRecognisedInput Percentage(long double AValue);
    TGxRecognisedInput Decimal(long double AInteger, int ASign, bool AGrouped);
    TGxRecognisedInput Grouped(long double AFirst, int ASign);
    TGxRecognisedInput Exponent(long double AValue);
    TGxRecognisedInput DateOrTime(long double AFirst);
    TGxRecognisedInput DashDate(long double AFirst, QChar ASeparator);
    TGxRecognisedInput DateThenTime(long double ADate);
    TGxRecognisedInput Time(long double AHour, std::optional<long double> ADate);
    TGxRecognisedInput YearForm(long double AYear);
    TGxRecognisedInput MonthDay(long double AMonth, std::optional<long double> AYear);

    // Only a reference: the text must outlive the scanner.
    const QString &FText;
    QDate FToday;
    qsizetype FPos = 0;
};

// Tells whether there was at least one space; DashDate uses that to require a gap between date and
// time.
bool TGxInputScanner::SkipSpaces()
{
    const qsizetype start = FPos;
    while (PeekIs(u' '))
        ++FPos;
    return FPos > start;
}

int TGxInputScanner::ReadSign()
{
    if (PeekIs(u'+')) {
        ++FPos;
    } else if (PeekIs(u'-')) {
        ++FPos;
        return -1;
    }
    return 1;
}

// Takes ASCII digits only. Without any, the position and Value stay as they were.
bool TGxInputScanner::ReadDigits(TGxInputDigits &ADigits)
{
    const qsizetype start = FPos;
    while (!AtEnd() && FText[FPos] >= u'0' && FText[FPos] <= u'9')
        ++FPos;
    ADigits.Count = FPos - start;
    if (ADigits.Count == 0)
        return false;
    const QByteArray digits = QStringView(FText).mid(start, ADigits.Count).toLatin1();
    // Any 19 digits fit an unsigned 64-bit integer, whose largest value has 20. Longer runs go
    // through strtold, since strtoull would stop at its maximum.
    ADigits.Value = ADigits.Count <= 19 ? static_cast<long double>(std::strtoull(digits.constData(), nullptr, 10))
                                        : std::strtold(digits.constData(), nullptr);
    return true;
}

// Gives back the whole text, leading spaces included, however far the scan has come.
TGxRecognisedInput TGxInputScanner::AsText() const
{
    TGxRecognisedInput result;
    result.Text = FText;
    return result;
}

TGxRecognisedInput TGxInputScanner::AsNumber(long double AValue, const QString &AFormat)
{
    TGxRecognisedInput result;
    result.Kind = zvtNumber;
    result.Number = AValue;
    result.Format = AFormat;
    return result;
}

// A whole number is an integer while it fits one, else a float.
TGxRecognisedInput TGxInputScanner::AsWhole(long double AValue, const QString &AFormat)
{
    // The test is symmetric, so -2147483648 becomes a float although it would fit. It also keeps
    // the cast below within range.
    if (std::fabs(AValue) > GxInputMaxInteger)
        return AsNumber(AValue, AFormat);
    TGxRecognisedInput result;
    result.Kind = zvtInteger;
    result.Integer = std::int32_t(AValue);
    result.Format = AFormat;
    return result;
}

TGxRecognisedInput TGxInputScanner::Recognise()
{
    SkipSpaces();
    if (AtEnd())
        return AsText();
    const QChar first = Peek();
    if (first == u'+' || first == u'-' || first == u'.' || (first >= u'0' && first <= u'9'))
        return Number();
    TGxRecognisedInput result;
    result.Kind = zvtBoolean;
    if (FText.compare(u"true", Qt::CaseInsensitive) == 0)
        result.Boolean = true;
    else if (FText.compare(u"false", Qt::CaseInsensitive) != 0)
        return AsText();
    return result;
}

TGxRecognisedInput TGxInputScanner::Number()
{
    const int sign = ReadSign();
    TGxInputDigits n;
    // ".5" has no integer part and goes on as 0 with its sign; a sign alone stays text.
    if (!ReadDigits(n))
        return PeekIs(u'.') ? Decimal(0, sign, false) : AsText();
    if (AtEnd())
        return AsWhole(sign * n.Value);
    switch (Peek().unicode()) {
    case u'%':
        return Percentage(sign * n.Value);
    case u',':
        return Grouped(n.Value, sign);
    case u'.':
        return Decimal(n.Value, sign, false);
    case u'E':
    case u'e':
        return Exponent(sign * n.Value);
    default:
        // Dates and times take no sign, so "-3/4" stays text.
        return sign == 1 ? DateOrTime(n.Value) : AsText();
    }
}

TGxRecognisedInput TGxInputScanner::Percentage(long double AValue)
{
    // Steps over the "%", which must be the last character: "12%" gives 0.12.
    ++FPos;
    return AtEnd() ? AsNumber(AValue / 100, QStringLiteral("0%")) : AsText();
}

TGxRecognisedInput TGxInputScanner::Decimal(long double AInteger, int ASign, bool AGrouped)
{
    ++FPos;
    long double fraction = 0, scale = 10;
    for (; !AtEnd() && Peek() >= u'0' && Peek() <= u'9'; ++FPos, scale *= 10)
        fraction += (Peek().unicode() - u'0') / scale;
    // The sign is applied after the fraction is added. For "-1.5" that is (1 + 0.5) * -1 = -1.5,
    // while a signed integer part would give -0.5. It also preserves the sign of "-0.5", whose
    // integer part is 0.
    const long double value = (AInteger + fraction) * ASign;
    if (AtEnd())
        return AsNumber(value, AGrouped ? QStringLiteral("#,###.00") : QString());
    if (PeekIs(u'%')) {
        ++FPos;
        return AtEnd() ? AsNumber(value / 100, QStringLiteral("0.00%")) : AsText();
    }
    return PeekIs(u'E') || PeekIs(u'e') ? Exponent(value) : AsText();
}

TGxRecognisedInput TGxInputScanner::Grouped(long double AFirst, int ASign)
{
    ++FPos;
    TGxInputDigits group;
    // Fewer than three digits after the comma make it text, so "1,23" is no number. More are
    // accepted.
    if (!ReadDigits(group) || group.Count < 3)
        return AsText();
    // Shifting by the digit count keeps leading zeros in their places: "1,005" is 1 * 10^3 + 5 =
    // 1005.
    const long double magnitude = AFirst * std::pow(10.0L, static_cast<long double>(group.Count)) + group.Value;
    const long double value = ASign * magnitude;
    if (AtEnd())
        return AsWhole(value, QStringLiteral("#,###"));
    switch (Peek().unicode()) {
    case u'E':
    case u'e':
        return Exponent(value);
    case u'.':
        // Decimal gets the unsigned magnitude, because it applies the sign itself; the other forms
        // take the signed value.
        return Decimal(magnitude, ASign, true);
    case u'%':
        return Percentage(value);
    default:
        return AsText();
    }
}

TGxRecognisedInput TGxInputScanner::Exponent(long double AValue)
{
    ++FPos;
    const int sign = ReadSign();
    TGxInputDigits e;
    if (!ReadDigits(e) || !AtEnd())
        return AsText();
    const long double power = std::pow(10.0L, e.Value);
    // A negative exponent divides by the positive power: "2e-2" is 2 / 100 = 0.02.
    const long double value = sign > 0 ? AValue * power : AValue / power;
    // A huge exponent makes the power infinite. "1E99999" then stays text, as does "0E99999",
    // where zero times infinity is not a number.
    return std::isfinite(value) ? AsNumber(value, QStringLiteral("0.00E+00")) : AsText();
}

// Called with the position on the character after the first number. That character chooses the
// form, and each form steps over it itself.
TGxRecognisedInput TGxInputScanner::DateOrTime(long double AFirst)
{
    const QChar ch = Peek();
    if (ch == u'-' || ch == u'/')
        return DashDate(AFirst, ch);
    if (ch == u':')
        return Time(AFirst, std::nullopt);
    if (ch == u'年')
        return YearForm(AFirst);
    if (ch == u'月')
        return MonthDay(AFirst, std::nullopt);
    return AsText();
}

TGxRecognisedInput TGxInputScanner::DashDate(long double AFirst, QChar ASeparator)
{
    ++FPos;
    SkipSpaces();
    TGxInputDigits b;
    if (!ReadDigits(b))
        return AsText();
    const bool spaced = SkipSpaces();
    // The two numbers are tried as month and day of this year first. "3-4" is 4 March; "2024-5"
    // fails as a month and is then read as year and month, standing for 1 May 2024.
    const std::optional<long double> thisYear = GxInputDateSerial(FToday.year(), AFirst, b.Value);
    if (AtEnd()) {
        if (thisYear)
            return AsNumber(*thisYear, QStringLiteral("m月d日"));
        const std::optional<long double> monthStart = GxInputDateSerial(AFirst, b.Value, 1);
        return monthStart ? AsNumber(*monthStart, QStringLiteral("yyyy年mm月")) : AsText();
    }
    // Both separators must be the same: "2024-1/5" stays text.
    if (Peek() == ASeparator) {
        ++FPos;
        SkipSpaces();
        TGxInputDigits d;
        if (!ReadDigits(d))
            return AsText();
        const std::optional<long double> date = GxInputDateSerial(AFirst, b.Value, d.Value);
        if (!date)
            return AsText();
        const bool spacedAfterDay = SkipSpaces();
        if (AtEnd())
            return AsNumber(*date, QStringLiteral("yyyy-m-d"));
        // A time needs a space before it; trailing spaces alone were accepted just above.
        return spacedAfterDay ? DateThenTime(*date) : AsText();
    }
    // A month and day followed by a time, as in "3-4 10:30". The year-month reading is not tried
    // here.
    return spaced && thisYear ? DateThenTime(*thisYear) : AsText();
}

TGxRecognisedInput TGxInputScanner::DateThenTime(long double ADate)
{
    SkipSpaces();
    TGxInputDigits hour;
    if (!ReadDigits(hour))
        return AsText();
    SkipSpaces();
    // After a date the colon may not be the last character, whereas Time by itself reads a missing
    // minute as 0.
    if (!PeekIs(u':') || FPos == FText.size() - 1)
        return AsText();
    return Time(hour.Value, ADate);
}

TGxRecognisedInput TGxInputScanner::Time(long double AHour, std::optional<long double> ADate)
{
    ++FPos;
    SkipSpaces();
    long double parts[3] = {0, 0, 0}; // minutes, seconds, milliseconds
    int given = 0;
    TGxInputDigits number;
    while (given < 3 && ReadDigits(number)) {
        parts[given++] = number.Value;
        SkipSpaces();
        // A point is accepted only after the seconds, to introduce the milliseconds, and nothing
        // may follow those. For "10:30:15.250" the parts become 30, 15 and 250.
        if (given == 3 || !(PeekIs(u':') || (PeekIs(u'.') && given == 2)))
            break;
        ++FPos;
        SkipSpaces();
    }
    if (!AtEnd() || AHour > 23 || parts[0] > 59 || parts[1] > 59 || parts[2] > 999)
        return AsText();
    // The time is a fraction of a day: "18:30" is 66600000 ms of 86400000, about 0.7708. Added to
    // a date serial it leaves the day unchanged, since it stays below 1.
    const double millis = double(AHour) * 3600000 + double(parts[0]) * 60000 + double(parts[1]) * 1000 + double(parts[2]);
    const double time = millis / 86400000.0; // date-times add in double precision
    if (ADate)
        return AsNumber(double(*ADate) + time, QStringLiteral("yyyy-m-d hh:mm"));
    return AsNumber(time, given >= 2 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

TGxRecognisedInput TGxInputScanner::YearForm(long double AYear)
{
    ++FPos;
    TGxInputDigits month;
    // The month must follow directly, without spaces. Its "月" is only looked at here, because
    // MonthDay steps over it.
    if (!ReadDigits(month) || !PeekIs(u'月'))
        return AsText();
    return MonthDay(month.Value, AYear);
}

TGxRecognisedInput TGxInputScanner::MonthDay(long double AMonth, std::optional<long double> AYear)
{
    ++FPos;
    if (AtEnd()) {
        // Year and month stand for the first day of that month. A month alone, such as "5月", stays
        // text.
        const std::optional<long double> date = AYear ? GxInputDateSerial(*AYear, AMonth, 1) : std::nullopt;
        return date ? AsNumber(*date, QStringLiteral("yyyy年m月")) : AsText();
    }
    TGxInputDigits day;
    if (!ReadDigits(day) || !(PeekIs(u'日') || PeekIs(u'号')))
        return AsText();
    ++FPos;
    // Nothing may follow the day, not even a space or a time.
    if (!AtEnd())
        return AsText();
    const std::optional<long double> date = GxInputDateSerial(AYear ? *AYear : FToday.year(), AMonth, day.Value);
    if (!date)
        return AsText();
    return AsNumber(*date, AYear ? QStringLiteral("yyyy年m月d日") : QStringLiteral("m月d日"));
}

} // namespace

TGxRecognisedInput RecogniseInput(const QString &AText, const QDate &AToday)
{
    // The scanner is a temporary that lives until the result is returned, so its reference to
    // AText stays valid throughout.
    return TGxInputScanner(AText, AToday).Recognise();
}
