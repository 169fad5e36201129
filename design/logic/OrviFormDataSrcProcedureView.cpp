/*
 * Holds the template to open in FOpenTemplate and keeps the template row, the result page and the
 * result controller in line with it. A derived view builds its controls in order: template and
 * target rows, CreateConfigPages, its own pages, then CreateResultPage. Filling loads the template
 * first and then calls UpdateResultView, which hands FOpenTemplate to the controller. A template
 * picked later reaches the controller through OpenTemplateChanged.
 */
#include "OrviFormDataSrcProcedureView.h"

#include "ErrorView.h"
#include "OrviBizClass.h"
#include "OrviImageComboBox.h"
#include "OrviNewFormProcedure.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTargetCtrlHelper.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

// The layout is needed from the start, since CreateConfigPages adds the page control through
// layout().
TOrviFormDataSrcProcedureView::TOrviFormDataSrcProcedureView(QWidget *AOwner) : TOrviDataSrcConfigView(AOwner)
{
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
}

// Defined here because the header only forward-declares some of the classes held by unique_ptr,
// and deleting them needs their full types.
TOrviFormDataSrcProcedureView::~TOrviFormDataSrcProcedureView() = default;

void TOrviFormDataSrcProcedureView::CreateTemplateRows(const QString &AHint)
{
    pnlName = OrviProcedureViewControls::AddNamePanel(*this, edtName);
    // The callback ends in the pure virtual ChangeTemplate, so it must not fire before the derived
    // view is fully constructed.
    FTemplateChooser = std::make_unique<TOrviTemplateChooser>(*this, AHint, [this] { ChangeTemplate(); });
}

void TOrviFormDataSrcProcedureView::CreateTargetRow()
{
    FTargetCtrlHelper = TOrviTargetCtrlHelper::AddTargetRow(*this);
}

QTabWidget &TOrviFormDataSrcProcedureView::CreateConfigPages()
{
    pgcConfig = WidgetKit::Named<QTabWidget>(*this, "pgcConfig");
    layout()->addWidget(pgcConfig);
    return *pgcConfig;
}

void TOrviFormDataSrcProcedureView::CreateResultPage()
{
    using namespace WidgetKit;
    tabSheetResult = Named<QWidget>(*pgcConfig, "tabSheetResult");
    QWidget &page = *tabSheetResult;
    cbbReturnFormData = Named<TOrviImageComboBox>(page, "cbbReturnFormData");
    chkIsComposeMultiRecAsOne =
        Captioned<QCheckBox>(page, "chkIsComposeMultiRecAsOne", QStringLiteral("多记录合为一条记录"));
    auto *bar = Named<QToolBar>(page, "tbrFilter");
    bar->addWidget(Label(*bar, QStringLiteral("过滤条件：  ")));
    btnEditFilter = Captioned<QToolButton>(*bar, "btnEditFilter", QStringLiteral("编辑"));
    bar->addWidget(btnEditFilter);
    btnClearFilter = Captioned<QToolButton>(*bar, "btnClearFilter", QStringLiteral("清空"));
    bar->addWidget(btnClearFilter);
    mmoFilter = Named<QPlainTextEdit>(page, "mmoFilter");
    mmoFilter->setReadOnly(true);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Row(page, "pnlReturnFormData",
                          {Label(page, QStringLiteral("返回值:")), cbbReturnFormData, chkIsComposeMultiRecAsOne}));
    layout->addWidget(bar);
    layout->addWidget(mmoFilter, 1);
    pgcConfig->addTab(tabSheetResult, QStringLiteral("返回结果"));
    // Hiding goes by index, so the page has to be added first. It stays hidden until
    // UpdateResultView or UpdateToSimpleStyle shows it.
    pgcConfig->setTabVisible(pgcConfig->indexOf(tabSheetResult), false);
    // Index 0 is the view's own first page, provided that page was added before this call.
    pgcConfig->setCurrentIndex(0);
}

QString TOrviFormDataSrcProcedureView::GetResultRootAlias() const
{
    return FOpenTemplate ? QStringLiteral("%1的基本信息").arg(FOpenTemplate->GetName()) : QString();
}

bool TOrviFormDataSrcProcedureView::IsDataSrcExtraPropApply(const TOrviSelfData &ADataSrc)
{
    if (!FOpenTemplate || ADataSrc.ObjClassName.isEmpty())
        return false;
    const IOrviBizClass *table = FOpenTemplate->FindBizClassByName(ADataSrc.ObjClassName);
    // A table the template does not know counts as not being the master, so the answer is true for
    // it. The null test also guards the IsSame call.
    return !table || !table->IsSame(FOpenTemplate->GetMasterBizClass());
}

bool TOrviFormDataSrcProcedureView::SelectOpenTemplate()
{
    TOrviUserTemplate *picked = FTemplateChooser->SelectOther(FOpenTemplate);
    if (!picked)
        return false;
    // FOpenTemplate is replaced only after a successful pick; a cancelled one leaves both the
    // template and the changed state alone.
    FOpenTemplate = picked;
    DoChanged();
    return true;
}

