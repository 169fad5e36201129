#include "GxNumberFormatMask.h"

#include "FormatSettings.h"
#include "GxError.h"

#include <QtCore/QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

bool TGxFormatSection::HasDatePart() const
{
    return std::any_of(Tokens.begin(), Tokens.end(), [](const TGxFormatToken &t) {
        return t.Kind >= ftkYear2 && t.Kind <= ftkWeekdayLongName;
    });
}

namespace {

constexpr int MaxMaskLength = 255;
constexpr int MaxPartLength = 299;
constexpr double MaskMSecsPerDay = 86400000.0;

struct TColorName
{
    const char16_t *Name;
    TColor Color;
};

constexpr TColorName ColorNames[] = {
    {u"BLACK", 0x000000}, {u"黑色", 0x000000},   {u"CYAN", 0xFFFF00},  {u"青色", 0xFFFF00},
    {u"MAGENTA", 0x800080}, {u"紫红色", 0x800080}, {u"WHITE", 0xFFFFFF}, {u"白色", 0xFFFFFF},
    {u"BLUE", 0xFF0000},  {u"蓝色", 0xFF0000},   {u"GREEN", 0x008000}, {u"绿色", 0x008000},
    {u"RED", 0x0000FF},   {u"红色", 0x0000FF},   {u"YELLOW", 0x00FFFF}, {u"黄色", 0x00FFFF},
};

bool IsHourKind(TGxFormatTokenKind k)
{
    // Elapsed hours count too, so that "[h]:mm" shows minutes.
    return k == ftkHour || k == ftkHour2 || k == ftkHour12 || k == ftkHour2_12 || k == ftkElapsedHours;
}

bool IsDigitKind(TGxFormatTokenKind k)
{
    return k == ftkDigitHash || k == ftkDigitQuestion || k == ftkDigitZero;
}

TGxFormatTokenKind To12Hour(TGxFormatTokenKind k)
{
    return k == ftkHour ? ftkHour12 : k == ftkHour2 ? ftkHour2_12 : k;
}

// Reads one piece of a format text into a section, left to right.
class TSectionParser
{
public:
    TSectionParser(QStringView APiece, TGxFormatSection &ASection) : FText(APiece), FSection(ASection) {}

    void Run()
    {
        while (FPos < FText.size())
            ReadOne(FText[FPos++]);
        Finish();
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    bool StartsHere(QStringView AWord) const { return FText.mid(FPos - 1).startsWith(AWord); }

    void Add(TGxFormatTokenKind AKind, const QString &AText = {}) { FSection.Tokens.push_back({AKind, AText}); }
    void AddChar(QChar AChar) { Add(ftkChar, QString(AChar)); }

    void ReadOne(QChar c)
    {
        switch (c.unicode()) {
        case u'"': ReadQuoted(); break;
        case u'#': ReadDigit(ftkDigitHash); break;
        case u'0': ReadDigit(ftkDigitZero); break;
        case u'?': Add(ftkDigitQuestion); FSection.ScaleCommas = 0; break;
        case u'%': FSection.Flags += {ffPercent}; Add(ftkPercent); break;
        case u'*': break;
        case u',': FSection.Flags += {ffThousands}; ++FSection.ScaleCommas; break;
        case u'.': ReadDecimalPoint(); break;
        case u'@': FSection.Flags = {ffText}; Add(ftkPlaceholder, QStringLiteral("@")); break;
        case u'[': ReadBracket(); break;
        case u'\\': if (!AtEnd()) AddChar(FText[FPos++]); break;
        case u'_': if (!AtEnd()) { AddChar(u' '); ++FPos; } break;
        default: ReadLetter(c); break;
        }
    }

    void ReadLetter(QChar c)
    {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'h' || lower == u'm' || lower == u's' || lower == u'y')
            ReadDateRun(lower);
        else if (lower == u'e' && !AtEnd() && (FText[FPos] == u'+' || FText[FPos] == u'-'))
            ReadExponent(c);
        else if (lower == u'a')
            ReadAmPm(c);
        else if (c == u'上' && StartsHere(u"上午/下午"))
            ReadChineseAmPm();
        else
            AddChar(c);
    }

