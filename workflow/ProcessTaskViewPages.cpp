// The task view's summary, type, executor and fill-in pages.

#include "ProcessTaskView.h"
#include "ProcessTaskView_p.h"

#include "BizFormulaManageView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviConditionExpression.h"
#include "OrviDataSpecHelper.h"
#include "OrviDateTimeEdit.h"
#include "OrviFieldMap.h"
#include "OrviGridController.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviProcessBizEventViewControllers.h"
#include "OrviProcessExecutorConfigViewIntf.h"
#include "OrviProcessRuleContext.h"
#include "OrviResourceRule.h"
#include "OrviTableMap.h"
#include "OrviTaskBizDefine.h"
#include "OrviUserTemplate.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace ProcessTaskViewPagesP {

// Both summary columns of gridSummary. Row 0 holds the headings, so the handlers below accept rows
// from 1 on.
constexpr int ConditionCol = 1;
constexpr int ExpressionCol = 2;
// Every loop that clears, loads, stores or sums up the checks of the area grid runs over this
// list. A column added here needs its own case in ItemFlag as well.
constexpr int AreaCheckCols[] = {TProcessTaskView::FFieldEditCol, TProcessTaskView::FFieldMustFillCol,
                                 TProcessTaskView::FFieldHiddenCol, TProcessTaskView::FFieldUndoClearCol};

// Maps a check column to the flag of a field setting, so that loading and storing share one table.
// It returns a reference into AItem, usable for reading and assigning while the item lives. Any
// column without a case of its own lands on IsClearWhenUndo.
bool &ItemFlag(TOrviFieldConfigItem &AItem, int ACol)
{
    switch (ACol) {
    case TProcessTaskView::FFieldEditCol:
        return AItem.Editable;
    case TProcessTaskView::FFieldMustFillCol:
        return AItem.MustFill;
    case TProcessTaskView::FFieldHiddenCol:
        return AItem.Hidden;
    default:
        return AItem.IsClearWhenUndo;
    }
}

} // namespace ProcessTaskViewPagesP

using namespace ProcessTaskViewPagesP;

// The summary page.

QWidget *TProcessTaskView::CreateSummaryPage()
{
    // The handlers made here use FConditionExpressionCtrller, which the first UpdateSummaryPage
    // creates. They may therefore run only once a task has been shown.
    auto *page = new QWidget(pgcTask);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("任务描述"), page));
    edtSummary = new TOrviButtonEdit(page);
    // The text is derived from the task's summary expressions, so it is not typed here; the button
    // opens the editor on a grid row instead.
    edtSummary->Edit()->setReadOnly(true);
    edtSummary->OnButtonClick = [this] {
        Guarded([this] {
            // Row 1, the first data row, is what gets edited if the search leaves the value as it
            // is.
            int row = 1;
            FConditionExpressionCtrller->Find1stBindRow(row);
            EditSummaryCell(ExpressionCol, row);
        });
    };
    layout->addWidget(edtSummary);
    pnlCondition = new QWidget(page);
    auto *conditionLayout = new QVBoxLayout(pnlCondition);
    conditionLayout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("条件表达式"), pnlCondition), 1);
    btnShowCondition = new QToolButton(pnlCondition);
    btnShowCondition->setObjectName(QStringLiteral("btnShowCondition"));
    // isVisibleTo asks whether the grid would show if its panel did, so the toggle also works
    // while another tab hides the whole page. The lambda reads gridSummary at the click, which is
    // why the grid may be created further down.
    connect(btnShowCondition, &QToolButton::clicked, this,
            [this] { SetConditionPanelOpen(!gridSummary->isVisibleTo(pnlCondition)); });
    title->addWidget(btnShowCondition);
    conditionLayout->addLayout(title);
    // A tool bar, so that the buttons that do not fit move to its extension menu
    // instead of widening the element panel.
    pnlConditionButtons = new QToolBar(pnlCondition);
    const std::pair<const char16_t *, std::function<void()>> buttons[] = {
        {u"向下插入行", [this] { FConditionExpressionCtrller->InsertRow(false); }},
        {u"向上插入行", [this] { FConditionExpressionCtrller->InsertRow(true); }},
        {u"删除条件表达式", [this] { FConditionExpressionCtrller->RemoveSelectRowData(); }},
        {u"下移", [this] { FConditionExpressionCtrller->MoveDownSelectRow(); }},
        {u"上移", [this] { FConditionExpressionCtrller->MoveUpSelectRow(); }},
        {u"编辑表达式", [this] { EditSummaryCell(ExpressionCol, gridSummary->CurRow()); }}};
    for (const auto &[caption, action] : buttons) {
        QAction *button = pnlConditionButtons->addAction(QString::fromUtf16(caption));
        button->setToolTip(button->text());
        // The action is copied into the lambda, because the buttons array is gone by the time a
        // button is pressed.
        connect(button, &QAction::triggered, this, [this, action = action] { Guarded(action); });
    }
    conditionLayout->addWidget(pnlConditionButtons);
    gridSummary = new TVornDataGrid(page);
    gridSummary->setObjectName(QStringLiteral("gridSummary"));
    gridSummary->SetColCount(3);
    gridSummary->Columns(ConditionCol).SetTitle(QStringLiteral("条件"));
    gridSummary->Columns(ExpressionCol).SetTitle(QStringLiteral("表达式"));
    gridSummary->Columns(ConditionCol).SetCellType(cellEllipsisBtn);
    gridSummary->Columns(ExpressionCol).SetCellType(cellEllipsisBtn);
    gridSummary->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { SummaryCellChanged(ACol, ARow); });
    };
    gridSummary->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { EditSummaryCell(ACol, ARow); });
    };
    // Adding the grid to this layout also makes pnlCondition its parent, in place of the page. The
    // visibility test of the toggle button relies on that.
    conditionLayout->addWidget(gridSummary, 1);
    layout->addWidget(pnlCondition);
    layout->addStretch(1);
    return page;
}

