#include "FormatSettings.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <locale.h>

namespace plat {

FormatSettings FormatSettings::ChineseChina()
{
    FormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("yyyy/M/d");
    fs.LongDateFormat = QStringLiteral("yyyy'年'M'月'd'日'");
    fs.ShortTimeFormat = QStringLiteral("H:mm");
    fs.LongTimeFormat = QStringLiteral("H:mm:ss");
    fs.TimeAMString = QStringLiteral("上午");
    fs.TimePMString = QStringLiteral("下午");
    fs.CurrencyString = QStringLiteral("¥");
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 2;
    fs.CurrencyDecimals = 2;
    const QStringList numerals = QStringLiteral("一 二 三 四 五 六 七 八 九 十 十一 十二").split(u' ');
    for (int m = 0; m < 12; ++m) {
        fs.ShortMonthNames[m] = QString::number(m + 1) + u'月';
        fs.LongMonthNames[m] = numerals[m] + u'月';
    }
    const QString days = QStringLiteral("日一二三四五六");
    for (int d = 0; d < 7; ++d) {
        fs.ShortDayNames[d] = QStringLiteral("周") + days[d];
        fs.LongDayNames[d] = QStringLiteral("星期") + days[d];
    }
    return fs;
}

namespace {

FormatSettings &Storage()
{
    static FormatSettings settings = FormatSettings::ChineseChina();
    return settings;
}

} // namespace

const FormatSettings &FormatSettings::Current() { return Storage(); }

void FormatSettings::Set(const FormatSettings &settings) { Storage() = settings; }

// ---------------------------------------------------------------------------
// Numbers

namespace {

constexpr int MaxPrecision = 18;

// printf and strtold follow LC_NUMERIC, which the application takes from the
// user's environment; the conversions here always want the C spelling.
class TCNumericScope
{
public:
    TCNumericScope() : FPrevious(uselocale(CLocale())) {}
    ~TCNumericScope() { uselocale(FPrevious); }
    TCNumericScope(const TCNumericScope &) = delete;
    TCNumericScope &operator=(const TCNumericScope &) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }

    locale_t FPrevious;
};

// The significant digits of a TDecimal, held inline: an exact expansion has
// 40 of them at most, so numbers are formatted without touching the heap.
class TDigitString
{
public:
    int size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    char operator[](int index) const { return char(FChars[index]); }
    unsigned char &back() { return FChars[FSize - 1]; }
    void push_back(char c)
    {
        Q_ASSERT(FSize < int(FChars.size()));
        FChars[FSize++] = static_cast<unsigned char>(c);
    }
    void pop_back() { --FSize; }
    // Replaces the digits with ACount characters of AChars.
    void assign(const char *AChars, int ACount)
    {
        Q_ASSERT(ACount <= int(FChars.size()));
        std::memcpy(FChars.data(), AChars, std::size_t(ACount));
        FSize = ACount;
    }
    // Shortens to count digits.
    void truncate(int count) { FSize = std::min(FSize, count); }
    std::string_view view() const { return {reinterpret_cast<const char *>(FChars.data()), std::size_t(FSize)}; }

private:
    // Only the first FSize are ever read: the rest need no clearing, which
    // would cost more than the digits' own conversion.
    std::array<unsigned char, 48> FChars;
    int FSize = 0;
};

// A finite number as decimal digits: value = -0.D1D2... x 10^Exponent when
// Negative. Digits holds no trailing zeros; no digits means zero.
//
// A value that is a double starts from its shortest decimal text, which
// std::to_chars gives far faster than an exact expansion. Rounding to at most
// 15 digits reads the same from it as from the exact binary value, except at
// an apparent tie ("5" as the last shortest digit): only then, or for more
// digits, are the exact digits made (see Round).
struct TDecimal
{
    bool Negative = false;
    TDigitString Digits;
    int Exponent = 0;

    static TDecimal From(long double value);
    // A double rounded (half away from zero unless told) to the significant
    // digits that AKeep gives for its decimal exponent (1 to 15), in exact integer
    // arithmetic without making its digits first. Empty outside the range
    // that arithmetic covers (about 10^-4 to 10^15 for 15 digits); From then
    // Round give the same, the exactly rounded value, slower.
    template <class TKeep>
    static std::optional<TDecimal> RoundedFast(long double value, TKeep AKeep,
                                               TRounding rounding = TRounding::HalfAwayFromZero);
    bool IsZero() const { return Digits.empty(); }
    // Keeps the first keep digits (keep <= 0 leaves zero or one unit of 10^Exponent).
    void Round(int keep, TRounding rounding);
    long double ToLongDouble() const;
    char DigitAt(int index) const { return index >= 0 && index < Digits.size() ? Digits[index] : '0'; }

private:
    static TDecimal Exact(long double value);
    // The same 40 digits of a double, from std::to_chars: as exact, and far
    // cheaper than printf.
    static TDecimal ExactDouble(double value);
    static TDecimal Shortest(double value);
    void Increment();
    void Trim();

