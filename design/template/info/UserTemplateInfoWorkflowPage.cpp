/*
 * Edits a template's simple workflow on a private copy, FSimpleWorkflow, which Load creates and
 * the other methods need. The controls of the head are read back only in Save, while task edits in
 * the grid and a picked user source go into the copy at once. Each task row carries a pointer to
 * its task in its row data; a row without one is the empty row at the end, waiting for input. Grid
 * cells written by code are wrapped in an update scope where they must not be taken for user
 * edits. Save finally gives a clone of the copy to the working template.
 */
#include "UserTemplateInfoPages_p.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcSpecPicker.h"
#include "OrviDlgButtons.h"
#include "OrviExceptionMessage.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviTableMap.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoWorkflowP {

using namespace WidgetKit;

// These texts are shown in the lists and also compared when a cell is read back, so the grid and
// ApplyTaskCell have to share the same constants.
const QString ReviewText = QStringLiteral("审批");
const QString CounterSignText = QStringLiteral("会签");

// Clone returns the copy under a base type; release and the cast pass its ownership on as T. The
// source must really be a T.
template <class T, class TSource>
std::unique_ptr<T> CloneAs(const TSource &ASource)
{
    return std::unique_ptr<T>(dynamic_cast<T *>(ASource.Clone().release()));
}

// Surrounding blanks are dropped, so a cell holding only blanks counts as empty.
QString CellText(TGxCustomGrid &AGrid, int ACol, int ARow)
{
    return AGrid.GetCells(ACol, ARow).GetAsString().trimmed();
}

} // namespace UserTemplateInfoWorkflowP

TTemplateInfoWorkflowPage::TTemplateInfoWorkflowPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsWorkflowDefine", QStringLiteral("工作流设置"))
{
    auto *layout = new QVBoxLayout(&Page());
    layout->addWidget(CreateHead(Page()));
    layout->addWidget(CreateFixedPanel(Page()), 1);
    // Comes last, because it connects controls that the two Create methods have made.
    ConnectEdits();
}

TTemplateInfoWorkflowPage::~TTemplateInfoWorkflowPage() = default;

QWidget *TTemplateInfoWorkflowPage::CreateHead(QWidget &APage)
{
    using namespace UserTemplateInfoWorkflowP;
    auto *head = Named<QWidget>(APage, "pnlWorkflowHead");
    chkUseWorkflow = Captioned<QCheckBox>(*head, "chkUseWorkflow", QStringLiteral("启用"));
    const TButtonEdit summary = ButtonEdit(*head, "btnEdtSummaryField", "btnSummaryField");
    btnEdtSummaryField = summary.Edit;
    // The button is the context of its own connection, so the handler goes away together with it.
    QObject::connect(summary.Button, &QToolButton::clicked, summary.Button, [this] { EditSummary(); });
    edtStartBtnCaption = Named<QLineEdit>(*head, "edtStartBtnCaption");
    edtCompleteBtnCaption = Named<QLineEdit>(*head, "edtCompleteBtnCaption");
    chkIsLockFormAfterFinsh = Captioned<QCheckBox>(*head, "chkIsLockFormAfterFinsh", QStringLiteral("流程结束后自动锁定表单"));
    const TButtonEdit source = ButtonEdit(*head, "btnEdtDataSpecSrc", "btnDataSpecSrc");
    btnEdtDataSpecSrc = source.Edit;
    btnDataSpecSrc = source.Button;
    QObject::connect(btnDataSpecSrc, &QToolButton::clicked, btnDataSpecSrc, [this] { PickUserSrc(); });
    chkSendMsg = Captioned<QCheckBox>(*head, "chkSendMsg", QStringLiteral("发送短信提醒"));
    chkSendEmail = Captioned<QCheckBox>(*head, "chkSendEmail", QStringLiteral("发送邮件提醒"));
    rbFreeMode = Captioned<QRadioButton>(*head, "rbFreeMode", QStringLiteral("自由流程"));
    rbFixedMode = Captioned<QRadioButton>(*head, "rbFixedMode", QStringLiteral("固定流程"));
    cbbReviewType = Named<QComboBox>(*head, "cbbReviewType");
    // The order is part of the stored value: index 0 means no sign type, and index n stands for
    // sign type n - 1. New entries must follow the order of TOrviSimpleSignerType.
    cbbReviewType->addItems({QString(), ReviewText, CounterSignText, QStringLiteral("通知")});
    // Kept as a member so that UpdateModeVisible can hide the label and the list together.
    pnlReviewType = Row(*head, "pnlReviewType", {Label(*head, QStringLiteral("执行方式")), cbbReviewType});
    auto *layout = new QVBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkUseWorkflow);
    layout->addWidget(Row(*head, "pnlSummary", {Label(*head, QStringLiteral("摘要")), summary.Edit, summary.Button}));
    layout->addWidget(Row(*head, "pnlButtonCaptions",
                          {Label(*head, QStringLiteral("开始流程按钮标题")), edtStartBtnCaption,
                           Label(*head, QStringLiteral("完成任务按钮标题")), edtCompleteBtnCaption}));
    layout->addWidget(chkIsLockFormAfterFinsh);
    layout->addWidget(Row(*head, "pnlUserSrc", {Label(*head, QStringLiteral("用户数据源")), source.Edit, source.Button}));
    layout->addWidget(Row(*head, "pnlReminders", {chkSendMsg, chkSendEmail}));
    layout->addWidget(Row(*head, "pnlMode", {rbFreeMode, rbFixedMode}));
    layout->addWidget(pnlReviewType);
    return head;
}

