#pragma once
// The undo history of a shape document being designed: a bounded list of
// steps with the position of the last step done. A new step after undos
// discards the undone steps; once the list holds limit + 1 steps each new
// one pushes out the oldest. Steps that undoing or redoing a step brings
// about (the shape it deletes or recreates) are not steps of their own.

#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

// One undoable step.
class IOrviOperationStep : public virtual IInterface
{
public:
    virtual QString OperationType() = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
};

class IOrviHistorySupport : public virtual IInterface
{
public:
    virtual int GetCount() = 0;
    virtual int GetCurrentIndex() = 0;
    // Null outside 0..count - 1.
    virtual TspRef<IOrviOperationStep> GetStep(int AIndex) = 0;
    // Records a step that has just been performed; null is ignored.
    virtual void Operation(IOrviOperationStep *AStep) = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
};

class TOrviOperationMgr : public TspInterfacedObject, public virtual IOrviHistorySupport
{
public:
    // A limit of 0 or less holds 20.
    explicit TOrviOperationMgr(int AMaxCount);

    int GetCount() override { return int(FList.size()); }
    int GetCurrentIndex() override { return FCurrent; }
    TspRef<IOrviOperationStep> GetStep(int AIndex) override;
    void Operation(IOrviOperationStep *AStep) override;
    // The current step undoes itself and the position moves back, whatever it answered.
    bool Undo() override;
    bool Redo() override;
    bool CanUndo() override { return FCurrent >= 0; }
    bool CanRedo() override { return FCurrent < GetCount() - 1; }

private:
    // Runs a step's undo or redo; what it records meanwhile is dropped.
    bool Replay(const std::function<bool()> &AStep);

    std::vector<TspRef<IOrviOperationStep>> FList;
    int FMaxCount;
    int FCurrent = -1;
    bool FReplaying = false;
};