    // The value while Digits are the shortest text of a double, and the
    // exponent of that text (callers may shift Exponent by powers of ten).
    std::optional<double> FShortestOf;
    int FShortestExponent = 0;
};

// Reads to_chars' or printf's scientific text "-d.ddde+xx".
TDecimal FromScientificText(const char *p)
{
    TDecimal d;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    const char *mark = std::strchr(p, 'e');
    if (!mark)
        return {}; // no scientific text (inf or nan)
    // One digit, then the point and the others when there are more.
    char digits[48];
    digits[0] = *p;
    const int more = p[1] == '.' ? std::min(int(mark - p) - 2, int(sizeof digits) - 1) : 0;
    std::memcpy(digits + 1, p + 2, std::size_t(std::max(more, 0)));
    d.Digits.assign(digits, 1 + std::max(more, 0));
    const char *exponent = mark + 1;
    if (*exponent == '+') // from_chars takes a minus sign only
        ++exponent;
    std::from_chars(exponent, exponent + std::strlen(exponent), d.Exponent);
    ++d.Exponent;
    return d;
}

template <class TKeep>
std::optional<TDecimal> TDecimal::RoundedFast(long double value, TKeep AKeep, TRounding rounding)
{
    // A double is m x 2^e with a 53-bit m; m x 10^shift fits 128 bits for
    // shifts up to 19, and its quotient by 2^-e is the scaled value, exact.
    const double asDouble = static_cast<double>(value);
    if (static_cast<long double>(asDouble) != value || !std::isnormal(asDouble))
        return {};
    const auto bits = std::bit_cast<std::uint64_t>(asDouble);
    const int biased = int(bits >> 52 & 0x7FF);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int binary = biased - 1075;
    static constexpr auto powers = [] {
        std::array<std::uint64_t, 20> table{};
        table[0] = 1;
        for (std::size_t i = 1; i < table.size(); ++i)
            table[i] = table[i - 1] * 10;
        return table;
    }();
    // The decimal exponent, perhaps one too high; the scaled value corrects it.
    int exponent = int(std::floor((biased - 1022) * 0.30102999566398120)) + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int keep = AKeep(exponent);
        const int shift = keep - exponent;
        if (keep < 1 || keep > 15 || shift < 0 || shift > 19 || binary > 10 || binary < -126)
            return {};
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * powers[std::size_t(shift)];
        unsigned __int128 whole = binary >= 0 ? product << binary : product >> -binary;
        if (whole < powers[std::size_t(keep - 1)] || whole >= powers[std::size_t(keep)]) {
            exponent += whole < powers[std::size_t(keep - 1)] ? -1 : 1;
            continue;
        }
        if (binary < 0) {
            // A remainder of exactly one half is a tie.
            const unsigned __int128 remainder = product & ((static_cast<unsigned __int128>(1) << -binary) - 1);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (-binary - 1);
            const bool tie = remainder == half;
            whole += remainder > half || (tie && (rounding == TRounding::HalfAwayFromZero || whole % 2 == 1)) ? 1 : 0;
        }
        char digits[24];
        const int count = int(std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(whole)).ptr - digits);
        TDecimal d;
        d.Negative = value < 0;
        d.Digits.assign(digits, count);
        d.Exponent = exponent + (count - keep);
        d.Trim();
        return d;
    }
    return {};
}

TDecimal TDecimal::From(long double value)
{
    const double asDouble = static_cast<double>(value);
    if (static_cast<long double>(asDouble) == value)
        return Shortest(asDouble);
    return Exact(value);
}

TDecimal TDecimal::Shortest(double value)
{
    char buffer[40];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific).ptr = 0;
    TDecimal d = FromScientificText(buffer);
    d.Trim();
    if (!d.IsZero()) {
        d.FShortestOf = value;
        d.FShortestExponent = d.Exponent;
    }
    return d;
}