QWidget *TTemplateInfoWorkflowPage::CreateFixedPanel(QWidget &APage)
{
    using namespace UserTemplateInfoWorkflowP;
    pnlFixedMode = Named<QWidget>(APage, "pnlFixedMode");
    auto *bar = Named<QToolBar>(*pnlFixedMode, "tbrTaskSteps");
    // The action is held by the connection, so it may be a temporary lambda at the call.
    const auto on = [this, bar](const char *AName, const QString &ACaption, std::function<void()> AAction) {
        QToolButton *button = OrviAddToolButton(*bar, QString::fromLatin1(AName), ACaption);
        QObject::connect(button, &QToolButton::clicked, button, AAction);
    };
    on("btnAddTask", QStringLiteral("添加"), [this] {
        TVornDataGrid &grid = *gridTask;
        // Adding makes no task yet; it moves to the caption of the empty last row, and the first
        // edit there creates the task. With three tasks there are five rows, counting the header,
        // and the cursor goes to row 4.
        grid.ChangeCurrent(QPoint(FTaskCol_Caption, grid.RowCount() - 1), true, true);
    });
    on("btnDelTask", QStringLiteral("删除"), [this] { DeleteTasks(); });
    on("btnTaskUp", QStringLiteral("上移"), [this] { MoveTask(-1); });
    on("btnTaskDown", QStringLiteral("下移"), [this] { MoveTask(1); });
    cbbTaskStateField = Named<QComboBox>(*pnlFixedMode, "cbbTaskStateField");
    CreateTaskGrid(*pnlFixedMode);
    auto *layout = new QVBoxLayout(pnlFixedMode);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Row(*pnlFixedMode, "pnlSteps", {Label(*pnlFixedMode, QStringLiteral("流程步骤")), bar}));
    layout->addWidget(Row(*pnlFixedMode, "pnlTaskStateField",
                          {Label(*pnlFixedMode, QStringLiteral("绑定任务状态数据项")), cbbTaskStateField}));
    layout->addWidget(gridTask, 1);
    return pnlFixedMode;
}

