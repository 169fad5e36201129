#include "OrviText_p.h"

#include <QtCore/QRegularExpression>

namespace OrviText {

qsizetype FirstNonBlank(const QString &AText)
{
    qsizetype first = 0;
    while (first < AText.size() && AText[first].unicode() <= u' ')
        ++first;
    return first;
}

qsizetype EndOfNonBlank(const QString &AText, qsizetype AFirst)
{
    qsizetype last = AText.size();
    while (last > AFirst && AText[last - 1].unicode() <= u' ')
        --last;
    return last;
}

} // namespace OrviText

QString TrimBlanks(const QString &AText)
{
    const qsizetype first = OrviText::FirstNonBlank(AText);
    return AText.mid(first, OrviText::EndOfNonBlank(AText, first) - first);
}

QString TrimLeftBlanks(const QString &AText)
{
    return AText.mid(OrviText::FirstNonBlank(AText));
}

QString TrimRightBlanks(const QString &AText)
{
    return AText.left(OrviText::EndOfNonBlank(AText, 0));
}

std::optional<double> TryTextToFloat(const QString &AText)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString text = TrimBlanks(AText);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
