#include "ConstantDataSrcProcedureView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceDefine.h"
#include "OrviExpressViewBuilder.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTemplate.h"
#include "OrviTemplateHelper.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TConstantDataSrcProcedureView::TConstantDataSrcProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("固定值数据源操作"))
{
    pnlName->layout()->addWidget(WidgetKit::Label(*pnlName, QStringLiteral("本表单数据源")));
    pnlTemplateFunc = WidgetKit::Named<QWidget>(*this, "pnlTemplateFunc");
    layout()->addWidget(pnlTemplateFunc);
    CreateFilterPanel();
    CreateBottomPanel();
    static_cast<QVBoxLayout *>(layout())->addStretch();
}

TConstantDataSrcProcedureView::~TConstantDataSrcProcedureView() = default;

void TConstantDataSrcProcedureView::CreateFilterPanel()
{
    QWidget *panel = WidgetKit::Named<QWidget>(*this, "pnlFilter");
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = WidgetKit::Named<QToolBar>(*panel, "tbrFilter");
    bar->addWidget(WidgetKit::Label(*bar, QStringLiteral("过滤条件： ")));
    btnEditFilter = WidgetKit::Captioned<QToolButton>(*bar, "btnEditFilter", QStringLiteral("编辑"));
    bar->addWidget(btnEditFilter);
    btnClearFilter = WidgetKit::Captioned<QToolButton>(*bar, "btnClearFilter", QStringLiteral("清空"));
    bar->addWidget(btnClearFilter);
    layout->addWidget(bar);
    mmoFilter = WidgetKit::Named<QPlainTextEdit>(*panel, "mmoFilter");
    mmoFilter->setReadOnly(true);
    mmoFilter->setMaximumHeight(90);
    QPalette palette = mmoFilter->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    mmoFilter->setPalette(palette);
    layout->addWidget(mmoFilter);
    this->layout()->addWidget(panel);
    connect(btnEditFilter, &QToolButton::clicked, this, [this] { ShowingException([this] { EditFilter(); }); });
    connect(btnClearFilter, &QToolButton::clicked, this, [this] { ClearFilter(); });
}

void TConstantDataSrcProcedureView::CreateBottomPanel()
{
    chkShowDlg = WidgetKit::Captioned<QCheckBox>(*this, "chkShowDlg", QStringLiteral("显示对话框"));
    chkMultiSelect = WidgetKit::Captioned<QCheckBox>(*this, "chkMultiSelect", QStringLiteral("可多选"));
    chkMultiSelect->setChecked(true);
    chkComposeMultiRecAsOne = WidgetKit::Captioned<QCheckBox>(*this, "chkComposeMultiRecAsOne",
                                                                         QStringLiteral("多选时合成记录为一条"));
    chkComposeMultiRecAsOne->hide();
    chkIncludeHideRow =
        WidgetKit::Captioned<QCheckBox>(*this, "chkIncludeHideRow", QStringLiteral("包含被隐藏的行"));
    chkIncludeHideRow->setChecked(true);
    chkIncludeHideRow->hide();
    pnlBottom = WidgetKit::Row(*this, "pnlBottom",
                                          {chkShowDlg, chkMultiSelect, chkComposeMultiRecAsOne, chkIncludeHideRow});
    layout()->addWidget(pnlBottom);
    connect(chkShowDlg, &QCheckBox::toggled, this, [this] { ShowDlgClick(); });
    connect(chkMultiSelect, &QCheckBox::toggled, this, [this] { MultiSelectClick(); });
    connect(chkComposeMultiRecAsOne, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (UpdateCtrl().IsUpdating())
            return;
        FOperateProcedure->DataSrcDefine().SetIsComposeMultiRecAsOne(AChecked);
        DoChanged();
    });
    connect(chkIncludeHideRow, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TConstantDataSrcProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                              TOrviClientFormula *AClientFormula,
                                              TOrviTemplatePrivilegeList *APrivilegeManager,
                                              IOrviBizTemplate *ATemplate)
{
    TProcedureViewOf::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    FDataSrcClass.reset();
    FSrcTemplateObj = dynamic_cast<TOrviTemplate *>(ATemplate);
    if (!FSrcTemplateObj)
        return;
    if (!SelfData()) {
        const auto *event = dynamic_cast<const TOrviExterialDataSrcEventHandler *>(Event());
        FDataSrcClass =
            TOrviSysDeviceDefineRegister::GetInstance().CreateBizClass(event ? event->GetDataSrcName() : QString());
    } else if (TOrviTableMap *table = SelfTable()) {
        FDataSrcClass = std::make_unique<TOrviTableTemplateWraper>(*table);
        FDataSrcClass->SetName(QStringLiteral("数据源"));
    }
}

TOrviSelfData *TConstantDataSrcProcedureView::SelfData() const
{
    auto *procedure = dynamic_cast<TOrviSelfSrcProcedure *>(FOperateProcedure);
    return procedure ? &procedure->DataSrcDefine() : nullptr;
}

