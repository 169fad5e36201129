#pragma once
// Compiles one formula text into a token queue in reverse-Polish order
// (shunting-yard). Argument separators stay in the queue as ttComma; each
// argument list or parenthesised group is followed by ttOpenPars, and a
// call's function token follows that. Open parentheses left at the end of
// the text close themselves.

#include "GxFormulaLexer.h"
#include "GxTokenStack.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class TGxFormulaFunctionDefine;
class TGxGridCalcExpress;
class TGxTokenQueue;

class TGxFormulaCompiler
{
public:
    // The working stack holds at most this many entries; deeper nesting is
    // refused with an error rather than compiled into texts too deep to use.
    static constexpr qsizetype MaxDepth = 1024;

    TGxFormulaCompiler(TGxGridCalcExpress &AEngine, const QString &AFormula, TGxTokenQueue &ATokens,
                       std::int32_t ASheetIndex);

    void Run();

private:
    TGxTokenRecord ReadToken();
    void CheckUnaryOperand(const TGxTokenRecord &AToken) const;
    void Handle(const TGxTokenRecord &AToken);
    void HandleComma();
    void HandleOpenPars();
    void HandleClosePars();
    void HandleRef(const TGxTokenRecord &AToken);
    void HandleArea(const TGxTokenRecord &AToken);
    void HandleLiteral(const TGxTokenRecord &AToken);
    void HandleIdentifier(const TGxTokenRecord &AToken);
    // The kind the token counts as from now on (ttObjectFunc for a method).
    TGxTokenType HandleProperty(const TGxTokenRecord &AToken);
    void HandleOperator(TGxTokenType AKind);
    void Push(TGxTokenType AKind, std::optional<std::int32_t> AValue = std::nullopt);
    // Moves entries to the queue until the top is an opening parenthesis;
    // false when the stack ran empty.
    bool MoveToOpenPars();
    // Pops the opening parenthesis, appends ttOpenPars and closes the call.
    void CloseGroup();
    void CloseCall(std::int32_t ACount);
    // The built-ins ROW and COLUMN mark the queue.
    void MarkPositionFunction(const TGxFormulaFunctionDefine &ADefine);
    void Finish();

    TGxGridCalcExpress &FEngine;
    TGxFormulaLexer FLexer;
    TGxTokenQueue &FTokens;
    std::int32_t FSheetIndex;
    TGxTokenStack FStack;
    TGxTokenType FLastToken = ttEof;
    std::optional<TGxTokenRecord> FAhead;
};