// The open state is not stored in a field: the toggle button reads it back from the grid's
// visibility, so the grid must be shown and hidden here together with the rest.
void TProcessTaskView::SetConditionPanelOpen(bool AValue)
{
    pnlConditionButtons->setVisible(AValue);
    gridSummary->setVisible(AValue);
    pnlCondition->setFixedHeight(AValue ? 146 : 28);
    btnShowCondition->setArrowType(AValue ? Qt::UpArrow : Qt::DownArrow);
}

// Shows the summary expressions of the current task. The grid controller is made once and
// afterwards only pointed at the list of the next task, so its callbacks must look up
// FTaskBizDefine when they run and not hold on to a list.
void TProcessTaskView::UpdateSummaryPage()
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviConditionExpressionList &summary = FTaskBizDefine->SummaryExpression();
    edtSummary->SetText(summary.Expression());
    if (!FConditionExpressionCtrller) {
        FConditionExpressionCtrller = std::make_unique<TOrviGridRowController<TOrviConditionExpression>>(gridSummary);
        FConditionExpressionCtrller->AutoGridGetColorWithBind(true);
        FConditionExpressionCtrller->OnUpdateRowData = [this](int ARow, TOrviConditionExpression *AItem) {
            WriteSummaryRow(ARow, *AItem);
        };
        // Blanks the cells of the removed row and reads the summary text anew, since the removed
        // expression may have been the one shown there.
        FConditionExpressionCtrller->OnRemoveRowData = [this](int ARow) {
            gridSummary->GetCells(ConditionCol, ARow).SetAsString(QString());
            gridSummary->GetCells(ExpressionCol, ARow).SetAsString(QString());
            edtSummary->SetText(FTaskBizDefine->SummaryExpression().Expression());
        };
        FConditionExpressionCtrller->OnChanged = [this] { DoTaskChanged(); };
        // Runs only when the controller is created: two or more expressions open the panel, one or
        // none leaves it closed. For later tasks the panel stays as the user left it.
        SetConditionPanelOpen(summary.GetCount() > 1);
    }
    // The list has to be set before UpdateGrid, which would otherwise still work on the previous
    // task's list.
    FConditionExpressionCtrller->InitObjManager(&summary);
    FConditionExpressionCtrller->UpdateGrid();
    // The row count includes the heading row, so 7 leaves rows 1 to 6 to type in. A longer grid is
    // not cut.
    if (gridSummary->RowCount() < 7)
        gridSummary->SetRowCount(7);
}

