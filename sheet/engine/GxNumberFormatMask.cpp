#include "GxNumberFormatMask.h"

#include "FormatSettings.h"
#include "GxError.h"

#include <QtCore/QDate>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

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

// A literal character token that is AChar.
bool IsChar(const TGxFormatToken &t, char16_t AChar)
{
    return t.Text.size() == 1 && t.Text.front() == AChar;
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
        case u'?': ReadDigit(ftkDigitQuestion); break;
        case u'%': FSection.Flags += {ffPercent}; Add(ftkPercent); break;
        case u'*': break;
        case u',': ReadComma(); break;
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

    // "?" counts as a decimal place too: it rounds the number like "0" and "#".
    void ReadDigit(TGxFormatTokenKind AKind)
    {
        Add(AKind);
        if (FSection.Flags.Contains(ffDecimalPoint)) {
            ++FSection.DecimalCount;
        } else {
            if (FSection.ScaleCommas > 0 && FIntegerDigitSeen)
                FSection.Grouping = true;
            FIntegerDigitSeen = true;
        }
        FSection.ScaleCommas = 0;
    }

    void ReadComma()
    {
        FSection.Flags += {ffThousands};
        ++FSection.ScaleCommas;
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
                FSection.Flags += {ffDateTime};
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
        FSection.Flags += {ffDateTime};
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
        const QStringView raw = FText.mid(FPos, close - FPos);
        const QString inner = raw.toString().toUpper();
        FPos = close + 1;
        if (raw.startsWith(u'$')) {
            // "[$¥-804]": the symbol before the locale number is printed.
            const QStringView symbol = raw.mid(1, raw.indexOf(u'-') < 0 ? -1 : raw.indexOf(u'-') - 1);
            if (!symbol.isEmpty())
                Add(ftkText, symbol.toString());
        } else if (inner == u"H" || inner == u"HH") {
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
    bool FIntegerDigitSeen = false;
};

bool IsByteSizeMask(const QString &AMask) { return AMask == u"##,_b_y_t_e_s"; }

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
    FByteSize = IsByteSizeMask(FMask);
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

// The text of one formatted value, built on the stack and made a QString
// once: a painted number is a dozen appended characters.
class TFormatText
{
public:
    TFormatText &operator+=(QChar AChar)
    {
        FChars.append(AChar.unicode());
        return *this;
    }
    TFormatText &operator+=(QStringView AText)
    {
        FChars.append(AText.utf16(), AText.size());
        return *this;
    }
    TFormatText &operator+=(QLatin1StringView AText)
    {
        for (const char c : AText)
            FChars.append(char16_t(uchar(c)));
        return *this;
    }
    qsizetype size() const { return FChars.size(); }
    QChar operator[](qsizetype AIndex) const { return QChar(FChars[AIndex]); }
    char16_t *begin() { return FChars.begin(); }
    char16_t *end() { return FChars.end(); }
    void truncate(qsizetype ASize)
    {
        if (ASize < FChars.size())
            FChars.resize(ASize);
    }
    QString ToString() const { return QString(reinterpret_cast<const QChar *>(FChars.constData()), FChars.size()); }

private:
    QVarLengthArray<char16_t, 64> FChars;
};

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

// Each "%" multiplies by 100 and each scaling comma divides by 1000: a
// power of ten applied to the exact digits, so scaling itself rounds nothing.
int PowerOfTen(const TGxFormatSection &s)
{
    const auto percents = std::count_if(s.Tokens.begin(), s.Tokens.end(), [](const TGxFormatToken &t) {
        return t.Kind == ftkPercent;
    });
    return 2 * static_cast<int>(percents) - 3 * s.ScaleCommas;
}

// The number's own digits go no further than 15 significant ones; zeros follow.
constexpr int SignificantDigits = 15;

plat::TFixedDigits NumberDigits(const TGxFormatSection &s, double x)
{
    if (s.Flags.Contains(ffZeroSection))
        return {};
    return plat::FixedDigits(x, s.DecimalCount, SignificantDigits, PowerOfTen(s));
}

// The integer digits fill the placeholders from the right, walking back from
// AStart; with grouping a thousands separator goes between every third
// digit position (a blank where "?" pads). The part is appended to AOut.
void AddIntegerPart(TFormatText &AOut, const TGxFormatSection &s, std::string_view AInteger, int AStart)
{
    const QChar separator = s.Grouping ? plat::FormatSettings::Current().ThousandSeparator : QChar();
    const qsizetype base = AOut.size(); // the part is written from the right, turned round at the end
    qsizetype remaining = qsizetype(AInteger.size());
    int position = 0;
    const auto place = [&](QChar ADigit) {
        if (!separator.isNull() && position > 0 && position % 3 == 0)
            AOut += ADigit == u' ' ? QChar(u' ') : separator;
        AOut += ADigit;
        ++position;
    };
    const auto next = [&](QChar AOtherwise) {
        if (remaining > 0)
            place(QLatin1Char(AInteger[--remaining]));
        else if (!AOtherwise.isNull())
            place(AOtherwise);
    };
    for (int i = AStart; i >= 0; --i) {
        const TGxFormatToken &t = s.Tokens[i];
        switch (t.Kind) {
        case ftkChar:
        case ftkText:
            for (auto c = t.Text.crbegin(); c != t.Text.crend(); ++c)
                AOut += *c;
            break;
        case ftkDigitHash: next(QChar()); break;
        case ftkDigitQuestion: next(u' '); break;
        case ftkDigitZero: next(u'0'); break;
        case ftkPercent: AOut += u'%'; break;
        case ftkStartOfNumber:
            while (remaining > 0)
                next(QChar());
            break;
        default: break;
        }
    }
    AOut.truncate(base + MaxPartLength); // the rightmost characters stay
    std::reverse(AOut.begin() + base, AOut.end());
}

// The fraction digits fill the placeholders from the left, tokens AFirst up
// to AEnd; the part is appended to AOut.
void AddFractionPart(TFormatText &AOut, const TGxFormatSection &s, std::string_view AFraction, QChar ASeparator,
                     std::size_t AFirst, std::size_t AEnd)
{
    const qsizetype base = AOut.size();
    std::size_t taken = 0;
    const auto next = [&](QChar AOtherwise) {
        if (taken < AFraction.size())
            AOut += QLatin1Char(AFraction[taken++]);
        else if (!AOtherwise.isNull())
            AOut += AOtherwise;
    };
    for (std::size_t i = AFirst; i < AEnd; ++i) {
        const TGxFormatToken &t = s.Tokens[i];
        switch (t.Kind) {
        case ftkDecimalPoint: AOut += ASeparator; break;
        case ftkChar:
        case ftkText: AOut += t.Text; break;
        case ftkDigitHash: next(QChar()); break;
        case ftkDigitQuestion: next(u' '); break;
        case ftkDigitZero: next(u'0'); break;
        case ftkPercent: AOut += u'%'; break;
        default: break;
        }
    }
    AOut.truncate(base + MaxPartLength);
}

// Fills the placeholders of tokens [0, AEnd) with the digits, appending to
// AOut. Literals after the decimal point show even when the number has no
// fraction; a decimal point alone does not.
void FillDigits(TFormatText &AOut, const TGxFormatSection &s, const plat::TFixedDigits &ADigits, int ADecimalPos,
                std::size_t AEnd)
{
    const int integerStart = ADecimalPos >= 0 ? ADecimalPos : static_cast<int>(AEnd) - 1;
    AddIntegerPart(AOut, s, ADigits.Integer, integerStart);
    if (ADecimalPos >= 0) {
        std::string_view fraction = ADigits.Fraction;
        while (fraction.ends_with('0'))
            fraction.remove_suffix(1);
        const QChar separator = plat::FormatSettings::Current().DecimalSeparator;
        const qsizetype base = AOut.size();
        AddFractionPart(AOut, s, fraction, separator, ADecimalPos, AEnd);
        if (AOut.size() == base + 1 && AOut[base] == separator)
            AOut.truncate(base);
    }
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
void AddScientificSection(TFormatText &AOut, const TGxFormatSection &s, double x, std::size_t AMark)
{
    const int decimalPos = s.DecimalPos >= 0 && static_cast<std::size_t>(s.DecimalPos) < AMark ? s.DecimalPos : -1;
    const std::size_t integerEnd = decimalPos >= 0 ? decimalPos : AMark;
    const int group = std::max(1, CountTokens(s, 0, integerEnd, IsDigitKind));
    const int decimals = decimalPos >= 0 ? CountTokens(s, decimalPos, AMark, IsDecimalDigitKind) : 0;
    const int power = PowerOfTen(s);
    int exponent = 0;
    if (x != 0) {
        const int magnitude = static_cast<int>(std::floor(std::log10(x))) + power;
        exponent = static_cast<int>(std::floor(magnitude / static_cast<double>(group))) * group;
    }
    plat::TFixedDigits mantissa = plat::FixedDigits(x, decimals, SignificantDigits, power - exponent);
    if (static_cast<int>(mantissa.Integer.size()) > group) { // rounding reached the next power
        exponent += group;
        mantissa = plat::FixedDigits(x, decimals, SignificantDigits, power - exponent);
    }
    FillDigits(AOut, s, mantissa, decimalPos, AMark);
    AOut += ExponentPart(s, AMark, exponent);
}

// A "/" written right after digit placeholders makes a fraction section.
std::ptrdiff_t FractionSlash(const TGxFormatSection &s)
{
    for (std::size_t i = 1; i < s.Tokens.size(); ++i)
        if (s.Tokens[i].Kind == ftkChar && IsChar(s.Tokens[i], u'/') && IsDigitKind(s.Tokens[i - 1].Kind))
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

struct TFraction
{
    double Numerator = 0;
    double Denominator = 1;
};

struct TMixedFraction
{
    double Whole = 0;
    double Numerator = 0;
    double Denominator = 1;
};

// A value not below 0 as its 15 significant digits: a whole part and the
// fraction Digits / 10^Scale. Fractions below 10^-9 read as 0, which picks
// 0/1 under any denominator bound the formats allow.
struct TDecimalParts
{
    double Whole = 0;
    __int128 Digits = 0;
    __int128 Scale = 1;
};

__int128 PowerOfTen128(int AExponent)
{
    static constexpr auto powers = [] {
        std::array<__int128, 26> table{};
        table[0] = 1;
        for (std::size_t i = 1; i < table.size(); ++i)
            table[i] = table[i - 1] * 10;
        return table;
    }();
    return powers.at(std::size_t(AExponent));
}

// The value's 15 significant digits rounded as std::to_chars rounds (ties
// to even).
TDecimalParts DecimalParts(double AValue)
{
    const plat::TSignificantDigits value = plat::SignificantDigits(AValue, 15, plat::TRounding::Bankers);
    const std::string &digits = value.Digits;
    const int count = int(digits.size());
    TDecimalParts parts;
    if (value.Exponent > 15) {
        parts.Whole = std::strtod((digits + std::string(value.Exponent - count, '0')).c_str(), nullptr);
    } else {
        // At most 15 digits: the integer is exact as a double.
        long long whole = 0;
        for (int i = 0; i < value.Exponent; ++i)
            whole = whole * 10 + (i < count ? digits[i] - '0' : 0);
        parts.Whole = double(whole);
    }
    if (value.Exponent < -8)
        return parts;
    const int first = std::max(value.Exponent, 0);
    long long fraction = 0;
    for (int i = first; i < count; ++i)
        fraction = fraction * 10 + (digits[i] - '0');
    parts.Digits = fraction;
    parts.Scale = PowerOfTen128(std::max(count - first, 0) + std::max(-value.Exponent, 0));
    return parts;
}

__int128 Abs(__int128 AValue)
{
    return AValue < 0 ? -AValue : AValue;
}

// The fraction a spreadsheet shows for AValue (not negative) with
// denominators up to AMaxDenominator: a mediant search between 0/1 and 1/1
// that stops at a mediant within d x 0.00001 of the value, else takes the
// bound whose |x * d - n| is smaller, the upper one on a tie. The value is
// taken as its 15 significant digits, as the numbers of a sheet are, so 0.7
// ties between 2/3 and 5/7 instead of leaning to a binary neighbour. A
// fraction of 1/1 is left for the caller to carry into the whole part.
TMixedFraction MediantFraction(double AValue, int AMaxDenominator)
{
    const TDecimalParts x = DecimalParts(AValue);
    // A bound n/d with its error (x*d - n) * Scale, which is linear in n and d.
    struct TBound
    {
        long long N, D;
        __int128 Error;
    };
    TBound low{0, 1, x.Digits}, high{1, 1, x.Digits - x.Scale};
    // A move of one bound is followed by as many more of the same bound as
    // the search would make: the k-th next mediant is linear in k, and so is
    // the sign of its distance beyond the tolerance. ASign is 1 when the
    // lower bound moved, -1 for the upper.
    const auto moveFurther = [&](TBound &AMoved, const TBound &AOther, int ASign) {
        const __int128 beyond = AMoved.Error * 100000 * ASign - x.Scale * AMoved.D;
        const __int128 step = x.Scale * AOther.D - AOther.Error * 100000 * ASign;
        if (beyond <= step || AMoved.D + AOther.D > AMaxDenominator)
            return; // the next mediant already turns or lies beyond the bound
        const long long k = std::min<long long>((AMaxDenominator - AMoved.D) / AOther.D,
                                                static_cast<long long>((beyond - 1) / step));
        AMoved = {AMoved.N + k * AOther.N, AMoved.D + k * AOther.D, AMoved.Error + k * AOther.Error};
    };
    while (low.D + high.D <= AMaxDenominator) {
        const TBound mediant{low.N + high.N, low.D + high.D, low.Error + high.Error};
        const __int128 error = mediant.Error * 100000, tolerance = x.Scale * mediant.D;
        if (error > tolerance) {
            low = mediant;
            moveFurther(low, high, 1);
        } else if (error < -tolerance) {
            high = mediant;
            moveFurther(high, low, -1);
        } else {
            return {x.Whole, double(mediant.N), double(mediant.D)};
        }
    }
    if (Abs(low.Error) >= Abs(high.Error))
        return {x.Whole, double(high.N), double(high.D)};
    return {x.Whole, double(low.N), double(low.D)};
}

std::string WholeDigits(double AValue)
{
    std::string digits = plat::FixedDigits(AValue, 0, SignificantDigits).Integer;
    return digits.empty() ? std::string("0") : digits;
}

bool IsWrittenDigit(const TGxFormatToken &t)
{
    return t.Kind == ftkDigitZero || (t.Kind == ftkChar && t.Text.front() >= u'1' && t.Text.front() <= u'9');
}

// Digits into the placeholders of [AFirst, AEnd): from the right for a
// numerator (digits left over go in front), from the left for a denominator.
enum class TAlign { Right, Left };

QString FillPlaceholders(const TGxFormatSection &s, std::size_t AFirst, std::size_t AEnd, std::string_view ADigits,
                         TAlign AAlign)
{
    QString out;
    std::size_t taken = 0;
    for (std::size_t k = 0; k < AEnd - AFirst; ++k) {
        const TGxFormatToken &t = s.Tokens[AAlign == TAlign::Right ? AEnd - 1 - k : AFirst + k];
        QString piece = t.Text;
        if (IsDigitKind(t.Kind)) {
            const bool has = taken < ADigits.size();
            const QChar digit = has ? QLatin1Char(ADigits[AAlign == TAlign::Right ? ADigits.size() - 1 - taken : taken]) : QChar();
            taken += has;
            piece = has ? QString(digit) : t.Kind == ftkDigitZero ? u"0"_qs : t.Kind == ftkDigitQuestion ? u" "_qs : QString();
        }
        AAlign == TAlign::Right ? out.prepend(piece) : out.append(piece);
    }
    if (AAlign == TAlign::Right)
        out.prepend(QLatin1StringView(ADigits.data(), qsizetype(ADigits.size() - taken)));
    return out;
}

// A section such as "# ?/8" or "# ??/??": the whole part (when the section
// has integer placeholders), then a numerator over a denominator that written
// digits fix or placeholders bound. A fraction that reaches 1 carries into
// the whole part; with the whole part shown, a zero fraction leaves blanks.
void AddFractionSection(TFormatText &AOut, const TGxFormatSection &s, double x, std::size_t ASlash)
{
    std::size_t numeratorStart = ASlash;
    while (numeratorStart > 0 && IsDigitKind(s.Tokens[numeratorStart - 1].Kind))
        --numeratorStart;
    const bool mixed = CountTokens(s, 0, numeratorStart, IsDigitKind) > 0;
    std::size_t end = ASlash + 1;
    QString fixed;
    if (end < s.Tokens.size() && s.Tokens[end].Kind == ftkChar && IsWrittenDigit(s.Tokens[end])) {
        for (; end < s.Tokens.size() && IsWrittenDigit(s.Tokens[end]); ++end)
            fixed += s.Tokens[end].Kind == ftkDigitZero ? QStringLiteral("0") : s.Tokens[end].Text;
    } else {
        while (end < s.Tokens.size() && IsDigitKind(s.Tokens[end].Kind))
            ++end;
    }
    double whole = mixed ? std::floor(x) : 0;
    TFraction f;
    if (fixed.isEmpty()) {
        const TMixedFraction m =
            MediantFraction(x, static_cast<int>(std::pow(10, std::min<std::size_t>(end - ASlash - 1, 4))) - 1);
        whole = mixed ? m.Whole : 0;
        f = {mixed ? m.Numerator : m.Whole * m.Denominator + m.Numerator, m.Denominator};
    } else {
        f = {std::round((x - whole) * fixed.toDouble()), fixed.toDouble()};
    }
    if (mixed && f.Numerator >= f.Denominator) {
        whole += 1;
        f.Numerator = 0;
    }
    AddIntegerPart(AOut, s, mixed && (whole > 0 || f.Numerator == 0) ? WholeDigits(whole) : std::string(),
                   static_cast<int>(numeratorStart) - 1);
    QString fraction = FillPlaceholders(s, numeratorStart, ASlash, WholeDigits(f.Numerator), TAlign::Right) + u'/'
                       + (fixed.isEmpty() ? FillPlaceholders(s, ASlash + 1, end, WholeDigits(f.Denominator), TAlign::Left) : fixed);
    if (mixed && f.Numerator == 0)
        fraction.fill(u' ');
    AOut += fraction;
    for (std::size_t i = end; i < s.Tokens.size(); ++i)
        if (s.Tokens[i].Kind == ftkChar || s.Tokens[i].Kind == ftkText)
            AOut += s.Tokens[i].Text;
}

void AddNumberSection(TFormatText &AOut, const TGxFormatSection &s, double x)
{
    if (s.Flags.Contains(ffScientific) && !s.Flags.Contains(ffZeroSection)) {
        const auto mark = std::find_if(s.Tokens.begin(), s.Tokens.end(), [](const TGxFormatToken &t) {
            return t.Kind == ftkPlaceholder;
        });
        if (mark != s.Tokens.end())
            return AddScientificSection(AOut, s, x, mark - s.Tokens.begin());
    }
    if (const std::ptrdiff_t slash = FractionSlash(s); slash > 0 && !s.Flags.Contains(ffZeroSection))
        return AddFractionSection(AOut, s, x, static_cast<std::size_t>(slash));
    FillDigits(AOut, s, NumberDigits(s, x), s.DecimalPos, s.Tokens.size());
}

struct TDecodedDateTime
{
    QDate Date;
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0;
    long long ElapsedMs = 0; // the whole value in milliseconds, signed
};

// A section that shows a time of day or elapsed time rounds to whole
// seconds, carrying into minutes, hours and days; others to milliseconds.
long long RoundingUnitMs(const TGxFormatSection &s)
{
    const bool time = std::any_of(s.Tokens.begin(), s.Tokens.end(), [](const TGxFormatToken &t) {
        return t.Kind >= ftkHour && t.Kind <= ftkChineseAmPm;
    });
    return time ? 1000 : 1;
}

// Day serials whose date lies in the years 1 to 9999.
bool DecodeDateTime(double x, long long AUnitMs, TDecodedDateTime &AOut)
{
    if (!(x > -693594 && x < 2958466))
        return false;
    double whole = std::trunc(x);
    const long double units = std::fabs(static_cast<long double>(x) - whole) * MaskMSecsPerDay / AUnitMs;
    long long ms = std::llround(units) * AUnitMs;
    if (ms >= 86400000) { // rounding reached the next day
        ms -= 86400000;
        whole += x < 0 ? -1 : 1;
    }
    AOut.Date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    AOut.Date.getDate(&AOut.Year, &AOut.Month, &AOut.Day);
    AOut.Hour = static_cast<int>(ms / 3600000);
    AOut.Minute = static_cast<int>(ms / 60000 % 60);
    AOut.Second = static_cast<int>(ms / 1000 % 60);
    const long long elapsed = static_cast<long long>(std::fabs(whole)) * 86400000 + ms;
    AOut.ElapsedMs = x < 0 ? -elapsed : elapsed;
    return AOut.Date.isValid();
}

// The pieces of a date-time section are appended to one text: a painted
// date is a dozen of them.
void AppendPad2(TFormatText &AOut, int AValue)
{
    AOut += QChar(u'0' + AValue / 10 % 10);
    AOut += QChar(u'0' + AValue % 10);
}

void AppendNumber(TFormatText &AOut, long long AValue)
{
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, AValue).ptr;
    AOut += QLatin1StringView(digits, end - digits);
}

int Hour12(int AHour) { return AHour == 0 || AHour == 12 ? 12 : AHour > 12 ? AHour - 12 : AHour; }

void AppendDateTimePiece(TFormatText &AOut, const TGxFormatToken &t, const TDecodedDateTime &d,
                         const plat::FormatSettings &fs)
{
    const int month = d.Month - 1;
    const auto weekday = [&] { return d.Date.dayOfWeek() % 7; }; // Sunday first
    const bool am = d.Hour < 12;
    switch (t.Kind) {
    case ftkChar:
        if (IsChar(t, u'/'))
            AOut += fs.DateSeparator;
        else if (IsChar(t, u':'))
            AOut += fs.TimeSeparator;
        else
            AOut += t.Text;
        break;
    case ftkText: AOut += t.Text; break;
    case ftkYear2: AppendPad2(AOut, d.Year % 100); break;
    case ftkYear4:
        AppendPad2(AOut, d.Year / 100);
        AppendPad2(AOut, d.Year % 100);
        break;
    case ftkMonth: AppendNumber(AOut, month + 1); break;
    case ftkMonth2: AppendPad2(AOut, month + 1); break;
    case ftkMonthShortName: AOut += fs.ShortMonthNames[month]; break;
    case ftkMonthLongName: AOut += fs.LongMonthNames[month]; break;
    case ftkMonthLetter: AOut += fs.ShortMonthNames[month].left(1); break;
    case ftkDay: AppendNumber(AOut, d.Day); break;
    case ftkDay2: AppendPad2(AOut, d.Day); break;
    case ftkWeekdayShortName: AOut += fs.ShortDayNames[weekday()]; break;
    case ftkWeekdayLongName: AOut += fs.LongDayNames[weekday()]; break;
    case ftkHour: AppendNumber(AOut, d.Hour); break;
    case ftkHour2: AppendPad2(AOut, d.Hour); break;
    case ftkHour12: AppendNumber(AOut, Hour12(d.Hour)); break;
    case ftkHour2_12: AppendPad2(AOut, Hour12(d.Hour)); break;
    case ftkMinute: AppendNumber(AOut, d.Minute); break;
    case ftkMinute2: AppendPad2(AOut, d.Minute); break;
    case ftkSecond: AppendNumber(AOut, d.Second); break;
    case ftkSecond2: AppendPad2(AOut, d.Second); break;
    case ftkElapsedHours: AppendNumber(AOut, d.ElapsedMs / 3600000); break;
    case ftkElapsedMinutes: AppendNumber(AOut, d.ElapsedMs / 60000); break;
    case ftkElapsedSeconds: AppendNumber(AOut, d.ElapsedMs / 1000); break;
    case ftkAmPm: AOut += am ? u"AM" : u"PM"; break;
    case ftkAmPmLower: AOut += am ? u"am" : u"pm"; break;
    case ftkAP: AOut += am ? u'a' : u'p'; break;
    case ftkChineseAmPm: AOut += am ? u"上午" : u"下午"; break;
    default: break;
    }
}

QString FormatDateTimeSection(const TGxFormatSection &s, double x)
{
    TDecodedDateTime decoded;
    if (!DecodeDateTime(x, RoundingUnitMs(s), decoded))
        return GxGeneralText(x);
    const plat::FormatSettings &fs = plat::FormatSettings::Current();
    TFormatText out;
    for (const TGxFormatToken &t : s.Tokens)
        AppendDateTimePiece(out, t, decoded, fs);
    return out.ToString();
}

QString FormatSection(const TGxFormatSection *s, double x)
{
    if (!s || s->Tokens.empty() || s->Flags.Contains(ffText) || !std::isfinite(x))
        return GxGeneralText(x);
    if (s->Flags.Contains(ffDateTime))
        return FormatDateTimeSection(*s, x);
    TFormatText out;
    // Without a section of their own, negative numbers keep their sign in front.
    if (x < 0) {
        out += u'-';
        x = -x;
    }
    AddNumberSection(out, *s, x);
    return out.ToString();
}

} // namespace

QString TGxNumberFormatMask::FormatNumber(double AValue) const
{
    if (FByteSize)
        return std::isfinite(AValue) ? ByteSizeText(AValue) : GxGeneralText(AValue);
    const int slot = SlotFor(AValue);
    return FormatSection(Formats[slot].get(), slot == 1 ? std::fabs(AValue) : AValue);
}

QString GxGeneralText(double AValue)
{
    QString text = plat::FormatGeneral(AValue, 15);
    // A spreadsheet writes a positive exponent with its sign: 1E+19.
    const qsizetype exponent = text.indexOf(u'E');
    if (exponent >= 0 && exponent + 1 < text.size() && text[exponent + 1] != u'-')
        text.insert(exponent + 1, u'+');
    return text;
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
    if (AValue == std::trunc(AValue))
        return GxGeneralText(AValue);
    const TMixedFraction f = MediantFraction(AValue, AMaxDenominator);
    const double whole = f.Whole;
    if (f.Numerator == f.Denominator) // 1/1 carries into the whole part
        return GxGeneralText(whole + 1);
    TFormatText out;
    if (whole > 0) {
        // Below 10^15 the general text of a whole number is its digits.
        if (whole < 1e15)
            AppendNumber(out, static_cast<long long>(whole));
        else
            out += GxGeneralText(whole);
        out += u' ';
    }
    AppendNumber(out, static_cast<long long>(f.Numerator));
    out += u'/';
    AppendNumber(out, static_cast<long long>(f.Denominator));
    return out.ToString();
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
