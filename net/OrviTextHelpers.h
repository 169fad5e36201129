#pragma once
// Text helpers of the open-API client.

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "OrviTextUtils.h" // EndsWithText

// The first index of a string: texts count their characters from 1.
inline int StringLow(const QString &)
{
    return 1;
}

// The number of UTF-16 code units, so a character outside the basic plane counts twice.
inline qsizetype StringLength(const QString &AText)
{
    return AText.size();
}

// MD5 of the UTF-8 bytes, as upper-case hexadecimal digits.
QString MD5Hex(const QString &AText);

enum class TSplitTrim { No, Yes };
enum class TSplitClear { No, Yes };

// Splits at ADelimiter. An item that begins with AQuote (when not 0) runs to
// the next AQuote followed by the delimiter or the end, and is the text
// between the quotes; without such a closing quote it is the rest of the
// text, opening quote included. A delimiter at the very end adds an empty
// item. Nothing happens without a list.
void SplitQuoted(const QString &AText, QChar ADelimiter, QStringList *AList, TSplitTrim ATrim, QChar AQuote,
                 TSplitClear AClear);
