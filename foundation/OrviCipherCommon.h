#pragma once
// Text and byte helpers shared by the DES routines: line-break modes, the
// text encodings the routines accept, and the hexadecimal form.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

enum class TLineBreakMode : std::uint8_t {
    Unchanged = 0,
    CRLF = 1,
    LF = 2,
    CR = 3,
    NoLineBreaks = 4,
};

// UTF16 is UTF-16LE; Ansi is the system's 8-bit code page; ASCII writes "?"
// for every other character and reads every byte above 127 as "?".
enum class TCipherEncoding { UTF8, UTF16, ASCII, Ansi };

// Every CR LF, LF CR and lone CR becomes one line break, written as the mode
// says. Unchanged, or a text without CR and LF, stays as it is.
QString NormalizeLineBreaks(const QString &AText, TLineBreakMode AMode);

// 0 to 15 for a hexadecimal digit (either case), -1 for anything else.
int HexDigitValue(QChar AChar);

// Two upper-case hexadecimal digits per byte.
QString BytesToHex(const QByteArray &ABytes);
// One byte per pair of digits; a last odd character is ignored. Raises
// EPlainError whose message is the zero-based index of a pair that is not
// hexadecimal.
QByteArray HexToBytes(const QString &AHex);

QByteArray EncodeText(const QString &AText, TCipherEncoding AEncoding);
// Nothing when the bytes are not valid in the encoding.
std::optional<QString> DecodeText(const QByteArray &ABytes, TCipherEncoding AEncoding);
