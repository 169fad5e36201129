#pragma once
// What the executors of the view-bound kinds share: finding a function
// interface of the view, and the message meant for the user unchanged.

#include "OrviBizViewIntf.h"
#include "OrviException.h"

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

} // namespace procedureexecutors
