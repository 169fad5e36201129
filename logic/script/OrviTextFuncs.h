#pragma once
// The text functions of the client library. Positions and lengths count
// UTF-16 code units from 1; case changes touch the letters a to z alone.

#include "OrviClientExpressionFuncs.h"

class TOrviTextFuncs
{
public:
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};
