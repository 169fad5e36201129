#include "ConditionCodeBlockView.h"

#include "OrviClientCodeBlock.h"
#include "OrviSystemCodeBlockList.h"
#include "WidgetKit.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TConditionCodeBlockView::TConditionCodeBlockView(QWidget *AOwner) : TOrviClientCodeBlockView(AOwner)
{
    setWindowTitle(QStringLiteral("条件代码块"));
    auto *layout = new QVBoxLayout(this);
    lblProcedureName = WidgetKit::Named<QLabel>(*this, "lblProcedureName");
    lblSystemPreset = CreateSystemPresetLabel();
    layout->addWidget(CreateNameRow({lblProcedureName, lblSystemPreset}));
    layout->addWidget(CreateConditionRow("pnlCondition", "mmoCondigion", mmoCondigion, "btnEditCondition",
                                         [this] { EditExecuteCondition(); }));
    pnlProcedure = WidgetKit::Named<QWidget>(*this, "pnlProcedure");
    (new QVBoxLayout(pnlProcedure))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlProcedure, 1);
}

void TConditionCodeBlockView::InitCodeBlock(TOrviClientCodeBlock &ACodeBlock)
{
    lblSystemPreset->setVisible(TOrviSystemCodeBlockList::IsSystem(&ACodeBlock));
    FOperateCodeBlock = &dynamic_cast<TOrviConditionCodeBlock &>(CloneCodeBlock(ACodeBlock));
}

void TConditionCodeBlockView::LoadView()
{
    edtCaption->setText(FOperateCodeBlock->Caption);
    TOrviExecute *last =
        FOperateCodeBlock->ExecuteList().Count() > 0 ? FOperateCodeBlock->ExecuteList().Last() : nullptr;
    if (!last || !last->ExecuteProcedure()) {
        pnlProcedure->layout()->addWidget(WidgetKit::Captioned<QLabel>(
            *pnlProcedure, "lblProcedureLost", QStringLiteral("警告: 处理莫名丢失了，请删除并重新定义!")));
        lblProcedureName->clear();
        return;
    }
    FCurExecute = last;
    ShowProcedureView(*FCurExecute->ExecuteProcedure(), *pnlProcedure, *lblProcedureName,
                      QStringLiteral("CondtionBlock"));
    mmoCondigion->setPlainText(FCurExecute->Condition);
}

void TConditionCodeBlockView::EditExecuteCondition()
{
    if (FCurExecute)
        EditCondition(FCurExecute->Condition, *mmoCondigion);
}

TOrviClientCodeBlock &TConditionCodeBlockView::SaveCodeBlock()
{
    SaveCaptionAndView(*FOperateCodeBlock);
    return SaveClone(TPresetScope::ThisEvent);
}