void TTemplateInfoWorkflowPage::CreateTaskGrid(QWidget &AParent)
{
    using namespace UserTemplateInfoWorkflowP;
    // Cells are addressed by the FTaskCol_ constants, so the order of the columns must agree with
    // them.
    gridTask = ColumnGrid(AParent, "gridTask",
                          {{"Caption", u"任务名称", cellDefault, 100},
                           {"ActionType", u"执行方式", cellDropDownList, 0},
                           {"UserAccount", u"执行人账号", cellEllipsisBtn, 120},
                           {"UserField", u"执行人数据项", cellDropDownList, 110},
                           {"CompleteBtnCaption", u"按钮标题", cellDefault, 90},
                           {"SendSMS", u"短信提醒", cellCheckBox, 60},
                           {"SendEmail", u"邮件提醒", cellCheckBox, 60}});
    gridTask->Columns(FTaskCol_ActionType).CellItems() = QStringList{ReviewText, CounterSignText};
    // Reached by user edits and by cells set from code alike; TaskCellChanged tells them apart by
    // the update state.
    gridTask->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        TaskCellChanged(ACol, ARow);
    };
    gridTask->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FTaskCol_UserAccount)
            PickAccounts(ARow);
    };
    // Colours the cells of rows that have a task, leaving out header row 0 and column 0, so the
    // empty row at the end stands out as not yet a task.
    gridTask->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.x() > 0 && ACoord.y() > 0 && RowTask(ACoord.y()))
            AColor = 0xFFEEEE;
    };
}

// clicked, textEdited and activated are emitted for user actions, not for setChecked, setText or
// setCurrentIndex, so filling the controls does not mark the page as edited. The summary and the
// user source are changed through dialogs and call Edited there.
void TTemplateInfoWorkflowPage::ConnectEdits()
{
    for (QCheckBox *box : {chkUseWorkflow, chkIsLockFormAfterFinsh, chkSendMsg, chkSendEmail})
        QObject::connect(box, &QCheckBox::clicked, box, [this] { Edited(); });
    for (QLineEdit *edit : {edtStartBtnCaption, edtCompleteBtnCaption})
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Edited(); });
    for (QComboBox *combo : {cbbReviewType, cbbTaskStateField})
        QObject::connect(combo, &QComboBox::activated, combo, [this] { Edited(); });
    for (QRadioButton *radio : {rbFreeMode, rbFixedMode})
        QObject::connect(radio, &QRadioButton::clicked, radio, [this] {
            UpdateModeVisible();
            Edited();
        });
}

QWidget *TTemplateInfoWorkflowPage::StartControl() const
{
    return chkUseWorkflow;
}

void TTemplateInfoWorkflowPage::Load()
{
    // Must come first, since all that follows reads the copy it makes.
    LoadWorkflow();
    const TOrviSimpleWorkflowDefine &workflow = *FSimpleWorkflow;
    chkUseWorkflow->setChecked(workflow.Enable);
    btnEdtSummaryField->setText(workflow.SummaryExpress);
    edtStartBtnCaption->setText(workflow.StartBtnCaption);
    edtCompleteBtnCaption->setText(workflow.CompleteBtnCaption);
    chkIsLockFormAfterFinsh->setChecked(workflow.IsLockFormAfterFinish);
    chkSendMsg->setChecked(workflow.IsSendSMS);
    chkSendEmail->setChecked(workflow.IsSendEmail);
    // The reverse of Save: sign type 1 selects index 2, and index 2 is saved as 1. The mode set
    // next is not stored but follows from the tasks: a workflow with at least one is fixed, one
    // without any is free.
    cbbReviewType->setCurrentIndex(workflow.NoSignType ? 0 : workflow.SignType + 1);
    (workflow.TaskManager().Count() > 0 ? rbFixedMode : rbFreeMode)->setChecked(true);
    cbbTaskStateField->clear();
    cbbTaskStateField->addItem(QString());
    // The leading empty entry lets the user take a field out of a grid cell again. The combo box
    // has its own empty item already, so it gets the list from index 1 on.
    QStringList fields{QString()};
    for (const TOrviField *field : FContext.MasterFields())
        fields << field->Caption();
    cbbTaskStateField->addItems(fields.mid(1));
    gridTask->Columns(FTaskCol_UserField).CellItems() = fields;
    const TOrviFieldMap *state = workflow.TaskManager().StateField();
    // findText gives -1 when no entry has the state field's caption; the maximum turns that into
    // 0, the empty entry.
    cbbTaskStateField->setCurrentIndex(state ? std::max(cbbTaskStateField->findText(state->Caption()), 0) : 0);
    FillTaskGrid();
    ShowUserSrcCaption();
    UpdateModeVisible();
}

