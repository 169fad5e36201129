#pragma once
// The evaluation functions of the client library: "求值" evaluates a text
// with variables given as name and value pairs, in an engine with the
// built-in functions alone (it is the built-in VAL); "求值2" builds its
// variables from columns (TOrviScriptArray) of detail tables and evaluates in
// an engine that shares the caller's functions but none of its names.

#include "OrviClientExpressionFuncs.h"

class TOrviParserExpress
{
public:
    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};
