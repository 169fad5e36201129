#pragma once
// The kinds of values a business field holds, stored in JSON as ordinals.

#include "OrviEnumNames.h"

#include <cstdint>

enum TOrviFieldType : std::uint8_t {
    lftString,
    lftInteger,
    lftFloat,
    lftBoolean,
    lftDate,
    lftDouble,
    lftBigInt,
    lftTime,
    lftTimestamp,
    lftMemo,
    lftImage,
    lftFile,
};
constexpr int OrviFieldTypeCount = lftFile + 1;

inline constexpr TOrviEnumName<TOrviFieldType> OrviFieldTypeNames[] = {
    {lftString, u"lftString"},   {lftInteger, u"lftInteger"}, {lftFloat, u"lftFloat"},
    {lftBoolean, u"lftBoolean"}, {lftDate, u"lftDate"},       {lftDouble, u"lftDouble"},
    {lftBigInt, u"lftBigInt"},   {lftTime, u"lftTime"},       {lftTimestamp, u"lftTimestamp"},
    {lftMemo, u"lftMemo"},       {lftImage, u"lftImage"},     {lftFile, u"lftFile"},
};

enum TOrviDataRecState : std::uint8_t { ldsNone, ldsNew, ldsModify };

enum TOrviFieldKind : std::uint8_t { lfkData, lfkState };

// A field type's name, or its number for a value beyond lftFile.
inline QString OrviFieldTypeName(TOrviFieldType AType)
{
    const QString name = EnumToName(OrviFieldTypeNames, AType);
    return name.isEmpty() ? QString::number(int(AType)) : name;
}

// A stored ordinal as a field type; out-of-range ordinals stay as they are
// so that the operations report them as types they do not handle.
inline TOrviFieldType OrviFieldTypeOf(std::int64_t AOrdinal)
{
    return TOrviFieldType(std::uint8_t(AOrdinal));
}
