/*
 * Edits how an existing form is found and opened: by field conditions or by a form id, with
 * initial values for a form created when none matches. Two binding helpers share the template
 * FOpenTemplate but work on separate lists, the conditions of the procedure and the initial values
 * of its open command. The style, form id and open type go into the command as they change,
 * guarded by UpdateCtrl, while the create checkbox is read in Save. One tool bar moves between the
 * two binding pages, so its actions depend on the current page.
 */
#include "OpenFormProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviNewFormProcedure.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TOpenFormProcedureView::TOpenFormProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner), FParamBindHelper(std::make_unique<TOrviBizClassParamBindHelper>()),
      FInitValueParamBindHelper(std::make_unique<TOrviBizClasInitValueParamBindHelper>())
{
    setWindowTitle(QStringLiteral("打开表单"));
    CreateTemplateRows(QStringLiteral("请选择一个要打开的表单模板"));
    edtBtnStyleName = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("样式名称"),
                                                                   "edtBtnStyleName", "btnStyleName");
    CreateTargetRow();
    CreateConfigPages();
    CreateMatchPage();
    CreateInitValuePage();
    CreateResultPage();
    // Both grids must exist by now, as they are passed by reference.
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
    OrviParamBindGrid::InitHelper(*FInitValueParamBindHelper, *gridInitValue, *this);
    connect(edtBtnStyleName, &QLineEdit::textChanged, this, [this](const QString &AText) {
        // Skipped while UpdateCtrl reports an update, so that text set by code in that time is not
        // written back.
        if (!UpdateCtrl().IsUpdating())
            FOperateProcedure->OpenFormCmd().StyleName = AText;
    });
    connect(pgcConfig, &QTabWidget::currentChanged, this, [this] { ConfigPageChanged(); });
    // Adding the pages may have changed the current tab before the signal was connected, so the
    // tool bar is brought in line by hand.
    ConfigPageChanged();
}

TOpenFormProcedureView::~TOpenFormProcedureView() = default;

void TOpenFormProcedureView::CreateMatchPage()
{
    using namespace WidgetKit;
    tsParamBind = Named<QWidget>(*pgcConfig, "tsParamBind");
    rbByCondition = Captioned<QRadioButton>(*tsParamBind, "rbByCondition", QStringLiteral("根据匹配条件"));
    // Checked before the signal is connected below, so OpenTypeClick does not run during
    // construction, when there is no procedure yet.
    rbByCondition->setChecked(true);
    rbByFormID = Captioned<QRadioButton>(*tsParamBind, "rbByFormID", QStringLiteral("根据表单ID"));
    pgcMatch = Named<QStackedWidget>(*tsParamBind, "pgcMatch");
    tsByCondition = CreateConditionPage(*pgcMatch);
    pgcMatch->addWidget(tsByCondition);
    tsByFormID = StackPage(*pgcMatch, "tsByFormID");
    (new QVBoxLayout(tsByFormID))->setContentsMargins(0, 0, 0, 0);
    edtBtnFormID = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("表单ID "), "edtBtnFormID",
                                                                "btnFormID");
    // The row was laid out on the view; it belongs on its page.
    QWidget *formIDRow = edtBtnFormID->parentWidget();
    layout()->removeWidget(formIDRow);
    formIDRow->setParent(tsByFormID);
    tsByFormID->layout()->addWidget(formIDRow);
    static_cast<QVBoxLayout *>(tsByFormID->layout())->addStretch();
    auto *layout = new QVBoxLayout(tsParamBind);
    layout->addWidget(Row(*tsParamBind, "pnlMatchType", {rbByCondition, rbByFormID}));
    layout->addWidget(pgcMatch, 1);
    pgcConfig->addTab(tsParamBind, QStringLiteral("匹配方式"));
    // The two buttons exclude each other, so this one's toggled signal, with true or false, covers
    // both choices.
    connect(rbByCondition, &QRadioButton::toggled, this, [this](bool AChecked) { OpenTypeClick(AChecked); });
    connect(edtBtnFormID, &QLineEdit::textChanged, this, [this](const QString &AText) {
        if (!UpdateCtrl().IsUpdating())
            FOperateProcedure->OpenFormCmd().ParamBindFormID = AText;
    });
}

