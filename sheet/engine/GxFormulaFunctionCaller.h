#pragma once
// Describes one function call to the function: the engine, the cell that
// owns the formula and the converted arguments. Made for one call only.

#include "GxFormulaValue.h"

#include <cstdint>
#include <span>
#include <vector>

class TGxFormulaFunctionDefine;
class TGxGridCalcExpress;
class TGxValue;

class TGxFormulaFunctionCaller
{
public:
    TGxFormulaFunctionCaller(TGxGridCalcExpress &ACalcExpress, const TGxFormulaFunctionDefine &AFunctionDefine,
                             std::int32_t ASheetIndex, std::int32_t ACol, std::int32_t ARow,
                             std::vector<TGxFormulaValue> AParams);

    std::int32_t ParamCount() const { return std::int32_t(FParams.size()); }
    std::span<const TGxFormulaValue> Params() const { return FParams; }
    std::int32_t SheetIndex() const { return FCurrentSheetIndex; }
    std::int32_t Col() const { return FCol; }
    std::int32_t Row() const { return FRow; }
    const TGxFormulaFunctionDefine &FunctionDefine() const { return FFunctionDefine; }
    TGxGridCalcExpress &CalcExpress() const { return FCalcExpress; }

    // The cell at that place (sheet -1: the caller's sheet); EGxError "Not
    // Support Ref Object" when the engine has no cell event.
    TGxValue *GetSheetValue(std::int32_t ASheetIndex, std::int32_t ACol, std::int32_t ARow) const;

private:
    TGxGridCalcExpress &FCalcExpress;
    std::int32_t FCurrentSheetIndex;
    std::int32_t FCol;
    std::int32_t FRow;
    std::vector<TGxFormulaValue> FParams;
    const TGxFormulaFunctionDefine &FFunctionDefine;
};