    void ReadQuoted()
    {
        const auto close = FText.indexOf(u'"', FPos);
        if (close < 0) {
            FPos = FText.size();
            return;
        }
        Add(ftkText, FText.mid(FPos, close - FPos).toString());
        FPos = close + 1;
    }

    void ReadDigit(TGxFormatTokenKind AKind)
    {
        Add(AKind);
        if (FSection.Flags.Contains(ffDecimalPoint))
            ++FSection.DecimalCount;
        FSection.ScaleCommas = 0;
    }

    void ReadDecimalPoint()
    {
        FSection.Flags += {ffDecimalPoint};
        Add(ftkDecimalPoint);
        // The start-of-number token inserted at the end turns this count into the point's index.
        FSection.DecimalPos = static_cast<int>(FSection.Tokens.size());
    }

    void ReadExponent(QChar AMark)
    {
        Add(ftkPlaceholder, QString(AMark) + FText[FPos++]);
        FSection.Flags += {ffScientific};
    }

    void ReadDateRun(QChar ALetter)
    {
        int n = 1;
        while (!AtEnd() && FText[FPos].toLower() == ALetter) {
            ++n;
            ++FPos;
        }
        FSection.Flags += {ffDateTime};
        const TGxFormatTokenKind kind = DateKind(ALetter, n);
        FLastDateTime = static_cast<int>(FSection.Tokens.size());
        Add(kind);
    }

    TGxFormatTokenKind DateKind(QChar ALetter, int n)
    {
        switch (ALetter.unicode()) {
        case u'd':
            return n == 1 ? ftkDay : n == 2 ? ftkDay2 : n == 3 ? ftkWeekdayShortName : ftkWeekdayLongName;
        case u'h':
            return HourKind(n);
        case u'm':
            if (LastDateTimeIs(IsHourKind))
                return n == 1 ? ftkMinute : ftkMinute2;
            return n == 1   ? ftkMonth
                   : n == 2 ? ftkMonth2
                   : n == 3 ? ftkMonthShortName
                   : n == 4 ? ftkMonthLongName
                            : ftkMonthLetter;
        case u's':
            MonthBeforeSecondsIsMinute();
            return n == 1 ? ftkSecond : ftkSecond2;
        default:
            return n <= 2 ? ftkYear2 : ftkYear4;
        }
    }

    TGxFormatTokenKind HourKind(int n)
    {
        const TGxFormatTokenKind kind = n == 1 ? ftkHour : ftkHour2;
        if (!FChineseAmPmPending)
            return kind;
        FChineseAmPmPending = false;
        return To12Hour(kind);
    }

    bool LastDateTimeIs(bool (*APredicate)(TGxFormatTokenKind)) const
    {
        return FLastDateTime >= 0 && APredicate(FSection.Tokens[FLastDateTime].Kind);
    }

    void MonthBeforeSecondsIsMinute()
    {
        if (FLastDateTime < 0)
            return;
        TGxFormatTokenKind &kind = FSection.Tokens[FLastDateTime].Kind;
        if (kind == ftkMonth)
            kind = ftkMinute;
        else if (kind == ftkMonth2)
            kind = ftkMinute2;
    }

    void ReadAmPm(QChar c)
    {
        static constexpr std::pair<QStringView, TGxFormatTokenKind> markers[] = {
            {u"AM/PM", ftkAmPm}, {u"am/pm", ftkAmPmLower}, {u"a/p", ftkAP}};
        for (const auto &[word, kind] : markers) {
            if (StartsHere(word)) {
                FPos += word.size() - 1;
                Add(kind);
                MakeLastHour12();
                return;
            }
        }
        AddChar(c);
    }

    void MakeLastHour12()
    {
        for (auto it = FSection.Tokens.rbegin(); it != FSection.Tokens.rend(); ++it) {
            if (it->Kind == ftkHour || it->Kind == ftkHour2) {
                it->Kind = To12Hour(it->Kind);
                return;
            }
        }
    }

    void ReadChineseAmPm()
    {
        FPos += 4;
        Add(ftkChineseAmPm);
        FChineseAmPmPending = true;
    }

