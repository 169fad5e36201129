/*
 * Converts floats to and from formula text. GxFloatToStr has snprintf round the magnitude to the
 * wanted digits, splits the result into a bare digit string and a decimal exponent, and lets
 * Scientific or Fixed place the point; the sign goes on last. GxTextToFloat goes the other way: a
 * pattern decides what counts as a number, then from_chars must consume the whole text.
 */
#include "GxFloatText.h"

#include <QtCore/QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Precision = 15;

QString Scientific(const QString &ADigits, int AExponent)
{
    QString text = ADigits.left(1);
    if (ADigits.size() > 1)
        text += u'.' + ADigits.mid(1);
    return text + u'E' + QString::number(AExponent);
}

QString Fixed(const QString &ADigits, int AExponent)
{
    // The first digit stands at 10^AExponent: "15" with -3 gives 0.0015, "12" with 3 gives 1200,
    // "12345" with 2 gives 123.45.
    if (AExponent < 0)
        return QStringLiteral("0.") + QString(-AExponent - 1, u'0') + ADigits;
    const int integerDigits = AExponent + 1;
    if (ADigits.size() <= integerDigits)
        return ADigits + QString(integerDigits - ADigits.size(), u'0');
    return ADigits.left(integerDigits) + u'.' + ADigits.mid(integerDigits);
}

} // namespace

QString GxFloatToStr(long double AValue)
{
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Zero has to leave here: the loop below would strip all its digits.
    if (AValue == 0)
        return QStringLiteral("0");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", Precision - 1, std::fabs(AValue));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(u'e');
    QString digits = text.left(e).remove(u'.');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    // Read after rounding, so 999999999999999.9 has become 1.00000000000000e+15 and prints as
    // 1E15.
    const int exponent = text.mid(e + 1).toInt();
    const QString body = (exponent >= Precision || exponent < -5) ? Scientific(digits, exponent)
                                                                  : Fixed(digits, exponent);
    return AValue < 0 ? u'-' + body : body;
}

bool GxTextToFloat(const QString &AText, long double &AValue)
{
    // Decimal notation only: no hexadecimal, infinity or NaN texts.
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    if (!number.match(AText).hasMatch())
        return false;
    QByteArray bytes = AText.trimmed().toLatin1();
    // from_chars accepts a leading minus but no plus.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    long double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // A number out of range fails here too, and AValue keeps its old content.
    if (result.ec != std::errc() || result.ptr != bytes.constData() + bytes.size())
        return false;
    AValue = value;
    return true;
}
