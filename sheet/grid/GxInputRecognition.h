#pragma once
// What a cell makes of typed text: integers, decimals, percentages,
// scientific notation, numbers with one thousands separator, Western and
// Chinese dates, times, dates with times and the words true and false are
// stored as their value, with the number format that shows them as typed;
// everything else is text. Nothing raises.

#include "GxValue.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>

struct TGxRecognisedInput
{
    TGxCellValueType Kind = zvtString; // zvtString, zvtNumber, zvtInteger or zvtBoolean
    QString Text;                      // zvtString: the whole typed text
    long double Number = 0;            // zvtNumber; dates and times as day serials
    std::int32_t Integer = 0;          // zvtInteger
    bool Boolean = false;              // zvtBoolean
    QString Format;                    // the number format to give a general cell; empty: none
};

// Dates count from AToday's year where the text gives none. Digits are read
// without wrapping: a whole number beyond the 32-bit range is a float, and a
// date or time part beyond its range makes the text stay text.
TGxRecognisedInput RecogniseInput(const QString &AText, const QDate &AToday);