    void ReadBracket()
    {
        const auto close = FText.indexOf(u']', FPos);
        if (close < 0) {
            FPos = FText.size();
            return;
        }
        const QString inner = FText.mid(FPos, close - FPos).toString().toUpper();
        FPos = close + 1;
        if (inner == u"H" || inner == u"HH") {
            FLastDateTime = static_cast<int>(FSection.Tokens.size());
            Add(ftkElapsedHours);
        } else if (inner == u"M" || inner == u"MM") {
            Add(ftkElapsedMinutes);
        } else if (inner == u"S" || inner == u"SS") {
            Add(ftkElapsedSeconds);
        } else {
            ReadColor(inner);
        }
        if (!FSection.Tokens.empty()) {
            const TGxFormatTokenKind last = FSection.Tokens.back().Kind;
            if (last == ftkElapsedHours || last == ftkElapsedMinutes || last == ftkElapsedSeconds)
                FSection.Flags += {ffDateTime};
        }
    }

    void ReadColor(const QString &AName)
    {
        for (const TColorName &c : ColorNames) {
            if (AName == QStringView(c.Name)) {
                FSection.HasColor = true;
                FSection.Color = c.Color;
                return;
            }
        }
    }

    void Finish()
    {
        auto &tokens = FSection.Tokens;
        const auto first = std::find_if(tokens.begin(), tokens.end(), [](const TGxFormatToken &t) {
            return IsDigitKind(t.Kind) || t.Kind == ftkDecimalPoint;
        });
        if (first != tokens.end()) {
            if (IsDigitKind(first->Kind))
                FSection.Flags -= {ffDateTime};
            tokens.insert(first, {ftkStartOfNumber, {}});
        }
        FSection.ScaleCommas = std::min(FSection.ScaleCommas, 4);
    }

    QStringView FText;
    qsizetype FPos = 0;
    TGxFormatSection &FSection;
    int FLastDateTime = -1; // token of the latest run of date letters
    bool FChineseAmPmPending = false;
};

// Splits at ";" outside double quotes; at most four pieces.
QList<QStringView> SplitSections(QStringView AText)
{
    QList<QStringView> pieces;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < AText.size() && pieces.size() < 4; ++i) {
        if (AText[i] == u'"')
            quoted = !quoted;
        else if (AText[i] == u';' && !quoted) {
            pieces.append(AText.mid(start, i - start));
            start = i + 1;
        }
    }
    if (pieces.size() < 4)
        pieces.append(AText.mid(start));
    return pieces;
}

} // namespace

TGxNumberFormatMask::TGxNumberFormatMask() = default;
TGxNumberFormatMask::~TGxNumberFormatMask() = default;

void TGxNumberFormatMask::SetMask(const QString &AValue)
{
    if (AValue.size() > MaxMaskLength)
        throw EGxError(QStringLiteral("格式化字符串太长了(255)"));
    FMask = AValue;
    for (auto &slot : Formats)
        slot.reset();
    const QList<QStringView> pieces = SplitSections(FMask);
    for (int k = 0; k < pieces.size(); ++k) {
        if (pieces[k].isEmpty())
            continue;
        auto section = std::make_unique<TGxFormatSection>();
        if (k == 2)
            section->Flags = {ffZeroSection};
        TSectionParser(pieces[k], *section).Run();
        Formats[k] = std::move(section);
    }
}

int TGxNumberFormatMask::SlotFor(double AValue) const
{
    if (Formats[1] && AValue < 0)
        return 1;
    if (Formats[2] && AValue == 0)
        return 2;
    return 0;
}

bool TGxNumberFormatMask::GetColor(TColor &AColor, double AValue) const
{
    const TGxFormatSection *section = Formats[SlotFor(AValue)].get();
    if (!section || !section->HasColor)
        return false;
    AColor = section->Color;
    return true;
}

TColor TGxNumberFormatMask::Color(double AValue) const
{
    const TGxFormatSection *section = Formats[SlotFor(AValue)].get();
    return section ? section->Color : 0;
}

bool TGxNumberFormatMask::IsDateTime() const
{
    return Formats[0] && Formats[0]->Flags.Contains(ffDateTime);
}

bool TGxNumberFormatMask::IsDateTimeEx(bool &AHasDate) const
{
    if (Formats[0] && Formats[0]->HasDatePart())
        AHasDate = true;
    return IsDateTime();
}