// 40 significant digits, correctly rounded by the C library: far more than a
// long double holds, so "5" followed by zeros at any rounding position is an
// exact tie and never a remnant of the conversion.
TDecimal TDecimal::Exact(long double value)
{
    char buffer[64];
    {
        TCNumericScope c;
        std::snprintf(buffer, sizeof buffer, "%.39Le", value);
    }
    TDecimal d = FromScientificText(buffer);
    d.Trim();
    return d;
}

TDecimal TDecimal::ExactDouble(double value)
{
    char buffer[64];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 39).ptr = 0;
    TDecimal d = FromScientificText(buffer);
    d.Trim();
    return d;
}

void TDecimal::Round(int keep, TRounding rounding)
{
    if (FShortestOf) {
        const bool apparentTie = keep >= 0 && keep + 1 == Digits.size() && Digits[keep] == '5';
        if (keep > 15 || apparentTie) {
            const int shift = Exponent - FShortestExponent;
            *this = ExactDouble(*FShortestOf);
            Exponent += shift;
        }
        FShortestOf.reset();
    }
    if (keep >= Digits.size())
        return;
    bool up = false;
    if (keep >= 0) {
        const char next = Digits[keep];
        const bool exactHalf = next == '5' && Digits.view().find_first_not_of('0', keep + 1) == std::string_view::npos;
        if (!exactHalf)
            up = next >= '5';
        else if (rounding == TRounding::HalfAwayFromZero)
            up = true;
        else
            up = keep > 0 && (Digits[keep - 1] - '0') % 2 == 1;
    }
    Digits.truncate(std::max(keep, 0));
    if (up)
        Increment();
    Trim();
}

void TDecimal::Increment()
{
    while (!Digits.empty() && Digits.back() == '9')
        Digits.pop_back();
    if (Digits.empty()) {
        Digits.push_back('1');
        ++Exponent;
    } else {
        ++Digits.back();
    }
}

void TDecimal::Trim()
{
    const auto last = Digits.view().find_last_not_of('0');
    Digits.truncate(last == std::string_view::npos ? 0 : int(last) + 1);
    if (Digits.empty()) {
        Negative = false;
        Exponent = 0;
    }
}

long double TDecimal::ToLongDouble() const
{
    if (IsZero())
        return 0;
    const std::string text = (Negative ? "-0." : "0.") + std::string(Digits.view()) + "e" + std::to_string(Exponent);
    TCNumericScope c;
    return std::strtold(text.c_str(), nullptr);
}

// A number's text is built on the stack and made a QString once.
class TNumberText
{
public:
    void Add(QChar c) { FChars.append(c.unicode()); }
    void AddDigits(std::string_view digits)
    {
        for (const char c : digits)
            FChars.append(char16_t(c));
    }
    QString ToString() const { return QString(reinterpret_cast<const QChar *>(FChars.constData()), FChars.size()); }

private:
    QVarLengthArray<char16_t, 64> FChars;
};

void AddSign(TNumberText &text, const TDecimal &d)
{
    if (d.Negative)
        text.Add(u'-');
}

void AddIntegerDigits(TNumberText &text, const TDecimal &d, QChar thousands)
{
    if (d.Exponent <= 0) {
        text.Add(u'0');
        return;
    }
    for (int i = 0; i < d.Exponent; ++i) {
        if (i > 0 && (d.Exponent - i) % 3 == 0 && !thousands.isNull())
            text.Add(thousands);
        text.Add(QLatin1Char(d.DigitAt(i)));
    }
}

void AddFractionDigits(TNumberText &text, const TDecimal &d, int count)
{
    for (int i = 0; i < count; ++i)
        text.Add(QLatin1Char(d.DigitAt(d.Exponent + i)));
}

void AddExponent(TNumberText &text, int exponent, int minDigits, bool alwaysSigned)
{
    text.Add(u'E');
    if (exponent < 0)
        text.Add(u'-');
    else if (alwaysSigned)
        text.Add(u'+');
    char digits[16];
    const auto length = int(std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr - digits);
    for (int i = length; i < minDigits; ++i)
        text.Add(u'0');
    text.AddDigits({digits, std::size_t(length)});
}

