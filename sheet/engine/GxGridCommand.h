#pragma once

#include <QtCore/QString>

// An undoable edit: it executes itself, reverts itself and describes itself
// for the Undo and Redo menus. A history keeps it between undo and redo.
class TGxGridCommand
{
public:
    TGxGridCommand();
    virtual ~TGxGridCommand();
    TGxGridCommand(const TGxGridCommand &) = delete;
    TGxGridCommand &operator=(const TGxGridCommand &) = delete;

    QString Description() const { return GetDescription(); }
    // The type name, by default the class name.
    virtual QString GetCommandName() const;
    // Whether the command can be kept in a history.
    virtual bool IsSupported() const { return true; }
    // Whether the command works on AGrid (a grid or a designer object).
    virtual bool BelongTo(const void *AGrid) const = 0;

    // BeforeExec, Exec, AfterExec; afterwards IsFirstExec is false.
    void DoExec();
    // BeforeUndo, Undo, AfterUndo.
    void DoUndo();

    bool IsCompounded() const { return FIsCompounded; }
    // True until the first run ends: a command captures its state then and
    // restores it on later runs (redo).
    bool IsFirstExec() const { return FIsFirstExec; }

protected:
    // By default the class name.
    virtual QString GetDescription() const;
    virtual void Exec() = 0;
    virtual void Undo() = 0;
    virtual void BeforeExec() {}
    virtual void AfterExec() {}
    virtual void BeforeUndo() {}
    virtual void AfterUndo() {}

private:
    friend class TGxCompoundCommand;
    friend class TGxCommandManager;

    void FinishExec();

    bool FIsCompounded = false;
    bool FIsFirstExec = true;
};
