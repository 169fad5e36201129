#pragma once
// The value of one hexadecimal digit, shared by the text codecs.

#include <QtCore/QChar>

// Characters other than hexadecimal digits count as 0.
inline int HexDigitValue(QChar ADigit)
{
    const char16_t c = ADigit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const char16_t lower = c | 0x20;
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : 0;
}
