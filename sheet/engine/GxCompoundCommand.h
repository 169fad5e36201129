#pragma once

#include "GxGridCommand.h"

#include <memory>
#include <vector>

// Several commands that form one undo step. It owns its sub-commands, runs
// them in order and reverts them last first.
class TGxCompoundCommand : public TGxGridCommand
{
public:
    explicit TGxCompoundCommand(const QString &ADescription = QString());
    ~TGxCompoundCommand() override;

    // Appends ACommand and marks it compounded.
    void AddSubCommand(std::unique_ptr<TGxGridCommand> ACommand);
    int Count() const { return int(FList.size()); }
    TGxGridCommand *SubCommand(int AIndex) const { return FList.at(size_t(AIndex)).get(); }

    QString GetCommandName() const override;
    // True when any sub-command belongs to AGrid.
    bool BelongTo(const void *AGrid) const override;

protected:
    QString GetDescription() const override { return FDescription; }
    void Exec() override;
    void Undo() override;

private:
    friend class TGxCommandManager;

    QString FDescription;
    std::vector<std::unique_ptr<TGxGridCommand>> FList;
};
