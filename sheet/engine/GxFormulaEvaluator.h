#pragma once
// Runs one compiled queue on a working stack for an engine. Every operand is
// read (and so removed) by the kind its operator or function parameter asks
// for; a failed reading is an error value that travels on instead of the
// result. Made for one Execute only.

#include "GxFormulaFunction.h"
#include "GxFormulaValue.h"
#include "GxTokenStack.h"

#include <QtCore/QString>

#include <cstdint>

class TGxArea;
class TGxComObject;
class TGxFormulaFunctionCaller;
class TGxFormulaFunctionDefine;
class TGxGridCalcExpress;
class TGxTokenQueue;
class TGxTokenReader;
class TGxValue;
struct TGxSheetCellCoord;

class TGxFormulaEvaluator
{
public:
    TGxFormulaEvaluator(TGxGridCalcExpress &AEngine, const TGxSheetCellCoord &AOwnerCell);

    // Raises what the loop met; AResult holds the value or the error either
    // way. AResult comes in empty (a default value).
    void Run(const TGxTokenQueue &ATokens, TGxFormulaValue &AResult);

    // The date text of a date or date-time value, through the engine's event.
    static QString DateToText(const TGxGridCalcExpress &AEngine, const TGxFormulaValue &AValue);
    // The default property value of an object ("#NAME?" when it has none).
    static TGxFormulaValue ObjectPropValue(const TGxGridCalcExpress &AEngine, TGxComObject *AObject,
                                           const QString &AName);

    // One popped stack entry. Kind is the token kind it was pushed with.
    struct TEntry
    {
        TGxTokenType Kind = ttNull;
        TGxFormulaValue Value; // numbers, dates, texts, Booleans, errors, objects
        TGxValue *Cell = nullptr;
        TGxArea *Area = nullptr;
    };

private:
    void Step(const TGxTokenReader &ATokens, TGxFormulaValue &AResult);
    void PushToken(const TGxTokenReader &ATokens);
    TEntry PopEntry();
    TEntry ResolveObject(const TEntry &AEntry, int ADepth) const;

    enum class TNumberRead { Lenient, Strict };
    // ResolveOnce takes an object's default value as it is, even when that
    // is an object again (the result of a run); Resolve follows the chain.
    enum class TObjects { Keep, ResolveOnce, Resolve };
    TGxFormulaValue ReadNumber(TNumberRead AMode);
    TGxFormulaValue ReadNumber(const TEntry &AEntry, TNumberRead AMode, int ADepth = 0) const;
    TGxFormulaValue ReadText(const TEntry &AEntry, int ADepth = 0) const;
    TGxFormulaValue ReadBoolean(const TEntry &AEntry, int ADepth = 0) const;
    TGxFormulaValue ReadGeneral(const TEntry &AEntry, TObjects AObjects) const;
    // Pops the top entry and reads it as ReadGeneral does.
    TGxFormulaValue PopGeneral(TObjects AObjects);
    TGxFormulaValue ReadRef(const TEntry &AEntry) const;
    TGxFormulaValue ReadObject(const TEntry &AEntry) const;
    TGxFormulaValue ReadDate(const TEntry &AEntry, TGxFormulaValueType AKind, int ADepth = 0) const;

    // Reads right then left with AReadTop, which pops the top entry, and
    // hands both to AApply; when either is an error, that error is pushed
    // instead (the left operand then goes unread).
    template <typename Reader, typename Apply> void WithOperands(Reader AReader, Apply AApply);
    void DoOperator(TGxTokenType AKind);
    void DoUnary(TGxTokenType AKind);
    void DoCompare(TGxTokenType AKind);
    void DoEquality(TGxTokenType AKind);
    void DoLogic(TGxTokenType AKind);
    void DoArithmetic(TGxTokenType AKind);
    void DoConcat();
    void DoAddition();
    void AddToNumber();
    void PushSum(const TGxFormulaValue &ASum);
    void DoSubtraction();
    void PushNumber(TGxFormulaValueType AKind, long double AValue);

    TGxFormulaValue Add(const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) const;
    TGxFormulaValue CompareValues(const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight, int ADepth = 0) const;
    bool IsEmptyValue(const TGxFormulaValue &AValue) const;
    void ReportUnsupported() const;

    void CallFormulaFunction(const TGxFormulaFunctionDefine *ADefine, std::int32_t ACount);
    // Areas and untyped positions are read as general values, errors included.
    bool ArgumentIsTyped(const TGxFormulaFunctionDefine &ADefine, std::int32_t APosition) const;
    TGxFormulaValue ReadArgument(TGxFuncParamType AType);
    TGxFormulaValue CallFunction(TGxFormulaFunctionCaller &ACaller) const;
    // Raises #PARAM! for a result of the wrong kind and a float fault for
    // a number that is not finite.
    static TGxFormulaValue CheckedResult(const TGxFormulaFunctionDefine &ADefine, const TGxFormulaValue &AResult);
    void CallObjectMethod(std::int32_t AMethod, std::int32_t ACount);
    void PushNameValue(std::int32_t APosition);
    void GetObjectProperty();

    TGxGridCalcExpress &FEngine;
    const TGxSheetCellCoord &FOwnerCell;
    TGxTokenStack FStack;
};
