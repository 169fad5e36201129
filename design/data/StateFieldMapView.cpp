/*
 * Runs a modal dialog that lists a table's state fields in a grid beside a page for the trigger of
 * the current one. Execute hands over the template, role table and services, then UpdateTableMap
 * makes the working copy and fills the grid, whose rows point straight at the copy's fields. User
 * input passes through Guarded, which drops it while an update scope is open; code that fills
 * cells or moves the current row inside a scope therefore calls ShowTriggerPage itself. Confirm
 * checks the captions before the dialog may close with OK, and Execute then writes the copy back.
 */
#include "StateFieldMapView.h"

#include "DataDesignControls_p.h"
#include "DataDesignText_p.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviFieldTypeHelper.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace StateFieldMapViewP {

// The whole text must convert to a signed 64-bit number: "12" and "-5" count as integers, while
// "12a", "1.5", an empty text and a number beyond that range do not.
bool IsInteger(const QString &AText)
{
    bool isNumber = false;
    AText.toLongLong(&isNumber);
    return isNumber;
}

QString CellText(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    return AGrid.GetCells(ACol, ARow).GetAsString().trimmed();
}

} // namespace StateFieldMapViewP

TStateFieldMapView::TStateFieldMapView(QWidget *AOwner) : TOrviFieldSetView(AOwner)
{
    setWindowTitle(QStringLiteral("表单状态设置"));
    auto *layout = new QVBoxLayout(this);
    // CreateToolBar adds its bar to layout(), so the vertical layout must already be installed;
    // calling it before the body is added keeps the bar on top.
    CreateToolBar(*this);
    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    CreateFieldGrid(*this);
    body->addWidget(gridStateField, 1);
    auto *pages = WidgetKit::Named<QTabWidget>(*this, "pgcTrigger");
    pages->setFixedWidth(300);
    pages->addTab(CreateTriggerPage(*pages), QStringLiteral("触发设置"));
    body->addWidget(pages);
    btnOK = WidgetKit::Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    btnCancel = WidgetKit::Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetFieldGrid(*gridStateField);
    // The names are those given to the columns in CreateFieldGrid, so a renamed column has to be
    // changed in both places. The grid must have been handed over by SetFieldGrid first.
    FindColumns({{&FFieldDoCaptionCol, "DoCaption"}, {&FFieldCancelCaptionCol, "CancelCaption"}});
    resize(820, 420);
}

TStateFieldMapView::~TStateFieldMapView() = default;

void TStateFieldMapView::CreateToolBar(QWidget &AOwner)
{
    auto *bar = WidgetKit::Named<QToolBar>(AOwner, "tbrStateFields");
    using DataDesignControls::AddToolButton;
    const auto on = [this](QToolButton *AButton, std::function<void()> AAction) {
        // The action is captured by value because the click comes long after this helper's
        // parameter is gone. Passing it through Guarded gives each button the same update check
        // and error display.
        connect(AButton, &QToolButton::clicked, this, [this, AAction] { Guarded(AAction); });
    };
    on(AddToolButton(*bar, "btnDelField", QStringLiteral("删除数据项")), [this] { DeleteFields(); });
    on(AddToolButton(*bar, "btnMoveUp", QStringLiteral("上移")), [this] { MoveField(true); });
    on(AddToolButton(*bar, "btnMoveDown", QStringLiteral("下移")), [this] { MoveField(false); });
    on(AddToolButton(*bar, "btnAddField", QStringLiteral("添加数据项")), [this] { AddField(); });
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

void TStateFieldMapView::CreateFieldGrid(QWidget &AOwner)
{
    gridStateField = WidgetKit::ColumnGrid(AOwner, "gridStateField",
                                                      {{"grid", u"表格", cellDefault, 0},
                                                       {"Position", u"位置", cellDefault, 0},
                                                       {"FieldName", u"字段名", cellDefault, 0},
                                                       {"FieldCaption", u"名称", cellDefault, 80},
                                                       {"FieldFriendlyName", u"显示标题", cellDefault, 80},
                                                       {"DoCaption", u"确定按钮的标题", cellDefault, 100},
                                                       {"CancelCaption", u"取消按钮的标题", cellDefault, 100},
                                                       {"Type", u"数据类型", cellDropDownList, 0},
                                                       {"Regulate", u"填写规范", cellDefault, 0},
                                                       {"Width", u"宽度", cellDefault, 40},
                                                       {"Hide", u"隐藏", cellCheckBox, 40}});
    // Cell events also come from writes made by code, such as WriteFieldRow; the update scopes
    // around those writes let Guarded tell them from the user's edits.
    gridStateField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { FieldCellChanged(ACol, ARow); });
    };
    gridStateField->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        Guarded([this, ARow] { ShowTriggerPage(ARow); });
    });
}

