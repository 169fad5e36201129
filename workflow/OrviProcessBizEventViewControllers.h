#pragma once
// The event trees of the business formula manager for the process
// designer: a task's formula ("任务完成前" only once it holds blocks,
// "任务完成后", "撤销") and the start event's ("流程开始"). Both edit the
// formula in place and open no code block as acting on the form's own
// changed records.

#include "OrviBizEventViewController.h"

class TOrviProcessEventBizFormula;
class TOrviProcessTaskBizFormula;

class TOrviTaskBizFormulaBizEventViewController : public TOrviBizEventViewController
{
public:
    explicit TOrviTaskBizFormulaBizEventViewController(TOrviProcessTaskBizFormula &ABizFormula);

    bool IsSelfFormDeltaData() const override { return false; }
    void UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView) override;

private:
    TOrviProcessTaskBizFormula &FBizFormula;
};

class TOrviProcessEventBizFormulaViewController : public TOrviBizEventViewController
{
public:
    explicit TOrviProcessEventBizFormulaViewController(TOrviProcessEventBizFormula &ABizFormula);

    bool IsSelfFormDeltaData() const override { return false; }
    void UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView) override;

private:
    TOrviProcessEventBizFormula &FBizFormula;
};