bool TOrviFormDataSrcProcedureView::PickOpenTemplate(TOrviNewFormProcedure &AProcedure)
{
    if (!SelectOpenTemplate())
        return false;
    // The procedure refers to its template by name, and LoadOpenTemplate later takes such a name
    // to find it again.
    AProcedure.ToolCmd().FileName = FOpenTemplate->GetName();
    FTemplateChooser->ShowTemplate(FOpenTemplate);
    return true;
}

bool TOrviFormDataSrcProcedureView::OpenTemplateChanged()
{
    // The controller exists only once a procedure with a result configuration was shown. Until
    // then nothing needs telling, as UpdateResultView passes the current template when it binds.
    if (FDataSrcResultViewController)
        FDataSrcResultViewController->UpdateTemplate(FOpenTemplate, GetResultRootAlias(), false);
    DoChanged();
    return true;
}

bool TOrviFormDataSrcProcedureView::LoadOpenTemplate(const QString &ATemplateName)
{
    // Cleared first so that a failed load does not leave the previous procedure's template in
    // place.
    FOpenTemplate = nullptr;
    try {
        // A picked template, when asked, becomes the template to open there.
        if (TOrviUserTemplate *loaded = FTemplateChooser->LoadOrAsk(ATemplateName))
            FOpenTemplate = loaded;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
    FTemplateChooser->ShowTemplate(FOpenTemplate);
    return true;
}

void TOrviFormDataSrcProcedureView::BindResultController(TOrviFormDataSrcViewController &AController)
{
    AController.InitChangedObserver(this);
    AController.UpdateTemplate(FOpenTemplate, GetResultRootAlias(), true);
    AController.InitDataSrcExtraPropQueryer(this);
    AController.InitExpressionViewProvoider(this);
}

void TOrviFormDataSrcProcedureView::UpdateResultView(TOrviNewFormProcedure &AProcedure)
{
    pgcConfig->setTabVisible(pgcConfig->indexOf(tabSheetResult), AProcedure.HasResultConfig());
    if (!AProcedure.HasResultConfig())
        return;
    // Made on first need and kept, so the controls are handed over once, while the binding below
    // is repeated on each call because the template may differ.
    if (!FDataSrcResultViewController) {
        FDataSrcResultViewController = std::make_unique<TOrviFormDataSrcResultViewController>();
        FDataSrcResultViewController->InitCtrls(UpdateCtrl(), cbbReturnFormData, btnEditFilter, btnClearFilter,
                                                mmoFilter, chkIsComposeMultiRecAsOne);
    }
    // Binding comes before the configuration is shown, so the controller already has the template
    // and its providers when it fills the controls.
    BindResultController(*FDataSrcResultViewController);
    FDataSrcResultViewController->UpdateFormDataSrcView(AProcedure.ResultConfig());
}

void TOrviFormDataSrcProcedureView::ShowCommonSettings(const TOrviNewFormProcedure &AProcedure)
{
    edtName->setText(AProcedure.Caption);
    FTargetCtrlHelper->UpdateView(AProcedure.Target());
}

void TOrviFormDataSrcProcedureView::SaveCommonSettings(TOrviNewFormProcedure &AProcedure)
{
    AProcedure.Caption = edtName->text();
    AProcedure.SetTarget(FTargetCtrlHelper->GetTarget());
}

IOrviBizClass *TOrviFormDataSrcProcedureView::GetDataSrcClass()
{
    return FDataSrcResultViewController ? FDataSrcResultViewController->GetDataSrcClass() : nullptr;
}

QString TOrviFormDataSrcProcedureView::GetDataSrcDisplayCaption()
{
    // This is the text shown in the template box, not the name read from FOpenTemplate, so it also
    // works with no template loaded.
    return FTemplateChooser->edtBtnTemplate->text();
}

void TOrviFormDataSrcProcedureView::UpdateToSimpleStyle()
{
    pnlName->hide();
    FTemplateChooser->pnlTemplate->hide();
    // Shown whether or not the procedure has a result configuration; a later UpdateResultView
    // decides the visibility afresh.
    pgcConfig->setTabVisible(pgcConfig->indexOf(tabSheetResult), true);
}

void TOrviFormDataSrcProcedureView::UpdateDataSrcCtrlToForeigner(QWidget *AForeigner, QPoint AStartPos,
                                                                 bool IsComeBack)
{
    QWidget &box = *FTemplateChooser->pnlTemplateBox;
    QWidget &row = *FTemplateChooser->pnlTemplate;
    // removeWidget takes the box out of the layout but leaves its parent unchanged; the branches
    // below set the new place.
    row.layout()->removeWidget(&box);
    if (IsComeBack || !AForeigner) {
        // Index 1 puts the box back behind the row's first item. The cast relies on the row having
        // a QHBoxLayout.
        static_cast<QHBoxLayout *>(row.layout())->insertWidget(1, &box);
    } else {
        box.setParent(AForeigner);
        // No layout places the box on the foreign widget, so position and size are set by hand: a
        // start of (10, 20) puts it at (10, 19).
        box.move(AStartPos - QPoint(0, 1));
        box.resize(box.sizeHint());
    }
    // setParent hides a widget, so the box has to be shown again after the move.
    box.show();
}
