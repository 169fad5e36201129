#include "OrviCipher.h"

#include "CodePage.h"
#include "OrviCipherDes.h"
#include "OrviText_p.h"

#include <openssl/evp.h>

#include <cctype>

namespace {

constexpr qsizetype Base64LineLength = 76;

QString Digest(const QByteArray &ABytes, const EVP_MD *AType)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(ABytes.constData(), size_t(ABytes.size()), digest, &length, AType, nullptr);
    return BytesToHex(QByteArray(reinterpret_cast<const char *>(digest), int(length)));
}

QString Base64Lines(const QByteArray &ABytes)
{
    const QString plain = QString::fromLatin1(ABytes.toBase64());
    QString text;
    for (qsizetype pos = 0; pos < plain.size(); pos += Base64LineLength) {
        const QString line = plain.mid(pos, Base64LineLength);
        text += line;
        if (line.size() == Base64LineLength)
            text += QStringLiteral("\r\n");
    }
    return text;
}

// Base64 that skips every character outside the alphabet (padding included).
QByteArray DecodeBase64Lenient(const QByteArray &AText)
{
    QByteArray clean;
    clean.reserve(AText.size());
    for (const char c : AText) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')
            clean.append(c);
    }
    clean.chop(clean.size() % 4 == 1 ? 1 : 0);
    return QByteArray::fromBase64(clean);
}

QString ThroughAnsi(const QString &AText)
{
    return plat::FromAnsi(plat::ToAnsi(AText));
}

// Steps 1 to 3 of the DES text encryption: Base64 of the UTF-8 text, padded
// with "=" to whole blocks, enciphered without its line breaks.
QByteArray EncipherBase64OfText(const QString &AData, const QString &AKey)
{
    QString base64 = TOrviCipher::OrviEncodeBase64(AData, TCipherEncoding::UTF8);
    base64.append(QString((8 - base64.size() % 8) % 8, u'='));
    TDesOptions options;
    options.TextEncoding = TCipherEncoding::ASCII;
    options.KeyEncoding = TCipherEncoding::ASCII;
    options.KeyMode = TLineBreakMode::NoLineBreaks;
    options.TextMode = TLineBreakMode::NoLineBreaks;
    return DesEncryptToBytes(base64, AKey, options);
}

TDesOptions LocalOptions()
{
    TDesOptions options;
    options.KeyMode = TLineBreakMode::CRLF;
    options.TextMode = TLineBreakMode::CRLF;
    return options;
}

} // namespace

QString TOrviCipher::MD5_32AsHex(const QString &AString)
{
    return Digest(AString.toUtf8(), EVP_md5());
}

QString TOrviCipher::SHA1(const QString &AString)
{
    return Digest(plat::ToAnsi(AString), EVP_sha1());
}

QString TOrviCipher::OrviEncodeBase64(const QString &AValue, TCipherEncoding AEncoding)
{
    return Base64Lines(EncodeText(AValue, AEncoding));
}

QString TOrviCipher::EncodeBase64Text(const QString &AValue, TCipherEncoding AEncoding)
{
    return OrviEncodeBase64(AValue, AEncoding);
}

QString TOrviCipher::OrviDescodeBase64(const QString &AValue, TCipherEncoding AEncoding)
{
    return plat::FromAnsi(DecodeBase64Lenient(EncodeText(AValue, AEncoding)));
}

QString TOrviCipher::OrviDESEncrpt(const QString &AData, const QString &AKey)
{
    return Base64Lines(EncipherBase64OfText(AData, AKey));
}

QString TOrviCipher::OrviDESDecrypt(const QString &AData, const QString &AKey)
{
    TDesOptions options;
    options.TextEncoding = TCipherEncoding::ASCII;
    options.KeyMode = TLineBreakMode::NoLineBreaks;
    options.TextMode = TLineBreakMode::NoLineBreaks;
    const QByteArray cipher = DecodeBase64Lenient(AData.toLatin1());
    const QString base64 = DesDecryptFromBytes(cipher, AKey, options);
    return TrimBlanks(QString::fromUtf8(DecodeBase64Lenient(base64.toLatin1())));
}

QString TOrviCipher::VipTokenEncrpt(const QString &AData, const QString &AKey)
{
    return BytesToHex(EncipherBase64OfText(AData, AKey));
}

QString TOrviCipher::LocalDESEncrpt(const QString &AData, const QString &AKey)
{
    if (AData.isEmpty())
        return QString();
    return DesEncryptToHex(ThroughAnsi(AData), ThroughAnsi(AKey), LocalOptions());
}

QString TOrviCipher::LocalDESDecrypt(const QString &AData, const QString &AKey)
{
    if (AData.isEmpty())
        return QString();
    return ThroughAnsi(DesDecryptFromHex(ThroughAnsi(AData), ThroughAnsi(AKey), LocalOptions()));
}