// Builds the page once for all rows; ShowTriggerPage later decides which parts are visible. The
// item order of both combo boxes is part of the logic: the handlers cast the chosen index directly
// to TOrviTriggerType or TOrviTriggerExecutionPoint, and ShowTriggerPage sets the index from the
// enumerator. An item inserted or moved here needs the same change in the enumeration.
QWidget *TStateFieldMapView::CreateTriggerPage(QWidget &AOwner)
{
    using namespace WidgetKit;
    tsTrigger = Named<QWidget>(AOwner, "tsTrigger");
    QWidget &page = *tsTrigger;
    lblTriggerType = Label(page, QStringLiteral("触发类型:"));
    cbbTriggerType = Named<QComboBox>(page, "cbbTriggerType");
    cbbTriggerType->addItems({QStringLiteral("状态按钮触发"), QStringLiteral("动态流程触发")});
    cbbExecutionPoint = Named<QComboBox>(page, "cbbExecutionPoint");
    cbbExecutionPoint->addItems({QStringLiteral("发起流程时触发"), QStringLiteral("审批通过时立即触发"),
                                 QStringLiteral("审批通过但流程结束时触发")});
    cbbExecutionPoint->setCurrentIndex(tepAtProcessFinish);
    pnlExecutionPoint = Row(page, "pnlExecutionPoint", {Label(page, QStringLiteral("触发时机:")), cbbExecutionPoint});
    pnlTaskActor = Named<QWidget>(page, "pnlTaskActor");
    // Stays an empty holder until LoadTaskActor creates the assignee editor in it.
    pnlTaskActorHost = Named<QWidget>(*pnlTaskActor, "pnlTaskActorHost");
    auto *actor = new QVBoxLayout(pnlTaskActor);
    actor->setContentsMargins(0, 0, 0, 0);
    actor->addWidget(Label(*pnlTaskActor, QStringLiteral("审批人:")));
    actor->addWidget(pnlTaskActorHost, 1);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Row(page, "pnlTriggerType", {lblTriggerType, cbbTriggerType}));
    layout->addWidget(pnlExecutionPoint);
    layout->addWidget(pnlTaskActor, 1);
    layout->addStretch();
    // The activated signal is sent for a choice by the user, not for setCurrentIndex, so showing
    // another row does not run these handlers.
    connect(cbbTriggerType, &QComboBox::activated, this,
            [this](int AIndex) { Guarded([this, AIndex] { TriggerTypeChosen(AIndex); }); });
    connect(cbbExecutionPoint, &QComboBox::activated, this,
            [this](int AIndex) { Guarded([this, AIndex] { ExecutionPointChosen(AIndex); }); });
    return tsTrigger;
}

// A missing template or table returns false without showing anything, whereas a null role table is
// accepted and matters when the assignee editor asks for the role fields. UpdateTableMap comes
// after the other setup because filling the grid may already show a trigger page that needs the
// template and the page service.
bool TStateFieldMapView::Execute(const TOrviBizPageService &APageService, TOrviUserTemplate *ATemplate,
                                 TOrviTableMap *ARoleTableMap, TOrviTableMap *ATableMapDefine,
                                 TOrviDataSpecHelper *ADataSpecHelper)
{
    if (!ATemplate || !ATableMapDefine)
        return false;
    TStateFieldMapView view;
    view.InitSrcUserTemplate(ATemplate);
    view.SetRoleTableMap(ARoleTableMap);
    view.InitBizPageService(APageService);
    view.InitView(ADataSpecHelper, nullptr, nullptr);
    view.UpdateTableMap(ATableMapDefine);
    if (!view.ShowDlg())
        return false;
    // Names are completed on the copy before it is assigned, so the given table receives its
    // fields already named.
    view.FTempTableMap->FixedUpFieldName();
    ATableMapDefine->Assgin(*view.FTempTableMap);
    return true;
}

