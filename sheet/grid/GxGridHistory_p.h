#pragma once
// How grid operations reach the command history: a history counts only
// when the factory entry for the command exists, and several commands
// become one step inside a compound command that closes also on failure.

#include "GxCommandManager.h"
#include "GxCompoundCommand.h"
#include "GxCustomGrid.h"

#include <QtCore/QString>

#include <memory>

// The grid's history when it takes commands built by AEntry, else none.
template <class TEntry>
TVornGridCommandHistory *GxHistoryFor(const TGxCustomGrid &AGrid, const TEntry &AEntry)
{
    return AEntry ? AGrid.CommandHistory() : nullptr;
}

// AProc as one undo step of AHistory (none: simply AProc), framed by the
// compound command AFrame.
template <class TProc>
void GxInCompound(TGxCommandManager *AHistory, std::unique_ptr<TGxCompoundCommand> AFrame, const TProc &AProc)
{
    if (!AHistory)
        return AProc();
    AHistory->BeginCompoundCommand(std::move(AFrame));
    try {
        AProc();
    } catch (...) {
        AHistory->EndCompoundCommand();
        throw;
    }
    AHistory->EndCompoundCommand();
}

template <class TProc>
void GxInCompound(TGxCommandManager *AHistory, const QString &ADescription, const TProc &AProc)
{
    GxInCompound(AHistory, AHistory ? std::make_unique<TGxCompoundCommand>(ADescription) : nullptr, AProc);
}