// A template without a workflow gets a new one, whose participants come
// from the account field's interface when one was given.
void TTemplateInfoWorkflowPage::LoadWorkflow()
{
    // The cast gives null both when there is no workflow and when the definition is of another
    // type; either way a new one is started.
    const auto *current = dynamic_cast<const TOrviSimpleWorkflowDefine *>(Operate().WorkflowDefine());
    if (current) {
        // Work goes on in a copy, because grid edits change tasks immediately and Cancel or a
        // failed check must not find them in the template.
        FSimpleWorkflow = UserTemplateInfoWorkflowP::CloneAs<TOrviSimpleWorkflowDefine>(*current);
        return;
    }
    FSimpleWorkflow = std::make_unique<TOrviSimpleWorkflowDefine>();
    FSimpleWorkflow->InitFieldHelper(&Operate());
    const TOrviFieldMap *account = FContext.WorkflowAccountField;
    // The data source is cloned, since the workflow takes ownership while the account field keeps
    // its own.
    if (account && account->HasSpec())
        FSimpleWorkflow->User().SetDataSrc(
            UserTemplateInfoWorkflowP::CloneAs<TOrviQueryFuncDataSrc>(*account->SpecMap()->DataSrc()));
}

// The caption is looked up through the spec helper when there is one; otherwise the source's own
// full caption is used, and without a source the edit is emptied.
void TTemplateInfoWorkflowPage::ShowUserSrcCaption()
{
    const TOrviQueryFuncDataSrc *source = FSimpleWorkflow->User().DataSrc();
    QString caption;
    if (source && FContext.DataSpecHelper) {
        // A source that cannot be resolved must not stop the page from loading: the user gets a
        // hint, and the edit shows an error text naming the source.
        try {
            TOrviTemplateFuncHelper::GetDataSpecDefineCaption(
                &Operate(), FContext.DataSpecHelper->GetSpecCatalogManager(), caption, source);
        } catch (const std::exception &E) {
            ShowHintMsg(QStringLiteral("加载工作流中用户数据源时出错，错误原因%1").arg(ExceptionMessage(E)),
                        QStringLiteral("提示"));
            caption = QStringLiteral("加载%1出错,请检查!").arg(source->GetFullCaption());
        }
    } else if (source) {
        caption = source->GetFullCaption();
    }
    btnEdtDataSpecSrc->setText(caption);
}

// Rebuilds the grid from the task list. Cutting it to one row leaves only the header, then each
// task adds a row: two tasks fill rows 1 and 2, and the empty row becomes row 3.
void TTemplateInfoWorkflowPage::FillTaskGrid()
{
    const TOrviUpdateScope update(*FContext.View);
    gridTask->SetRowCount(1);
    for (TOrviWorkflowTask *task : FSimpleWorkflow->TaskManager()) {
        gridTask->SetRowCount(gridTask->RowCount() + 1);
        WriteTaskRow(gridTask->RowCount() - 1, *task);
    }
    AppendEmptyTaskRow();
}

// Expects the caller to hold an update scope, as FillTaskGrid does; otherwise each cell set here
// would be treated as an edit of the task being shown.
void TTemplateInfoWorkflowPage::WriteTaskRow(int ARow, const TOrviWorkflowTask &ATask)
{
    TVornDataGrid &grid = *gridTask;
    // The row only refers to the task, which stays with the task manager. The const is cast away
    // because later edits write through this pointer.
    grid.GetRowObject(ARow).Data = const_cast<TOrviWorkflowTask *>(&ATask);
    grid.GetCells(FTaskCol_Caption, ARow).SetAsString(ATask.Caption);
    // Any sign type other than counter-sign is shown as review.
    grid.GetCells(FTaskCol_ActionType, ARow)
        .SetAsString(ATask.SignType == sstCounterSign ? UserTemplateInfoWorkflowP::CounterSignText
                                                       : UserTemplateInfoWorkflowP::ReviewText);
    grid.GetCells(FTaskCol_UserAccount, ARow).SetAsString(ATask.UserAccount);
    grid.GetCells(FTaskCol_UserField, ARow).SetAsString(ATask.UserField() ? ATask.UserField()->Caption() : QString());
    grid.GetCells(FTaskCol_CompleteBtnCaption, ARow).SetAsString(ATask.CompleteBtnCaption);
    grid.GetCheckBoxCells(FTaskCol_SendSMS, ARow).SetChecked(ATask.IsSendSMS);
    grid.GetCheckBoxCells(FTaskCol_SendEmail, ARow).SetChecked(ATask.IsSendEmail);
}

