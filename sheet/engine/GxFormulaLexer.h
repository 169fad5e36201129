#pragma once
// The formula language's lexer: reads one token at a time from a formula
// text. Signs are unary or binary by the kind produced before them; words
// become functions, operators, references or identifiers. The decimal
// separator is always ".", so a formula means the same under every locale.

#include "GxTokenRecord.h"

#include <QtCore/QString>

#include <optional>

class TGxGridCalcExpress;

class TGxFormulaLexer
{
public:
    TGxFormulaLexer(const TGxGridCalcExpress &AEngine, const QString &AFormula);

    TGxTokenRecord NextToken();
    // The formula from its start up to the lexer's position (1-based Pos).
    QString TextUpToPos() const { return FFormula.left(FPos + 1); }

private:
    TGxTokenRecord ReadToken();
    TGxTokenRecord ReadDoubleQuoted();
    TGxTokenRecord ReadApostrophe();
    TGxTokenRecord ReadErrorLiteral();
    TGxTokenRecord ReadBracketSheet();
    TGxTokenRecord ReadNumber();
    TGxTokenRecord ReadWord();
    TGxTokenRecord ReadSign(QChar AChar);
    TGxTokenRecord ReadComparison(QChar AChar);
    // The text up to AQuote, doubled quotes made single; false when unclosed.
    bool ReadQuoted(QChar AQuote, QString &AText);
    // After "sheet!": the run of "$", digits, ":", ASCII letters and "_".
    QString ReadRefText();
    TGxTokenRecord ResolveReference(const QString &AWord, std::optional<QString> ASheet) const;
    bool NextIs(QChar AChar) const { return FPos < FFormula.size() && FFormula[FPos] == AChar; }

    const TGxGridCalcExpress &FEngine;
    QString FFormula;
    qsizetype FPos = 0; // 0-based here; Pos of the formula language is FPos + 1
    TGxTokenType FCurlex = ttEof;
};
