#include "OrviDes.h"

#include "DesBlockCipher.h"
#include "OrviCipherCommon.h"
#include "Exception.h"

namespace {

constexpr int BlockSize = TDesBlockCipher::BlockSize;

int HexValue(char AChar)
{
    const int value = HexDigitValue(QChar::fromLatin1(AChar));
    if (value < 0)
        throw EPlainError(QStringLiteral("Error: not a Hex String"));
    return value;
}

} // namespace

QByteArray DesEncryptAnsi(const QByteArray &AText, const QByteArray &AKey)
{
    if (AText.endsWith('\0'))
        throw EPlainError(QStringLiteral("Error: the last char is NULL char."));
    QByteArray text = AText;
    text.append((BlockSize - text.size() % BlockSize) % BlockSize, '\0');
    const TDesBlockCipher cipher(AKey);
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype pos = 0; pos < text.size(); pos += BlockSize)
        result.append(cipher.Encrypt(text.mid(pos, BlockSize)));
    return result;
}

QByteArray DesDecryptAnsi(const QByteArray &AText, const QByteArray &AKey)
{
    const TDesBlockCipher cipher(AKey);
    QByteArray result;
    for (qsizetype pos = 0; pos + BlockSize <= AText.size(); pos += BlockSize)
        result.append(cipher.Decrypt(AText.mid(pos, BlockSize)));
    while (result.endsWith('\0'))
        result.chop(1);
    return result;
}

QByteArray DesEncryptAnsiToHex(const QByteArray &AText, const QByteArray &AKey)
{
    return DesEncryptAnsi(AText, AKey).toHex().toUpper();
}

QByteArray DesDecryptAnsiFromHex(const QByteArray &AHex, const QByteArray &AKey)
{
    QByteArray bytes;
    bytes.reserve(AHex.size() / 2);
    for (qsizetype pos = 0; pos + 1 < AHex.size(); pos += 2)
        bytes.append(char(HexValue(AHex[pos]) * 16 + HexValue(AHex[pos + 1])));
    return DesDecryptAnsi(bytes, AKey);
}
