#include "DelFormByCondView.h"

#include "GxCustomDataGrid.h"
#include "OrviDelFormByConditionProcedure.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "TableMapPageControls_p.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TDelFormByCondView::TDelFormByCondView(QWidget *AOwner)
    : TParamProcedureView(AOwner), FParamBindHelper(std::make_unique<TOrviBizClassParamBindHelper>())
{
    using namespace TableMapPageControls;
    setWindowTitle(QStringLiteral("删除表单"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    FTemplateChooser = std::make_unique<TOrviTemplateChooser>(*this, QStringLiteral("请选择一个要删除的表单模板"),
                                                              [this] { ChangeTemplate(); });
    FTemplateChooser->SetPickerTitle(QStringLiteral("表单模板选择"));
    auto *pages = Named<QTabWidget>(*this, "pgcParamBind");
    QWidget *page = Named<QWidget>(*pages, "tsParamBind");
    gridParamBind = OrviParamBindGrid::Create(*page, "gridParamBind");
    (new QVBoxLayout(page))->addWidget(gridParamBind);
    pages->addTab(page, QStringLiteral("匹配条件"));
    layout()->addWidget(pages);
    lblNoCondition = Label(*this, QStringLiteral("注: 没有匹配条件，将不执行删除"));
    lblNoCondition->setObjectName(QStringLiteral("lblNoCondition"));
    layout()->addWidget(lblNoCondition);
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
    FParamBindHelper->OnChanged = [this](TOrviParamBindManager &) {
        UpdateNoConditionHint();
        HelperChanged();
    };
}

TDelFormByCondView::~TDelFormByCondView() = default;

void TDelFormByCondView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviDelFormByConditionProcedure &>(AProcedure);
}

void TDelFormByCondView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FOpenTemplate = nullptr;
    // A template picked when asked becomes the chosen one there.
    if (TOrviUserTemplate *loaded = FTemplateChooser->LoadOrAsk(FOperateProcedure->TemplateName))
        FOpenTemplate = loaded;
    FTemplateChooser->ShowTemplate(FOpenTemplate);
    BindGrid();
}

void TDelFormByCondView::BindGrid()
{
    FParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->GetParamBindList());
    UpdateNoConditionHint();
}

void TDelFormByCondView::ChangeTemplate()
{
    TOrviUserTemplate *picked = FTemplateChooser->SelectOther(FOpenTemplate);
    if (!picked)
        return;
    FOpenTemplate = picked;
    FOperateProcedure->TemplateName = picked->GetName();
    FTemplateChooser->ShowTemplate(picked);
    FOperateProcedure->GetParamBindList().Clear();
    BindGrid();
    DoChanged();
}

void TDelFormByCondView::UpdateNoConditionHint()
{
    lblNoCondition->setVisible(FOperateProcedure->GetParamBindList().Count() == 0);
}

QObject *TDelFormByCondView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    DoChanged();
    return nullptr;
}
