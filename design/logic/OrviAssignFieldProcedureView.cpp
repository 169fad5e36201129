/*
 * Edits one assignment procedure: its data source, the target table, insert or update, the fill
 * grid and the match condition. The constructor builds the controls and the fill controller,
 * InitParam adds the data source controller and the table list, InnerInitView loads the procedure
 * and Save writes it back. The target table, function, match condition and fill items go into the
 * procedure's fill manager as they are edited, while the caption, execution mode and check boxes
 * wait for Save. RefreshOptions works out from the fill manager which options are shown and
 * enabled, so an edit has to be stored there before it is called.
 */
#include "OrviAssignFieldProcedureView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizClass.h"
#include "OrviClientEventHandler.h"
#include "OrviClientEventInfo.h"
#include "OrviDataSrcConfigViewManager.h"
#include "OrviFieldMap.h"
#include "OrviImageComboBox.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureFillFieldControl.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviPropDefine.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// True when the event is a fields event and at least one of its fields belongs to the target
// table, which must also have a fill direction. A null event fails the cast and gives false, as
// does a missing target.
bool IsInSameDetailTableArea(const TOrviClientEventHandler *AEvent, const TOrviCustomFillManager &AFillManager)
{
    const auto *fieldEvent = dynamic_cast<const TOrviFieldsEventHandler *>(AEvent);
    const IOrviBizClass *target = AFillManager.FillTable() ? AFillManager.FillTable()->BizClass() : nullptr;
    if (!fieldEvent || !target || target->GetFillDirection() == lfdNone)
        return false;
    for (int i = 0; i < fieldEvent->FieldList().Count(); ++i)
        if (target->IndexOfBasePropDefine(fieldEvent->FieldList().Items(i)) >= 0)
            return true;
    return false;
}

// ---- layout -------------------------------------------------------------------

