#include "SingleProcedureCodeBlockView.h"

#include "OrviSingleProcedureCodeBlock.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QVBoxLayout>

TSingleProcedureCodeBlockView::TSingleProcedureCodeBlockView(QWidget *AOwner) : TOrviClientCodeBlockView(AOwner)
{
    setWindowTitle(QStringLiteral("单操作代码块"));
    auto *layout = new QVBoxLayout(this);
    lblProcedureName = WidgetKit::Named<QLabel>(*this, "lblProcedureName");
    layout->addWidget(CreateNameRow({lblProcedureName}));
    pnlProcedure = WidgetKit::Named<QWidget>(*this, "pnlProcedure");
    layout->addWidget(pnlProcedure, 1);
}

void TSingleProcedureCodeBlockView::InitCodeBlock(TOrviClientCodeBlock &ACodeBlock)
{
    const TOrviUpdateScope update(UpdateCtrl());
    FSrcBlock = &ACodeBlock;
    FCodeBlock = &dynamic_cast<TOrviSingleProcedureCodeBlock &>(ACodeBlock);
}

void TSingleProcedureCodeBlockView::LoadView()
{
    edtCaption->setText(FCodeBlock->Caption);
    FCurProcedure = FCodeBlock->GetExecuteProcedure();
    if (!FCurProcedure)
        return;
    ShowProcedureView(*FCurProcedure, *pnlProcedure, *lblProcedureName, QStringLiteral("SingeBlock"));
}

TOrviClientCodeBlock &TSingleProcedureCodeBlockView::SaveCodeBlock()
{
    SaveCaptionAndView(*FCodeBlock);
    NotifyCodeBlockSaved(*FCodeBlock);
    return *FCodeBlock;
}
