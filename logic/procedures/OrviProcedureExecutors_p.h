#pragma once
// What the executors of the view-bound kinds share: finding a function
// interface of the view, the message meant for the user unchanged, and a
// whole number from an expression.

#include "OrviBizObjectExceuteContext.h"
#include "OrviBizViewIntf.h"
#include "OrviException.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace procedureexecutors {

// The view's interface, or AMissingMsg raised.
template <class TFunc>
TFunc &ViewFunc(IOrviBizView *AView, const QString &AMissingMsg)
{
    auto *func = dynamic_cast<TFunc *>(AView);
    if (!func)
        RaiseOrviError(AMissingMsg);
    return *func;
}

[[noreturn]] inline void RaiseTop(const QString &AMsg)
{
    EOrviTopException error(AMsg, false);
    error.SetIsShowMsg(true);
    throw error;
}

// The number AExpression gives, truncated (and kept within int); none when
// it gives no number.
inline std::optional<int> CalcTruncatedInt(IOrviBizObjectExceuteContext &AContext, const QString &AExpression)
{
    const TGxFormulaValue value = AContext.CalcExpression(AExpression);
    if (!IsNumericValueType(value.ValueType))
        return std::nullopt;
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return int(std::clamp(std::trunc(double(value.VNumber)), low, high));
}

} // namespace procedureexecutors
