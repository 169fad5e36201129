#include "SingleProcedureCodeBlockView.h"

#include "OrviClientProcedureView.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "OrviUpdateScope.h"
#include "TableMapPageControls_p.h"

#include <QtWidgets/QVBoxLayout>

TSingleProcedureCodeBlockView::TSingleProcedureCodeBlockView(QWidget *AOwner) : TOrviClientCodeBlockView(AOwner)
{
    setWindowTitle(QStringLiteral("单操作代码块"));
    auto *layout = new QVBoxLayout(this);
    lblProcedureName = TableMapPageControls::Named<QLabel>(*this, "lblProcedureName");
    layout->addWidget(CreateNameRow({lblProcedureName}));
    pnlProcedure = TableMapPageControls::Named<QWidget>(*this, "pnlProcedure");
    layout->addWidget(pnlProcedure, 1);
}

TSingleProcedureCodeBlockView::~TSingleProcedureCodeBlockView() = default;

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
    FCurProcedurePropertyView = EmbedProcedureView(*FCurProcedure, *pnlProcedure, QStringLiteral("SingeBlock"));
    lblProcedureName->setText(u'(' + FCurProcedurePropertyView->windowTitle() + u')');
}

bool TSingleProcedureCodeBlockView::CheckSave()
{
    return TOrviClientCodeBlockView::CheckSave() && CheckProcedureView(FCurProcedurePropertyView.get());
}

TOrviClientCodeBlock &TSingleProcedureCodeBlockView::SaveCodeBlock()
{
    FCodeBlock->Caption = edtCaption->text().trimmed();
    if (FCurProcedurePropertyView)
        FCurProcedurePropertyView->Save();
    NotifyCodeBlockSaved(*FCodeBlock);
    return *FCodeBlock;
}