void TProcessTaskView::WriteSummaryRow(int ARow, const TOrviConditionExpression &AItem)
{
    gridSummary->GetCells(ConditionCol, ARow).SetAsString(AItem.Condition);
    gridSummary->GetCells(ExpressionCol, ARow).SetAsString(AItem.Expression);
}

// Stores one edited cell. The row decides what happens: an empty row loses its expression, a row
// without one gets a new one, and a bound row is just updated. EditSummaryCell calls it too, so
// typed and dialog input take the same path.
void TProcessTaskView::SummaryCellChanged(int ACol, int ARow)
{
    if (ARow < 1 || (ACol != ConditionCol && ACol != ExpressionCol))
        return;
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviConditionExpressionList &summary = FTaskBizDefine->SummaryExpression();
    const QString text = gridSummary->GetCells(ACol, ARow).GetAsString().trimmed();
    TOrviConditionExpression *item = FConditionExpressionCtrller->FindBindData(ARow);
    // The whole row is tested, not the cell. Clearing the condition while the expression still has
    // text keeps the item and stores an empty condition.
    if (TGridBaseImp::IsGridRowValueEmpty(*gridSummary, ARow)) {
        FConditionExpressionCtrller->RemoveRowData(ARow);
        return;
    }
    if (!item) {
        // The new item goes where the row stands among the bound rows, so the list keeps the order
        // seen in the grid. release() gives up ownership on handing the item to the list, hence
        // the item is fetched back by index before it is bound to the row.
        const int index = FConditionExpressionCtrller->GetInsertIndex(ARow);
        summary.Insert(index, summary.CreateItem().release());
        item = summary.GetItem(index);
        FConditionExpressionCtrller->BindObjItem(ARow, item);
        // A first expression entered without a condition gets "true". Typing a name into the
        // expression cell of an empty grid thus yields the pair "true" and that name. When the
        // condition is typed first, or other items exist, nothing is filled in.
        if (summary.GetCount() == 1 && ACol == ExpressionCol) {
            item->Condition = QStringLiteral("true");
            gridSummary->GetCells(ConditionCol, ARow).SetAsString(item->Condition);
        }
    }
    if (ACol == ConditionCol)
        item->Condition = text;
    else
        item->Expression = text;
    // Only the first item of the list feeds the summary text; edits to later expressions leave it
    // alone.
    if (ACol == ExpressionCol && summary.GetItem(0) == item)
        edtSummary->SetText(item->Expression);
    gridSummary->InvalidateRow(ARow, 1);
    DoTaskChanged();
}

// Edits a cell in the expression dialog. Nothing is written if the row is out of range, the task
// has no variable template to build the editor on, or the dialog is cancelled.
void TProcessTaskView::EditSummaryCell(int ACol, int ARow)
{
    if (ARow < 1 || ARow >= gridSummary->RowCount())
        return;
    TExpressView *view = VariableExpressView(ACol == ConditionCol ? QStringLiteral("任务摘要-条件")
                                                                  : QStringLiteral("任务摘要-表达式"));
    if (!view)
        return;
    view->SetExpressStr(gridSummary->GetCells(ACol, ARow).GetAsString());
    if (!view->ShowDlg())
        return;
    gridSummary->GetCells(ACol, ARow).SetAsString(view->ExpressStr());
    // Stores the result by a direct call rather than counting on the grid to report a cell that
    // was set from code. An empty result can therefore remove the row's item as well.
    SummaryCellChanged(ACol, ARow);
}

// The task type and executor pages.

void TProcessTaskView::FillOtherTasks(QComboBox &ACombo, const QString &ASelectedId)
{
    std::vector<TOrviTaskBizDefine *> tasks;
    FProcessRuleContext->GetOtherTasks(tasks, FTaskBizDefine->LinkItemId);
    ACombo.clear();
    for (TOrviTaskBizDefine *task : tasks) {
        ACombo.addItem(task->Caption, QVariant::fromValue<void *>(task));
        if (!ASelectedId.isEmpty() && task->LinkItemId == ASelectedId)
            ACombo.setCurrentIndex(ACombo.count() - 1);
    }
    // A combo box selects the first entry added to it by itself; without this reset a task with no
    // stored choice would appear to have one.
    if (ASelectedId.isEmpty())
        ACombo.setCurrentIndex(-1);
}