// The first call clones the table, a later one assigns into the existing copy. Either way the grid
// must be filled again at once, because its rows hold plain pointers to the copy's fields. The
// scope silences the current-row event raised by the filling, hence the direct call of
// ShowTriggerPage.
void TStateFieldMapView::UpdateTableMap(TOrviTableMap *ATableMapDefine)
{
    const TOrviUpdateScope update(*this);
    FSrcTableMap = ATableMapDefine;
    if (FTempTableMap)
        FTempTableMap->Assgin(*ATableMapDefine);
    else
        FTempTableMap = ATableMapDefine->Clone();
    FillFieldGrid();
    ShowTriggerPage(gridStateField->CurRow());
}

void TStateFieldMapView::FillFieldGrid()
{
    TVornDataGrid &grid = *gridStateField;
    // Cutting the grid to its header drops the old rows. It then grows to the largest size that
    // could be needed and is trimmed after the loop: with five fields, two of them state fields,
    // the row count goes 1, 6, then 3.
    grid.SetRowCount(1);
    grid.SetRowCount(FTempTableMap->Count() + 1);
    QStringList types;
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(types);
    grid.Columns(FTypeCol).CellItems() = types;
    int row = 0;
    for (const auto &field : *FTempTableMap)
        if (field->GetFieldKind() == lfkState)
            WriteFieldRow(++row, static_cast<TOrviStateFieldMap &>(*field));
    grid.SetRowCount(row + 1);
    // Without a state field just the header is left, and there is no row to make current.
    if (row > 0)
        grid.ChangeCurrent(QPoint(FFieldCaptionCol, 1), false, true);
}