TAssignFieldProcedureView::TAssignFieldProcedureView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    using namespace WidgetKit;
    setWindowTitle(QStringLiteral("赋值操作"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlName = OrviProcedureViewControls::AddNamePanel(*this, edtCaption);
    cbbExecuteType = Named<QComboBox>(*this, "cbbExecuteType");
    // The position is the meaning: InnerInitView and Save take index 1 as concurrent. The items
    // are added before the signal is connected below, so the jump from no selection to index 0 is
    // not reported as a change.
    cbbExecuteType->addItems({QStringLiteral("顺序执行"), QStringLiteral("并行执行")});
    layout->addWidget(Row(*this, "pnlTop", {Label(*this, QStringLiteral("执行方式")), cbbExecuteType}));
    sbContent = Named<QScrollArea>(*this, "sbContent");
    sbContent->setWidgetResizable(true);
    auto *content = new QWidget(sbContent);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    CreateDataSrcArea(*content);
    contentLayout->addWidget(pnlDataSrcTitle);
    splitter1 = Named<QSplitter>(*content, "splitter1");
    splitter1->setOrientation(Qt::Vertical);
    // The data source panel is the first pane and the function area the second, so the handle
    // between them is handle 1, which SetDataSrcViewVisible shows and hides.
    splitter1->addWidget(pnlDataSrcView);
    auto *func = new QWidget(splitter1);
    auto *funcLayout = new QVBoxLayout(func);
    funcLayout->setContentsMargins(0, 0, 0, 0);
    funcLayout->addWidget(CreateFuncTitle(*func));
    funcLayout->addWidget(CreateFuncView(*func), 1);
    splitter1->addWidget(func);
    contentLayout->addWidget(splitter1, 1);
    sbContent->setWidget(content);
    layout->addWidget(sbContent, 1);
    tmrShow = Named<QTimer>(*this, "tmrShow");
    tmrShow->setSingleShot(true);
    // Each show or resize starts the wait again, so a burst leads to one measurement: resizes at
    // 0, 50 and 100 ms give a single tick at about 300 ms.
    tmrShow->setInterval(200);
    connect(tmrShow, &QTimer::timeout, this, [this] { ShowTimerTick(); });
    connect(cbbExecuteType, &QComboBox::currentIndexChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    // Comes last because the fill controller needs gridCustomFill, which CreateFuncView has made
    // by now.
    CreateFillFieldControl();
}

TAssignFieldProcedureView::~TAssignFieldProcedureView() = default;

// Creates the title and the panel but places neither; the constructor puts the title in the layout
// and the panel in the splitter.
void TAssignFieldProcedureView::CreateDataSrcArea(QWidget &AParent)
{
    using namespace WidgetKit;
    pnlDataSrcTitle = Named<QWidget>(AParent, "pnlDataSrcTitle");
    cbbDataSrcType = Named<TOrviImageComboBox>(*pnlDataSrcTitle, "cbbDataSrcType");
    cbbDataSrcType->setMinimumWidth(130);
    // No click handler is connected here. InitParam hands the button to the data source
    // controller, together with the callback that folds the panel.
    btnSrcObjPnlVisible = Named<QToolButton>(*pnlDataSrcTitle, "btnSrcObjPnlVisible");
    btnSrcObjPnlVisible->setArrowType(Qt::UpArrow);
    btnSrcObjPnlVisible->setToolTip(QStringLiteral("收拢"));
    auto *title = new QHBoxLayout(pnlDataSrcTitle);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(Label(*pnlDataSrcTitle, QStringLiteral("数据源")));
    title->addWidget(cbbDataSrcType);
    title->addStretch();
    title->addWidget(btnSrcObjPnlVisible);
    pnlDataSrcView = Named<QWidget>(AParent, "pnlDataSrcView");
    OnDoubleClick(*pnlDataSrcTitle, [this] { ToggleDataSrcView(); });
}

QWidget *TAssignFieldProcedureView::CreateFuncTitle(QWidget &AParent)
{
    using namespace WidgetKit;
    cbbTable = Named<QComboBox>(AParent, "cbbTable");
    cbbDestTableFunc = Named<QComboBox>(AParent, "cbbDestTableFunc");
    // Index 0 is insert and 1 is update, as DestTableFuncChanged, InnerInitView and RefreshOptions
    // assume.
    cbbDestTableFunc->addItems({QStringLiteral("插入操作"), QStringLiteral("更新操作")});
    chkIsClearDataBeforeInsert =
        Captioned<QCheckBox>(AParent, "chkIsClearDataBeforeInsert", QStringLiteral("插入前删除所有行(列)"));
    chkIsAppendDataWhenNotMatch =
        Captioned<QCheckBox>(AParent, "chkIsAppendDataWhenNotMatch", QStringLiteral("不存在时新增一行"));
    pnlFuncTitle = Row(AParent, "pnlFuncTitle",
                       {Label(AParent, QStringLiteral("对目标表")), cbbTable, Label(AParent, QStringLiteral("执行")),
                        cbbDestTableFunc, chkIsClearDataBeforeInsert, chkIsAppendDataWhenNotMatch});
    OnDoubleClick(*pnlFuncTitle, [this] { ToggleDataSrcView(); });
    // FillTableBox clears and refills this box inside an update scope; without the test, each
    // index change on the way would run TableChanged and could clear the fill list.
    connect(cbbTable, &QComboBox::currentIndexChanged, this, [this] {
        if (!UpdateCtrl().IsUpdating())
            ShowingException([this] { TableChanged(); });
    });
    connect(cbbDestTableFunc, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (!UpdateCtrl().IsUpdating())
            DestTableFuncChanged(AIndex);
    });
    // A tick is only reported here; the values are read from the boxes in Save.
    for (QCheckBox *box : {chkIsClearDataBeforeInsert, chkIsAppendDataWhenNotMatch})
        connect(box, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    return pnlFuncTitle;
}

QWidget *TAssignFieldProcedureView::CreateFuncView(QWidget &AParent)
{
    using namespace WidgetKit;
    pnlFuncView = Named<QWidget>(AParent, "pnlFuncView");
    auto *layout = new QVBoxLayout(pnlFuncView);
    layout->setContentsMargins(0, 0, 0, 0);
    splCumtomFill = Named<QSplitter>(*pnlFuncView, "splCumtomFill");
    splCumtomFill->setOrientation(Qt::Vertical);
    auto *assign = new QWidget(splCumtomFill);
    auto *assignLayout = new QVBoxLayout(assign);
    assignLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = Named<QToolBar>(*assign, "tbrCustomFill");
    // The controller is looked up at the click, which is why the buttons can be made before it
    // exists. The options are refreshed afterwards because a removed item may have been the one
    // that matched by row or column.
    const auto addButton = [this, bar](const char *AName, const QString &ACaption, void (TOrviAssignFieldController::*AAction)()) {
        auto *button = Captioned<QToolButton>(*bar, AName, ACaption);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, AAction] {
            ShowingException([this, AAction] {
                (FFillFieldControl.get()->*AAction)();
                RefreshOptions();
            });
        });
    };
    addButton("btnDelCustomFill", QStringLiteral("删除"), &TOrviAssignFieldController::DelSelectRow);
    addButton("btnMoveDown", QStringLiteral("下移"), &TOrviAssignFieldController::MoveDownSelectRow);
    addButton("btnMoveUp", QStringLiteral("上移"), &TOrviAssignFieldController::MoveUpSelectRow);
    bar->addWidget(Label(*bar, QStringLiteral("赋值")));
    assignLayout->addWidget(bar);
    // InitGrid finds the columns by these names, so they have to be spelt exactly as they are
    // there, "Opertion" and "Slient" included.
    gridCustomFill = ColumnGrid(*assign, "gridCustomFill",
                                {{"FillField", u"目标数据项", cellDefault, 120},
                                 {"Opertion", u"操作", cellDropDownList, 100},
                                 {"Slient", u"不触发\r\n值改变", cellCheckBox, 60},
                                 {"Locked", u"锁定", cellCheckBox, 40},
                                 {"SrcExpress", u"赋值表达式", cellEllipsisBtn, 220}},
                                {"FillField"});
    // The header of "不触发\r\n值改变" takes two lines.
    gridCustomFill->SetRowHeights(0, 2 * gridCustomFill->GetRowHeights(0));
    assignLayout->addWidget(gridCustomFill, 1);
    splCumtomFill->addWidget(assign);
    splCumtomFill->addWidget(CreateMatchConditionPanel(*splCumtomFill));
    layout->addWidget(splCumtomFill, 1);
    // The caption set here is the one for an update without a match condition;
    // RefreshUpdateOptions swaps it.
    checkBoxIsClearCellData = Captioned<QCheckBox>(*pnlFuncView, "checkBoxIsClearCellData",
                                                   QStringLiteral("数据源未查出数据时清空填报的数据项"));
    checkBoxIsDelFreeColRow = Captioned<QCheckBox>(*pnlFuncView, "checkBoxIsDelFreeColRow",
                                                   QStringLiteral("自动删除多余的空行(列)"));
    layout->addWidget(Row(*pnlFuncView, "pnlBottom", {checkBoxIsClearCellData, checkBoxIsDelFreeColRow}));
    for (QCheckBox *box : {checkBoxIsClearCellData, checkBoxIsDelFreeColRow})
        connect(box, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    return pnlFuncView;
}

QWidget *TAssignFieldProcedureView::CreateMatchConditionPanel(QWidget &AParent)
{
    using namespace WidgetKit;
    pnlMatchCondition = Named<QWidget>(AParent, "pnlMatchCondition");
    auto *layout = new QVBoxLayout(pnlMatchCondition);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = Named<QToolBar>(*pnlMatchCondition, "tbrMatchCondition");
    auto *edit = Captioned<QToolButton>(*bar, "btnEditMatchCondition", QStringLiteral("编辑"));
    auto *clear = Captioned<QToolButton>(*bar, "btnClearMatchCondition", QStringLiteral("清空"));
    bar->addWidget(edit);
    bar->addWidget(Label(*bar, QStringLiteral("匹配条件： ")));
    bar->addWidget(clear);
    layout->addWidget(bar);
    mmoMatchCondition = Named<QPlainTextEdit>(*pnlMatchCondition, "mmoMatchCondition");
    // Read-only, so the text changes through the edit and clear buttons, which store it in
    // DestMatch at the same time.
    mmoMatchCondition->setReadOnly(true);
    mmoMatchCondition->setMaximumHeight(90);
    layout->addWidget(mmoMatchCondition);
    pnlAssignHint = Named<QWidget>(*pnlMatchCondition, "pnlAssignHint");
    // Stays empty until RefreshOptions finds an update triggered from the target's own rows.
    lblEventHint = Named<QLabel>(*pnlAssignHint, "lblEventHint");
    lblEventHint->setWordWrap(true);
    (new QVBoxLayout(pnlAssignHint))->addWidget(lblEventHint);
    pnlAssignHint->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlAssignHint);
    connect(edit, &QToolButton::clicked, this, [this] { ShowingException([this] { EditMatchCondition(); }); });
    connect(clear, &QToolButton::clicked, this, [this] { ClearMatchCondition(); });
    return pnlMatchCondition;
}

