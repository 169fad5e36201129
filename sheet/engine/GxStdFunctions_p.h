#pragma once
// The code of the built-in functions, by built-in number.

#include "GxFormulaFunction.h"

#include <cstdint>

// Empty for a number that is no built-in.
TGxFormulaFunction StdFunctionOf(std::int32_t AID);
