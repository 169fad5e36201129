#pragma once
// One token of the formula lexer, and the reference records it carries.
// Columns and rows are 0-based; -1 marks a whole column (row -1) or a whole
// row (column -1).

#include "GxTokenType.h"

#include <QtCore/QString>

#include <cstdint>

struct TGxRefRecord
{
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    TGxRefAbsFlags AbsFlags = 0;
};

struct TGxAreaRecord
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    TGxRefAbsFlags AbsLeftTopFlags = 0;
    TGxRefAbsFlags AbsRightBottomFlags = 0;
};

struct TGxTokenRecord
{
    TGxTokenType Typ = ttEof;
    QString Content;    // the word, the literal text, the number text
    std::int32_t Index = 0; // function number, or sheet index of a sheet-qualified reference
    bool VBoolean = false;
    long double VNumber = 0;
    TGxRefRecord VRef;
    TGxAreaRecord VArea;
    std::uint16_t VErrorCode = 0;
};