QString GeneralText(TDecimal d, int precision, int expDigits, QChar decimalSeparator)
{
    d.Round(precision, TRounding::HalfAwayFromZero);
    if (d.IsZero())
        return QStringLiteral("0");
    TNumberText text;
    AddSign(text, d);
    if (d.Exponent > precision || d.Exponent < -4) {
        text.Add(QLatin1Char(d.Digits[0]));
        if (d.Digits.size() > 1) {
            text.Add(decimalSeparator);
            text.AddDigits(d.Digits.view().substr(1));
        }
        AddExponent(text, d.Exponent - 1, expDigits, false);
        return text.ToString();
    }
    AddIntegerDigits(text, d, QChar());
    const int decimals = d.Digits.size() - d.Exponent;
    if (decimals > 0) {
        text.Add(decimalSeparator);
        AddFractionDigits(text, d, decimals);
    }
    return text.ToString();
}

QString ExponentFormText(TDecimal d, int precision, int expDigits, QChar decimalSeparator)
{
    d.Round(precision, TRounding::HalfAwayFromZero);
    std::string digits(d.Digits.view());
    digits.resize(precision, '0');
    TNumberText text;
    AddSign(text, d);
    text.Add(QLatin1Char(digits[0]));
    if (precision > 1) {
        text.Add(decimalSeparator);
        text.AddDigits(std::string_view(digits).substr(1));
    }
    AddExponent(text, d.IsZero() ? 0 : d.Exponent - 1, expDigits, true);
    return text.ToString();
}

QString FixedText(TDecimal d, int precision, int decimals, QChar thousands, const FormatSettings &fs)
{
    d.Round(std::min(d.Exponent + decimals, precision), TRounding::HalfAwayFromZero);
    if (d.Exponent > precision)
        return GeneralText(d, precision, 0, fs.DecimalSeparator);
    TNumberText text;
    AddSign(text, d);
    AddIntegerDigits(text, d, thousands);
    if (decimals > 0) {
        text.Add(fs.DecimalSeparator);
        AddFractionDigits(text, d, decimals);
    }
    return text.ToString();
}

} // namespace

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits, const FormatSettings &fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, MaxPrecision);
    if (format == TFloatFormat::ffGeneral) {
        const std::optional<TDecimal> rounded = TDecimal::RoundedFast(value, [precision](int) { return precision; });
        return GeneralText(rounded ? *rounded : TDecimal::From(value), precision, std::clamp(digits, 0, 4),
                           fs.DecimalSeparator);
    }
    const TDecimal d = TDecimal::From(value);
    switch (format) {
    case TFloatFormat::ffGeneral:
        break;
    case TFloatFormat::ffExponent:
        return ExponentFormText(d, precision, std::clamp(digits, 0, 4), fs.DecimalSeparator);
    case TFloatFormat::ffFixed:
        return FixedText(d, precision, std::clamp(digits, 0, MaxPrecision), QChar(), fs);
    case TFloatFormat::ffNumber:
        return FixedText(d, precision, std::clamp(digits, 0, MaxPrecision), fs.ThousandSeparator, fs);
    }
    return QString();
}

TFixedDigits FixedDigits(long double value, int decimals, int significant, int powerOfTen)
{
    TFixedDigits result;
    if (!std::isfinite(value))
        return result;
    const auto keep = [&](int AExponent) { return std::min(AExponent + powerOfTen + decimals, significant); };
    TDecimal d;
    if (const std::optional<TDecimal> rounded = TDecimal::RoundedFast(value, keep)) {
        d = *rounded;
        d.Exponent += powerOfTen;
    } else {
        d = TDecimal::From(value);
        if (!d.IsZero())
            d.Exponent += powerOfTen;
        d.Round(std::min(d.Exponent + decimals, significant), TRounding::HalfAwayFromZero);
    }
    result.Negative = d.Negative;
    // Whole runs of digits and of zeros: a formatter asks for every number it shows.
    const std::string_view digits = d.Digits.view();
    const auto put = [&digits](std::string &AOut, int AFrom, int ACount) {
        AOut.assign(std::size_t(ACount), '0');
        const int first = std::max(AFrom, 0);
        const int last = std::min(AFrom + ACount, int(digits.size()));
        if (first < last)
            std::memcpy(AOut.data() + (first - AFrom), digits.data() + first, std::size_t(last - first));
    };
    if (d.Exponent > 0)
        put(result.Integer, 0, d.Exponent);
    if (decimals > 0)
        put(result.Fraction, d.Exponent, decimals);
    return result;
}

