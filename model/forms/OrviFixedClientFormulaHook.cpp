/*
 * Holds the hook in a function-local static, constructed on first use.
 */
#include "OrviFixedClientFormulaHook.h"

TOrviFixedClientFormulaProc &FixedClientFormulaHook()
{
    static TOrviFixedClientFormulaProc hook;
    return hook;
}