void TTemplateInfoWorkflowPage::AppendEmptyTaskRow()
{
    // Opens its own scope, since TaskCellChanged calls this outside of one and the preset below
    // would otherwise arrive there as an edit.
    const TOrviUpdateScope update(*FContext.View);
    TVornDataGrid &grid = *gridTask;
    grid.SetRowCount(grid.RowCount() + 1);
    // Shows the action type a new task will start with. The row gets no task pointer, and that
    // marks it as empty.
    grid.GetCells(FTaskCol_ActionType, grid.RowCount() - 1).SetAsString(UserTemplateInfoWorkflowP::ReviewText);
}

// Only hides controls. Tasks stay in the copy while free mode is chosen, so switching back before
// saving shows them unchanged.
void TTemplateInfoWorkflowPage::UpdateModeVisible()
{
    const bool fixed = rbFixedMode->isChecked();
    pnlReviewType->setVisible(!fixed);
    pnlFixedMode->setVisible(fixed);
}

void TTemplateInfoWorkflowPage::EditSummary()
{
    TExpressView *express = FContext.ExpressView;
    if (!express)
        return;
    // The expression view is shared with other users of the dialog, so text and type are both set
    // before each showing.
    express->SetExpressStr(btnEdtSummaryField->text());
    express->SetExpressionType(etServerScript);
    if (!express->ShowDlg())
        return;
    // The text goes only into the edit; Save moves it to the workflow.
    btnEdtSummaryField->setText(express->ExpressStr());
    Edited();
}

void TTemplateInfoWorkflowPage::PickUserSrc()
{
    TOrviWorkflowUser &user = FSimpleWorkflow->User();
    TOrviDataSrcSpecPicker picker;
    // The callbacks hold a reference to the user part of FSimpleWorkflow, so the copy must not be
    // replaced while the picker works.
    picker.CurrentSrc = [&user] { return user.DataSrc(); };
    // The new source goes into the copy at once; Save has nothing more to collect for it.
    picker.OnReplace = [&user](std::unique_ptr<TOrviQueryFuncDataSrc> ADataSrc) { user.SetDataSrc(std::move(ADataSrc)); };
    picker.OnShowCaption = [this](const QString &ACaption) {
        btnEdtDataSpecSrc->setText(ACaption);
        Edited();
    };
    picker.Pick(FContext.DataSpecHelper, {lrtListSelect, lrtTreeSelect});
}

// A row becomes a task at its first edit, unless only its action type or
// a check box changed; a task made in the last row adds a new empty row.
void TTemplateInfoWorkflowPage::TaskCellChanged(int ACol, int ARow)
{
    // Changes under an update scope come from the page's own writing, and row 0 is the header.
    if (IsUpdating() || ARow < 1)
        return;
    TOrviWorkflowTask *task = RowTask(ARow);
    if (!task) {
        // Nothing is lost by waiting: when a later edit creates the task, CreateRowTask reads
        // these cells as well.
        if (ACol == FTaskCol_ActionType || ACol == FTaskCol_SendSMS || ACol == FTaskCol_SendEmail)
            return;
        task = CreateRowTask(ARow);
        // Tested after the task is made, so that one empty row follows the last task again.
        // Filling row 4 of five rows adds row 5.
        if (ARow == gridTask->RowCount() - 1)
            AppendEmptyTaskRow();
    }
    // Needed for a new task too, because CreateRowTask leaves out the two user columns, either of
    // which may be the cell just edited.
    ApplyTaskCell(*task, ACol, ARow);
    Edited();
}

