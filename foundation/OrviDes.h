#pragma once
// The older DES routines over 8-bit texts: ECB with the key's first 8
// characters (zero-filled), the text zero-filled to whole blocks, and an
// upper-case hexadecimal form.

#include <QtCore/QByteArray>

// Raises EPlainError "Error: the last char is NULL char." for a text that
// ends with a zero character, since deciphering could not tell it from the
// filling.
QByteArray DesEncryptAnsi(const QByteArray &AText, const QByteArray &AKey);
// Whole blocks only; every zero character at the end is removed.
QByteArray DesDecryptAnsi(const QByteArray &AText, const QByteArray &AKey);

QByteArray DesEncryptAnsiToHex(const QByteArray &AText, const QByteArray &AKey);
// Raises EPlainError "Error: not a Hex String" for a character outside 0-9,
// A-F and a-f; a last odd character is ignored.
QByteArray DesDecryptAnsiFromHex(const QByteArray &AHex, const QByteArray &AKey);
