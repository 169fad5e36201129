#include "CommitNewFormProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "TableMapPageControls_p.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TCommitNewFormProcedureView::TCommitNewFormProcedureView(QWidget *AOwner)
    : TParamProcedureView(AOwner), FParamBindHelper(std::make_unique<TOrviBizClasInitValueParamBindHelper>())
{
    using namespace TableMapPageControls;
    setWindowTitle(QStringLiteral("新建表单"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    FTemplateChooser = std::make_unique<TOrviTemplateChooser>(*this, QStringLiteral("请选择一个要新建的表单模板"),
                                                              [this] { ChangeTemplate(); });
    auto *pages = Named<QTabWidget>(*this, "pgcParamBind");
    QWidget *page = Named<QWidget>(*pages, "tsParamBind");
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*page);
    buttons.Up->setVisible(false);
    buttons.Down->setVisible(false);
    gridParamBind = OrviParamBindGrid::Create(*page, "gridParamBind");
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(buttons.Bar);
    pageLayout->addWidget(gridParamBind, 1);
    pages->addTab(page, QStringLiteral("填充初始值"));
    layout()->addWidget(pages);
    chkAsyncPost = Captioned<QCheckBox>(*this, "chkAsyncPost", QStringLiteral("异步提交"));
    layout()->addWidget(chkAsyncPost);
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { FParamBindHelper->DelSelectRow(); });
    connect(chkAsyncPost, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

TCommitNewFormProcedureView::~TCommitNewFormProcedureView() = default;

void TCommitNewFormProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviCommitNewFormProcedure &>(AProcedure);
}

void TCommitNewFormProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    chkAsyncPost->setChecked(FOperateProcedure->IsAsync);
    const QString &name = FOperateProcedure->TemplateName;
    if (name == u"本表单" || name == u"本模板") {
        FOpenTemplate = SrcTemplate();
        FTemplateChooser->ShowTemplate(name, FOpenTemplate != nullptr);
    } else {
        FOpenTemplate = name.isEmpty() ? nullptr : FTemplateChooser->TemplateBuffer().GetTemplate(name);
        FTemplateChooser->ShowTemplate(FOpenTemplate);
    }
    BindGrid();
}

void TCommitNewFormProcedureView::BindGrid()
{
    FParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->GetParamBindList());
}

void TCommitNewFormProcedureView::ChangeTemplate()
{
    TOrviUserTemplate *picked = FTemplateChooser->SelectOther(FOpenTemplate);
    if (!picked)
        return;
    FOpenTemplate = picked;
    FOperateProcedure->TemplateName = picked->GetName();
    DoChanged();
    FTemplateChooser->ShowTemplate(picked);
    FOperateProcedure->GetParamBindList().Clear();
    BindGrid();
    DoChanged();
}

QObject *TCommitNewFormProcedureView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->IsAsync = chkAsyncPost->isChecked();
    DoChanged();
    return nullptr;
}