TOrviWorkflowTask *TTemplateInfoWorkflowPage::CreateRowTask(int ARow)
{
    TOrviWorkflowTask *task = FSimpleWorkflow->TaskManager().AddTask();
    // Binding the row is what makes RowTask find the task at the next edit, instead of creating a
    // second one.
    gridTask->GetRowObject(ARow).Data = task;
    // Takes over what the row already shows, such as the preset action type or a box ticked
    // earlier. The account and field columns are not among them, since filling one clears the
    // other.
    for (int col : {FTaskCol_Caption, FTaskCol_ActionType, FTaskCol_CompleteBtnCaption, FTaskCol_SendSMS,
                    FTaskCol_SendEmail})
        ApplyTaskCell(*task, col, ARow);
    return task;
}

void TTemplateInfoWorkflowPage::ApplyTaskCell(TOrviWorkflowTask &ATask, int ACol, int ARow)
{
    TVornDataGrid &grid = *gridTask;
    const QString text = UserTemplateInfoWorkflowP::CellText(grid, ACol, ARow);
    // The account and field cases write into each other's cell; without the scope that would lead
    // back into TaskCellChanged.
    const TOrviUpdateScope update(*FContext.View);
    switch (ACol) {
    // The caption is stored as typed, blanks included, unlike the other texts.
    case FTaskCol_Caption: ATask.Caption = grid.GetCells(ACol, ARow).GetAsString(); break;
    case FTaskCol_ActionType:
        // Everything but the counter-sign text, an empty cell included, becomes review.
        ATask.SignType = text == UserTemplateInfoWorkflowP::CounterSignText ? sstCounterSign : sstReview;
        break;
    case FTaskCol_UserAccount:
        ATask.UserAccount = text;
        // A task names its user by account or by field, not both. Entering account "a1" drops the
        // field and blanks its cell; emptying the account leaves the field alone.
        if (!text.isEmpty()) {
            ATask.SetUserField(nullptr);
            grid.GetCells(FTaskCol_UserField, ARow).SetAsString(QString());
        }
        break;
    case FTaskCol_UserField:
        ATask.SetUserField(MasterFieldByCaption(text));
        // A caption that matches no master field gives null, and then the account is kept.
        if (ATask.UserField()) {
            ATask.UserAccount.clear();
            grid.GetCells(FTaskCol_UserAccount, ARow).SetAsString(QString());
        }
        break;
    case FTaskCol_CompleteBtnCaption: ATask.CompleteBtnCaption = text; break;
    case FTaskCol_SendSMS: ATask.IsSendSMS = grid.GetCheckBoxCells(ACol, ARow).Checked(); break;
    case FTaskCol_SendEmail: ATask.IsSendEmail = grid.GetCheckBoxCells(ACol, ARow).Checked(); break;
    default: break;
    }
}

void TTemplateInfoWorkflowPage::PickAccounts(int ARow)
{
    const TUserTemplateInfoView::TAccountSelectorMaker &maker = TUserTemplateInfoView::AccountSelectorMaker();
    if (!maker)
        return;
    // The selector is made at the first click and reused for the life of the page, so a maker
    // installed later does not affect it. If making it raises, it stays null and the next click
    // tries again.
    if (!FAccountSelector) {
        try {
            FAccountSelector = maker(FContext.BizPageService, FContext.WorkflowAccountField);
        } catch (const std::exception &E) {
            ShowException(E);
            return;
        }
    }
    QStringList accounts;
    // The maker may have returned null, hence the test. The accounts "a" and "b" are written as
    // "a,b", without an update scope, so that the change passes through TaskCellChanged, which can
    // create the row's task and clears its field.
    if (FAccountSelector && FAccountSelector->Select(accounts))
        gridTask->GetCells(FTaskCol_UserAccount, ARow).SetAsString(accounts.join(u','));
}

