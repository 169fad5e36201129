#pragma once
// How the row operations group the field types.

#include "OrviFieldType.h"

enum class TOrviTypeGroup { Text, Integer, Number, Boolean, Date, Time, Timestamp, Beyond };

inline TOrviTypeGroup OrviTypeGroupOf(TOrviFieldType AType)
{
    switch (AType) {
    case lftString:
    case lftMemo:
    case lftImage:
    case lftFile:
        return TOrviTypeGroup::Text;
    case lftInteger:
    case lftBigInt:
        return TOrviTypeGroup::Integer;
    case lftFloat:
    case lftDouble:
        return TOrviTypeGroup::Number;
    case lftBoolean:
        return TOrviTypeGroup::Boolean;
    case lftDate:
        return TOrviTypeGroup::Date;
    case lftTime:
        return TOrviTypeGroup::Time;
    case lftTimestamp:
        return TOrviTypeGroup::Timestamp;
    }
    return TOrviTypeGroup::Beyond;
}
