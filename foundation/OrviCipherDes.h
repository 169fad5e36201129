#pragma once
// DES in ECB mode over streams, bytes and hexadecimal text. A short last
// block is filled with zero bytes when enciphering; deciphering drops the
// trailing zero bytes of the last block again (all of them, unless the block
// is nothing but zeros). Keys are texts given by the caller, turned into
// bytes in the key encoding and cut or zero-filled to 8 bytes.

#include "OrviCipherCommon.h"

#include <functional>

class QIODevice;

// Steps: 0 before the key is read, 1 once its bytes are made, 2 after the key
// schedule, then 3 + the block index after each block; the total is the
// number of blocks + 2. Setting AStop ends the run after the current step;
// what was written stays written.
using TDesProgress = std::function<void(bool &AStop, int AStep, int ATotal)>;

struct TDesOptions
{
    TCipherEncoding TextEncoding = TCipherEncoding::UTF8;
    TCipherEncoding KeyEncoding = TCipherEncoding::UTF8;
    TLineBreakMode KeyMode = TLineBreakMode::Unchanged;
    // Applied to the text before enciphering, to the result after deciphering.
    TLineBreakMode TextMode = TLineBreakMode::Unchanged;
    TDesProgress Progress;
    // Streams only: with a count, at most that many bytes from the input's
    // current position; without, the whole input from position 0.
    std::optional<qint64> Count;
};

// Both raise EPlainError "Error: InStream is nil." or "Error: OutStream is
// nil." for a missing stream.
void DesEncryptStream(QIODevice *AInStream, QIODevice *AOutStream, const QString &AKey,
                      const TDesOptions &AOptions = {});
// Keeps one zero byte more when the text encoding is UTF-16 and the bytes
// that remain are odd in number, so that the last UTF-16 unit stays whole.
void DesDecryptStream(QIODevice *AInStream, QIODevice *AOutStream, const QString &AKey,
                      const TDesOptions &AOptions = {});

QByteArray DesEncryptToBytes(const QString &AText, const QString &AKey, const TDesOptions &AOptions = {});
// The empty text when the deciphered bytes are not valid in the text encoding.
QString DesDecryptFromBytes(const QByteArray &ABytes, const QString &AKey, const TDesOptions &AOptions = {});

QString DesEncryptToHex(const QString &AText, const QString &AKey, const TDesOptions &AOptions = {});
QString DesDecryptFromHex(const QString &AHex, const QString &AKey, const TDesOptions &AOptions = {});