TSignificantDigits SignificantDigits(long double value, int significant, TRounding rounding)
{
    TSignificantDigits result;
    if (!std::isfinite(value))
        return result;
    const std::optional<TDecimal> fast = TDecimal::RoundedFast(value, [significant](int) { return significant; }, rounding);
    TDecimal d = fast ? *fast : TDecimal::From(value);
    if (!fast)
        d.Round(significant, rounding);
    result.Negative = d.Negative;
    result.Digits = d.Digits.view();
    result.Exponent = d.Exponent;
    return result;
}

QString FormatNumber(long double value, int decimals, const FormatSettings &fs)
{
    return FloatToStrF(value, TFloatFormat::ffNumber, MaxPrecision, decimals, fs);
}

QString FormatFixed(long double value, int decimals, const FormatSettings &fs)
{
    return FloatToStrF(value, TFloatFormat::ffFixed, MaxPrecision, decimals, fs);
}

QString FormatScientific(long double value, int digits, const FormatSettings &fs)
{
    return FloatToStrF(value, TFloatFormat::ffExponent, digits, 3, fs);
}

QString FormatGeneral(long double value, int precision, const FormatSettings &fs)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, precision, 0, fs);
}

QString FormatGeneralInvariant(long double value, int precision)
{
    FormatSettings fs;
    fs.DecimalSeparator = u'.';
    return FormatGeneral(value, precision, fs);
}

namespace {

// Copies the digits at text[i...] to out; returns how many there were.
int TakeDigits(const QString &text, qsizetype &i, std::string &out)
{
    int count = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++count)
        out.push_back(char(text[i].unicode()));
    return count;
}

void SkipBlanks(const QString &text, qsizetype &i)
{
    while (i < text.size() && text[i] == u' ')
        ++i;
}

} // namespace