// Shows the task type and what happens on rejection. The requirement is read for a normal task
// too, but its controls are then disabled or hidden.
void TProcessTaskView::UpdateTypePage()
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviAssigneeConfig &assignee = FTaskBizDefine->Assignee();
    const bool approval = assignee.ActivityType == atApproval;
    (approval ? rbApprovalTask : rbNormalTask)->setChecked(true);
    cbbRejectType->setEnabled(approval);
    TOrviApprovalRequirement &requirement = assignee.ApprovalRequirement();
    cbbRejectType->setCurrentIndex(requirement.RejectReturnType);
    // The target task can be chosen only if the task is an approval and a rejection returns to an
    // assigned node. The combo box is filled in any case, so it is ready when it becomes visible.
    const bool assigned = approval && requirement.RejectReturnType == arAssignmentNode;
    lblReturnTask->setVisible(assigned);
    cbbReturnTask->setVisible(assigned);
    FillOtherTasks(*cbbReturnTask, requirement.AssignmentTaskID);
    if (assigned && !requirement.AssignmentTaskID.isEmpty() && cbbReturnTask->currentIndex() < 0) {
        requirement.SetAssignmentTask(nullptr);
        DoTaskChanged();
    }
}

// Refreshes the type and execution controls along with the executor settings. The nested methods
// open update scopes of their own on FUpdateCount, which is why it is a counter and not a flag.
void TProcessTaskView::UpdateAssigneePage()
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviAssigneeConfig &assignee = FTaskBizDefine->Assignee();
    chkIgnoreAssignor->setChecked(assignee.IsIgnoreAssignor);
    chkPartTimePost->setChecked(assignee.IsAllowPartTimePost);
    UpdateTypePage();
    UpdateExecuteControls();
    cbbCondition->setCurrentIndex(assignee.IsIntersectionCondition ? 1 : 0);
    // The stored enum value serves directly as combo index, here and in the next line. The entries
    // must stay in the order of the enum values.
    cbbNotFound->setCurrentIndex(assignee.HandleOnAssigneeNotFound);
    cbbSameToLast->setCurrentIndex(assignee.HandleOnAssigneeSameToLast);
    chkHandover->setChecked(assignee.IsAllowHandover);
    chkEndProcess->setChecked(assignee.IsAllowEndProcess);
    // The view is null when no maker supplied one. It is given the configuration first and then
    // told to redraw from it.
    if (FAssigneeConfigView) {
        FAssigneeConfigView->UpdateExecutorConfig(&assignee);
        FAssigneeConfigView->UpdateView();
    }
}

// Brings the execution controls in line with the task's execute object, for both kinds.
// SetPreemptive and SetJointly call it after replacing that object, so it has to set everything
// that differs between the two.
void TProcessTaskView::UpdateExecuteControls()
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviTaskExecute &execute = FTaskBizDefine->Assignee().Execute();
    const bool jointly = execute.ExecuteType() == tetJointly;
    (jointly ? rbJointly : rbPreemptive)->setChecked(true);
    for (QWidget *control : std::initializer_list<QWidget *>{cbbEndCondition, edtQuantity, cbbJointlyReturn})
        control->setEnabled(jointly);
    // Only joint execution offers a choice of fill-in areas by role. With preemptive execution the
    // list is hidden and the field grid below it remains.
    pnlRole->setVisible(jointly);
    FExecutePanel->Toggle().setVisible(jointly);
    lblPercent->setVisible(false);
    if (!jointly)
        return;
    // The early return above is what makes this downcast valid: only a tetJointly object gets
    // here.
    auto &countersign = static_cast<TOrviTaskJointlyExecute &>(execute);
    cbbEndCondition->setCurrentIndex(countersign.EndCondition);
    edtQuantity->setValue(countersign.Quantity);
    FillOtherTasks(*cbbJointlyReturn, countersign.ReturnToTaskID);
    if (!countersign.ReturnToTaskID.isEmpty() && cbbJointlyReturn->currentIndex() < 0) {
        countersign.SetReturnTo(nullptr);
        DoTaskChanged();
    }
    const bool ballot = countersign.EndCondition == lecBallot;
    lblQuantity->setText(ballot ? QStringLiteral("票数") : QStringLiteral("百分比"));
    lblPercent->setVisible(!ballot);
}

