/*
 * Registers one integer remainder function under two names and gives a help text for one of them.
 * Both arguments pass the 64-bit range check before the divisor is looked at, so an argument out
 * of range raises EIntOverflow even when the divisor is 0.
 */
#include "OrviMathFuncs.h"

#include "OrviClientFuncs_p.h"

#include "Exception.h"

#include <cmath>
#include <limits>

namespace OrviMathFuncs {

// Truncated toward zero; beyond 64 bits raises EIntOverflow.
std::int64_t Int64Arg(const TGxFormulaValue &AValue)
{
    const long double value = std::trunc(AValue.VNumber);
    // 2^63 itself is left out because the largest 64-bit value is 2^63 - 1. The negated test also
    // turns NaN away, since both comparisons are false for it.
    if (!(value >= -0x1p63L && value < 0x1p63L))
        throw EIntOverflow();
    return std::int64_t(value);
}

TGxFormulaValue Remainder(TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams)
{
    const std::int64_t dividend = Int64Arg(AParams[0]);
    const std::int64_t divisor = Int64Arg(AParams[1]);
    if (divisor == 0)
        throw EDivByZero();
    // The one quotient beyond 64 bits leaves no remainder.
    if (divisor == -1)
        return NumberValue(fvNumber, 0);
    // 7.9 and 3.9 become 7 and 3 and give 1; -7 and 3 give -1, while 7 and -3 give 1.
    return NumberValue(fvNumber, dividend % divisor);
}

const TOrviFuncRegistration MathFuncs[] = {
    {u"求余数", {ptNumber, ptNumber}, ptNumber, 2, 2, Remainder},
    {u"余数", {ptNumber, ptNumber}, ptNumber, 2, 2, Remainder},
};

const TOrviFunDefineText MathDefines[] = {
    {u"求余数(<被除数>, <除数>)", u"返回两数取整后相除的余数，符号与被除数相同", u"求余数(7, 3)"},
};

} // namespace OrviMathFuncs

void TOrviMathFuncs::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviMathFuncs::MathDefines);
}

void TOrviMathFuncs::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviMathFuncs::MathFuncs);
}
