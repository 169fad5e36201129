#pragma once
// The token kinds of compiled formulas and the absolute flags of references.

#include <cstdint>

enum TGxTokenType : std::uint8_t {
    ttEof,
    ttSemicolon,
    ttComma,
    ttUplus,
    ttUminus,
    ttPercent,
    ttLT,
    ttLE,
    ttGT,
    ttGE,
    ttNE,
    ttEQ,
    ttAND,
    ttOR,
    ttPlus,
    ttSub,
    ttConcat,
    ttMul,
    ttDiv,
    ttPower,
    ttOpenPars,
    ttClosePars,
    ttFunc,
    ttFuncVar,
    ttObjectFunc,
    ttVariable,
    ttRef,
    ttArea,
    tt3dRef,
    tt3dArea,
    ttArray,
    ttNull,
    ttNumber,
    ttString,
    ttBoolean,
    ttDate,
    ttDateTime,
    ttError,
    ttObjGet,
    ttIdentifier,
    ttObject,
};

// The binary operators (comparisons, AND, OR, arithmetic and "&") lie
// together from ttLT to ttPower.
constexpr bool IsBinaryOperator(TGxTokenType AKind)
{
    return AKind >= ttLT && AKind <= ttPower;
}

enum TGxRefAbsFlag : std::uint8_t { absCol = 1, absRow = 2 };
using TGxRefAbsFlags = std::uint8_t; // a set of TGxRefAbsFlag bits