// Binds the row to the field and copies the field's values into the cells. Callers hold an update
// scope; without it each cell write would come back to FieldCellChanged as an edit. The row does
// not own the field, so the pointer is good only while the working copy holds it.
void TStateFieldMapView::WriteFieldRow(int ARow, TOrviStateFieldMap &AField)
{
    TVornDataGrid &grid = *gridStateField;
    grid.GetRowObject(ARow).Data = &AField;
    grid.GetCells(FFieldCaptionCol, ARow).SetAsString(AField.Caption());
    grid.GetCells(FFriendlyNameCol, ARow).SetAsString(AField.FriendlyName());
    TGxCell &name = grid.GetCells(FFieldNameCol, ARow);
    name.SetAsString(AField.Name());
    // A field that already has a name cannot be renamed in the grid. The lock is set when the row
    // is written, so a name just typed into an unnamed field stays editable until the next writing
    // of that row.
    name.GetStyle().SetLocked(!AField.Name().isEmpty());
    grid.GetCells(FFieldDoCaptionCol, ARow).SetAsString(AField.DoCaption);
    grid.GetCells(FFieldCancelCaptionCol, ARow).SetAsString(AField.CancelCaption);
    grid.GetCells(FTypeCol, ARow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    // The column asks whether the field is hidden, the field stores whether it is visible;
    // FieldCellChanged inverts the value again on the way back.
    grid.GetCheckBoxCells(FHideCol, ARow).SetChecked(!AField.Visible);
    grid.GetCells(FWidthCol, ARow).SetAsString(QString::number(AField.Width));
}

// Gives null for the header, for a negative row and for one past the end, so callers can pass the
// current row or a neighbour of it unchecked. The cast holds because WriteFieldRow stores nothing
// but state fields in the row data.
TOrviStateFieldMap *TStateFieldMapView::RowField(int ARow) const
{
    if (ARow < 1 || ARow >= gridStateField->RowCount())
        return nullptr;
    return static_cast<TOrviStateFieldMap *>(gridStateField->GetRowObject(ARow).Data);
}

// Common entry for user actions. They are ignored during an update and before a table has been
// loaded, which is why the handlers may use FTempTableMap without a check.
void TStateFieldMapView::Guarded(const std::function<void()> &AHandler)
{
    if (IsUpdating() || !FTempTableMap)
        return;
    // Qt does not support exceptions leaving a slot through the event loop, so they are shown
    // here.
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Carries one edited cell into the bound field of the working copy; a row without a field is
// ignored.
void TStateFieldMapView::FieldCellChanged(int ACol, int ARow)
{
    TOrviStateFieldMap *field = RowField(ARow);
    if (!field)
        return;
    using StateFieldMapViewP::CellText;
    TVornDataGrid &grid = *gridStateField;
    const QString text = CellText(grid, ACol, ARow);
    if (ACol == FFieldCaptionCol) {
        field->BareSetCaption(TOrviNameHelper::FixedName(text));
        // FixedName may change what was typed, and the cell must show the caption really stored.
        // The comparison uses the raw cell text, so spaces dropped by CellText also cause a
        // rewrite. The scope keeps this write from entering the handler a second time.
        if (field->Caption() != grid.GetCells(ACol, ARow).GetAsString()) {
            const TOrviUpdateScope update(*this);
            grid.GetCells(ACol, ARow).SetAsString(field->Caption());
        }
    } else if (ACol == FFriendlyNameCol) {
        field->SetFriendlyName(text);
    } else if (ACol == FFieldDoCaptionCol) {
        field->DoCaption = text;
    } else if (ACol == FFieldCancelCaptionCol) {
        field->CancelCaption = text;
    } else if (ACol == FFieldNameCol) {
        field->SetName(text);
    } else if (ACol == FTypeCol) {
        field->SetFieldType(TOrviFieldTypeHelper::GetFieldType(text));
    } else if (ACol == FWidthCol) {
        // Text that is not an integer becomes width 0, while "60" becomes 60.
        field->Width = text.toInt();
    } else if (ACol == FHideCol) {
        field->Visible = !grid.GetCheckBoxCells(ACol, ARow).Checked();
    }
    SetIsChagned(true);
}

// Appends a Boolean state field to the copy and a row for it at the end of the grid. With two
// fields present the row count goes from 3 to 4 and the new field gets row 3.
void TStateFieldMapView::AddField()
{
    std::unique_ptr<TOrviFieldMap> created = FTempTableMap->CreateStateField();
    created->SetFieldType(lftBoolean);
    // The reference is taken before the move, since the pointer is empty afterwards while the
    // object itself stays in place.
    auto &field = static_cast<TOrviStateFieldMap &>(*created);
    FTempTableMap->Add(std::move(created));
    TVornDataGrid &grid = *gridStateField;
    {
        const TOrviUpdateScope update(*this);
        grid.BeginUpdate();
        grid.SetRowCount(grid.RowCount() + 1);
        WriteFieldRow(grid.RowCount() - 1, field);
        grid.EndUpdate();
        grid.ChangeCurrent(QPoint(FFieldCaptionCol, grid.RowCount() - 1), true, true);
    }
    // The change of the current row happened inside the scope, where its event is dropped, so the
    // trigger page is switched by hand.
    ShowTriggerPage(grid.RowCount() - 1);
    SetIsChagned(true);
}

void TStateFieldMapView::DeleteFields()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中数据项?"), QStringLiteral("询问")))
        return;
    TVornDataGrid &grid = *gridStateField;
    const int current = grid.CurRow();
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(grid, rows);
    // Rows are deleted from the bottom up, because deleting row 2 first would turn row 4 into row
    // 3. A row reported twice must go once only: 2, 4, 2 becomes 4, 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    {
        const TOrviUpdateScope update(*this);
        for (const std::int32_t row : rows) {
            // A selected header row has no field and is skipped. Field and grid row go together,
            // so that no row is left pointing at a field that the copy has given up.
            if (TOrviStateFieldMap *field = RowField(row)) {
                FTempTableMap->Remove(field);
                grid.DeleteRow(row, 1);
            }
        }
        // The old position is kept where possible and otherwise limited to the last row: with four
        // fields and row 4 current, deleting rows 2 and 4 leaves a row count of 3 and makes row 2
        // current.
        if (grid.RowCount() > 1)
            grid.ChangeCurrent(QPoint(grid.CurCol(), std::min(current, grid.RowCount() - 1)), true, true);
    }
    ShowTriggerPage(grid.CurRow());
    SetIsChagned(true);
}

// Swaps the current field with the state field shown above or below it. In the table the two may
// lie further apart, with data fields between them, so the fields themselves are passed to the
// exchange rather than row numbers. At either end RowField gives no neighbour and nothing happens.
void TStateFieldMapView::MoveField(bool IsUp)
{
    TVornDataGrid &grid = *gridStateField;
    const int row = grid.CurRow();
    const int other = IsUp ? row - 1 : row + 1;
    TOrviStateFieldMap *field = RowField(row);
    TOrviStateFieldMap *neighbour = RowField(other);
    if (grid.RowCount() < 3 || !field || !neighbour)
        return;
    FTempTableMap->ExChangeField(field, neighbour);
    const TOrviUpdateScope update(*this);
    // Both rows are rewritten crosswise, which also rebinds them. The current row follows the
    // moved field, so the trigger page still shows the right field and needs no refresh.
    WriteFieldRow(row, *neighbour);
    WriteFieldRow(other, *field);
    grid.ChangeCurrent(QPoint(grid.CurCol(), other), true, true);
    SetIsChagned(true);
}

