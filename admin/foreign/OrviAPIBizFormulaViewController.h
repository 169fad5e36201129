#pragma once
// The business formula manager's event tree of a proxy template: the
// events after the form was saved and after a commit finished. The code
// block editor offers new and modified own records there, not deleted
// ones. The formula is edited in place. Main thread.

#include "OrviBizEventViewController.h"

class TOrviAPIBizFormulaViewController : public TOrviBizEventViewController
{
public:
    explicit TOrviAPIBizFormulaViewController(TOrviTemplateBizFormula &ABizFormula);

    TOrviSelfDataSrcActions GetSelfFormDeltaDataLimitActions() const override { return {sdaDelete}; }
    // "保存表单后事件" (id 1, "onSave") and "提交完成后事件" (id 2, "onCommitted"),
    // each made when missing.
    void UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView) override;

private:
    TOrviTemplateBizFormula &FBizFormula;
};
