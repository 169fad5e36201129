#pragma once
// The remainder functions of the client library, "求余数" and "余数": the
// arguments truncated to 64-bit integers, the remainder taking the sign of
// the dividend. A divisor of 0 raises EDivByZero; nothing else faults.

#include "OrviClientExpressionFuncs.h"

class TOrviMathFuncs
{
public:
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};
