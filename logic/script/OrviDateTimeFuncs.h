#pragma once
// The date and time functions of the client library: Chinese-named date
// functions with GetTickCount, and "时间戳" with the run-time library's
// date-time utilities under their English names (ISO weeks from Monday).
// Dates are day serials; impossible dates and times raise EConvertError.

#include "OrviClientExpressionFuncs.h"

class TOrviDateTimeFuncs
{
public:
    // The catalogue "日期与时间函数" starts with NOW() and TODAY().
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};

class TOrviDateTimeFuncs2
{
public:
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};
