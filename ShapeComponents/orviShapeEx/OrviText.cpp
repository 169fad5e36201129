/*
 * Converts numbers and points to and from text, and supplies the tokenizer that both
 * OrviTextToPoint and the path parser use to eat a string from the front. OrviTextToFloat raises
 * on bad input, and OrviTextToPoint turns that into (0, 0).
 */
#include "OrviText.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace OrviText {

bool IsNumberChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
}

} // namespace OrviText

QString OrviFloatToText(float AValue)
{
    // Below this limit a whole value fits qint64, which also writes negative zero as "0".
    if (AValue == std::trunc(AValue) && std::fabs(AValue) < 1e15f)
        return QString::number(qint64(AValue));
    if (AValue == std::trunc(AValue))
        return QString::number(double(AValue), 'f', 0);
    return QString::number(double(AValue), 'f', 3);
}

float OrviTextToFloat(const QString &AText)
{
    const QString text = AText.trimmed();
    const auto fail = [&AText]() {
        return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AText));
    };
    // The character test keeps out "inf" and "nan", which from_chars would accept.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), OrviText::IsNumberChar))
        throw fail();
    QByteArray bytes = text.toLatin1();
    // from_chars takes no leading plus.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double value = 0;
    const char *end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    // Unread characters, as in "1-2", fail here, and so does "1e39", which fits a double but not a
    // float.
    if (ec != std::errc() || ptr != end || !std::isfinite(float(value)))
        throw fail();
    return float(value);
}

QString OrviPointToText(TOrviPoint APoint)
{
    return u'(' + OrviFloatToText(APoint.X) + u',' + OrviFloatToText(APoint.Y) + u')';
}

TOrviPoint OrviTextToPoint(const QString &AText)
{
    const QString delimiters = QStringLiteral(",()");
    QString source = AText;
    QString token;
    try {
        // Drops what stands before the opening bracket: "(1.5,-2)" gives an empty token first,
        // then "1.5" and "-2".
        OrviNextToken(source, delimiters, {}, token);
        OrviNextToken(source, delimiters, {}, token);
        const float x = OrviTextToFloat(token);
        OrviNextToken(source, delimiters, {}, token);
        return {x, OrviTextToFloat(token)};
    } catch (const EConvertError &) {
        return {};
    }
}

void OrviNextToken(QString &ASource, const QString &ADelimiters, const QString &AStops, QString &AToken)
{
    AToken.clear();
    qsizetype i = 0;
    for (; i < ASource.size(); ++i) {
        const QChar c = ASource.at(i);
        if (AStops.contains(c))
            break;
        if (ADelimiters.contains(c)) {
            // Steps over the delimiter so that it is removed with the token; a stop character is
            // left in place.
            ++i;
            break;
        }
        AToken += c;
    }
    ASource = ASource.mid(i).trimmed();
    AToken = AToken.trimmed();
}