QWidget *TOpenFormProcedureView::CreateConditionPage(QWidget &AParent)
{
    using namespace WidgetKit;
    QWidget *page = Named<QWidget>(AParent, "tsByCondition");
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*page);
    tbrParamBind = buttons.Bar;
    actMoveUp = buttons.Up;
    actMoveDown = buttons.Down;
    btnAssignParam = Captioned<QToolButton>(*tbrParamBind, "btnAssignParam", QStringLiteral("复制到初始值"));
    tbrParamBind->insertWidget(actMoveUp, btnAssignParam);
    chkInsertWhenNotExist =
        Captioned<QCheckBox>(*page, "chkInsertWhenNotExist", QStringLiteral("不存在时新建一张表单"));
    pnlConditionBar = Row(*page, "pnlConditionBar", {tbrParamBind, chkInsertWhenNotExist});
    gridParamBind = OrviParamBindGrid::Create(*page, "gridParamBind");
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlConditionBar);
    layout->addWidget(gridParamBind, 1);
    // The bar serves two grids, so the helper is chosen at click time. The move actions below can
    // name one helper because they are visible only on the initial-value page.
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { CurrentHelper().DelSelectRow(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { FInitValueParamBindHelper->MoveUpSelectRow(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { FInitValueParamBindHelper->MoveDownSelectRow(); });
    connect(btnAssignParam, &QToolButton::clicked, this, [this] { AssignParam(); });
    connect(chkInsertWhenNotExist, &QCheckBox::toggled, this, [this] { InsertWhenNotExistClick(); });
    return page;
}

void TOpenFormProcedureView::CreateInitValuePage()
{
    tsInitValue = WidgetKit::Named<QWidget>(*pgcConfig, "tsInitValue");
    gridInitValue = OrviParamBindGrid::Create(*tsInitValue, "gridInitValue");
    (new QVBoxLayout(tsInitValue))->addWidget(gridInitValue, 1);
    pgcConfig->addTab(tsInitValue, QStringLiteral("新建填充初始值"));
}

void TOpenFormProcedureView::InnerInitView()
{
    const TOrviOpenFormToolCmd &cmd = FOperateProcedure->OpenFormCmd();
    ShowCommonSettings(*FOperateProcedure);
    edtBtnStyleName->setText(cmd.StyleName);
    edtBtnFormID->setText(cmd.ParamBindFormID);
    (cmd.OpenFormType == optByCondition ? rbByCondition : rbByFormID)->setChecked(true);
    chkInsertWhenNotExist->setChecked(cmd.IsCreateWhenNoExist);
    // Called directly because setChecked emits nothing when the state stays the same.
    UpdateMatchPages();
    if (!LoadOpenTemplate(FOperateProcedure->TemplateName()))
        return;
    BindGrids();
    UpdateResultView(*FOperateProcedure);
}

void TOpenFormProcedureView::BindGrids()
{
    FParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->ParamBindManager());
    FInitValueParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FInitValueParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->OpenFormCmd().InitValueParamList());
}

bool TOpenFormProcedureView::ChangeTemplate()
{
    if (!PickOpenTemplate(*FOperateProcedure))
        return false;
    // Both lists refer to fields of the previous template and are emptied before the grids are
    // bound to the new one.
    FOperateProcedure->ParamBindManager().Clear();
    FOperateProcedure->OpenFormCmd().InitValueParamList().Clear();
    BindGrids();
    return OpenTemplateChanged();
}

void TOpenFormProcedureView::UpdateMatchPages()
{
    const bool byCondition = rbByCondition->isChecked();
    pgcMatch->setCurrentWidget(byCondition ? tsByCondition : tsByFormID);
    // The initial-value page needs both: matching by condition and the box ticked. Matching by
    // form id hides it even if the box stays ticked.
    const bool initValues = byCondition && chkInsertWhenNotExist->isChecked();
    // A page about to be hidden is left first, and the change of tab brings the tool bar back to
    // the condition page through ConfigPageChanged.
    if (!initValues && pgcConfig->currentWidget() == tsInitValue)
        pgcConfig->setCurrentWidget(tsParamBind);
    pgcConfig->setTabVisible(pgcConfig->indexOf(tsInitValue), initValues);
}