void TAssignFieldProcedureView::CreateFillFieldControl()
{
    // The source class is asked for at each call, because the data source controller is made
    // later, in InitParam. Until then the answer is null.
    FFillFieldControl = std::make_unique<TOrviProcedureFillFieldControl>([this]() -> IOrviBizClass * {
        return FDataSrcConfigViewController ? FDataSrcConfigViewController->GetDataSrcClass() : nullptr;
    });
    FFillFieldControl->InitGrid(*gridCustomFill, false);
    FFillFieldControl->OnGetExpressionView = [this] { return AssignExpressView(); };
    FFillFieldControl->OnChanged = [this] { HelperChanged(); };
    // A new or removed item, or a changed type, can switch the list between matching and not
    // matching, and the visible options depend on that.
    FFillFieldControl->OnAssignTypeChanged = [this] { RefreshOptions(); };
}

// ---- context ------------------------------------------------------------------

void TAssignFieldProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                          TOrviClientFormula *AClientFormula,
                                          TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    // The set-up below runs once. Without a procedure, or with the data source controller already
    // made, the table list and the grid rows are left as they are.
    if (!FOperateProcedure || FDataSrcConfigViewController)
        return;
    FDataSrcConfigViewController = std::make_unique<TOrviDataSrcConfigViewManager>(*FOperateProcedure, *this);
    // Folding is passed back to this view so that the splitter handle follows the panel.
    FDataSrcConfigViewController->InitCtrl(*cbbDataSrcType, *btnSrcObjPnlVisible, *pnlDataSrcView, *pnlDataSrcTitle,
                                           [this](bool AVisible) { SetDataSrcViewVisible(AVisible); });
    // The source may have been chosen or removed by this change, so the fold button is enabled or
    // disabled again.
    FDataSrcConfigViewController->OnChanged = [this] {
        btnSrcObjPnlVisible->setEnabled(HasDataSrc());
        HelperChanged();
    };
    FillTableBox();
    // The grid shows the form's own fields until InnerInitView binds it to the procedure's target.
    if (ATemplate)
        FFillFieldControl->UpdateAssignTableMap(ATemplate->GetMasterBizClass());
}

