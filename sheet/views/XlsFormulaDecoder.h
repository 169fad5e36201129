#pragma once
// Turns a BIFF8 token array back into formula text (without the leading
// equals sign): a stack machine over the tokens that builds texts.
//
// Token bytes come from outside: every operand is read within the token
// length (array constants within the data after it), and a token that needs
// more operands than the stack holds, or a text that grows past
// XlsFormulaMaxText characters, raises EReadError("读取记录出错").

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

enum class TNameType { ntName, ntSheet, ntExternName, ntExternSheet };

// (name kind, sheet index, name index) → text; −1 where an index does not apply.
using TGetNameEvent = std::function<QString(TNameType ANameType, int ASheetIndex, int ANameIndex)>;

inline constexpr int XlsFormulaMaxText = 8192;

// ATokens holds ALength token bytes, then the data of array constants.
// ARow and ACol are the cell the formula belongs to (the base of the
// relative references of shared formulas).
QString TokensToFormulaText(const QByteArray &ATokens, int ALength, const TGetNameEvent &AGetName, int ARow,
                            int ACol);

// A1-style text of a cell; "#REF!" for a column beyond IV.
QString CellRefToText(int ACol, int ARow, bool AAbsCol, bool AAbsRow);

// Minimum and maximum argument count and name of built-in function AIndex
// (0-367); false for any other number.
struct TXlsFunctionInfo
{
    int MinArgs;
    int MaxArgs;
    const char *Name;
};
bool XlsFunctionInfo(int AIndex, TXlsFunctionInfo &AInfo);
