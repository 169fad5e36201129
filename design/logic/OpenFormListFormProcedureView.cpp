/*
 * Edits the caption and target of the procedure, copying both into the controls in InnerInitView
 * and back to the procedure in Save, with the target row handled by TOrviTargetCtrlHelper.
 */
#include "OpenFormListFormProcedureView.h"

#include "OrviFormNavigateProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTargetCtrlHelper.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TOpenFormListFormProcedureView::TOpenFormListFormProcedureView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    setWindowTitle(QStringLiteral("新建表单"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    FTargetCtrlHelper = TOrviTargetCtrlHelper::AddTargetRow(*this);
    static_cast<QVBoxLayout *>(layout())->addStretch();
}

TOpenFormListFormProcedureView::~TOpenFormListFormProcedureView() = default;

void TOpenFormListFormProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FTargetCtrlHelper->UpdateView(FOperateProcedure->Target);
}

QObject *TOpenFormListFormProcedureView::Save()
{
    // Edits stay in the controls until this point; DoChanged comes last so that it runs with both
    // new values in place.
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->Target = FTargetCtrlHelper->GetTarget();
    DoChanged();
    return nullptr;
}
