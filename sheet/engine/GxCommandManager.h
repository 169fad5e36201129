#pragma once

#include <QtCore/qcontainerfwd.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

class TGxGridCommand;
class TGxCompoundCommand;

// A bounded history of executed commands with a current level: undo walks
// back from it, redo forward. Commands executed between BeginCompoundCommand
// and EndCompoundCommand form one step, and compounds nest.
//
// A manager linked to another (LinkHistory) forwards everything to it, so that
// the grids of one document share one history; the link clears itself when
// the other manager is destroyed.
//
// The manager owns every recorded command; a command handed to Execute or Add
// is the manager's from then on, and one that raises while it runs is freed.
class TGxCommandManager : public QObject
{
public:
    explicit TGxCommandManager(QObject *AOwner = nullptr);
    ~TGxCommandManager() override;

    virtual void BeginCompoundCommand(const QString &ADescription);
    virtual void BeginCompoundCommand(std::unique_ptr<TGxCompoundCommand> ACompoundCommand);
    // Raises EGxRuntimeError when no compound command is open.
    virtual void EndCompoundCommand();
    // Records without running: AlreadExecuted makes it the last undo step,
    // otherwise it becomes the next redo step.
    virtual void Add(std::unique_ptr<TGxGridCommand> ACommand, bool AlreadExecuted);
    // Runs and records ACommand; during a redo it is run and freed.
    virtual void Execute(std::unique_ptr<TGxGridCommand> ACommand);
    // Without a manager the command is run and freed.
    static void Execute(TGxCommandManager *ACommandManager, std::unique_ptr<TGxGridCommand> ACommand);

    void Undo() { UndoStep(1); }
    void Redo() { RedoStep(1); }
    // A negative Step means as many as possible.
    virtual void UndoStep(int Step);
    virtual void RedoStep(int Step);
    virtual bool CanUndo() const;
    virtual bool CanRedo() const;
    // Appends the descriptions, the latest undo step first.
    virtual void GetUndoList(QStringList &AItems) const;
    // Appends the descriptions, the next redo step first.
    virtual void GetRedoList(QStringList &AItems) const;
    virtual bool IsCompound() const;
    // Frees every command that works on AGrid, keeping the level on the same
    // last executed command.
    virtual void DeleteCommands(const void *AGrid);
    // Frees this manager's own commands, even when linked.
    void Clear();

    int MaxCount() const { return FMaxCount; }
    void SetMaxCount(int AValue) { FMaxCount = AValue; }
    TGxCommandManager *LinkHistory() const { return FHistory.data(); }
    // Raises EGxRuntimeError when the link would lead back to this manager.
    void SetLinkHistory(TGxCommandManager *AValue);

    // The manager's own history, oldest first, and the index of the last
    // executed command (-1 when nothing can be undone).
    int Count() const { return int(FList.size()); }
    TGxGridCommand *Command(int AIndex) const;
    int Level() const { return FLevel; }

private:
    int AddLimited(std::unique_ptr<TGxGridCommand> ACommand);
    void DropRedoSteps();
    void ExecuteCompound(std::unique_ptr<TGxCompoundCommand> ACommand);

    std::vector<std::unique_ptr<TGxGridCommand>> FList;
    int FLevel = -1;
    int FMaxCount = 30;
    TGxCompoundCommand *FCurrentCompoundCommand = nullptr;
    // Open compounds, outermost first; the outermost is owned here until it
    // is recorded, the inner ones by their parents.
    std::vector<TGxCompoundCommand *> FCompoundCommandStack;
    std::unique_ptr<TGxCompoundCommand> FOpenCompound;
    QPointer<TGxCommandManager> FHistory;
    bool FRedoLock = false;
};

// The manager as the designers place it on a form.
class TVornGridCommandHistory : public TGxCommandManager
{
public:
    using TGxCommandManager::TGxCommandManager;
};
