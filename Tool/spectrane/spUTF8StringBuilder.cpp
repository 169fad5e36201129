#include "spUTF8StringBuilder.h"

#include "Exception.h"

#include <cstring>

namespace {

constexpr std::uint32_t kStep = 128;

int UnitLength(char16_t AUnit)
{
    return AUnit < 0x80 ? 1 : AUnit < 0x800 ? 2 : 3;
}

// Writes one unit's bytes; returns their count.
int EncodeUnit(char16_t AUnit, std::uint8_t *ADest)
{
    if (AUnit < 0x80) {
        ADest[0] = std::uint8_t(AUnit);
        return 1;
    }
    if (AUnit < 0x800) {
        ADest[0] = std::uint8_t(0xC0 | (AUnit >> 6));
        ADest[1] = std::uint8_t(0x80 | (AUnit & 0x3F));
        return 2;
    }
    ADest[0] = std::uint8_t(0xE0 | (AUnit >> 12));
    ADest[1] = std::uint8_t(0x80 | ((AUnit >> 6) & 0x3F));
    ADest[2] = std::uint8_t(0x80 | (AUnit & 0x3F));
    return 3;
}

// Bytes of the sequence that ALead starts: 1 to 3, or 0 when it cannot lead.
int SequenceLength(std::uint8_t ALead)
{
    if (ALead < 0x80)
        return 1;
    if ((ALead & 0xE0) == 0xC0)
        return 2;
    if ((ALead & 0xF0) == 0xE0)
        return 3;
    return 0;
}

// Other characters than hexadecimal digits count as 0.
int HexDigitOrZero(QChar ADigit)
{
    const char16_t c = ADigit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const char16_t lower = c | 0x20;
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : 0;
}

} // namespace

TspUTF8StringBuilder::TspUTF8StringBuilder(const QString &AStr)
{
    Append(AStr);
}

void TspUTF8StringBuilder::Reserve(std::uint32_t AMore)
{
    // Multiples of 128, and at least double, so that a long run of appends
    // stays linear.
    if (FBuffer.size() < qsizetype(FPos) + AMore)
        FBuffer.resize(std::max((qsizetype(FPos) + AMore + kStep - 1) / kStep * kStep, 2 * FBuffer.size()));
}

void TspUTF8StringBuilder::SetBufferSize(std::uint32_t ASize)
{
    if (qsizetype(ASize) == FBuffer.size())
        return;
    FBuffer.resize((qsizetype(ASize) + kStep) / kStep * kStep);
    FPos = std::min<std::uint32_t>(FPos, std::uint32_t(FBuffer.size()));
}

std::uint32_t TspUTF8StringBuilder::AppendBytes(const void *ASource, std::uint32_t ACount)
{
    Append(ASource, ACount);
    return ACount;
}

void TspUTF8StringBuilder::Clear()
{
    if (FBuffer.size() > qsizetype(kStep))
        FBuffer = QByteArray();
    FPos = 0;
}

void TspUTF8StringBuilder::Append(QChar AChar)
{
    Append(&AChar, 1);
}

void TspUTF8StringBuilder::Append(std::byte AByte)
{
    Append(&AByte, 1);
}

void TspUTF8StringBuilder::Append(char AChar)
{
    Append(&AChar, 1);
}

void TspUTF8StringBuilder::Append(const QString &AStr)
{
    Append(AStr.constData(), AStr.size());
}

void TspUTF8StringBuilder::Append(const QChar *AChars, qsizetype ACount)
{
    if (!AChars || ACount <= 0)
        return;
    Reserve(std::uint32_t(GetUTF8Length(AChars, ACount)));
    FPos += std::uint32_t(_ConvertToUTF8(AChars, ACount, FBuffer.data() + FPos));
}

void TspUTF8StringBuilder::Append(const void *ABytes, std::uint32_t ACount)
{
    if (!ABytes || ACount == 0)
        return;
    Reserve(ACount);
    std::memcpy(FBuffer.data() + FPos, ABytes, ACount);
    FPos += ACount;
}

void TspUTF8StringBuilder::Append(QChar AHexHi, QChar AHexLo)
{
    Append(std::byte(HexDigitOrZero(AHexHi) << 4 | HexDigitOrZero(AHexLo)));
}

QString TspUTF8StringBuilder::GetString() const
{
    return Decode(FBuffer.constData(), FPos);
}

qsizetype TspUTF8StringBuilder::GetUTF8Length(const QString &AStr)
{
    return GetUTF8Length(AStr.constData(), AStr.size());
}

qsizetype TspUTF8StringBuilder::GetUTF8Length(const QChar *AChars, qsizetype ACount)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < ACount; ++i)
        length += UnitLength(AChars[i].unicode());
    return length;
}

qsizetype TspUTF8StringBuilder::GetStringLength(const void *ABytes, qsizetype ASize)
{
    const auto *bytes = static_cast<const std::uint8_t *>(ABytes);
    qsizetype units = 0;
    for (qsizetype i = 0; i < ASize; ++units) {
        const int length = SequenceLength(bytes[i]);
        if (length == 0 || i + length > ASize)
            return -1;
        for (int k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return -1;
        i += length;
    }
    return units;
}

QString TspUTF8StringBuilder::Decode(const void *ABytes, qsizetype ASize)
{
    if (ASize <= 0)
        return QString();
    const qsizetype units = GetStringLength(ABytes, ASize);
    if (units < 0)
        throw EPlainError(QStringLiteral("Invalid utf8 encoding."));
    QString result(units, Qt::Uninitialized);
    _ConvertToString(ABytes, ASize, result.data());
    return result;
}

QByteArray TspUTF8StringBuilder::Encode(const QString &AStr)
{
    QByteArray bytes(GetUTF8Length(AStr), Qt::Uninitialized);
    _ConvertToUTF8(AStr.constData(), AStr.size(), bytes.data());
    return bytes;
}

qsizetype TspUTF8StringBuilder::Encode(const QString &AStr, void *AUTF8Buf, qsizetype ABufSize)
{
    if (ABufSize <= 0 || !AUTF8Buf)
        return GetUTF8Length(AStr);
    auto *dest = static_cast<std::uint8_t *>(AUTF8Buf);
    qsizetype written = 0;
    for (QChar c : AStr) {
        if (written + UnitLength(c.unicode()) > ABufSize)
            break;
        written += EncodeUnit(c.unicode(), dest + written);
    }
    return written;
}

qsizetype TspUTF8StringBuilder::_ConvertToString(const void *ABytes, qsizetype ASize, QChar *ADest)
{
    const auto *bytes = static_cast<const std::uint8_t *>(ABytes);
    qsizetype units = 0;
    for (qsizetype i = 0; i < ASize; ++units) {
        int length = SequenceLength(bytes[i]);
        if (length == 0 || i + length > ASize)
            length = 1;
        char16_t unit = bytes[i];
        if (length == 2)
            unit = char16_t((bytes[i] & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
        else if (length == 3)
            unit = char16_t((bytes[i] & 0x0F) << 12 | (bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F));
        ADest[units] = QChar(unit);
        i += length;
    }
    return units;
}

qsizetype TspUTF8StringBuilder::_ConvertToUTF8(const QChar *AChars, qsizetype ACount, void *ADest)
{
    auto *dest = static_cast<std::uint8_t *>(ADest);
    qsizetype written = 0;
    for (qsizetype i = 0; i < ACount; ++i)
        written += EncodeUnit(AChars[i].unicode(), dest + written);
    return written;
}
