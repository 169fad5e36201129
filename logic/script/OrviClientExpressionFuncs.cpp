/*
 * Fills an engine's function list from the library's groups and holds the helpers those groups
 * share. Registration and catalogue texts come from constant tables that are walked in order, and
 * IntArg turns a number argument into a 32-bit integer.
 */
#include "OrviClientExpressionFuncs.h"

#include "OrviClientFuncs_p.h"
#include "OrviDateTimeFuncs.h"
#include "OrviIdentificationNoFuns.h"
#include "OrviMathFuncs.h"
#include "OrviParserExpress.h"
#include "OrviSetFuncs.h"
#include "OrviTextFuncs.h"

#include <algorithm>
#include <cmath>
#include <limits>

void TOrviClientExpressionFuncs::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    // Each group object is a temporary that is gone at the end of its statement, so a registered
    // function must not refer back to it.
    TOrviDateTimeFuncs().LoadFuncs(AFuncList);
    TOrviDateTimeFuncs2().LoadFuncs(AFuncList);
    TOrviSetFuncs().LoadFuncs(AFuncList);
    TOrviMathFuncs().LoadFuncs(AFuncList);
    TOrviTextFuncs().LoadFuncs(AFuncList);
    TOrviParserExpress().LoadFuncs(AFuncList);
    TOrviIdentificationNoFuns().LoadFuncs(AFuncList);
}

void RegisterClientFuncs(TGxUserFunctionList *AFuncList, std::span<const TOrviFuncRegistration> ATable)
{
    if (!AFuncList)
        return;
    // fromUtf16 gets no length and reads up to the terminating zero, so every Name in a table must
    // be zero-terminated.
    for (const TOrviFuncRegistration &entry : ATable)
        AFuncList->Add(QString::fromUtf16(entry.Name), entry.ParamTypes, entry.ResultType, entry.MinParamCount,
                       entry.MaxParamCount, entry.Function);
}

void LoadClientFunDefines(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader,
                          std::span<const TOrviFunDefineText> AEntries)
{
    if (!ADefineLoader)
        return;
    for (const TOrviFunDefineText &entry : AEntries)
        ADefineLoader(ASender, QString::fromUtf16(entry.Syntax), QString::fromUtf16(entry.Usage),
                      QString::fromUtf16(entry.Example));
}

std::int32_t IntArg(const TGxFormulaValue &AValue)
{
    constexpr long double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr long double highest = std::numeric_limits<std::int32_t>::max();
    // The clamp must come before the cast, because converting an out-of-range floating value to an
    // integer is undefined. So -2.7 gives -2 and 3000000000 gives 2147483647.
    return std::int32_t(std::clamp(std::trunc(AValue.VNumber), lowest, highest));
}
