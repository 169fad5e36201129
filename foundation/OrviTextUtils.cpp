#include "OrviTextUtils.h"

#include "CodePage.h"
#include "Exception.h"
#include "OrviCipherCommon.h"
#include "OrviException.h"
#include "OrviText_p.h"
#include "Screen.h"

#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace {

const QStringList &FalseWords()
{
    static const QStringList words{"False", "F", "0", "否", "假"};
    return words;
}

const QStringList &TrueWords()
{
    static const QStringList words{"True", "T", "1", "是", "真"};
    return words;
}

std::optional<bool> WordToBool(const QString &AText)
{
    if (AText.isEmpty() || FalseWords().contains(AText, Qt::CaseInsensitive))
        return false;
    if (TrueWords().contains(AText, Qt::CaseInsensitive))
        return true;
    if (const auto number = TryTextToFloat(AText))
        return *number != 0;
    return std::nullopt;
}

// Decimal, or hexadecimal after "$", "x" or "0x"; blanks before and a sign
// allowed. Hexadecimal may use all 32 bits.
std::optional<std::int32_t> ParseInteger(const QString &AText)
{
    qsizetype i = 0;
    while (i < AText.size() && AText[i] == u' ')
        ++i;
    const bool negative = i < AText.size() && AText[i] == u'-';
    if (i < AText.size() && (AText[i] == u'-' || AText[i] == u'+'))
        ++i;
    int base = 10;
    if (i < AText.size() && (AText[i] == u'$' || AText[i] == u'x' || AText[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < AText.size() && AText[i] == u'0' && (AText[i + 1] == u'x' || AText[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == AText.size())
        return std::nullopt;
    const qulonglong limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    qulonglong magnitude = 0;
    for (; i < AText.size(); ++i) {
        const int digit = HexDigitValue(AText[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

struct TRgb
{
    int Red, Green, Blue;
};

TRgb SplitColor(plat::TColor AColor)
{
    return {int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF)};
}

// Two decimals, halves rounded away from zero.
QString TwoDecimals(double AValue)
{
    return QString::number(std::round(AValue * 100) / 100, 'f', 2);
}

QString ChineseDigitsWithUnits(const QString &ADigits)
{
    static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟万");
    QString text;
    for (qsizetype i = 0; i < ADigits.size(); ++i) {
        text += numerals[ADigits[i].digitValue()];
        text += units[ADigits.size() - 1 - i];
    }
    return text;
}

} // namespace

bool EndsWithStr(const QString &ASuffix, const QString &AText)
{
    // The empty suffix ends every text, a null one too (QString says no there).
    return ASuffix.isEmpty() || AText.endsWith(ASuffix);
}

bool EndsWithText(const QString &AText, const QString &ASuffix)
{
    return AText.endsWith(ASuffix, Qt::CaseInsensitive);
}

QString ExcludeTrailingText(const QString &AText, const QString &ASuffix)
{
    return AText.endsWith(ASuffix) ? AText.left(AText.size() - ASuffix.size()) : AText;
}

QString ExcludeTrailingChar(const QString &AText, QChar AChar)
{
    return AText.endsWith(AChar) ? AText.left(AText.size() - 1) : AText;
}

QString IncludeTrailingSlash(const QString &AText)
{
    if (AText.isEmpty() || AText.endsWith(u'/') || AText.endsWith(u'\\'))
        return AText;
    return AText + u'/';
}

bool IsBoolText(const QString &AText)
{
    return WordToBool(AText).has_value();
}

bool TextToBoolDef(const QString &AText, bool ADefault)
{
    return WordToBool(AText).value_or(ADefault);
}

QString BoolToYesNo(bool AFlag)
{
    return AFlag ? QStringLiteral("是") : QStringLiteral("否");
}

std::int32_t HexTextToInt(const QString &AText, std::int32_t ADefault)
{
    if (AText.isEmpty())
        return ADefault;
    QString text = AText;
    const qsizetype prefix = text.indexOf(QStringLiteral("0x"));
    if (prefix >= 0)
        text.replace(prefix, 2, u'$');
    if (const auto value = ParseInteger(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QString IntToHexText(std::int32_t AValue)
{
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(AValue), 8, 16, QChar(u'0'));
}

QString ColorToRGBText(plat::TColor AColor)
{
    const TRgb rgb = SplitColor(AColor);
    return QStringLiteral("(%1,%2,%3)").arg(rgb.Red).arg(rgb.Green).arg(rgb.Blue);
}

QString ColorToHtml(plat::TColor AColor)
{
    const TRgb rgb = SplitColor(plat::ColorToRGB(AColor));
    return QStringLiteral("#%1%2%3")
        .arg(rgb.Red, 2, 16, QChar(u'0'))
        .arg(rgb.Green, 2, 16, QChar(u'0'))
        .arg(rgb.Blue, 2, 16, QChar(u'0'));
}

plat::TColor HtmlToColor(const QString &AText, plat::TColor ADefault)
{
    if ((AText.size() != 7 && AText.size() != 9) || !AText.startsWith(u'#'))
        return ADefault;
    const QStringView digits = QStringView(AText).mid(1);
    if (std::any_of(digits.begin(), digits.end(), [](QChar c) { return HexDigitValue(c) < 0; }))
        return ADefault;
    const auto byteAt = [&](qsizetype AFromEnd) {
        const qsizetype at = AText.size() - 2 * AFromEnd;
        return plat::TColor(HexDigitValue(AText[at]) * 16 + HexDigitValue(AText[at + 1]));
    };
    return byteAt(3) + byteAt(2) * 256 + byteAt(1) * 65536;
}

std::uint32_t ElfHashText(const QString &AText)
{
    std::uint32_t h = 0;
    for (const QChar c : AText) {
        h = h * 16 + c.unicode();
        if (h >= (1u << 28))
            h ^= (h >> 28) << 4;
        h &= (1u << 28) - 1;
    }
    return h;
}

bool HasMultiByteChar(const QString &AText)
{
    const QByteArray bytes = plat::ToAnsi(AText);
    return std::any_of(bytes.begin(), bytes.end(), [](char b) {
        const auto u = static_cast<unsigned char>(b);
        return u >= 0x81 && u <= 0xFE;
    });
}

bool SameFloat(double A, double B)
{
    return std::fabs(A - B) < 1e-9;
}

QString FormatByteCount(std::int64_t ACount)
{
    if (ACount <= 1024)
        return QString::number(ACount) + QStringLiteral("Byte");
    if (ACount > 1048576)
        return TwoDecimals(double(ACount) / 1048576) + QStringLiteral("MB");
    return TwoDecimals(double(ACount) / 1024) + QStringLiteral("KB");
}

QString FormatFileSize(std::int64_t ASize)
{
    if (ASize < 1024)
        return QString::number(ASize) + QStringLiteral(" B");
    if (ASize <= 1048575)
        return TwoDecimals(double(ASize) / 1024) + QStringLiteral(" KB");
    if (ASize <= 1073741823)
        return TwoDecimals(double(ASize) / 1048576) + QStringLiteral(" MB");
    return TwoDecimals(double(ASize) / 1073741824) + QStringLiteral(" G");
}

QString MoneyToChineseUpper(double AAmount)
{
    if (!(std::fabs(AAmount) < 1e13))
        RaiseOrviErrorFmt(QStringLiteral("金额%1超出转换范围"), QString::number(AAmount, 'g', 15));
    const auto fen = static_cast<long long>(std::nearbyint(std::fabs(AAmount) * 100));
    // Amounts below half a fen read as zero rather than as a bare "整".
    if (fen == 0)
        return QStringLiteral("零元整");
    QString text = ChineseDigitsWithUnits(QString::number(fen));
    static const std::array<std::pair<const char16_t *, const char16_t *>, 12> rules{{
        {u"零仟", u"零"}, {u"零佰", u"零"}, {u"零拾", u"零"}, {u"零零零", u"零"},
        {u"零零", u"零"}, {u"零亿", u"亿"}, {u"零万", u"万"}, {u"零元", u"元"},
        {u"亿万", u"亿"}, {u"零角", u"零"}, {u"零分", u"整"}, {u"零整", u"整"},
    }};
    for (const auto &[from, to] : rules)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return AAmount < 0 ? QStringLiteral("负") + text : text;
}

int CompareVersionText(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return int(!A.isEmpty()) - int(!B.isEmpty());
    const QStringList a = A.split(u'.');
    const QStringList b = B.split(u'.');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const qint64 difference = qint64(a[i].toInt()) - b[i].toInt();
        if (difference != 0)
            return int(std::clamp<qint64>(difference, INT_MIN, INT_MAX));
    }
    return 0;
}

QString GuidToText(const QUuid &AGuid)
{
    return AGuid.toString(QUuid::WithoutBraces);
}

QString NewGuidText()
{
    return GuidToText(QUuid::createUuid());
}
