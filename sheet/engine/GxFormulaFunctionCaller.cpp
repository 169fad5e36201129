/*
 * Carries the arguments and owner cell of one function call and fetches other cells through the
 * engine's cell event. It owns the arguments but only refers to the engine and the define, which
 * must outlive it.
 */
#include "GxFormulaFunctionCaller.h"

#include "GxGridCalcExpress.h"

TGxFormulaFunctionCaller::TGxFormulaFunctionCaller(TGxGridCalcExpress &ACalcExpress,
                                                   const TGxFormulaFunctionDefine &AFunctionDefine,
                                                   std::int32_t ASheetIndex, std::int32_t ACol, std::int32_t ARow,
                                                   std::vector<TGxFormulaValue> AParams)
    : FCalcExpress(ACalcExpress), FCurrentSheetIndex(ASheetIndex), FCol(ACol), FRow(ARow),
      FParams(std::move(AParams)), FFunctionDefine(AFunctionDefine)
{
}

TGxValue *TGxFormulaFunctionCaller::GetSheetValue(std::int32_t ASheetIndex, std::int32_t ACol,
                                                  std::int32_t ARow) const
{
    if (!FCalcExpress.OnGetRefObject)
        throw EGxError(QStringLiteral("Not Support Ref Object"));
    // Stays null when the handler sets no cell, so a function must be ready for null.
    TGxValue *cell = nullptr;
    FCalcExpress.OnGetRefObject(ASheetIndex == -1 ? FCurrentSheetIndex : ASheetIndex, ACol, ARow, cell);
    return cell;
}
