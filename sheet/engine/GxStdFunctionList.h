#pragma once
// The built-in functions. A built-in sits at the list position equal to its
// built-in number; the positions between them are empty slots. Engines share
// one list, filled once and never changed.

#include "GxFormulaFunction.h"

// Built-in numbers that other code recognises.
inline constexpr std::int32_t GxRowFunctionID = 8;
inline constexpr std::int32_t GxColumnFunctionID = 9;

class TGxStdFunctionList : public TGxFormulaFunctionList
{
public:
    TGxStdFunctionList();

    static const TGxStdFunctionList &Shared();

    TGxFormulaFunctionDefine &AddStdFunction(std::int32_t AID, const QString &AName,
                                             const std::vector<TGxFuncParamType> &AParamTypes,
                                             TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                                             std::int32_t AMaxParamCount, TGxFormulaFunction AFunction,
                                             const QString &ADescription);

private:
    void RegisterStdFunctions();
};
