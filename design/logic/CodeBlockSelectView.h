#pragma once
// "请选择操作": the picker of a new code block's procedure kind. It lists the
// register's visible, captioned kinds offered for the block's scope, in
// registration order, by group ("全部", "打开表单", "表单编辑" for form blocks
// only, "VoIP", "其他"; the group list is kept out of sight, so the list
// shows every group). On OK the new block, holding a procedure of the
// chosen kind, is already in the formula's code block list: an
// assignment's in a condition block, any other in a graph block from the
// data source step "dataSrc1". Main thread.

#include "ApiView.h"
#include "OrviClientProcedure.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUpdateController.h"

class TOrviClientCodeBlock;
class TOrviClientFormula;
class TOrviVornGridNaviTreeView;

class TCodeBlockSelectView : public TApiView
{
public:
    explicit TCodeBlockSelectView(QWidget *AOwner = nullptr);
    ~TCodeBlockSelectView() override;

    // True with the new block, which AFormula owns.
    static bool Execute(TOrviClientFormula &AFormula, TOrviScope ABlockScope, TOrviClientCodeBlock *&ACodeBlock);

    // The groups for the block scope, then the kinds of "全部".
    void InitParam(TOrviClientFormula &AFormula, TOrviScope ABlockScope);
    // The kinds of the group key ("_all": every group), the first current.
    void RefreshProcedureList(const QString &AGroupKey);
    // "确定": without a current kind "请选择一个操作" ("警告") and the picker stays open.
    void ConfirmSelect();

    TOrviVornGridNaviTreeView &GroupView() const { return *FGroupView; }
    TOrviVornGridNaviTreeView &ProcedureListGrid() const { return *FProcedureListGrid; }

private:
    void FillGroups();
    // The block of the current kind, added to the formula.
    TOrviClientCodeBlock *AddCodeBlock() const;

    TOrviVornGridNaviTreeView *FGroupView = nullptr;
    TOrviVornGridNaviTreeView *FProcedureListGrid = nullptr;
    TOrviUpdateController FUpdateCtrl;
    TOrviClientFormula *FClientFormula = nullptr;
    TOrviScope FBlockScope = lsForm;
    TOrviTreeNodeActionHelper FProcedureTypeClickHelper;
};