// Replaces the execute object with a fresh one; nothing is copied here from the joint settings it
// had. The controls are updated before the change is raised, so a listener finds view and task in
// agreement.
void TProcessTaskView::SetPreemptive()
{
    FTaskBizDefine->Assignee().SetExecute(std::make_unique<TOrviTaskPreemptiveExecute>());
    UpdateExecuteControls();
    DoTaskChanged();
}

void TProcessTaskView::SetJointly()
{
    // The joint settings are in this panel, so it is unfolded for the user to see them at once.
    FExecutePanel->SetExpanded(true);
    FTaskBizDefine->Assignee().SetExecute(std::make_unique<TOrviTaskJointlyExecute>());
    UpdateExecuteControls();
    DoTaskChanged();
}

// Takes the combo index as enum value, and any index above percentage as the blank entry. The cast
// relies on joint execution, the only state in which UpdateExecuteControls leaves the combo box
// enabled.
void TProcessTaskView::SetEndCondition(int AIndex)
{
    const bool blank = AIndex > percentage;
    lblQuantity->setVisible(!blank);
    lblPercent->setVisible(AIndex == percentage);
    lblQuantity->setText(AIndex == lecBallot ? QStringLiteral("票数") : QStringLiteral("百分比"));
    // The blank entry names no condition: storing it would only make the save fail.
    if (blank)
        return;
    static_cast<TOrviTaskJointlyExecute &>(FTaskBizDefine->Assignee().Execute()).EndCondition =
        TOrviJointlyEndCondition(AIndex);
    DoTaskChanged();
}

void TProcessTaskView::SetQuantity(double AValue)
{
    // The spin box can report a value while the task executes preemptively; that object has no
    // quantity, and the cast below would be invalid.
    if (FTaskBizDefine->Assignee().ExecuteType() != tetJointly)
        return;
    auto &countersign = static_cast<TOrviTaskJointlyExecute &>(FTaskBizDefine->Assignee().Execute());
    // Votes are whole numbers, so the fraction is cut off and not rounded: 2.7 is stored as 2. A
    // percentage such as 66.5 is kept as entered.
    countersign.Quantity = countersign.EndCondition == lecBallot ? double(qint64(AValue)) : AValue;
    DoTaskChanged();
}

// Opens the formula manager on the task's own formulas, with the task's variable template as an
// additional source. It needs a form template and does nothing without one.
void TProcessTaskView::EditBizFormula()
{
    if (!FTaskTemplate)
        return;
    // Created on first use and then kept, so later openings share the same helper.
    if (!FDataSpecHelper) {
        FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
        FDataSpecHelper->InitPageService(*FBizPageService);
    }
    // The controller gets only the address of this list, so the list is declared first and
    // outlives it.
    const TOrviBizDefSrcList sources{&FProcessRuleContext->GetTaskVariableTemplate(FTaskBizDefine->LinkItemId)};
    TOrviTaskBizFormulaBizEventViewController controller(FTaskBizDefine->BizFormula());
    controller.InitParam(FTaskTemplate, *FBizPageService, FDataSpecHelper.get(), &sources);
    TBizFormulaManageView::Execute(controller);
    DoTaskChanged();
}

// The fill-in page.

