#pragma once
// The built-in functions of one engine. A built-in sits at the list position
// equal to its built-in number; the positions between them are empty slots.

#include "GxFormulaFunction.h"

class TGxGridCalcExpress;

class TGxStdFunctionList : public TGxFormulaFunctionList
{
public:
    explicit TGxStdFunctionList(TGxGridCalcExpress *AOwner);

    TGxGridCalcExpress *CalcExpress() const { return FCalcExpress; }

    TGxFormulaFunctionDefine &AddStdFunction(std::int32_t AID, const QString &AName,
                                             const std::vector<TGxFuncParamType> &AParamTypes,
                                             TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                                             std::int32_t AMaxParamCount, TGxFormulaFunction AFunction,
                                             const QString &ADescription);

private:
    void RegisterStdFunctions();

    TGxGridCalcExpress *FCalcExpress;
};
