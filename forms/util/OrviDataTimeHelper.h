#pragma once
// The texts in which business data stores dates, times and timestamps.

#include "OrviFieldType.h"

#include <QtCore/QString>

class TOrviDataTimeHelper
{
public:
    TOrviDataTimeHelper() = delete;

    // lftDate "yyyy-MM-dd", lftTime "HH:mm:ss", lftTimestamp
    // "yyyy-MM-dd HH:mm:ss"; an empty text for any other type.
    static QString GetDataTimeStr(TOrviFieldType AFieldType, double ADateTime);
};
