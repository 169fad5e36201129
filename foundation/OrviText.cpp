#include "OrviText_p.h"

#include <QtCore/QRegularExpression>

QString TrimBlanks(const QString &AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    while (first < last && AText[first].unicode() <= u' ')
        ++first;
    while (last > first && AText[last - 1].unicode() <= u' ')
        --last;
    return AText.mid(first, last - first);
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
