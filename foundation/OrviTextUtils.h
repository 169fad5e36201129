#pragma once
// Text tests and conversions of the client: suffixes, booleans, hexadecimal,
// colours, hashing, byte counts, capital money amounts, versions and GUIDs.

#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>

class QUuid;

// AText without leading and/or trailing blanks: every character at or below
// U+0020 (spaces and control characters, not Unicode spaces).
QString TrimBlanks(const QString &AText);
QString TrimLeftBlanks(const QString &AText);
QString TrimRightBlanks(const QString &AText);

bool EndsWithStr(const QString &ASuffix, const QString &AText);
bool EndsWithText(const QString &AText, const QString &ASuffix);
QString ExcludeTrailingText(const QString &AText, const QString &ASuffix);
QString ExcludeTrailingChar(const QString &AText, QChar AChar);
QString IncludeTrailingSlash(const QString &AText);

// The yes/no words ("True", "F", "1", "是", "假"...), the empty text, numbers,
// and "True"/"False" in any case.
bool IsBoolText(const QString &AText);
// Numbers are true when not zero; ADefault for anything else.
bool TextToBoolDef(const QString &AText, bool ADefault);
QString BoolToYesNo(bool AFlag);

// Decimal, or hexadecimal after "0x" or "$"; ADefault for the empty text.
// Raises EConvertError for anything else.
std::int32_t HexTextToInt(const QString &AText, std::int32_t ADefault);
QString IntToHexText(std::int32_t AValue);

QString ColorToRGBText(plat::TColor AColor);
QString ColorToHtml(plat::TColor AColor);
// "#RRGGBB" or "#AARRGGBB" (the alpha byte ignored); ADefault otherwise.
plat::TColor HtmlToColor(const QString &AText, plat::TColor ADefault);

// The ELF hash over the UTF-16 units, 28 bits.
std::uint32_t ElfHashText(const QString &AText);
// True when the text needs a double-byte character in the 8-bit code page.
bool HasMultiByteChar(const QString &AText);

bool SameFloat(double A, double B);

// "1024Byte", "1.00KB", "1.00MB"; sizes past 2 GB stay in megabytes.
QString FormatByteCount(std::int64_t ACount);
// "12 B", "1.50 KB", "2.00 MB", "1.00 G".
QString FormatFileSize(std::int64_t ASize);
// The amount in Chinese capital numerals, to the fen. Raises EOrviException
// for amounts of 10^13 and more and for values that are no number.
QString MoneyToChineseUpper(double AAmount);
// Negative, zero or positive as A is older, equal or newer; only the parts
// both versions have are compared.
int CompareVersionText(const QString &A, const QString &B);

// 36 lower-case characters without braces.
QString GuidToText(const QUuid &AGuid);
QString NewGuidText();
