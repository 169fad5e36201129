/*
 * Holds an undo and redo history as one vector split by FLevel: entries up to that index can be
 * undone, the ones after it redone. Execute runs a command and then records it; a newly executed
 * command first discards the redo part. While compounds are open, commands go into the innermost
 * one, and just the outermost becomes a history entry, when its end call arrives. Begin and end
 * calls must therefore pair up. When FHistory is set, recording, stepping and queries go to that
 * manager and the local list is left alone.
 */
#include "GxCommandManager.h"

#include "GxCompoundCommand.h"
#include "GxRuntimeError.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <algorithm>

TGxCommandManager::TGxCommandManager(QObject *AOwner)
    : QObject(AOwner)
{
}

TGxCommandManager::~TGxCommandManager() = default;

TGxGridCommand *TGxCommandManager::Command(int AIndex) const
{
    return FList.at(size_t(AIndex)).get();
}

void TGxCommandManager::BeginCompoundCommand(const QString &ADescription)
{
    BeginCompoundCommand(std::make_unique<TGxCompoundCommand>(ADescription));
}

void TGxCommandManager::BeginCompoundCommand(std::unique_ptr<TGxCompoundCommand> ACompoundCommand)
{
    if (FHistory)
        return FHistory->BeginCompoundCommand(std::move(ACompoundCommand));
    // The raw pointer is taken before the move empties ACompoundCommand. The stack holds such
    // non-owning pointers; ownership goes to the enclosing compound or to FOpenCompound.
    TGxCompoundCommand *opened = ACompoundCommand.get();
    if (FCurrentCompoundCommand)
        FCurrentCompoundCommand->AddSubCommand(std::move(ACompoundCommand));
    else
        FOpenCompound = std::move(ACompoundCommand);
    FCompoundCommandStack.push_back(opened);
    FCurrentCompoundCommand = opened;
    opened->BeforeExec();
}

void TGxCommandManager::EndCompoundCommand()
{
    if (FHistory)
        return FHistory->EndCompoundCommand();
    if (!FCurrentCompoundCommand)
        throw EGxRuntimeError(QStringLiteral(
            "当前没有复合命令，出现该错误的原因可能是没有配对调用BeginCompoundCommand, "
            "EndCompoundCommand方法，请仔细检查"));
    // Finishes while the compound is still on the stack and current, before any state is unwound.
    FCurrentCompoundCommand->FinishExec();
    FCompoundCommandStack.pop_back();
    if (!FCompoundCommandStack.empty()) {
        FCurrentCompoundCommand = FCompoundCommandStack.back();
        return;
    }
    // Must be null before Add runs, or Add would hand the finished compound to itself as a
    // sub-command instead of recording it.
    FCurrentCompoundCommand = nullptr;
    Add(std::move(FOpenCompound), true);
}

int TGxCommandManager::AddLimited(std::unique_ptr<TGxGridCommand> ACommand)
{
    // Keeps MaxCount + 1 commands at most. The level never drops below -1, so
    // that a history of redo steps alone stays consistent.
    while (Count() > FMaxCount && !FList.empty()) {
        // Erasing the oldest entry shifts the rest down by one, so the level follows. With
        // FMaxCount 30, 31 entries and level 30, the erase leaves level 29 and the new command
        // lands at index 30.
        FList.erase(FList.begin());
        FLevel = std::max(FLevel - 1, -1);
    }
    FList.push_back(std::move(ACommand));
    return Count() - 1;
}

void TGxCommandManager::DropRedoSteps()
{
    // With level 2 and five entries, entries 3 and 4 are freed and 0 to 2 stay.
    while (Count() > FLevel + 1)
        FList.pop_back();
}

void TGxCommandManager::Add(std::unique_ptr<TGxGridCommand> ACommand, bool AlreadExecuted)
{
    if (FHistory)
        return FHistory->Add(std::move(ACommand), AlreadExecuted);
    if (FCurrentCompoundCommand)
        return FCurrentCompoundCommand->AddSubCommand(std::move(ACommand));
    if (!AlreadExecuted) {
        // The level is not moved onto the command, so it stays redoable, behind any redo steps
        // already in the list.
        AddLimited(std::move(ACommand));
        return;
    }
    DropRedoSteps();
    FLevel = AddLimited(std::move(ACommand));
}

