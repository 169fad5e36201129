#pragma once
// What the groups of the client function library share: their registration
// and catalogue tables and the reading of arguments.

#include "GxFormulaFunction.h"
#include "OrviClientExpressionFuncs.h"

#include <cstdint>
#include <span>
#include <vector>

// One function as the engine registers it; a negative maximum is no limit.
struct TOrviFuncRegistration
{
    const char16_t *Name;
    std::vector<TGxFuncParamType> ParamTypes;
    TGxFuncParamType ResultType;
    std::int32_t MinParamCount;
    std::int32_t MaxParamCount;
    TGxFormulaFunction Function;
};

// One catalogue entry: the syntax and the help texts of the editor.
struct TOrviFunDefineText
{
    const char16_t *Syntax;
    const char16_t *Usage;
    const char16_t *Example;
};

// Registers the table in order; nothing without a list.
void RegisterClientFuncs(TGxUserFunctionList *AFuncList, std::span<const TOrviFuncRegistration> ATable);
// Hands every entry to the loader in order; nothing without a loader.
void LoadClientFunDefines(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader,
                          std::span<const TOrviFunDefineText> AEntries);

// A number argument used as an integer: truncated toward zero, held within
// the 32-bit range.
std::int32_t IntArg(const TGxFormulaValue &AValue);