// Entry 0 is the form itself and the detail tables follow in template order, so a form with two
// details gives indexes 0 to 2. Without a template the box stays empty.
void TAssignFieldProcedureView::FillTableBox()
{
    // Keeps the box's signals from being taken as a change of table by the user.
    const TOrviUpdateScope update(UpdateCtrl());
    cbbTable->clear();
    IOrviBizTemplate *templ = SrcTemplate();
    if (!templ)
        return;
    // SelectedTable casts this void pointer back unchecked, so each entry has to hold a
    // TOrviObjectField pointer.
    cbbTable->addItem(QStringLiteral("本表单"), QVariant::fromValue<void *>(templ->GetBizClassPropDefine()));
    for (int i = 0; i < templ->GetObjPropDefineCount(); ++i) {
        TOrviObjectField *table = templ->GetObjPropDefine(i);
        cbbTable->addItem(table->Caption(), QVariant::fromValue<void *>(table));
    }
    cbbTable->setCurrentIndex(0);
}

void TAssignFieldProcedureView::InitCmd(const QString &ACmd)
{
    FCommand = ACmd;
    // With this command the lock column is hidden and new items are unlocked; another command
    // shows the column again.
    FFillFieldControl->SetHideLockCol(ACmd == u"SingeBlock");
}

// Uses the procedure without a test, so it may be called only once there is one.
TOrviCustomFillManager &TAssignFieldProcedureView::FillManager() const
{
    return FOperateProcedure->CustomFillManager();
}

// An empty box has no current data, which converts to a null pointer.
TOrviObjectField *TAssignFieldProcedureView::SelectedTable() const
{
    return static_cast<TOrviObjectField *>(cbbTable->currentData().value<void *>());
}

