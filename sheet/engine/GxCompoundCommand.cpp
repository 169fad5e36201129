#include "GxCompoundCommand.h"

#include <algorithm>

TGxCompoundCommand::TGxCompoundCommand(const QString &ADescription)
    : FDescription(ADescription)
{
}

TGxCompoundCommand::~TGxCompoundCommand() = default;

void TGxCompoundCommand::AddSubCommand(std::unique_ptr<TGxGridCommand> ACommand)
{
    ACommand->FIsCompounded = true;
    FList.push_back(std::move(ACommand));
}

QString TGxCompoundCommand::GetCommandName() const
{
    return QStringLiteral("CompoundCommand");
}

bool TGxCompoundCommand::BelongTo(const void *AGrid) const
{
    return std::any_of(FList.begin(), FList.end(),
                       [AGrid](const auto &ACommand) { return ACommand->BelongTo(AGrid); });
}

void TGxCompoundCommand::Exec()
{
    // Commands that a sub-command executes while this one is open are
    // appended to it and have already run, so only the first count runs here.
    const size_t count = FList.size();
    for (size_t i = 0; i < count; ++i)
        FList[i]->DoExec();
}

void TGxCompoundCommand::Undo()
{
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        (*it)->DoUndo();
}
