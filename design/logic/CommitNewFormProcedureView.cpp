#include "CommitNewFormProcedureView.h"

#include "OrviFormNavigateProcedures.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

TCommitNewFormProcedureView::TCommitNewFormProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("新建表单"), QStringLiteral("请选择一个要新建的表单模板"),
                            QStringLiteral("填充初始值"), std::make_unique<TOrviBizClasInitValueParamBindHelper>())
{
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*tsParamBind);
    buttons.Up->setVisible(false);
    buttons.Down->setVisible(false);
    static_cast<QBoxLayout *>(tsParamBind->layout())->insertWidget(0, buttons.Bar);
    chkAsyncPost = WidgetKit::Captioned<QCheckBox>(*this, "chkAsyncPost", QStringLiteral("异步提交"));
    layout()->addWidget(chkAsyncPost);
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { FParamBindHelper->DelSelectRow(); });
    connect(chkAsyncPost, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TCommitNewFormProcedureView::SetTemplateName(const QString &AName)
{
    FOperateProcedure->TemplateName = AName;
}

TOrviParamBindManager &TCommitNewFormProcedureView::ParamBindList()
{
    return FOperateProcedure->GetParamBindList();
}

void TCommitNewFormProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    chkAsyncPost->setChecked(FOperateProcedure->IsAsync);
    const QString &name = FOperateProcedure->TemplateName;
    if (TOrviTemplateChooser::IsOwnTemplateName(name)) {
        FOpenTemplate = SrcTemplate();
        FTemplateChooser->ShowTemplate(name, FOpenTemplate != nullptr);
        BindGrid();
        return;
    }
    FOpenTemplate = name.isEmpty() ? nullptr : FTemplateChooser->TemplateBuffer().GetTemplate(name);
    ShowOpenTemplate();
}

QObject *TCommitNewFormProcedureView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->IsAsync = chkAsyncPost->isChecked();
    DoChanged();
    return nullptr;
}
