#pragma once
// Checks of the 18-character resident identity number (GB 11643) and of the
// unified social credit code (GB 32100), and the birth date and sex that an
// identity number holds. The current year comes from the formula
// environment's clock.

#include "OrviClientExpressionFuncs.h"

class TOrviIdentificationNoFuns
{
public:
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);

    static bool IsIdentityNumber(const QString &ANumber);
    static bool IsSocialCreditCode(const QString &ACode);
};