QWidget *TProcessTaskView::CreateDataConfigPage()
{
    auto *page = new QWidget(pgcTask);
    auto *layout = new QVBoxLayout(page);
    pnlRole = new QWidget(page);
    pnlRole->setMaximumHeight(150);
    auto *roleLayout = new QVBoxLayout(pnlRole);
    gridRole = new TVornDataGrid(pnlRole);
    gridRole->setObjectName(QStringLiteral("gridRole"));
    gridRole->SetColCount(3);
    gridRole->Columns(1).SetTitle(QStringLiteral("角色名"));
    gridRole->Columns(2).SetTitle(QStringLiteral("填写区域"));
    // Each row of the role grid carries its area in the row object. The heading row or a row out
    // of range gives null, and ShowArea then clears and disables the field grid.
    gridRole->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        Guarded([=, this] {
            auto *area = ARow > 0 && ARow < gridRole->RowCount()
                             ? static_cast<TOrviFormDataConfigItem *>(gridRole->GetRowObject(ARow).Data)
                             : nullptr;
            ShowArea(area);
        });
    });
    roleLayout->addWidget(gridRole, 1);
    auto *bar = new QHBoxLayout;
    auto *add = new QToolButton(pnlRole);
    add->setText(QStringLiteral("添加"));
    auto *remove = new QToolButton(pnlRole);
    remove->setText(QStringLiteral("删除"));
    connect(add, &QToolButton::clicked, this, [this] { Guarded([this] { AddArea(); }); });
    connect(remove, &QToolButton::clicked, this, [this] { Guarded([this] { DeleteAreas(); }); });
    bar->addWidget(add);
    bar->addWidget(remove);
    roleLayout->addLayout(bar);
    layout->addWidget(pnlRole);
    auto *fields = new QWidget(page);
    auto *fieldLayout = new QVBoxLayout(fields);
    lblAreaTemplate = new QLabel(QStringLiteral("模板数据项"), fields);
    fieldLayout->addWidget(lblAreaTemplate);
    gridAreaField = new TVornDataGrid(fields);
    gridAreaField->setObjectName(QStringLiteral("gridAreaField"));
    gridAreaField->SetColCount(FFieldUndoClearCol + 1);
    const std::pair<int, const char16_t *> titles[] = {{1, u"数据项"},        {FFieldEditCol, u"编辑"},
                                                       {FFieldMustFillCol, u"必填"}, {FFieldHiddenCol, u"隐藏"},
                                                       {FFieldUndoClearCol, u"撤销时清空"}};
    for (const auto &[col, title] : titles) {
        gridAreaField->Columns(col).SetTitle(QString::fromUtf16(title));
        if (col > 1)
            gridAreaField->Columns(col).SetCellType(cellCheckBox);
    }
    // The column is hidden but still takes part in loading and storing. ShowArea puts the item's
    // flag into it and StoreAreaRow writes it back, so editing the visible checks does not lose
    // the setting.
    gridAreaField->SetColVisible(FFieldUndoClearCol, false);
    gridAreaField->SetColWidths(1, 180);
    for (int col : AreaCheckCols)
        gridAreaField->SetColWidths(col, 44);
    gridAreaField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { AreaCheckChanged(ACol, ARow); });
    };
    fieldLayout->addWidget(gridAreaField, 1);
    layout->addWidget(fields, 1);
    return page;
}

// Rebuilds the page for the current task: first the field rows of the template, then the areas,
// then the checks of the first area. DeleteAreas uses it as well to get rid of rows that pointed
// to deleted areas.
void TProcessTaskView::UpdateDataConfigPage()
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    TOrviFormDataConfig &areas = FTaskBizDefine->DataConfig();
    // There is always at least one area, so Items(0) below exists. Adding this default raises no
    // change by itself.
    if (areas.Count() == 0)
        areas.AddItem();
    lblAreaTemplate->setText(FTaskTemplate ? QStringLiteral("模板:") + FTaskTemplate->GetName()
                                           : QStringLiteral("模板数据项"));
    // Must come before ShowArea, which looks up the row of each stored field in FAreaFieldRows.
    BuildAreaFieldRows();
    {
        const TOrviGridUpdateBracket bracket(*gridRole);
            gridRole->SetRowCount(areas.Count() + 1);
        for (int i = 0; i < areas.Count(); ++i) {
            gridRole->GetCells(1, i + 1).SetAsString(areas.Items(i).RoleName());
            gridRole->GetRowObject(i + 1).Data = &areas.Items(i);
        }
    }
    // ShowArea is called directly too, since row 1 may have been current already and the new area
    // must be bound all the same.
    gridRole->SetCurRow(1);
    ShowArea(&areas.Items(0));
}

