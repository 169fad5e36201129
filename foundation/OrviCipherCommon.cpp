#include "OrviCipherCommon.h"

#include "CodePage.h"
#include "Exception.h"

#include <QtCore/QStringDecoder>

namespace {

constexpr char16_t Replacement = u'?';

QByteArray ToAscii(const QString &AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (const QChar c : AText)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : char(Replacement));
    return bytes;
}

QString FromAscii(const QByteArray &ABytes)
{
    QString text;
    text.reserve(ABytes.size());
    for (const char b : ABytes)
        text.append(static_cast<unsigned char>(b) < 0x80 ? QChar(b) : QChar(Replacement));
    return text;
}

std::optional<QString> DecodeStrict(const QByteArray &ABytes, QStringConverter::Encoding AEncoding)
{
    QStringDecoder decoder(AEncoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(ABytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

int HexDigitValue(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString NormalizeLineBreaks(const QString &AText, TLineBreakMode AMode)
{
    if (AMode == TLineBreakMode::Unchanged || (!AText.contains(u'\r') && !AText.contains(u'\n')))
        return AText;
    QString text = AText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    switch (AMode) {
    case TLineBreakMode::CRLF:
        return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    case TLineBreakMode::CR:
        return text.replace(u'\n', u'\r');
    case TLineBreakMode::NoLineBreaks:
        return text.remove(u'\n');
    case TLineBreakMode::LF:
    case TLineBreakMode::Unchanged:
        break;
    }
    return text;
}

QString BytesToHex(const QByteArray &ABytes)
{
    return QString::fromLatin1(ABytes.toHex().toUpper());
}

QByteArray HexToBytes(const QString &AHex)
{
    QByteArray bytes;
    bytes.reserve(AHex.size() / 2);
    for (qsizetype pair = 0; pair < AHex.size() / 2; ++pair) {
        const int high = HexDigitValue(AHex[2 * pair]);
        const int low = HexDigitValue(AHex[2 * pair + 1]);
        if (high < 0 || low < 0)
            throw EPlainError(QString::number(pair));
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

QByteArray EncodeText(const QString &AText, TCipherEncoding AEncoding)
{
    switch (AEncoding) {
    case TCipherEncoding::UTF8:
        return AText.toUtf8();
    case TCipherEncoding::UTF16:
        return QStringEncoder(QStringConverter::Utf16LE)(AText);
    case TCipherEncoding::ASCII:
        return ToAscii(AText);
    case TCipherEncoding::Ansi:
        return plat::ToAnsi(AText);
    }
    return {};
}

std::optional<QString> DecodeText(const QByteArray &ABytes, TCipherEncoding AEncoding)
{
    switch (AEncoding) {
    case TCipherEncoding::UTF8:
        return DecodeStrict(ABytes, QStringConverter::Utf8);
    case TCipherEncoding::UTF16:
        return DecodeStrict(ABytes, QStringConverter::Utf16LE);
    case TCipherEncoding::ASCII:
        return FromAscii(ABytes);
    case TCipherEncoding::Ansi:
        return plat::FromAnsi(ABytes);
    }
    return std::nullopt;
}