void TGxNumberFormatMask::WidenFirstYear()
{
    if (!Formats[0])
        return;
    auto &tokens = Formats[0]->Tokens;
    const auto year = std::find_if(tokens.begin(), tokens.end(), [](const TGxFormatToken &t) { return t.Kind == ftkYear2; });
    if (year != tokens.end())
        year->Kind = ftkYear4;
}

namespace {

bool IsByteSizeMask(const QString &AMask) { return AMask == u"##,_b_y_t_e_s"; }

QString ByteSizeText(double x)
{
    if (x == 0)
        return QStringLiteral("0 bytes");
    if (x < 1024)
        return plat::FormatFixed(std::nearbyint(x), 0) + QStringLiteral(" bytes");
    if (x < 1048576)
        return plat::FormatFixed(x / 1024, 2) + QStringLiteral(" kb");
    if (x < 1073741824)
        return plat::FormatFixed(x / 1048576, 2) + QStringLiteral(" Mb");
    return plat::FormatFixed(x / 1073741824, 2) + QStringLiteral(" Gb");
}

long double Scaled(const TGxFormatSection &s, double x)
{
    long double v = x;
    for (int i = 0; i < s.ScaleCommas; ++i)
        v /= 1000;
    if (s.Flags.Contains(ffPercent))
        v *= 100;
    return v;
}

QString NumberText(const TGxFormatSection &s, double x)
{
    if (s.Flags.Contains(ffZeroSection))
        return {};
    if (s.Flags.Contains(ffThousands))
        return plat::FormatNumber(Scaled(s, x), s.DecimalCount);
    return plat::FormatFixed(Scaled(s, x), s.DecimalCount);
}

// The integer digits fill the placeholders from the right, walking back from AStart.
QString IntegerPart(const TGxFormatSection &s, const QString &AInteger, int AStart)
{
    qsizetype remaining = AInteger.size();
    auto next = [&](QStringView AOtherwise) {
        return remaining > 0 ? QString(AInteger[--remaining]) : AOtherwise.toString();
    };
    QString out;
    for (int i = AStart; i >= 0; --i) {
        const TGxFormatToken &t = s.Tokens[i];
        switch (t.Kind) {
        case ftkChar:
        case ftkText: out.prepend(t.Text); break;
        case ftkDigitHash: out.prepend(next(u"")); break;
        case ftkDigitQuestion: out.prepend(next(u" ")); break;
        case ftkDigitZero: out.prepend(next(u"0")); break;
        case ftkPercent: out.prepend(u'%'); break;
        case ftkStartOfNumber: out.prepend(AInteger.left(remaining)); remaining = 0; break;
        default: break;
        }
    }
    return out.right(MaxPartLength);
}

// The fraction digits fill the placeholders from the left, tokens AFirst up to AEnd.
QString FractionPart(const TGxFormatSection &s, const QString &AFraction, QChar ASeparator,
                     std::size_t AFirst, std::size_t AEnd)
{
    qsizetype taken = 0;
    auto next = [&](QStringView AOtherwise) {
        return taken < AFraction.size() ? QString(AFraction[taken++]) : AOtherwise.toString();
    };
    QString out;
    for (std::size_t i = AFirst; i < AEnd; ++i) {
        const TGxFormatToken &t = s.Tokens[i];
        switch (t.Kind) {
        case ftkDecimalPoint: out += ASeparator; break;
        case ftkChar:
        case ftkText: out += t.Text; break;
        case ftkDigitHash: out += next(u""); break;
        case ftkDigitQuestion: out += next(u" "); break;
        case ftkDigitZero: out += next(u"0"); break;
        case ftkPercent: out += u'%'; break;
        default: break;
        }
    }
    return out.left(MaxPartLength);
}

// Fills the placeholders of tokens [0, AEnd) with ANumber, a number text.
QString FillDigits(const TGxFormatSection &s, QString ANumber, int ADecimalPos, std::size_t AEnd)
{
    const QChar separator = plat::FormatSettings::Current().DecimalSeparator;
    const qsizetype point = ANumber.indexOf(separator);
    const int integerStart = ADecimalPos >= 0 ? ADecimalPos : static_cast<int>(AEnd) - 1;
    QString result = IntegerPart(s, point < 0 ? ANumber : ANumber.left(point), integerStart);
    if (ADecimalPos >= 0 && point >= 0) {
        while (ANumber.endsWith(u'0'))
            ANumber.chop(1);
        const QString fraction = FractionPart(s, ANumber.mid(point + 1), separator, ADecimalPos, AEnd);
        if (fraction != QString(separator))
            result += fraction;
    }
    return result;
}

int CountTokens(const TGxFormatSection &s, std::size_t AFirst, std::size_t AEnd, bool (*APredicate)(TGxFormatTokenKind))
{
    return static_cast<int>(std::count_if(s.Tokens.begin() + AFirst, s.Tokens.begin() + AEnd,
                                          [&](const TGxFormatToken &t) { return APredicate(t.Kind); }));
}

bool IsDecimalDigitKind(TGxFormatTokenKind k) { return k == ftkDigitHash || k == ftkDigitZero; }

// The exponent mark, its sign and the exponent's digits, padded to the
// number of "0" placeholders after the mark; literals after it follow.
QString ExponentPart(const TGxFormatSection &s, std::size_t AMark, int AExponent)
{
    const TGxFormatToken &mark = s.Tokens[AMark];
    QString out = mark.Text.left(1);
    if (AExponent < 0)
        out += u'-';
    else if (mark.Text.endsWith(u'+'))
        out += u'+';
    const int width = std::max(1, CountTokens(s, AMark + 1, s.Tokens.size(), [](TGxFormatTokenKind k) { return k == ftkDigitZero; }));
    out += QStringLiteral("%1").arg(std::abs(AExponent), width, 10, QLatin1Char('0'));
    for (std::size_t i = AMark + 1; i < s.Tokens.size(); ++i) {
        if (s.Tokens[i].Kind == ftkChar || s.Tokens[i].Kind == ftkText)
            out += s.Tokens[i].Text;
    }
    return out;
}

// A section with an exponent mark: the mantissa fills the placeholders before
// the mark. With several integer placeholders the exponent is a multiple of
// their count ("##0.0E+0" gives engineering notation).
QString FormatScientificSection(const TGxFormatSection &s, double x, std::size_t AMark)
{
    const int decimalPos = s.DecimalPos >= 0 && static_cast<std::size_t>(s.DecimalPos) < AMark ? s.DecimalPos : -1;
    const std::size_t integerEnd = decimalPos >= 0 ? decimalPos : AMark;
    const int group = std::max(1, CountTokens(s, 0, integerEnd, IsDigitKind));
    const int decimals = decimalPos >= 0 ? CountTokens(s, decimalPos, AMark, IsDecimalDigitKind) : 0;
    const long double v = Scaled(s, x);
    if (!std::isfinite(v))
        return GxGeneralText(x);
    int exponent = 0;
    if (v != 0) {
        const int magnitude = static_cast<int>(std::floor(std::log10(v)));
        exponent = static_cast<int>(std::floor(magnitude / static_cast<double>(group))) * group;
    }
    QString mantissa = plat::FormatFixed(v / std::pow(10.0L, exponent), decimals);
    const qsizetype point = mantissa.indexOf(plat::FormatSettings::Current().DecimalSeparator);
    if ((point < 0 ? mantissa.size() : point) > group) { // rounding reached the next power
        exponent += group;
        mantissa = plat::FormatFixed(v / std::pow(10.0L, exponent), decimals);
    }
    return FillDigits(s, mantissa, decimalPos, AMark) + ExponentPart(s, AMark, exponent);
}

QString FormatNumberSection(const TGxFormatSection &s, double x)
{
    if (s.Flags.Contains(ffScientific) && !s.Flags.Contains(ffZeroSection)) {
        const auto mark = std::find_if(s.Tokens.begin(), s.Tokens.end(), [](const TGxFormatToken &t) {
            return t.Kind == ftkPlaceholder;
        });
        if (mark != s.Tokens.end())
            return FormatScientificSection(s, x, mark - s.Tokens.begin());
    }
    return FillDigits(s, NumberText(s, x), s.DecimalPos, s.Tokens.size());
}

struct TDecodedDateTime
{
    QDate Date;
    int Hour = 0, Minute = 0, Second = 0;
};

// Day serials whose date lies in the years 1 to 9999.
bool DecodeDateTime(double x, TDecodedDateTime &AOut)
{
    if (!(x > -693594 && x < 2958466))
        return false;
    double whole = std::trunc(x);
    long long ms = std::llround(std::nearbyint(std::fabs(x - whole) * MaskMSecsPerDay));
    if (ms >= 86400000) { // rounding reached the next day
        ms -= 86400000;
        whole += x < 0 ? -1 : 1;
    }
    AOut.Date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    AOut.Hour = static_cast<int>(ms / 3600000);
    AOut.Minute = static_cast<int>(ms / 60000 % 60);
    AOut.Second = static_cast<int>(ms / 1000 % 60);
    return AOut.Date.isValid();
}

// Whole elapsed units of 1/AUnitsPerDay day, counted on the time rounded to milliseconds.
long long Elapsed(double x, long long AUnitsPerDay)
{
    const double a = std::fabs(x);
    const long long ms = static_cast<long long>(std::trunc(a)) * 86400000
                         + std::llround(std::nearbyint((a - std::trunc(a)) * MaskMSecsPerDay));
    const long long units = ms / (86400000 / AUnitsPerDay);
    return x < 0 ? -units : units;
}

QString Pad2(int AValue) { return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0')); }

int Hour12(int AHour) { return AHour == 0 || AHour == 12 ? 12 : AHour > 12 ? AHour - 12 : AHour; }

QString DateTimePiece(const TGxFormatToken &t, const TDecodedDateTime &d, double x)
{
    const plat::FormatSettings &fs = plat::FormatSettings::Current();
    const int month = d.Date.month() - 1;
    const int weekday = d.Date.dayOfWeek() % 7; // Sunday first
    const bool am = d.Hour < 12;
    switch (t.Kind) {
    case ftkChar:
        return t.Text == u"/" ? QString(fs.DateSeparator) : t.Text == u":" ? QString(fs.TimeSeparator) : t.Text;
    case ftkText: return t.Text;
    case ftkYear2: return Pad2(d.Date.year() % 100);
    case ftkYear4: return QStringLiteral("%1").arg(d.Date.year(), 4, 10, QLatin1Char('0'));
    case ftkMonth: return QString::number(month + 1);
    case ftkMonth2: return Pad2(month + 1);
    case ftkMonthShortName: return fs.ShortMonthNames[month];
    case ftkMonthLongName: return fs.LongMonthNames[month];
    case ftkMonthLetter: return fs.ShortMonthNames[month].left(1);
    case ftkDay: return QString::number(d.Date.day());
    case ftkDay2: return Pad2(d.Date.day());
    case ftkWeekdayShortName: return fs.ShortDayNames[weekday];
    case ftkWeekdayLongName: return fs.LongDayNames[weekday];
    case ftkHour: return QString::number(d.Hour);
    case ftkHour2: return Pad2(d.Hour);
    case ftkHour12: return QString::number(Hour12(d.Hour));
    case ftkHour2_12: return Pad2(Hour12(d.Hour));
    case ftkMinute: return QString::number(d.Minute);
    case ftkMinute2: return Pad2(d.Minute);
    case ftkSecond: return QString::number(d.Second);
    case ftkSecond2: return Pad2(d.Second);
    case ftkElapsedHours: return QString::number(Elapsed(x, 24));
    case ftkElapsedMinutes: return QString::number(Elapsed(x, 1440));
    case ftkElapsedSeconds: return QString::number(Elapsed(x, 86400));
    case ftkAmPm: return am ? QStringLiteral("AM") : QStringLiteral("PM");
    case ftkAmPmLower: return am ? QStringLiteral("am") : QStringLiteral("pm");
    case ftkAP: return am ? QStringLiteral("a") : QStringLiteral("p");
    case ftkChineseAmPm: return am ? QStringLiteral("上午") : QStringLiteral("下午");
    default: return {};
    }
}

QString FormatDateTimeSection(const TGxFormatSection &s, double x)
{
    TDecodedDateTime decoded;
    if (!DecodeDateTime(x, decoded))
        return GxGeneralText(x);
    QString out;
    for (const TGxFormatToken &t : s.Tokens)
        out += DateTimePiece(t, decoded, x);
    return out;
}

QString FormatSection(const TGxFormatSection *s, double x)
{
    if (!s || s->Tokens.empty() || s->Flags.Contains(ffText) || !std::isfinite(x))
        return GxGeneralText(x);
    if (s->Flags.Contains(ffDateTime))
        return FormatDateTimeSection(*s, x);
    // Without a section of their own, negative numbers keep their sign in front.
    if (x < 0)
        return u'-' + FormatNumberSection(*s, -x);
    return FormatNumberSection(*s, x);
}

} // namespace

QString TGxNumberFormatMask::FormatNumber(double AValue) const
{
    if (IsByteSizeMask(FMask))
        return std::isfinite(AValue) ? ByteSizeText(AValue) : GxGeneralText(AValue);
    const int slot = SlotFor(AValue);
    return FormatSection(Formats[slot].get(), slot == 1 ? std::fabs(AValue) : AValue);
}

QString GxGeneralText(double AValue)
{
    return plat::FormatGeneral(AValue, 15);
}

QString GxScientificText(double AValue)
{
    if (!std::isfinite(AValue))
        return GxGeneralText(AValue);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::scientific, 2).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    return text.replace(u'.', plat::FormatSettings::Current().DecimalSeparator);
}

