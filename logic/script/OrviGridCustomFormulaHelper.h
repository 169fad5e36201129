#pragma once
// The functions that client expressions and the cell formulas of form grids
// have beyond the engine's built-ins: RMB, CONCATENATE2, ASIN, ACOS and TEXT,
// and for grids SUBTOTAL, an aggregate that can leave hidden rows out.
// Degenerate arithmetic gives error values, never a floating-point fault:
// ASIN and ACOS outside -1..1 give "#NUM!", deviations and variances of too
// few values "#DIV/0!".

#include "GxFormulaValue.h"

#include <span>

class TGxFormulaFunctionCaller;
class TGxUserFunctionList;

class TOrviGridCustomFormulaHelper
{
public:
    // Registers the functions into AFuncList, SUBTOTAL last and only for
    // grids (IsUseInGrid); nothing without a list.
    static void LoadFuncs(TGxUserFunctionList *AFuncList, bool IsUseInGrid);
    void InitFuncs(TGxUserFunctionList *AFuncList, bool IsUseInGrid);
};

// SUBTOTAL(code, values...): code 1 to 11 selects average, count, count of
// non-empty values, maximum, minimum, product, sample and population standard
// deviation, sum, sample and population variance; 101 to 111 the same
// without hidden rows. Any other code gives "#PARAM!".
class TOrviSubtotalFuns
{
public:
    TOrviSubtotalFuns() = delete;

    static TGxFormulaValue Subtotal(TGxFormulaFunctionCaller &ACaller, std::span<const TGxFormulaValue> AParams);
};
