// The grid's command history and the factory that builds its commands.

#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"

TGxGridCommandFactory &TGxGridCommandFactory::Instance()
{
    static TGxGridCommandFactory factory;
    return factory;
}

TVornGridCommandHistory *TGxCustomGrid::CommandHistory() const { return FCommandHistory.data(); }

// The old history forgets this grid's commands.
void TGxCustomGrid::SetCommandHistory(TVornGridCommandHistory *AValue)
{
    if (FCommandHistory.data() == AValue)
        return;
    if (FCommandHistory)
        FCommandHistory->DeleteCommands(this);
    FCommandHistory = AValue;
}

void TGxCustomGrid::ExecuteCommand(std::unique_ptr<TGxGridCommand> ACommand)
{
    TGxCommandManager::Execute(CommandHistory(), std::move(ACommand));
}