void TTemplateInfoWorkflowPage::DeleteTasks()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中任务项?"), QStringLiteral("询问")))
        return;
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*gridTask, rows);
    // Sorted downwards, because deleting a row moves up those below it. For rows 2 and 4, row 4
    // goes first and 2 still fits; the other way round, the old row 4 would have become row 3.
    std::sort(rows.rbegin(), rows.rend());
    {
        const TOrviUpdateScope update(*FContext.View);
        for (std::int32_t row : rows) {
            // Skips selected rows without a task, so the empty row at the end survives. The
            // pointer is read before the row that holds it is deleted.
            if (TOrviWorkflowTask *task = RowTask(row)) {
                FSimpleWorkflow->TaskManager().Remove(task);
                gridTask->DeleteRow(row, 1);
            }
        }
        // The current row may have been beyond the new end; it is drawn back to the last row, the
        // empty one.
        gridTask->SetCurRow(std::min(gridTask->CurRow(), gridTask->RowCount() - 1));
    }
    // Called after the scope has closed, since Edited returns at once while the view is updating.
    Edited();
}

// AOffset is -1 or 1. The list exchanges two tasks while the grid moves one row, and these give
// the same order only for neighbours.
void TTemplateInfoWorkflowPage::MoveTask(int AOffset)
{
    const int row = gridTask->CurRow();
    const int target = row + AOffset;
    TOrviWorkflowTask *task = RowTask(row);
    // Stops at both ends. With tasks in rows 1 to 3, row 1 upwards targets the header, and row 3
    // downwards targets the empty row, which has no task; both do nothing.
    TOrviWorkflowTask *other = target > 0 && target < gridTask->RowCount() ? RowTask(target) : nullptr;
    if (!task || !other)
        return;
    FSimpleWorkflow->TaskManager().ExchangeItem(task, other);
    {
        const TOrviUpdateScope update(*FContext.View);
        gridTask->MoveRow(row, target);
        // The cursor follows the moved task, so pressing the button again moves the same one on.
        gridTask->ChangeCurrent(QPoint(gridTask->CurCol(), target), true, true);
    }
    Edited();
}

// The cast holds because WriteTaskRow and CreateRowTask store nothing but task pointers in the row
// data. Null means the row has no task.
TOrviWorkflowTask *TTemplateInfoWorkflowPage::RowTask(int ARow) const
{
    return static_cast<TOrviWorkflowTask *>(gridTask->GetRowObject(ARow).Data);
}

// An empty caption means no field and is not looked up, so choosing the empty entry clears the
// binding.
TOrviFieldMap *TTemplateInfoWorkflowPage::MasterFieldByCaption(const QString &ACaption) const
{
    return ACaption.isEmpty() ? nullptr : FContext.MasterTable->FindFieldMapByCaption(ACaption);
}

// The workflow replaces the working copy's even when it is not enabled; a
// free flow keeps neither tasks nor state field.
void TTemplateInfoWorkflowPage::Save()
{
    // Only the head controls and the state field are gathered here; the tasks were kept up to date
    // by ApplyTaskCell.
    TOrviSimpleWorkflowDefine &workflow = *FSimpleWorkflow;
    workflow.Enable = chkUseWorkflow->isChecked();
    workflow.SummaryExpress = btnEdtSummaryField->text();
    workflow.StartBtnCaption = edtStartBtnCaption->text().trimmed();
    workflow.CompleteBtnCaption = edtCompleteBtnCaption->text().trimmed();
    workflow.IsLockFormAfterFinish = chkIsLockFormAfterFinsh->isChecked();
    workflow.IsSendSMS = chkSendMsg->isChecked();
    workflow.IsSendEmail = chkSendEmail->isChecked();
    // Index 0, or -1 for no selection, sets NoSignType and leaves SignType at its old value. Index
    // 3 gives sign type 2.
    const int review = cbbReviewType->currentIndex();
    workflow.NoSignType = review <= 0;
    if (review > 0)
        workflow.SignType = TOrviSimpleSignerType(review - 1);
    if (rbFreeMode->isChecked())
        workflow.TaskManager().Clear();
    else
        workflow.TaskManager().SetStateField(MasterFieldByCaption(cbbTaskStateField->currentText()));
    // A copy goes, so that a save that fails later leaves the page as it was.
    Operate().SetWorkflowDefine(workflow.Clone());
}
