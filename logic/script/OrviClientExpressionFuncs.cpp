#include "OrviClientExpressionFuncs.h"

void TOrviClientExpressionFuncs::LoadFuncs(TGxUserFunctionList *)
{
}
