#include "DelFormByCondView.h"

#include "OrviDelFormByConditionProcedure.h"
#include "OrviParamBindHelper.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TDelFormByCondView::TDelFormByCondView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("删除表单"), QStringLiteral("请选择一个要删除的表单模板"),
                            QStringLiteral("匹配条件"), std::make_unique<TOrviBizClassParamBindHelper>())
{
    FTemplateChooser->SetPickerTitle(QStringLiteral("表单模板选择"));
    lblNoCondition = WidgetKit::Label(*this, QStringLiteral("注: 没有匹配条件，将不执行删除"));
    lblNoCondition->setObjectName(QStringLiteral("lblNoCondition"));
    layout()->addWidget(lblNoCondition);
    FParamBindHelper->OnChanged = [this](TOrviParamBindManager &) {
        UpdateNoConditionHint();
        HelperChanged();
    };
}

void TDelFormByCondView::SetTemplateName(const QString &AName)
{
    FOperateProcedure->TemplateName = AName;
}

TOrviParamBindManager &TDelFormByCondView::ParamBindList()
{
    return FOperateProcedure->GetParamBindList();
}

void TDelFormByCondView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FOpenTemplate = nullptr;
    // A template picked when asked becomes the one to open there.
    if (TOrviUserTemplate *loaded = FTemplateChooser->LoadOrAsk(FOperateProcedure->TemplateName))
        FOpenTemplate = loaded;
    ShowOpenTemplate();
}

void TDelFormByCondView::BindGrid()
{
    TOrviTemplateBindView::BindGrid();
    UpdateNoConditionHint();
}

void TDelFormByCondView::UpdateNoConditionHint()
{
    lblNoCondition->setVisible(ParamBindList().Count() == 0);
}

QObject *TDelFormByCondView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    DoChanged();
    return nullptr;
}