TOrviTableMap *TConstantDataSrcProcedureView::SelfTable() const
{
    return FSrcTemplateObj ? FSrcTemplateObj->FindTableMapByName(SelfData()->ObjClassName) : nullptr;
}

bool TConstantDataSrcProcedureView::IsDetailTable() const
{
    return FSrcTemplateObj && SelfTable() != FSrcTemplateObj->GetMasterTableMap();
}

void TConstantDataSrcProcedureView::InnerInitView()
{
    const TOrviConstantDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    edtName->setText(FOperateProcedure->Caption);
    mmoFilter->setPlainText(define.Filter());
    pnlBottom->setVisible(FOperateProcedure->IsAllowShowDlg(SrcTemplate()));
    if (!pnlBottom->isHidden()) {
        chkShowDlg->setChecked(define.IsShowDlg);
        chkMultiSelect->setChecked(define.IsMultiSelect);
    }
    chkComposeMultiRecAsOne->setChecked(define.IsComposeMultiRecAsOne());
    if (const TOrviSelfData *data = SelfData()) {
        chkIncludeHideRow->setVisible(IsDetailTable());
        chkIncludeHideRow->setChecked(data->IsIncludeHideRow);
        chkComposeMultiRecAsOne->setVisible(!chkIncludeHideRow->isHidden());
        chkShowDlg->setVisible(!chkIncludeHideRow->isHidden());
    }
    UpdateMultiSelectVisible();
}

void TConstantDataSrcProcedureView::UpdateMultiSelectVisible()
{
    chkMultiSelect->setVisible(!chkShowDlg->isHidden() && chkShowDlg->isChecked());
}

void TConstantDataSrcProcedureView::ShowDlgClick()
{
    if (UpdateCtrl().IsUpdating())
        return;
    FOperateProcedure->DataSrcDefine().IsShowDlg = chkShowDlg->isChecked();
    UpdateMultiSelectVisible();
    DoChanged();
}

void TConstantDataSrcProcedureView::MultiSelectClick()
{
    if (UpdateCtrl().IsUpdating())
        return;
    FOperateProcedure->DataSrcDefine().IsMultiSelect = chkMultiSelect->isChecked();
    if (chkMultiSelect->isChecked()) {
        chkShowDlg->setChecked(true);
        FOperateProcedure->DataSrcDefine().IsShowDlg = true;
    }
    DoChanged();
}

void TConstantDataSrcProcedureView::EditFilter()
{
    if (!FDataSrcClass || !TOrviExpressViewBuilder::BuildExpressView(this, GetBizPageService(), false, FExpressView))
        return;
    if (dynamic_cast<TOrviCliboardSrcProcedure *>(FOperateProcedure))
        FExpressView->UpdateSelectData(*FDataSrcClass, QStringLiteral("剪贴板数据源"));
    else if (dynamic_cast<TOrviEventDataSrcProcedure *>(FOperateProcedure))
        FExpressView->UpdateSelectData(*FDataSrcClass, QStringLiteral("设备数据源"));
    else if (const TOrviTableMap *table = SelfTable(); table && IsDetailTable())
        FExpressView->UpdateSelectData(*FSrcTemplateObj, *table);
    FExpressView->SetExpressStr(mmoFilter->toPlainText());
    if (!FExpressView->ShowDlg())
        return;
    mmoFilter->setPlainText(FExpressView->ExpressStr());
    FOperateProcedure->DataSrcDefine().SetFilter(FExpressView->ExpressStr());
    DoChanged();
}

void TConstantDataSrcProcedureView::ClearFilter()
{
    if (!QueryYesNoMsg(QStringLiteral("是否清空过滤条件?"), QStringLiteral("询问")))
        return;
    mmoFilter->clear();
    FOperateProcedure->DataSrcDefine().SetFilter(QString());
    DoChanged();
}

QObject *TConstantDataSrcProcedureView::Save()
{
    TOrviConstantDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    FOperateProcedure->Caption = edtName->text();
    if (!FOperateProcedure->IsAllowShowDlg(SrcTemplate())) {
        define.IsShowDlg = false;
        define.IsMultiSelect = false;
    }
    if (TOrviSelfData *data = SelfData())
        data->IsIncludeHideRow = IsDetailTable() && chkIncludeHideRow->isChecked();
    DoChanged();
    return nullptr;
}

void TConstantDataSrcProcedureView::UpdateToSimpleStyle()
{
    TNamedDataSrcConfigView::UpdateToSimpleStyle();
    pnlTemplateFunc->hide();
}

IOrviBizClass *TConstantDataSrcProcedureView::GetDataSrcClass()
{
    if (!FDataSrcClass)
        return nullptr;
    TOrviTemplateHelper::FixedupClientRuntTimeSysFields(*FDataSrcClass->GetMasterTableMap());
    return FDataSrcClass.get();
}
