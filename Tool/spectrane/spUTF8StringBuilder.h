#pragma once
// An append-only UTF-8 byte builder with the library's own UTF-8 rule, which
// stored data and peers of this system follow: each UTF-16 unit is encoded
// on its own (a surrogate pair becomes two three-byte sequences) and
// four-byte sequences are rejected when decoding. Text meant for other
// programs should not go through this rule. Capacity grows in steps of 128.

#include "BufferSupport.h"
#include "spInterfacedObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>

class TspUTF8StringBuilder : public TspInterfacedObject, public IBufferSupport3
{
public:
    explicit TspUTF8StringBuilder(const QString &AStr = QString());

    const char *Buffer() const { return FBuffer.constData(); }
    std::uint32_t BufferSize() const { return FPos; }

    void *GetBuffer() override { return FBuffer.data(); }
    std::uint32_t GetBufferSize() override { return FPos; }
    void SetBufferSize(std::uint32_t ASize) override;
    std::uint32_t AppendBytes(const void *ASource, std::uint32_t ACount) override;

    // Frees the block when more than 128 bytes are allocated.
    void Clear();
    void Append(QChar AChar);
    void Append(char16_t AChar) { Append(QChar(AChar)); }
    void Append(std::byte AByte);
    void Append(char AChar);
    void Append(const QString &AStr);
    void Append(const QChar *AChars, qsizetype ACount);
    void Append(const void *ABytes, std::uint32_t ACount);
    // One byte from two hexadecimal digits of either case.
    void Append(QChar AHexHi, QChar AHexLo);
    // Raises EPlainError "Invalid utf8 encoding." for malformed bytes.
    QString GetString() const;

    static qsizetype GetUTF8Length(const QString &AStr);
    static qsizetype GetUTF8Length(const QChar *AChars, qsizetype ACount);
    // UTF-16 units that the bytes decode to, or -1 when they are malformed.
    static qsizetype GetStringLength(const void *ABytes, qsizetype ASize);
    static QString Decode(const void *ABytes, qsizetype ASize);
    static QByteArray Encode(const QString &AStr);
    // With ABufSize not positive: the bytes AStr needs. Otherwise writes whole
    // characters while they fit and returns the bytes written.
    static qsizetype Encode(const QString &AStr, void *AUTF8Buf, qsizetype ABufSize);
    // Raw conversions into a caller's buffer sized by GetStringLength or
    // GetUTF8Length; they return the units or bytes written.
    static qsizetype _ConvertToString(const void *ABytes, qsizetype ASize, QChar *ADest);
    static qsizetype _ConvertToUTF8(const QChar *AChars, qsizetype ACount, void *ADest);

private:
    void Reserve(std::uint32_t AMore);

    QByteArray FBuffer; // FSize bytes allocated, the first FPos written
    std::uint32_t FPos = 0;
};