// Lists the template, its tables and their fields. Entry i of FAreaFieldRows belongs to grid row i
// + 1, so both may grow only together, in addRow. For one table with two fields, row 1 is the
// template, row 2 the table, and rows 3 and 4 the fields.
void TProcessTaskView::BuildAreaFieldRows()
{
    FAreaFieldRows.clear();
    const TOrviGridUpdateBracket bracket(*gridAreaField);
    gridAreaField->SetRowCount(1);
    if (!FTaskTemplate)
        return;
    const auto addRow = [this](int ALevel, const QString &ACaption, const QString &APath) {
        FAreaFieldRows.push_back({ALevel, APath});
        gridAreaField->SetRowCount(gridAreaField->RowCount() + 1);
        // Two spaces per level show the tree: none for the template, two for a table, four for a
        // field.
        gridAreaField->GetCells(1, gridAreaField->RowCount() - 1).SetAsString(QString(ALevel * 2, u' ') + ACaption);
    };
    addRow(0, FTaskTemplate->GetName(), QString());
    for (const auto &table : FTaskTemplate->TableMaps()) {
        // Attachments are recognised by the table's caption and get no rows, so no area can hold
        // settings for them.
        if (table->Caption() == FTaskTemplate->AttachmentTableCaption)
            continue;
        const bool master = table == FTaskTemplate->GetMasterTableMap();
        addRow(1, table->Caption(), QString());
        // Master fields are known by caption alone, fields of other tables as "table.field". These
        // paths are the keys stored in the area, so a changed caption no longer matches the
        // setting saved under the old one.
        for (const auto &field : *table)
            addRow(2, field->Caption(), master ? field->Caption() : table->Caption() + u'.' + field->Caption());
    }
}

// Makes AArea the area being edited and loads its checks. Each field row then points to its
// setting, or to null if the area has none yet. Null as AArea leaves the grid cleared and
// disabled.
void TProcessTaskView::ShowArea(TOrviFormDataConfigItem *AArea)
{
    const TOrviTaskViewUpdate update(FUpdateCount);
    FCurFormDataConfigItem = AArea;
    gridAreaField->setEnabled(AArea != nullptr);
    // Rows are emptied first, because the area may have settings for only some of the fields, and
    // the others would keep the checks and pointers of the area shown before.
    for (int row = 1; row < gridAreaField->RowCount(); ++row) {
        gridAreaField->GetRowObject(row).Data = nullptr;
        for (int col : AreaCheckCols)
            gridAreaField->GetCheckBoxCells(col, row).SetChecked(false);
    }
    if (!AArea)
        return;
    bool dropped = false;
    // Runs backwards, so removing an item does not shift those still to be visited.
    for (int i = AArea->Count() - 1; i >= 0; --i) {
        TOrviFieldConfigItem &item = AArea->Items(i);
        const auto found = std::find_if(FAreaFieldRows.begin(), FAreaFieldRows.end(), [&item](const TAreaFieldRow &ARow) {
            return ARow.Level == 2 && ARow.FieldPath.compare(item.Field, Qt::CaseInsensitive) == 0;
        });
        if (found == FAreaFieldRows.end()) {
            // Compares addresses, so exactly this item goes even if another has the same field
            // name. The reference is dead afterwards, hence the continue.
            AArea->RemoveItemsIf([&item](const TOrviFieldConfigItem &AItem) { return &AItem == &item; });
            dropped = true;
            continue;
        }
        // The position in FAreaFieldRows is one less than the grid row: the entry at index 2 is
        // shown in row 3.
        const int row = int(found - FAreaFieldRows.begin()) + 1;
        gridAreaField->GetRowObject(row).Data = &item;
        for (int col : AreaCheckCols)
            gridAreaField->GetCheckBoxCells(col, row).SetChecked(ItemFlag(item, col));
    }
    SyncParentChecks();
    // Settings of fields the template does not list were removed, which alters the task. This is
    // reported once, after the grid is complete.
    if (dropped)
        DoTaskChanged();
}

// Writes all checks of a field row to its setting, which is created the first time the row is
// stored. The row must be of level 2 and an area must be current; AreaCheckChanged ensures both.
void TProcessTaskView::StoreAreaRow(int ARow)
{
    auto *item = static_cast<TOrviFieldConfigItem *>(gridAreaField->GetRowObject(ARow).Data);
    if (!item) {
        item = &FCurFormDataConfigItem->AddItem(FAreaFieldRows[ARow - 1].FieldPath);
        gridAreaField->GetRowObject(ARow).Data = item;
    }
    for (int col : AreaCheckCols)
        ItemFlag(*item, col) = gridAreaField->GetCheckBoxCells(col, ARow).Checked();
}

