#pragma once
// The engine's own run-time error, and checked index arithmetic raising the
// platform's EIntOverflow.

#include "Exception.h"

class EGxRuntimeError : public Exception
{
public:
    using Exception::Exception;
};

// a + b, raising EIntOverflow instead of wrapping.
inline int GxCheckedAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow();
    return sum;
}

// -a, raising EIntOverflow for the one value without a negation.
inline int GxCheckedNegate(int a)
{
    int negated = 0;
    if (__builtin_sub_overflow(0, a, &negated))
        throw EIntOverflow();
    return negated;
}