// Brings the trigger page in line with a row. Without a field the page is disabled and its
// controls are hidden; a button trigger shows just the type; a workflow trigger adds the execution
// point, and also the assignees unless it fires at the start of the process.
void TStateFieldMapView::ShowTriggerPage(int ARow)
{
    TOrviStateFieldMap *field = RowField(ARow);
    const TOrviUpdateScope update(*this);
    tsTrigger->setEnabled(field != nullptr);
    lblTriggerType->setVisible(field != nullptr);
    cbbTriggerType->setVisible(field != nullptr);
    const bool isTask = field && field->TriggerType() == lttByWorkflowTask;
    pnlExecutionPoint->setVisible(isTask);
    pnlTaskActor->setVisible(false);
    if (!field)
        return;
    cbbTriggerType->setCurrentIndex(field->TriggerType());
    if (!isTask)
        return;
    field->SetTriggerType(lttByWorkflowTask);
    // The cast is unchecked and relies on a field of type lttByWorkflowTask holding a trigger of
    // this class.
    const auto &trigger = static_cast<const TOrviWorkFlowTaskTrigger &>(*field->Trigger());
    cbbExecutionPoint->setCurrentIndex(trigger.ExecutionPoint);
    pnlTaskActor->setVisible(trigger.ExecutionPoint != tepAtProcessStart);
    if (trigger.ExecutionPoint != tepAtProcessStart)
        LoadTaskActor(*field);
}

void TStateFieldMapView::TriggerTypeChosen(int AIndex)
{
    TOrviStateFieldMap *field = RowField(gridStateField->CurRow());
    // Choosing the entry that is already set also sends activated; returning here leaves the
    // existing trigger alone and the dialog unchanged.
    if (!field || TOrviTriggerType(AIndex) == field->TriggerType())
        return;
    field->SetTriggerType(TOrviTriggerType(AIndex));
    ShowTriggerPage(gridStateField->CurRow());
    SetIsChagned(true);
}

void TStateFieldMapView::ExecutionPointChosen(int AIndex)
{
    TOrviStateFieldMap *field = RowField(gridStateField->CurRow());
    // Gives null when the field has another kind of trigger, and then there is no execution point
    // to set.
    auto *trigger = field ? dynamic_cast<TOrviWorkFlowTaskTrigger *>(field->Trigger()) : nullptr;
    if (!trigger)
        return;
    trigger->ExecutionPoint = TOrviTriggerExecutionPoint(AIndex);
    const bool needsActor = trigger->ExecutionPoint != tepAtProcessStart;
    // The editor is loaded when the panel is about to appear. A switch between the two approval
    // points leaves it as it is, since it already shows this field's assignees.
    if (needsActor && !pnlTaskActor->isVisibleTo(this))
        LoadTaskActor(*field);
    pnlTaskActor->setVisible(needsActor);
    SetIsChagned(true);
}

// Creates the assignee editor on first need and reuses it for all rows. The one-time settings
// belong in the creation branch; the template and the assignee list must be passed anew on each
// call, because the list is part of the given field's trigger. Callers make sure that this is a
// workflow trigger. If no editor can be created, the panel stays empty and the next call tries
// again.
void TStateFieldMapView::LoadTaskActor(TOrviStateFieldMap &AField)
{
    if (!FTaskActorView) {
        FTaskActorView = IOrviProcessExecutorConfigView::CreateInParent(*pnlTaskActorHost);
        if (!FTaskActorView)
            return;
        FTaskActorView->VisibleRelationConfig(false);
        FTaskActorView->VisibleDepartmentSopeCol(false);
        FTaskActorView->InitParam(FBizPageService, *this);
        FTaskActorView->SetOnChanged([this] { SetIsChagned(true); });
    }
    FTaskActorView->InitTaskTemplate(FTemplate);
    FTaskActorView->UpdateExecutorConfig(&static_cast<TOrviWorkFlowTaskTrigger &>(*AField.Trigger()).TaskActor());
    FTaskActorView->UpdateView();
}