// A check on a field is stored directly, while one on a table or the template is passed down to
// the fields below it. Only fields have settings; the checks of the upper rows are worked out from
// them.
void TProcessTaskView::AreaCheckChanged(int ACol, int ARow)
{
    if (ACol < FFieldEditCol || ACol > FFieldUndoClearCol || ARow < 1 || ARow > int(FAreaFieldRows.size()) ||
        !FCurFormDataConfigItem)
        return;
    const TOrviTaskViewUpdate update(FUpdateCount);
    const int level = FAreaFieldRows[ARow - 1].Level;
    const bool checked = gridAreaField->GetCheckBoxCells(ACol, ARow).Checked();
    if (level == 2) {
        StoreAreaRow(ARow);
    } else {
        // The rows below belong to the clicked one until its own level or a higher one returns. A
        // click on a table thus stops at the next table, and one on the template runs to the end.
        for (int row = ARow + 1; row <= int(FAreaFieldRows.size()) && FAreaFieldRows[row - 1].Level > level; ++row) {
            gridAreaField->GetCheckBoxCells(ACol, row).SetChecked(checked);
            if (FAreaFieldRows[row - 1].Level == 2)
                StoreAreaRow(row);
        }
    }
    SyncParentChecks();
    DoTaskChanged();
}

// A parent is checked only if all its direct children are. If one table has Edit on every field
// and another lacks it on one, the first table is checked, but the second and the template are
// not.
void TProcessTaskView::SyncParentChecks()
{
    // From the last row up, so that a table's state is known before the template's.
    for (int row = int(FAreaFieldRows.size()); row >= 1; --row) {
        const int level = FAreaFieldRows[row - 1].Level;
        if (level == 2)
            continue;
        for (int col : AreaCheckCols) {
            // Without this a table with no fields would count as fully checked; it stays
            // unchecked, and so does the template above it.
            bool hasChild = false;
            bool all = true;
            for (int child = row + 1; child <= int(FAreaFieldRows.size()) && FAreaFieldRows[child - 1].Level > level;
                 ++child)
                if (FAreaFieldRows[child - 1].Level == level + 1) {
                    hasChild = true;
                    all = all && gridAreaField->GetCheckBoxCells(col, child).Checked();
                }
            gridAreaField->GetCheckBoxCells(col, row).SetChecked(hasChild && all);
        }
    }
}

void TProcessTaskView::AddArea()
{
    TOrviFormDataConfigItem &area = FTaskBizDefine->DataConfig().AddItem();
    gridRole->SetRowCount(gridRole->RowCount() + 1);
    // The area has to be attached before the row becomes current, because the handler for that
    // event reads it from the row.
    gridRole->GetRowObject(gridRole->RowCount() - 1).Data = &area;
    gridRole->SetCurRow(gridRole->RowCount() - 1);
    ShowArea(&area);
    DoTaskChanged();
}

void TProcessTaskView::DeleteAreas()
{
    if (!QueryYesNoMsg(QStringLiteral("确定删除所选的角色对应的填报设置吗?"), QStringLiteral("询问")))
        return;
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*gridRole, rows);
    // The areas are collected before any is removed, since the rows still lead to them only until
    // then. RemoveItemsIf matches them by address, so areas with the same role name are not
    // confused.
    std::vector<const TOrviFormDataConfigItem *> doomed;
    for (std::int32_t row : rows)
        if (row > 0 && row < gridRole->RowCount())
            doomed.push_back(static_cast<TOrviFormDataConfigItem *>(gridRole->GetRowObject(row).Data));
    FTaskBizDefine->DataConfig().RemoveItemsIf([&doomed](const TOrviFormDataConfigItem &AArea) {
        return std::find(doomed.begin(), doomed.end(), &AArea) != doomed.end();
    });
    // Must follow the removal at once: it replaces the pointers to deleted areas held by the grid
    // rows and FCurFormDataConfigItem. If every area was deleted, it also adds an empty one.
    UpdateDataConfigPage();
    DoTaskChanged();
}