std::optional<long double> TryStrToFloat(const QString &text, const FormatSettings &fs)
{
    // The text is checked here and handed to strtold in the C locale's
    // spelling, so nothing strtold would also accept (hexadecimal, "inf") slips in.
    std::string number;
    qsizetype i = 0;
    SkipBlanks(text, i);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number.push_back(char(text[i++].unicode()));
    int digits = TakeDigits(text, i, number);
    if (i < text.size() && text[i] == fs.DecimalSeparator) {
        number.push_back('.');
        digits += TakeDigits(text, ++i, number);
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        number.push_back('e');
        if (++i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            number.push_back(char(text[i++].unicode()));
        if (TakeDigits(text, i, number) == 0)
            return std::nullopt;
    }
    SkipBlanks(text, i);
    if (i != text.size())
        return std::nullopt;
    TCNumericScope c;
    const long double value = std::strtold(number.c_str(), nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

long double RoundTo(long double value, int decimals, TRounding rounding)
{
    if (!std::isfinite(value))
        return value;
    // Beyond these a long double has no digit left to round or nothing but zero.
    decimals = std::clamp(decimals, -5000, 5000);
    TDecimal d = TDecimal::From(value);
    d.Round(d.Exponent + decimals, rounding);
    return d.ToLongDouble();
}

// ---------------------------------------------------------------------------
// Date-times

namespace {

constexpr qint64 MSecsPerDay = 86400000;
// Day serials count from 1899-12-30.
const qint64 SerialBaseJulianDay = QDate(1899, 12, 30).toJulianDay();
// 0001-01-01 and 9999-12-31 as day serials.
constexpr double MinSerial = -693593;
constexpr double MaxSerial = 2958466;

struct TDateTimeParts
{
    QDate Date;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;

    int DayOfWeek() const { return Date.dayOfWeek() % 7; } // Sunday 0
    bool IsMidnight() const { return Hour == 0 && Minute == 0 && Second == 0 && MSec == 0; }
};

// The time of day is the fraction of the absolute value, rounded to whole
// milliseconds (ties to even) together with the date.
std::optional<TDateTimeParts> Decode(TDateTime value)
{
    if (!(value >= MinSerial && value < MaxSerial))
        return std::nullopt;
    const qint64 ms = qint64(std::nearbyint(value * MSecsPerDay));
    const qint64 timeOfDay = std::abs(ms) % MSecsPerDay;
    TDateTimeParts parts;
    parts.Date = QDate::fromJulianDay(SerialBaseJulianDay + ms / MSecsPerDay);
    parts.Hour = int(timeOfDay / 3600000);
    parts.Minute = int(timeOfDay / 60000 % 60);
    parts.Second = int(timeOfDay / 1000 % 60);
    parts.MSec = int(timeOfDay % 1000);
    return parts;
}

// Writes one format text, recursing into the settings' own formats for
// ddddd, dddddd, t, tt and c no deeper than two levels, so a settings format
// that names itself cannot loop.
class TDateTimeWriter
{
public:
    TDateTimeWriter(const TDateTimeParts &parts, const FormatSettings &fs) : FParts(parts), FSettings(fs) {}

    void Append(const QString &format, int level = 0);
    QString Text() const { return FText; }

private:
    bool AppendCode(QChar code, int n, QStringView rest, int level);
    int AppendLiteral(const QString &format, int i);
    int RunLength(const QString &format, int i, QChar letter) const;
    bool AppendAmPm(const QString &format, int &i);
    void AppendNumber(int value, int width) { FText += QString::number(value).rightJustified(width, u'0'); }
    void AppendNested(const QString &format, int level);
    static bool HasAmPmAfter(QStringView rest);
    int Hour12() const { return FParts.Hour % 12 == 0 ? 12 : FParts.Hour % 12; }

    const TDateTimeParts &FParts;
    const FormatSettings &FSettings;
    QString FText;
};

int TDateTimeWriter::RunLength(const QString &format, int i, QChar letter) const
{
    int n = 0;
    while (i + n < format.size() && format[i + n].toUpper() == letter)
        ++n;
    return n;
}

// The length of the am/pm marker that starts the text ("am/pm", "a/p" or
// "ampm" in any case), 0 when there is none.
qsizetype AmPmMarkerLength(QStringView text)
{
    for (const auto marker : {QLatin1String("am/pm"), QLatin1String("a/p"), QLatin1String("ampm")}) {
        if (text.startsWith(marker, Qt::CaseInsensitive))
            return marker.size();
    }
    return 0;
}

// An hour is on the 12-hour clock when the next "a" outside quotes, before
// any further hour, starts an am/pm marker.
bool TDateTimeWriter::HasAmPmAfter(QStringView rest)
{
    bool quoted = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i].toUpper();
        if (c == u'\'' || c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'H')
            return false;
        if (c == u'A')
            return AmPmMarkerLength(rest.mid(i)) > 0;
    }
    return false;
}

bool TDateTimeWriter::AppendAmPm(const QString &format, int &i)
{
    const bool pm = FParts.Hour >= 12;
    const QStringView marker = QStringView(format).mid(i, AmPmMarkerLength(QStringView(format).mid(i)));
    switch (marker.size()) {
    case 5: // "am/pm" in the case written
        FText += marker.mid(pm ? 3 : 0, 2);
        break;
    case 3: // "a/p"
        FText += marker[pm ? 2 : 0];
        break;
    case 4: // "ampm": the locale's words
        FText += pm ? FSettings.TimePMString : FSettings.TimeAMString;
        break;
    default:
        return false;
    }
    i += int(marker.size());
    return true;
}

void TDateTimeWriter::AppendNested(const QString &format, int level)
{
    if (level < 2)
        Append(format, level + 1);
}

void TDateTimeWriter::Append(const QString &format, int level)
{
    QChar last = u' ';
    int i = 0;
    while (i < format.size()) {
        QChar code = format[i].toUpper();
        const int n = RunLength(format, i, code);
        if (code >= u'A' && code <= u'Z') {
            if (code == u'M' && last == u'H')
                code = u'N';
            last = code;
        }
        if (AppendCode(code, n, QStringView(format).mid(i + n), level))
            i += n;
        else
            i = AppendLiteral(format, i);
    }
}

// One run of n code letters; false when the letter is no code.
bool TDateTimeWriter::AppendCode(QChar code, int n, QStringView rest, int level)
{
    const QDate &date = FParts.Date;
    switch (code.unicode()) {
    case 'Y':
        AppendNumber(n <= 2 ? date.year() % 100 : date.year(), n <= 2 ? 2 : 4);
        return true;
    case 'M':
        if (n <= 2)
            AppendNumber(date.month(), n);
        else
            FText += (n == 3 ? FSettings.ShortMonthNames : FSettings.LongMonthNames)[date.month() - 1];
        return true;
    case 'D':
        if (n <= 2)
            AppendNumber(date.day(), n);
        else if (n <= 4)
            FText += (n == 3 ? FSettings.ShortDayNames : FSettings.LongDayNames)[FParts.DayOfWeek()];
        else
            AppendNested(n == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, level);
        return true;
    case 'H':
        AppendNumber(HasAmPmAfter(rest) ? Hour12() : FParts.Hour, std::min(n, 2));
        return true;
    case 'N':
        AppendNumber(FParts.Minute, std::min(n, 2));
        return true;
    case 'S':
        AppendNumber(FParts.Second, std::min(n, 2));
        return true;
    case 'Z':
        AppendNumber(FParts.MSec, n >= 3 ? 3 : 1);
        return true;
    case 'T':
        AppendNested(n == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level);
        return true;
    case 'C':
        AppendNested(FSettings.ShortDateFormat, level);
        if (!FParts.IsMidnight()) {
            FText += u' ';
            AppendNested(FSettings.LongTimeFormat, level);
        }
        return true;
    default:
        return false;
    }
}

// Markers, separators, quoted text and other characters; returns the index
// after what was taken.
int TDateTimeWriter::AppendLiteral(const QString &format, int i)
{
    const QChar c = format[i];
    if (c == u'/') {
        FText += FSettings.DateSeparator;
    } else if (c == u':') {
        FText += FSettings.TimeSeparator;
    } else if (c == u'\'' || c == u'"') {
        const int close = int(format.indexOf(c, i + 1));
        const int end = close < 0 ? int(format.size()) : close;
        FText += QStringView(format).mid(i + 1, end - i - 1);
        return end + 1;
    } else if (c.toUpper() == u'A' && AppendAmPm(format, i)) {
        return i;
    } else {
        FText += c;
    }
    return i + 1;
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const FormatSettings &fs)
{
    const auto parts = Decode(value);
    if (!parts)
        return QString();
    TDateTimeWriter writer(*parts, fs);
    writer.Append(format.isEmpty() ? QStringLiteral("c") : format);
    return writer.Text();
}

QString DateToStr(TDateTime value, const FormatSettings &fs) { return FormatDateTime(QStringLiteral("ddddd"), value, fs); }

QString TimeToStr(TDateTime value, const FormatSettings &fs) { return FormatDateTime(QStringLiteral("tt"), value, fs); }

QString DateTimeToStr(TDateTime value, const FormatSettings &fs) { return FormatDateTime(QStringLiteral("c"), value, fs); }

namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order of the short date format's first day, month or year letter.
TDateOrder DateOrderOf(const QString &shortDateFormat)
{
    bool quoted = false;
    for (const QChar c : shortDateFormat) {
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
        if (quoted)
            continue;
        switch (c.toUpper().unicode()) {
        case 'Y': return TDateOrder::YMD;
        case 'M': return TDateOrder::MDY;
        case 'D': return TDateOrder::DMY;
        default: break;
        }
    }
    return TDateOrder::MDY;
}

// Reads a date or time text from left to right; blanks before each part are skipped.
class TDateTimeScanner
{
public:
    TDateTimeScanner(const QString &text, const FormatSettings &fs) : FText(text), FSettings(fs) {}

    std::optional<TDateTime> Date();
    std::optional<TDateTime> Time();
    bool AtEnd()
    {
        SkipBlanks();
        return FPos >= FText.size();
    }

private:
    struct TNumber
    {
        int Value = 0;
        int Digits = 0;
    };

    void SkipBlanks();
    bool Char(QChar c);
    bool Word(const QString &word);
    std::optional<TNumber> Number();
    std::optional<int> Milliseconds();
    std::optional<int> AmPmBase();
    int FullYear(const TNumber &year) const;

    const QString &FText;
    const FormatSettings &FSettings;
    qsizetype FPos = 0;
};

void TDateTimeScanner::SkipBlanks()
{
    while (FPos < FText.size() && FText[FPos] == u' ')
        ++FPos;
}

bool TDateTimeScanner::Char(QChar c)
{
    SkipBlanks();
    if (FPos >= FText.size() || FText[FPos] != c)
        return false;
    ++FPos;
    return true;
}

bool TDateTimeScanner::Word(const QString &word)
{
    SkipBlanks();
    if (word.isEmpty() || !QStringView(FText).mid(FPos).startsWith(word, Qt::CaseInsensitive))
        return false;
    FPos += word.size();
    return true;
}

std::optional<TDateTimeScanner::TNumber> TDateTimeScanner::Number()
{
    SkipBlanks();
    TNumber number;
    // Nine digits keep the value inside an int; longer runs are no date part.
    for (; FPos < FText.size() && FText[FPos].isDigit() && FText[FPos].unicode() < 128; ++FPos) {
        if (++number.Digits > 9)
            return std::nullopt;
        number.Value = number.Value * 10 + FText[FPos].digitValue();
    }
    if (number.Digits == 0)
        return std::nullopt;
    return number;
}

// The digits after the seconds are a fraction: ".5" is half a second.
std::optional<int> TDateTimeScanner::Milliseconds()
{
    const qsizetype start = FPos;
    while (FPos < FText.size() && FText[FPos].unicode() >= '0' && FText[FPos].unicode() <= '9')
        ++FPos;
    if (FPos == start)
        return std::nullopt;
    return FText.mid(start, 3).leftJustified(3, u'0').toInt();
}

std::optional<int> TDateTimeScanner::AmPmBase()
{
    if (Word(FSettings.TimeAMString) || Word(QStringLiteral("AM")))
        return 0;
    if (Word(FSettings.TimePMString) || Word(QStringLiteral("PM")))
        return 12;
    return std::nullopt;
}

int TDateTimeScanner::FullYear(const TNumber &year) const
{
    if (year.Digits > 2)
        return year.Value;
    const int centuryBase = QDate::currentDate().year() - FSettings.TwoDigitYearCenturyWindow;
    int full = year.Value + centuryBase / 100 * 100;
    if (FSettings.TwoDigitYearCenturyWindow > 0 && full < centuryBase)
        full += 100;
    return full;
}

std::optional<TDateTime> TDateTimeScanner::Date()
{
    const auto n1 = Number();
    if (!n1 || !Char(FSettings.DateSeparator))
        return std::nullopt;
    const auto n2 = Number();
    if (!n2)
        return std::nullopt;
    const TDateOrder order = DateOrderOf(FSettings.ShortDateFormat);
    int year = QDate::currentDate().year();
    int month = order == TDateOrder::DMY ? n2->Value : n1->Value;
    int day = order == TDateOrder::DMY ? n1->Value : n2->Value;
    if (Char(FSettings.DateSeparator)) {
        const auto n3 = Number();
        if (!n3)
            return std::nullopt;
        if (order == TDateOrder::YMD) {
            year = FullYear(*n1);
            month = n2->Value;
            day = n3->Value;
        } else {
            year = FullYear(*n3);
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        return std::nullopt;
    return double(date.toJulianDay() - SerialBaseJulianDay);
}

std::optional<TDateTime> TDateTimeScanner::Time()
{
    std::optional<int> base = AmPmBase();
    const auto hour = Number();
    if (!hour)
        return std::nullopt;
    TNumber minute, second;
    int msec = 0;
    if (Char(FSettings.TimeSeparator)) {
        const auto m = Number();
        if (!m)
            return std::nullopt;
        minute = *m;
        if (Char(FSettings.TimeSeparator)) {
            const auto s = Number();
            if (!s)
                return std::nullopt;
            second = *s;
            if (Char(FSettings.DecimalSeparator)) {
                const auto ms = Milliseconds();
                if (!ms)
                    return std::nullopt;
                msec = *ms;
            }
        }
    }
    if (!base)
        base = AmPmBase();
    int h = hour->Value;
    if (base) {
        if (h == 0 || h > 12)
            return std::nullopt;
        h = h % 12 + *base;
    }
    if (h > 23 || minute.Value > 59 || second.Value > 59)
        return std::nullopt;
    return (h * 3600000.0 + minute.Value * 60000.0 + second.Value * 1000.0 + msec) / MSecsPerDay;
}

} // namespace

std::optional<TDateTime> TryStrToDate(const QString &text, const FormatSettings &fs)
{
    TDateTimeScanner scanner(text, fs);
    const auto date = scanner.Date();
    return date && scanner.AtEnd() ? date : std::nullopt;
}

std::optional<TDateTime> TryStrToTime(const QString &text, const FormatSettings &fs)
{
    TDateTimeScanner scanner(text, fs);
    const auto time = scanner.Time();
    return time && scanner.AtEnd() ? time : std::nullopt;
}

std::optional<TDateTime> TryStrToDateTime(const QString &text, const FormatSettings &fs)
{
    TDateTimeScanner scanner(text, fs);
    if (const auto date = scanner.Date()) {
        if (scanner.AtEnd())
            return date;
        const auto time = scanner.Time();
        if (time && scanner.AtEnd())
            return *date < 0 ? *date - *time : *date + *time;
    }
    return TryStrToTime(text, fs);
}

} // namespace plat
