#pragma once
// The client's cipher utilities: Base64, DES text encryption with keys given
// by the caller, MD5 and SHA-1 hex digests.

#include "OrviCipherCommon.h"

class TOrviCipher
{
public:
    TOrviCipher() = delete;

    // MD5 of the UTF-8 bytes as 32 upper-case hexadecimal digits.
    static QString MD5_32AsHex(const QString &AString);
    // SHA-1 of the bytes in the 8-bit code page as 40 upper-case digits.
    static QString SHA1(const QString &AString);

    // Base64 with CR LF after every 76th character, also at the very end
    // when the last line is exactly full.
    static QString OrviEncodeBase64(const QString &AValue, TCipherEncoding AEncoding);
    static QString EncodeBase64Text(const QString &AValue, TCipherEncoding AEncoding);
    // Characters outside the Base64 alphabet are skipped; the bytes are read
    // in the 8-bit code page.
    static QString OrviDescodeBase64(const QString &AValue, TCipherEncoding AEncoding);

    // The text's UTF-8 Base64 form enciphered and written as Base64 lines.
    static QString OrviDESEncrpt(const QString &AData, const QString &AKey);
    // The inverse of OrviDESEncrpt, trimmed of leading and trailing blanks
    // and control characters.
    static QString OrviDESDecrypt(const QString &AData, const QString &AKey);
    // As OrviDESEncrpt, the cipher bytes as upper-case hexadecimal.
    static QString VipTokenEncrpt(const QString &AData, const QString &AKey);

    // Text and key pass through the 8-bit code page; the result is hexadecimal.
    static QString LocalDESEncrpt(const QString &AData, const QString &AKey);
    static QString LocalDESDecrypt(const QString &AData, const QString &AKey);
};