QString FormatFraction(double AValue, int AMaxDenominator)
{
    if (!std::isfinite(AValue))
        return GxGeneralText(AValue);
    if (AValue < 0)
        return u'-' + FormatFraction(-AValue, AMaxDenominator);
    double x = AValue;
    const double whole = std::trunc(x);
    if (x == whole)
        return GxGeneralText(x);
    QString prefix;
    if (whole > 0) {
        prefix = GxGeneralText(whole) + u' ';
        x -= whole;
    }
    auto fraction = [&](long long n, long long d) { return prefix + QStringLiteral("%1/%2").arg(n).arg(d); };
    long long lowN = 0, lowD = 1, highN = 1, highD = 1;
    while (lowD + highD <= AMaxDenominator) {
        const long long n = lowN + highN, d = lowD + highD;
        const double tolerance = d * 0.00001;
        const double diff = x * d - n;
        if (diff > tolerance) {
            lowN = n;
            lowD = d;
        } else if (diff < -tolerance) {
            highN = n;
            highD = d;
        } else {
            return fraction(n, d);
        }
    }
    if (highD <= AMaxDenominator && std::fabs(x * lowD - lowN) >= std::fabs(x * highD - highN))
        return fraction(highN, highD);
    return fraction(lowN, lowD);
}

const QStringList &GxBuiltInFormatStrings()
{
    static const QStringList list = [] {
        QStringList l = {
            QString(), u"0"_qs, u"0.00"_qs, u"#,##0"_qs, u"#,##0.00"_qs,
            u"_($#,##0_);($#,##0)"_qs, u"_($#,##0_);[Red]($#,##0)"_qs,
            u"_($#,##0.00_);($#,##0.00)"_qs, u"_($#,##0.00_);[Red]($#,##0.00)"_qs,
            u"0%"_qs, u"0.00%"_qs, u"0.00E+00"_qs, u"# ?/?"_qs, u"# ?\?/??"_qs,
            u"m/d/yy"_qs, u"d-mmm-y"_qs, u"d-mmm"_qs, u"mmmm-yy"_qs, u"h:mm AM/PM"_qs,
            u"h:mm:ss AM/PM"_qs, u"h:mm"_qs, u"h:mm:SS"_qs, u"m/d/yy h:mm"_qs,
        };
        for (int i = 23; i <= 36; ++i)
            l.append(QString());
        l += QStringList{
            u"#,##0_);(#,##0)"_qs, u"#,##0_);[Red](#,##0)"_qs,
            u"#,##0.00_);(#,##0.00)"_qs, u"#,##0.00_);[Red](#,##0.00)"_qs,
            u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"_qs,
            u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"_qs,
            u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"_qs,
            u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"_qs,
            u"mm:ss"_qs, u"[h]:mm:ss"_qs, u"mm:ss.0"_qs, u"# #0.0E+0"_qs, u"@"_qs,
        };
        return l;
    }();
    return list;
}