void TOpenFormProcedureView::OpenTypeClick(bool AByCondition)
{
    // The pages follow a change made by code too; the type is stored and the view marked changed
    // only outside an update.
    UpdateMatchPages();
    if (UpdateCtrl().IsUpdating())
        return;
    FOperateProcedure->OpenFormCmd().OpenFormType = AByCondition ? optByCondition : optByFormID;
    DoChanged();
}

void TOpenFormProcedureView::InsertWhenNotExistClick()
{
    if (UpdateCtrl().IsUpdating())
        return;
    // The ticked state itself is not stored here; Save reads it.
    DoChanged();
    UpdateMatchPages();
}

bool TOpenFormProcedureView::IsInitValuePage() const
{
    return pgcConfig->currentWidget() == tsInitValue;
}

TOrviParamBindHelper &TOpenFormProcedureView::CurrentHelper() const
{
    if (IsInitValuePage())
        return *FInitValueParamBindHelper;
    return *FParamBindHelper;
}

void TOpenFormProcedureView::ConfigPageChanged()
{
    const bool initValue = IsInitValuePage();
    // Any other tab counts as the condition side, so the bar waits in pnlConditionBar while, for
    // example, the result page is current.
    QWidget &host = initValue ? *tsInitValue : *pnlConditionBar;
    if (tbrParamBind->parentWidget() != &host) {
        // The bar leaves its old layout before it gets a new parent. setParent hides a widget,
        // hence the show at the end. Index 0 puts the bar ahead of the grid or the checkbox.
        tbrParamBind->parentWidget()->layout()->removeWidget(tbrParamBind);
        tbrParamBind->setParent(&host);
        static_cast<QBoxLayout *>(host.layout())->insertWidget(0, tbrParamBind);
        tbrParamBind->show();
    }
    btnAssignParam->setText(initValue ? QStringLiteral("复制到匹配条件") : QStringLiteral("复制到初始值"));
    actMoveUp->setVisible(initValue);
    actMoveDown->setVisible(initValue);
}

void TOpenFormProcedureView::AssignParam()
{
    const bool fromInitValues = IsInitValuePage();
    TOrviParamBindManager &conditions = FOperateProcedure->ParamBindManager();
    TOrviParamBindManager &initValues = FOperateProcedure->OpenFormCmd().InitValueParamList();
    const TOrviParamBindManager &source = fromInitValues ? initValues : conditions;
    TOrviParamBindManager &target = fromInitValues ? conditions : initValues;
    // Copies only parameters the target lacks, so its own values win: with A=1 and B=2 in the
    // source and B=3 in the target, the target ends with B=3 and A=1.
    for (int i = 0; i < source.Count(); ++i)
        if (const TOrviParamBind *bind = source.Items(i); !target.FindParam(bind->Param))
            target.AddParamBind(bind->Param, bind->Value, bind->MustFill);
    if (fromInitValues)
        FParamBindHelper->UpdateParamBindGrid(&target);
    else
        FInitValueParamBindHelper->UpdateParamBindGrid(&target);
    DoChanged();
}

QObject *TOpenFormProcedureView::Save()
{
    TOrviOpenFormToolCmd &cmd = FOperateProcedure->OpenFormCmd();
    SaveCommonSettings(*FOperateProcedure);
    // In form-id mode the checkbox is ignored and the stored flag stays, so initial values kept
    // for condition mode survive if that flag is true.
    if (cmd.OpenFormType == optByCondition)
        cmd.IsCreateWhenNoExist = chkInsertWhenNotExist->isChecked();
    // Initial values entered while the box was ticked are dropped here if it is unticked at Save.
    if (!cmd.IsCreateWhenNoExist) {
        cmd.InitValueParamList().Clear();
        // The rows held the bindings just freed.
        FInitValueParamBindHelper->InitParamBindGrid(FOpenTemplate);
        FInitValueParamBindHelper->UpdateParamBindGrid(&cmd.InitValueParamList());
    }
    DoChanged();
    return nullptr;
}