// Compares pointers, so the target counts as the form only when it is the very object offered as
// the first entry. Without a template the answer is false.
bool TAssignFieldProcedureView::IsMasterTarget() const
{
    return SrcTemplate() && FillManager().FillTable() == SrcTemplate()->GetBizClassPropDefine();
}

bool TAssignFieldProcedureView::HasDataSrc() const
{
    return FOperateProcedure && FOperateProcedure->DataSrc();
}

// ---- filling ------------------------------------------------------------------

void TAssignFieldProcedureView::InnerInitView()
{
    TOrviCustomFillManager &fill = FillManager();
    edtCaption->setText(FOperateProcedure->Caption);
    cbbExecuteType->setCurrentIndex(FOperateProcedure->IsConcurrent ? 1 : 0);
    if (FDataSrcConfigViewController)
        FDataSrcConfigViewController->InitView();
    // The table is found by pointer. When the box does not hold the stored target, the selected
    // entry becomes the target and the items are cleared, since they belong to the former one.
    if (const int index = cbbTable->findData(QVariant::fromValue<void *>(fill.FillTable())); index >= 0) {
        cbbTable->setCurrentIndex(index);
    } else {
        fill.SetFillTable(SelectedTable());
        fill.Clear();
    }
    // Has to run before the function is read below, because it may turn an insert into an update.
    ApplyMasterRule();
    RefreshOptions();
    BindGridToTarget();
    // Only the check box that belongs to the current function is loaded; Save likewise writes only
    // that one of the two flags.
    const bool isUpdate = fill.DestTableFuncType() == ldtUpdate;
    (isUpdate ? chkIsAppendDataWhenNotMatch : chkIsClearDataBeforeInsert)
        ->setChecked(isUpdate ? fill.IsAppendWhenNotRowColMatch : fill.IsClearDataBeforeInsert);
    cbbDestTableFunc->setCurrentIndex(isUpdate ? 1 : 0);
    checkBoxIsDelFreeColRow->setChecked(fill.IsDelFreeColRow);
    // Offered only when the procedure already has it on and the target is a detail table.
    checkBoxIsDelFreeColRow->setVisible(fill.IsDelFreeColRow && !IsMasterTarget());
    checkBoxIsClearCellData->setChecked(fill.IsClearCellData);
    mmoMatchCondition->setPlainText(fill.DestMatch);
    btnSrcObjPnlVisible->setEnabled(HasDataSrc());
    if (HasDataSrc())
        SetDataSrcViewVisible(true);
}

// The form itself can only be updated, so a stored insert is switched over and reported. When
// nothing has to be switched it returns early, and loading such a procedure reports no change
// here.
void TAssignFieldProcedureView::ApplyMasterRule()
{
    if (!IsMasterTarget() || FillManager().DestTableFuncType() == ldtUpdate)
        return;
    FillManager().SetDestTableFuncType(ldtUpdate);
    DoChanged();
}

// The rows have to be made before the items are bound: UpdateCustomFillView deletes items whose
// field has no row, so the other order would lose the items of a newly chosen table.
void TAssignFieldProcedureView::BindGridToTarget()
{
    const TOrviObjectField *table = FillManager().FillTable();
    FFillFieldControl->UpdateAssignTableMap(table ? table->BizClass() : nullptr);
    FFillFieldControl->UpdateCustomFillView(&FillManager());
}

// ---- options ------------------------------------------------------------------

