#pragma once
// The command base of the designers: every change a designer makes to a
// template and to its sheets runs as one of these in the grid history.

#include "GxCompoundCommand.h"

#include <functional>
#include <memory>

// A designer command works on designer objects, never on one grid, so the
// history keeps it when a grid is removed.
class TOrviCmd : public TGxGridCommand
{
public:
    bool BelongTo(const void *) const override { return false; }
};

class TOrviGridCmd : public TOrviCmd
{
};

// Whether a template change also gives the field cells the kinds of their
// field types.
enum class TOrviAdjustGrid { No, Yes };

// The facade through which views run their changes as captioned steps.
class TOrviCommandManager
{
public:
    virtual ~TOrviCommandManager() = default;
    virtual void ExecuteCommand(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption) = 0;
    virtual void ExecuteCompoundCommand(std::unique_ptr<TGxGridCommand> ACmd1, std::unique_ptr<TGxGridCommand> ACmd2,
                                        const QString &ACaption) = 0;
};

// One designer step under its caption. After it ran (first time and each
// redo) the view counts as changed and is refreshed when asked; after an undo
// it is refreshed and gets back the changed flag it had before the step.
class TOrviUpdateTemplateViewCmd : public TGxCompoundCommand
{
public:
    using TNotifyEvent = std::function<void(void *ASender)>;
    using TSetIsChanged = std::function<void(bool AValue)>;

    using TGxCompoundCommand::TGxCompoundCommand;

    bool IsNeedUpdateView() const { return FIsNeedUpdateView; }
    void SetIsNeedUpdateView(bool AValue) { FIsNeedUpdateView = AValue; }
    bool OldIsChanged() const { return FOldIsChanged; }
    void SetOldIsChanged(bool AValue) { FOldIsChanged = AValue; }
    TNotifyEvent OnUpdateView;
    TSetIsChanged OnSetIsChanged;

protected:
    void AfterExec() override;
    void AfterUndo() override;

private:
    void UpdateView();
    void SetIsChanged(bool AValue);

    bool FOldIsChanged = false;
    bool FIsNeedUpdateView = false;
};
