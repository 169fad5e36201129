#pragma once
// The field type a caption suggests, from words that captions of each kind
// tend to contain: counts and ages are integers, amounts and prices
// decimals, then date-times, times and dates; anything else is text. The
// first rule that matches decides, so "数量合计" is an integer.

#include "OrviFieldType.h"

#include <QtCore/QString>

class TOrviFieldTypeDictionary
{
public:
    TOrviFieldTypeDictionary() = delete;

    // Words match anywhere in the text, ignoring letter case.
    static TOrviFieldType GetFieldType(const QString &AText);
};