void TAssignFieldProcedureView::RefreshOptions()
{
    // Read once at the start; the whole refresh works with this answer.
    const bool isMaster = IsMasterTarget();
    checkBoxIsDelFreeColRow->setVisible(!isMaster && checkBoxIsDelFreeColRow->isChecked());
    for (QWidget *control : std::initializer_list<QWidget *>{cbbDestTableFunc, chkIsAppendDataWhenNotMatch,
                                                             chkIsClearDataBeforeInsert})
        control->setEnabled(!isMaster);
    if (isMaster) {
        // Without the blocker the index change would run DestTableFuncChanged, which calls this
        // method again and reports a change. The function type is therefore set directly below.
        const QSignalBlocker blocker(cbbDestTableFunc);
        cbbDestTableFunc->setCurrentIndex(1);
        FillManager().SetDestTableFuncType(ldtUpdate);
        for (QCheckBox *box : {chkIsAppendDataWhenNotMatch, chkIsClearDataBeforeInsert, checkBoxIsDelFreeColRow})
            box->setChecked(false);
    }
    // Read only after the block above, which may just have made the function an update.
    const bool isUpdate = FillManager().DestTableFuncType() == ldtUpdate;
    if (isUpdate)
        RefreshUpdateOptions();
    else
        RefreshInsertOptions();
    // The hint matters only when an update is triggered from a row or column of the target itself:
    // without a match condition or matching item just that row or column is updated, otherwise the
    // whole table.
    const bool inDetailEvent = IsInSameDetailTableArea(Event(), FillManager());
    pnlAssignHint->setVisible(isUpdate && inDetailEvent);
    if (isUpdate && inDetailEvent)
        lblEventHint->setText(
            QStringLiteral("注:有匹配条件(或行列匹配操作项)时,将对整个目标表进行匹配赋值，否则只更新[%1]事件触发时所在的行(列)")
                .arg(TOrviClientEventInfoList::Instance().GetEventCaption(Event())));
}

// One stored flag, IsClearCellData, serves both captions: with matching it clears what found no
// match, without matching it clears the filled fields when the source returns nothing. Adding
// missing rows makes sense only with matching, so that box is hidden otherwise.
void TAssignFieldProcedureView::RefreshUpdateOptions()
{
    pnlMatchCondition->show();
    checkBoxIsClearCellData->show();
    chkIsClearDataBeforeInsert->hide();
    const bool hasMatch = TOrviCustomFillManagerHelper::HasMatchCondtion(FillManager());
    checkBoxIsClearCellData->setText(hasMatch ? QStringLiteral("清空没有匹配上的")
                                              : QStringLiteral("数据源未查出数据时清空填报的数据项"));
    chkIsAppendDataWhenNotMatch->setVisible(hasMatch);
}

// Again one flag under two captions. From an event in the target's own rows the first source
// record replaces the current row or column; from elsewhere the existing rows or columns are
// deleted before the insert.
void TAssignFieldProcedureView::RefreshInsertOptions()
{
    pnlMatchCondition->hide();
    checkBoxIsClearCellData->hide();
    chkIsAppendDataWhenNotMatch->hide();
    chkIsClearDataBeforeInsert->show();
    chkIsClearDataBeforeInsert->setText(IsInSameDetailTableArea(Event(), FillManager())
                                            ? QStringLiteral("数据源首条记录替换当前行(列)")
                                            : QStringLiteral("插入前删除所有行(列)"));
}

// ---- edits --------------------------------------------------------------------

void TAssignFieldProcedureView::TableChanged()
{
    TOrviObjectField *table = SelectedTable();
    // Choosing the same table again must not clear its fill list.
    if (table == FillManager().FillTable())
        return;
    FillManager().SetFillTable(table);
    // The old items go while their rows still exist; only then does BindGridToTarget make the rows
    // of the new table.
    FFillFieldControl->ClearFillItemList();
    BindGridToTarget();
    // If the new target is the form, an insert becomes an update before the options are worked out
    // from it.
    ApplyMasterRule();
    RefreshOptions();
    DoChanged();
}

// Items that match by row or column keep their type while insert is selected, so switching back to
// update loses nothing; Save is what converts them.
void TAssignFieldProcedureView::DestTableFuncChanged(int AIndex)
{
    FillManager().SetDestTableFuncType(AIndex == 0 ? ldtInsert : ldtUpdate);
    RefreshOptions();
    DoChanged();
}

void TAssignFieldProcedureView::EditMatchCondition()
{
    TExpressView *view = AssignExpressView();
    if (!view)
        return;
    // The source goes under the same name that fill expressions use for it, so a condition can
    // compare its fields with those of the target.
    if (IOrviBizClass *dataSrcClass = FDataSrcConfigViewController->GetDataSrcClass())
        view->UpdateSelectData(*dataSrcClass, QStringLiteral("数据源"));
    view->SetExpressStr(mmoMatchCondition->toPlainText().trimmed());
    // Cancelling leaves both the box and the stored condition untouched.
    if (!view->ShowDlg())
        return;
    // Trimmed, so that an expression of blanks is stored as an empty one.
    const QString text = view->ExpressStr().trimmed();
    mmoMatchCondition->setPlainText(text);
    // Has to be stored before the refresh, which asks the fill manager, and not the text box,
    // whether there is a match condition.
    FillManager().DestMatch = text;
    RefreshOptions();
    DoChanged();
}