void TGxCommandManager::Execute(std::unique_ptr<TGxGridCommand> ACommand)
{
    // Commands that a redone command executes must not be recorded: that would drop the very steps
    // RedoStep is walking. When linked, the lock is set in the other manager and the forwarded
    // call meets it there.
    if (FRedoLock)
        return ACommand->DoExec();
    if (FHistory)
        return FHistory->Execute(std::move(ACommand));
    // Set before the command runs, so that it can already tell during DoExec; AddSubCommand sets
    // it again only afterwards.
    if (FCurrentCompoundCommand)
        ACommand->FIsCompounded = true;
    if (dynamic_cast<TGxCompoundCommand *>(ACommand.get()))
        return ExecuteCompound(std::unique_ptr<TGxCompoundCommand>(
            static_cast<TGxCompoundCommand *>(ACommand.release())));
    if (FCurrentCompoundCommand) {
        ACommand->DoExec();
        return FCurrentCompoundCommand->AddSubCommand(std::move(ACommand));
    }
    DropRedoSteps();
    // Recording follows the run, so a command that throws is freed by its unique_ptr and never
    // enters the list. The redo steps are gone by then.
    ACommand->DoExec();
    FLevel = AddLimited(std::move(ACommand));
}

void TGxCommandManager::ExecuteCompound(std::unique_ptr<TGxCompoundCommand> ACommand)
{
    // Ownership moves away in the next call, yet the compound must be open before it runs, so that
    // commands executed by its sub-commands join it.
    TGxCompoundCommand *compound = ACommand.get();
    BeginCompoundCommand(std::move(ACommand));
    try {
        compound->Exec();
    } catch (...) {
        // Closed (and recorded when outermost) so that the pairing holds.
        EndCompoundCommand();
        throw;
    }
    EndCompoundCommand();
}

void TGxCommandManager::Execute(TGxCommandManager *ACommandManager, std::unique_ptr<TGxGridCommand> ACommand)
{
    if (ACommandManager)
        ACommandManager->Execute(std::move(ACommand));
    else
        ACommand->DoExec();
}

void TGxCommandManager::UndoStep(int Step)
{
    if (FHistory)
        return FHistory->UndoStep(Step);
    // A negative Step never counts down to 0, so the walk ends when CanUndo turns false.
    for (; Step != 0 && CanUndo(); --Step) {
        FList[size_t(FLevel)]->DoUndo();
        --FLevel;
    }
}

void TGxCommandManager::RedoStep(int Step)
{
    if (FHistory)
        return FHistory->RedoStep(Step);
    FRedoLock = true;
    // The guard clears the lock even when a command throws; a lock left set would stop Execute
    // from recording.
    const auto unlock = qScopeGuard([this] { FRedoLock = false; });
    for (; Step != 0 && CanRedo(); --Step) {
        ++FLevel;
        FList[size_t(FLevel)]->DoExec();
    }
}

bool TGxCommandManager::CanUndo() const
{
    return FHistory ? FHistory->CanUndo() : FLevel >= 0;
}

bool TGxCommandManager::CanRedo() const
{
    return FHistory ? FHistory->CanRedo() : FLevel < Count() - 1;
}

void TGxCommandManager::GetUndoList(QStringList &AItems) const
{
    if (FHistory)
        return FHistory->GetUndoList(AItems);
    for (int i = FLevel; i >= 0; --i)
        AItems.append(FList[size_t(i)]->Description());
}

void TGxCommandManager::GetRedoList(QStringList &AItems) const
{
    if (FHistory)
        return FHistory->GetRedoList(AItems);
    for (int i = FLevel + 1; i < Count(); ++i)
        AItems.append(FList[size_t(i)]->Description());
}

bool TGxCommandManager::IsCompound() const
{
    return FHistory ? FHistory->IsCompound() : FCurrentCompoundCommand != nullptr;
}

void TGxCommandManager::DeleteCommands(const void *AGrid)
{
    if (FHistory)
        return FHistory->DeleteCommands(AGrid);
    // Walks backwards so that an erase does not shift entries still to be visited. With level 2,
    // removing entries 3 and 1 lowers the level once, to 1, where the former entry 2 now stands.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!FList[size_t(i)]->BelongTo(AGrid))
            continue;
        FList.erase(FList.begin() + i);
        if (i <= FLevel)
            --FLevel;
    }
}

void TGxCommandManager::Clear()
{
    FList.clear();
    FLevel = -1;
}

void TGxCommandManager::SetLinkHistory(TGxCommandManager *AValue)
{
    // Each existing link passed this same test, so the chain has no loop and the walk ends. A null
    // AValue skips it and unlinks.
    for (TGxCommandManager *m = AValue; m; m = m->LinkHistory()) {
        if (m == this)
            throw EGxRuntimeError(QStringLiteral("Command history link leads back to itself"));
    }
    FHistory = AValue;
}
