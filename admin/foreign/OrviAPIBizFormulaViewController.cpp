#include "OrviAPIBizFormulaViewController.h"

#include "GxTree.h"
#include "OrviBizFormula.h"
#include "OrviVornGridNaviTreeView.h"

namespace {

enum TApiBizEventNode { abnSave = 1, abnCommitted = 2 };

} // namespace

TOrviAPIBizFormulaViewController::TOrviAPIBizFormulaViewController(TOrviTemplateBizFormula &ABizFormula)
    : TOrviBizEventViewController(&ABizFormula), FBizFormula(ABizFormula)
{
}

void TOrviAPIBizFormulaViewController::UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView)
{
    TGxTree &tree = ATreeView.Tree();
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("保存表单后事件"), abnSave, FBizFormula.GetOnSaveEvent());
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("提交完成后事件"), abnCommitted,
                  FBizFormula.GetSingleEventHandler(QStringLiteral("onCommitted")));
}