void TAssignFieldProcedureView::ClearMatchCondition()
{
    // Answering no leaves the condition as it is.
    if (!QueryYesNoMsg(QStringLiteral("是否清空匹配条件表达式?"), QStringLiteral("询问")))
        return;
    mmoMatchCondition->clear();
    FillManager().DestMatch.clear();
    RefreshOptions();
    DoChanged();
}

// The view's editor, offering the target too when it is a detail table.
TExpressView *TAssignFieldProcedureView::AssignExpressView()
{
    TExpressView *view = GetParamExpressView();
    const TOrviObjectField *table = FillManager().FillTable();
    if (view && table && table->BizClass() && !IsMasterTarget())
        view->UpdateSelectData(*SrcTemplate(), *table->BizClass());
    return view;
}

// ---- folding ------------------------------------------------------------------

void TAssignFieldProcedureView::SetDataSrcViewVisible(bool AVisible)
{
    // Handle 1 separates the two panes; Qt counts a handle 0 too but keeps it hidden.
    if (OrviProcedureViewControls::SetFoldAreaVisible(*pnlDataSrcView, *btnSrcObjPnlVisible, AVisible))
        splitter1->handle(1)->setVisible(AVisible);
}

void TAssignFieldProcedureView::ToggleDataSrcView()
{
    // Without a data source a double click does nothing, in line with the disabled fold button.
    // The test is isHidden because isVisible would also be false when merely a parent is not
    // shown, and the panel would then be opened instead of folded.
    if (HasDataSrc())
        SetDataSrcViewVisible(pnlDataSrcView->isHidden());
}

void TAssignFieldProcedureView::ShowTimerTick()
{
    tmrShow->stop();
    // Gives the function area the height left below its top edge, but at least 200. In a box 600
    // high, a top at 150 gives 450, while a top at 500 would leave 100 and so gives 200, and the
    // box scrolls.
    const int top = pnlFuncView->mapTo(sbContent, QPoint(0, 0)).y();
    pnlFuncView->setMinimumHeight(std::max(sbContent->height() - top, 200));
}

void TAssignFieldProcedureView::showEvent(QShowEvent *AEvent)
{
    TParamProcedureView::showEvent(AEvent);
    // Measured later by the timer, since the positions inside the scroll box may not be settled
    // during the event.
    tmrShow->start();
}

void TAssignFieldProcedureView::resizeEvent(QResizeEvent *AEvent)
{
    TParamProcedureView::resizeEvent(AEvent);
    tmrShow->start();
}

// ---- saving -------------------------------------------------------------------

QObject *TAssignFieldProcedureView::Save()
{
    TOrviCustomFillManager &fill = FillManager();
    FOperateProcedure->Caption = edtCaption->text();
    FOperateProcedure->IsConcurrent = cbbExecuteType->currentIndex() == 1;
    if (FDataSrcConfigViewController)
        FDataSrcConfigViewController->Save();
    fill.IsDelFreeColRow = checkBoxIsDelFreeColRow->isChecked();
    // The append flag and the condition are written for an update only; with an insert their
    // stored values stay as they were.
    if (fill.DestTableFuncType() == ldtUpdate) {
        fill.IsAppendWhenNotRowColMatch = chkIsAppendDataWhenNotMatch->isChecked();
        fill.DestMatch = mmoMatchCondition->toPlainText().trimmed();
    } else {
        fill.IsClearDataBeforeInsert = chkIsClearDataBeforeInsert->isChecked();
        // An insert has no existing rows to match against, so matching items are turned into plain
        // value fills. The grid is not rebound here.
        for (TOrviCustomFillItem *item : fill)
            if (item->AssignType == latRowColMatch)
                item->AssignType = latValue;
    }
    // Written for an insert too, although the box is hidden then, so the value it last held is
    // kept.
    fill.IsClearCellData = checkBoxIsClearCellData->isChecked();
    DoChanged();
    return nullptr;
}