// Reads the table given to UpdateTableMap, not the working copy, so that method must have run
// before.
TOrviFieldMap &TStateFieldMapView::GetAccountField()
{
    return *FSrcTableMap->GetFieldMap(QStringLiteral("workflowActorAccount"));
}

// The assignee editor cannot do without this field, so a missing role table is an error here,
// while GetRoleObjIdFieldName answers it with an empty name.
TOrviFieldMap &TStateFieldMapView::GetRoleNameField()
{
    if (!FRoleTableMap)
        throw EOrviException(QStringLiteral("角色表为空"));
    return *FRoleTableMap->GetFieldMap(QStringLiteral("name"));
}

QString TStateFieldMapView::GetRoleObjIdFieldName()
{
    return FRoleTableMap ? FRoleTableMap->ObjIdFieldName : QString();
}

bool TStateFieldMapView::CheckFieldCaption()
{
    // Shared by the checks of all rows: maps each case-folded caption to the first row that uses
    // it.
    QHash<QString, int> rows;
    for (int row = 1; row < gridStateField->RowCount(); ++row) {
        const TOrviStateFieldMap *field = RowField(row);
        if (field && !CheckCaption(row, *field, rows))
            return false;
    }
    return true;
}

bool TStateFieldMapView::CheckCaption(int ARow, const TOrviStateFieldMap &AField, QHash<QString, int> &ARows)
{
    using namespace StateFieldMapViewP;
    const QString caption = AField.Caption().trimmed();
    // A caption not yet in the map gives 0, which is free to mean "none" because data rows start
    // at 1. The first row is kept on insertion: with "Paid" in row 1 and "paid" in row 3, row 3
    // finds 1, and the hint names rows 1 and 3.
    const int earlier = ARows.value(caption.toCaseFolded());
    ARows.insert(caption.toCaseFolded(), earlier > 0 ? earlier : ARow);
    QString hint;
    if (caption.isEmpty()) {
        hint = QStringLiteral("显示名不能为空!");
    } else if (TOrviUserTemplateDesignHelper::IsSysTable(caption)) {
        hint = QStringLiteral("第%1行数据项的显示名[%2]为系统表名, 请修改!").arg(ARow).arg(caption);
    } else if (earlier > 0) {
        gridStateField->SelectRange(QRect(QPoint(FFieldCaptionCol, earlier), QPoint(FFieldCaptionCol, ARow)));
        ShowCellHint(ARow, FFieldCaptionCol, false,
                     QStringLiteral("显示名:%1，在第%2行与%3行存在重复!").arg(caption).arg(earlier).arg(ARow));
        return false;
    } else if (std::any_of(FTempTableMap->begin(), FTempTableMap->end(), [&](const auto &AOther) {
                   // Just data fields are compared, as state fields are covered by the map;
                   // searching those too would make each field clash with itself.
                   return AOther->GetFieldKind() == lfkData && SameText(AOther->Caption(), caption);
               })) {
        hint = QStringLiteral("显示名:%1，在基本信息中已经存在!").arg(caption);
    } else if (IsInteger(caption)) {
        hint = QStringLiteral("显示名不能为纯数字 请检查!");
    }
    if (hint.isEmpty())
        return true;
    ShowCellHint(ARow, FFieldCaptionCol, true, hint);
    return false;
}

// True when a table of the template that is not single-data has this caption. With fewer than two
// tables there is nothing to compare.
bool TStateFieldMapView::IsDetailTableCaption(const QString &ACaption) const
{
    const TOrviTableMapManager &tables = FTemplate->TableMaps();
    return tables.Count() >= 2 && std::any_of(tables.begin(), tables.end(), [&](const TOrviTableMap *ATable) {
               return !ATable->IsSingleData() && SameText(ATable->Caption(), ACaption);
           });
}

void TStateFieldMapView::Confirm()
{
    // The cell editor is closed before the captions are read. A failed check returns without a
    // modal result, which keeps the dialog open for correction.
    gridStateField->HideEditor(true);
    if (!CheckFieldCaption())
        return;
    for (int row = 1; row < gridStateField->RowCount(); ++row) {
        const TOrviStateFieldMap *field = RowField(row);
        if (field && FTemplate && IsDetailTableCaption(field->Caption())) {
            ShowHintMsgFmt(QStringLiteral("数据项显示名称[%1]与明细表重名，请检查！"), QStringLiteral("提示"), field->Caption());
            return;
        }
    }
    SetModalResult(mrOk);
}
