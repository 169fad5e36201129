#include "spStringBuilder.h"

#include <algorithm>

namespace {

constexpr qsizetype kStep = 128;

qsizetype RoundUp(qsizetype ASize)
{
    return (ASize + kStep - 1) / kStep * kStep;
}

QString Unicode4(char16_t ACode)
{
    return QStringLiteral("\\u") + QString::number(ACode, 16).rightJustified(4, u'0');
}

// The escape of a character under the full rule, or an empty text when it is copied.
QString FullEscape(char16_t ACode)
{
    switch (ACode) {
    case 8: return QStringLiteral("\\b");
    case 9: return QStringLiteral("\\t");
    case 10: return QStringLiteral("\\n");
    case 12: return QStringLiteral("\\f");
    case 13: return QStringLiteral("\\r");
    case u'/': return QStringLiteral("\\/");
    case u'\\': return QStringLiteral("\\\\");
    case u'"': return QStringLiteral("\\\"");
    default: return ACode < 32 || ACode > 127 ? Unicode4(ACode) : QString();
    }
}

QString MinimalEscape(char16_t ACode)
{
    switch (ACode) {
    case 0: return QStringLiteral("\\u0000");
    case u'/': return QStringLiteral("\\/");
    case u'\\': return QStringLiteral("\\\\");
    case u'"': return QStringLiteral("\\\"");
    default: return QString();
    }
}

} // namespace

TspStringBuilder::TspStringBuilder(qsizetype ABufferSize)
{
    if (ABufferSize > 0)
        FBuffer.reserve(RoundUp(ABufferSize));
}

TspStringBuilder::TspStringBuilder(const QString &AStr)
{
    Append(AStr);
}

void TspStringBuilder::Clear()
{
    FBuffer = QString();
}

void TspStringBuilder::Reserve(qsizetype AMore)
{
    // Capacities stay multiples of 128, and at least double, so that a long
    // run of appends stays linear.
    if (FBuffer.capacity() < FBuffer.size() + AMore)
        FBuffer.reserve(std::max(RoundUp(FBuffer.size() + AMore), 2 * RoundUp(FBuffer.capacity())));
}

void TspStringBuilder::Append(QChar AChar)
{
    Reserve(1);
    FBuffer.append(AChar);
}

void TspStringBuilder::Append(const QString &AStr)
{
    Append(AStr.constData(), AStr.size());
}

void TspStringBuilder::Append(const QChar *AChars, qsizetype ACount)
{
    if (!AChars || ACount <= 0)
        return;
    Reserve(ACount);
    FBuffer.append(AChars, ACount);
}

void TspStringBuilder::AppendQuotedStr(const QString &AStr, QChar AQuote)
{
    if (AStr.isEmpty())
        return;
    Append(AQuote);
    Append(QString(AStr).replace(AQuote, QString(2, AQuote)));
    Append(AQuote);
}

template <class Escape>
static void AppendEscaped(TspStringBuilder &ABuilder, const QString &AStr, Escape AEscape)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < AStr.size(); ++i) {
        const QString escaped = AEscape(AStr[i].unicode());
        if (escaped.isEmpty())
            continue;
        ABuilder.Append(AStr.constData() + runStart, i - runStart);
        ABuilder.Append(escaped);
        runStart = i + 1;
    }
    ABuilder.Append(AStr.constData() + runStart, AStr.size() - runStart);
}

void TspStringBuilder::AppendJsonStr(const QString &AStr)
{
    AppendEscaped(*this, AStr, FullEscape);
}

void TspStringBuilder::AppendMinimalJsonStr(const QString &AStr)
{
    AppendEscaped(*this, AStr, MinimalEscape);
}

QString TspStringBuilder::StrToJsonStr(const QString &AStr)
{
    TspStringBuilder builder(AStr.size());
    builder.AppendJsonStr(AStr);
    return builder.GetString();
}

QString TspStringBuilder::StrToMinimalJsonStr(const QString &AStr)
{
    TspStringBuilder builder(AStr.size());
    builder.AppendMinimalJsonStr(AStr);
    return builder.GetString();
}
