#pragma once
// "选择要引用的公式": the picker of a code block that exists already, to
// reference it or to copy it: the built-in blocks ("系统内置") and the
// formula's own ("用户自定义", shown first), each offered for the block's
// scope. "确定" (or a double click) answers the block itself, "复制为新公式"
// a copy of it already added to the formula. Main thread.

#include "ApiView.h"
#include "OrviClientProcedure.h"

class QTabWidget;
class TOrviClientCodeBlock;
class TOrviClientFormula;
class TOrviVornGridNaviTreeView;

class TExistCodeBlocksSelectView : public TApiView
{
public:
    explicit TExistCodeBlocksSelectView(QWidget *AOwner = nullptr);
    ~TExistCodeBlocksSelectView() override;

    // True with the chosen block (IsAddRef) or its copy.
    static bool Execute(TOrviClientFormula &AFormula, TOrviScope ABlockScope, bool &IsAddRef,
                        TOrviClientCodeBlock *&ACodeBlock);

    void InitParam(TOrviClientFormula &AFormula, TOrviScope ABlockScope);
    // Closes with OK when the active tab's list has a current row, else
    // shows "请选择一个操作" ("警告").
    void ConfirmSelect(bool IsAddRef);

    TOrviVornGridNaviTreeView &SysBlockListGrid() const { return *FSysBlockListGrid; }
    TOrviVornGridNaviTreeView &UserBlockListGrid() const { return *FUserBlockListGrid; }
    QTabWidget &Pages() const { return *FPages; }

private:
    TOrviVornGridNaviTreeView &ActiveList() const;
    // The active list's current block; none without a current row.
    TOrviClientCodeBlock *CurrentBlock() const;

    QTabWidget *FPages = nullptr;
    TOrviVornGridNaviTreeView *FSysBlockListGrid = nullptr;
    TOrviVornGridNaviTreeView *FUserBlockListGrid = nullptr;
    bool FIsAddRef = true;
    TOrviClientFormula *FClientFormula = nullptr;
};
