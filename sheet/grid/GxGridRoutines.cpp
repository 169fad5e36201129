#include "GxGridRoutines.h"

#include "CodePage.h"
#include "Exception.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

// The three sums and the two means are kept in double precision, x² as an
// integer; the step and the start in extended precision.
void LinearTrend(std::span<const long double> AValues, long double &AStep, long double &AStart)
{
    if (AValues.size() == 1) {
        AStep = 1;
        AStart = AValues[0];
        return;
    }
    const auto n = std::int64_t(AValues.size());
    double sumY = 0, sumXY = 0;
    std::int64_t sumX2 = 0;
    for (std::int64_t x = 0; x < n; ++x) {
        sumY += double(AValues[std::size_t(x)]);
        sumXY += double(x * AValues[std::size_t(x)]);
        sumX2 += x * x;
    }
    const double meanX = double(n - 1) / 2;
    const double meanY = sumY / double(n);
    AStep = (static_cast<long double>(sumXY) - static_cast<long double>(double(n) * meanX * meanY)) /
            (static_cast<long double>(sumX2) - static_cast<long double>(meanX * double(n) * meanX));
    AStart = static_cast<long double>(meanY) - static_cast<long double>(meanX) * AStep;
}

QRect MakeBoundsRect(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    return QRect(ALeft, ATop, AWidth, AHeight);
}

std::int32_t ClampInt(std::int32_t AValue, std::int32_t AMin, std::int32_t AMax)
{
    if (AValue < AMin)
        return AMin;
    return AValue > AMax ? AMax : AValue;
}

void RaiseGridError(const QString &AMsg)
{
    throw EPlainError(AMsg);
}

void RaiseUnImplement()
{
    throw EPlainError(QStringLiteral("UnImplement"));
}

QString CutTextBefore(QString &AText, const QString &ASeparator, TGxCutMode ARemove)
{
    const qsizetype at = AText.indexOf(ASeparator);
    const QString before = at < 0 ? AText : AText.left(at);
    if (ARemove == TGxCutMode::Remove)
        AText = at < 0 ? QString() : AText.mid(at + ASeparator.size());
    return before;
}

QString ExtractUntilChar(const QString &AText, qsizetype &APos, QChar AChar)
{
    qsizetype end = AText.indexOf(AChar, APos);
    if (end < 0)
        end = AText.size();
    const QString part = AText.mid(APos, end - APos);
    APos = end + 1;
    return part;
}

QString BoolToText(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString ExtractQuotedText(const QString &AText, qsizetype &APos, QChar AQuote)
{
    const QString whole = AText.mid(APos);
    if (whole.isEmpty() || whole.front() != AQuote)
        return whole;
    QString result;
    qsizetype at = APos + 1;
    while (at < AText.size()) {
        const QChar ch = AText[at++];
        if (ch != AQuote) {
            result += ch;
        } else if (at < AText.size() && AText[at] == AQuote) {
            result += ch;
            ++at;
        } else {
            break;
        }
    }
    APos = at;
    return result.isEmpty() ? whole : result;
}

bool IsSameText(const QString &AText1, const QString &AText2)
{
    if (AText1.size() != AText2.size())
        return false;
    const auto upper = [](char16_t ACh) { return ACh >= u'a' && ACh <= u'z' ? char16_t(ACh - 32) : ACh; };
    for (qsizetype i = 0; i < AText1.size(); ++i) {
        if (upper(AText1[i].unicode()) != upper(AText2[i].unicode()))
            return false;
    }
    return true;
}

QString GxDecodeText(const QByteArray &ABytes)
{
    const struct
    {
        const char *Mark;
        QStringConverter::Encoding Encoding;
    } marks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                 {"\xFF\xFE", QStringConverter::Utf16LE},
                 {"\xFE\xFF", QStringConverter::Utf16BE}};
    for (const auto &mark : marks)
        if (ABytes.startsWith(mark.Mark)) {
            QStringDecoder decoder(mark.Encoding, QStringConverter::Flag::Stateless);
            return decoder.decode(QByteArrayView(ABytes).sliced(qsizetype(qstrlen(mark.Mark))));
        }
    return plat::FromAnsi(ABytes);
}

QString GxReadTextFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    return GxDecodeText(file.readAll());
}
