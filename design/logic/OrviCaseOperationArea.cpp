/*
 * Builds the panels that edit what one case does: its operation, match text, assignments and their
 * conditions. One function object per operation lives as long as the area; LoadFunction copies a
 * given function into the one of the same name, and ExecuteFunc returns a clone of the chosen one.
 * SwitchProcess comes before LoadFunction, because it supplies the table behind the assignment
 * rows and refills the operation list. Grid rows hold raw pointers to the expressions they show,
 * and edits write through them. Code fills controls inside the update bracket, which the handlers
 * test to tell its writes from the user's.
 */
#include "OrviCaseOperationArea.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviAlignSortController.h"
#include "OrviBizClass.h"
#include "OrviCodeFunction.h"
#include "OrviCollapsePanel.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviQuickEdit_p.h"
#include "OrviSetValueExpressionQuick.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

using WidgetKit::Captioned;
using WidgetKit::Named;

namespace {

// Columns of the grids, after the fixed column.
enum TSetValueCol { svProp = 1, svOperator = 2, svExpression = 3, svOnlyInsert = 4 };
// The rebind column sits at 2, so the operator, expression and flag columns lie one higher than in
// TSetValueCol; the two sets of indexes cannot be swapped. The order has to match the column list
// given to the grid.
enum TLostCol { lsProp = 1, lsRebind = 2, lsOperator = 3, lsExpression = 4, lsOnlyInsert = 5 };
enum TConditionCol { ceCondition = 1, ceOperator = 2, ceExpression = 3 };

// Heights in pixels. Without a match panel the operation panel is 86 high; with one it is the
// match panel's height + 84 + 1, so a match panel of 60 gives 145.
constexpr int OperationPanelHeight = 86;
constexpr int MatchPanelTop = 84;
constexpr int SetValueContentHeight = 260;
constexpr int ConditionContentHeight = 160;
constexpr int LostRowHeight = 18;
constexpr int LostExtraHeight = 45;

// Not just a label: CreateRowExpression stores the row's text as the assignment's DestProp, and
// ShowPropExpressions finds the row by it. With another text here, assignments stored under this
// one would be listed as lost.
const QString ProcessTemplateNameCaption = QStringLiteral("流程模板名称");

// Runs AAction inside the bracket.
template <class TAction>
void InUpdate(TOrviUpdateController &AUpdateCtrler, TAction &&AAction)
{
    // The scope object ends the bracket when it is destroyed, so the bracket is closed even if the
    // action raises.
    const TOrviUpdateScope scope(AUpdateCtrler);
    AAction();
}

QToolButton *CaseToolButton(QWidget &AParent, const char *AName, const QString &ACaption)
{
    auto *button = Captioned<QToolButton>(AParent, AName, ACaption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The property text of a field: the table path, "." and the caption.
QString PropCaption(const IOrviBizTemplate *ATemplate, const IOrviBizClass &ATable, const TOrviField &AField)
{
    // The text is also the key by which an assignment finds its row, so its form must stay stable.
    // For a template Order, the field Date of the master table gives Order.Date, and the field Qty
    // of another table Lines gives Order.Lines.Qty. Without a template the path is the table's
    // caption alone.
    QString path = ATable.GetCaption();
    if (ATemplate)
        path = ATemplate->GetMasterBizClass() == &ATable
                   ? ATemplate->GetName()
                   : QStringLiteral("%1.%2").arg(ATemplate->GetName(), ATable.GetCaption());
    return path + u'.' + AField.Caption();
}

} // namespace

TOrviCaseOperationArea::TOrviCaseOperationArea(QWidget &AParent, TOrviUpdateController &AUpdateCtrler)
    : QObject(&AParent), FUpdateCtrler(AUpdateCtrler)
{
    // The functions come first: the operation list, the Show members and most handlers go through
    // the pointers set here.
    CreateFunctions();
    InUpdate(FUpdateCtrler, [&] {
        CreateOperationPanel(AParent);
        CreateSetValuePanel(AParent);
        CreateConditionPanel(AParent);
        FMatchPanel->Switch();
        FConditionPanel->Switch();
        // Null leads to the branch without an operation, so the area starts with both lower panels
        // and the match panel hidden. All three panels have to exist by now.
        ShowFunction(nullptr);
    });
}

TOrviCaseOperationArea::~TOrviCaseOperationArea() = default;

QWidget &TOrviCaseOperationArea::OperationPanel() const
{
    return *FOperationPanel;
}

void TOrviCaseOperationArea::CreateFunctions()
{
    // FFuncList owns each function, and the typed member is a plain pointer to the same object.
    // The objects stay in place when the vector grows, so the pointers are good for the area's
    // lifetime.
    const auto add = [this]<class TFunc>(TFunc *&AField) {
        auto func = std::make_unique<TFunc>();
        AField = func.get();
        FFuncList.push_back(std::move(func));
    };
    add(FInsertFunc);
    add(FModifyFunc);
    add(FDeleFunc);
    add(FPrompFunc);
    add(FStartWorkflowFunc);
    add(FStartProcessFunc);
    add(FDeepDeleFormFunc);
    add(FDeleProcessFunc);
    add(FEndProcessFunc);
    using T = TOrviCaseOperationArea;
    // Ties each function to the member that shows it. A function missing here is treated by
    // ShowFunction as no operation at all, so a new one needs an entry in this table, one in
    // FFuncList and one in FillOperationList.
    FCodeFuncUpdateList = {{FInsertFunc, &T::ShowInsert},
                           {FModifyFunc, &T::ShowModify},
                           {FDeleFunc, &T::ShowDestMatchOnly},
                           {FPrompFunc, &T::ShowPrompt},
                           {FStartWorkflowFunc, &T::ShowStartWorkflow},
                           {FStartProcessFunc, &T::ShowStartProcess},
                           {FDeepDeleFormFunc, &T::ShowDestMatchOnly},
                           {FDeleProcessFunc, &T::ShowDestMatchOnly},
                           {FEndProcessFunc, &T::ShowDestMatchOnly}};
}

void TOrviCaseOperationArea::Changed()
{
    Q_EMIT CaseChanged();
}

void TOrviCaseOperationArea::SetPanelVisible(QWidget &APanel, bool AVisible)
{
    // With a sort controller the panel is hidden or shown through it, as it arranges the stacked
    // panels; until one is set, the widget's own flag is used.
    if (FSortController)
        FSortController->Visible(APanel, AVisible);
    else
        APanel.setVisible(AVisible);
}

void TOrviCaseOperationArea::RelayoutFrom(QWidget &APanel)
{
    if (FSortController)
        FSortController->SortFrom(APanel);
}

void TOrviCaseOperationArea::CreateOperationPanel(QWidget &AParent)
{
    FOperationPanel = Named<QWidget>(AParent, "pnlOperation");
    FOperationPanel->setAutoFillBackground(true);
    // The match panel is placed by hand and not by a layout, so the filter has to follow each
    // resize of its parent.
    FOperationPanel->installEventFilter(this);
    auto *to = new QLabel(QStringLiteral("对"), FOperationPanel);
    lblDestObject = Named<QLabel>(*FOperationPanel, "lblDestObject");
    auto *execute = new QLabel(QStringLiteral("执行"), FOperationPanel);
    cbbOperation = Named<QComboBox>(*FOperationPanel, "cbbOperation");
    cbbOperation->setMinimumWidth(180);
    // StrongFocus accepts focus by tab and click but not by the wheel. Together with the filter
    // below, scrolling over the page cannot switch a case to another operation.
    cbbOperation->setFocusPolicy(Qt::StrongFocus);
    // The wheel over the list chooses nothing.
    cbbOperation->installEventFilter(this);
    auto *operate = new QLabel(QStringLiteral("操作"), FOperationPanel);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(9, 4, 0, 0);
    row->addWidget(to);
    row->addSpacing(3);
    row->addWidget(lblDestObject);
    row->addSpacing(3);
    row->addWidget(execute);
    row->addSpacing(2);
    row->addWidget(cbbOperation);
    row->addSpacing(3);
    row->addWidget(operate);
    row->addStretch();
    auto *layout = new QVBoxLayout(FOperationPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch();
    // The signal also comes when code clears, fills or sets the list. Without the test, loading a
    // case would run as if the user had chosen an operation and would report a change.
    connect(cbbOperation, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdateCtrler.IsUpdating())
            OperationChosen();
    });

    FMatchPanel = new TOrviCollapsePanel(FOperationPanel, "pnlMatch", QStringLiteral("匹配条件"), FUpdateCtrler);
    FMatchPanel->SetExpandedExtra(28);
    mmoMatch = Named<QPlainTextEdit>(*FMatchPanel, "mmoMatch");
    mmoMatch->setReadOnly(true);
    FMatchPanel->SetContent(*mmoMatch);
    FMatchPanel->AddMirror();
    chkInsertWhenNotExist = Captioned<QCheckBox>(*FMatchPanel, "chkInsertWhenNotExist", QStringLiteral("不存在时新增一条记录"));
    btnEditMatch = Captioned<QToolButton>(*FMatchPanel, "btnEditMatch", QStringLiteral("编辑匹配条件"));
    auto *edit = btnEditMatch;
    FMatchPanel->OnSwitched = [this] { UpdateOperationPanelHeight(); };
    connect(edit, &QToolButton::clicked, this, [this] { EditMatch(); });
    connect(mmoMatch, &QPlainTextEdit::textChanged, this, [this] { MatchEdited(); });
    // Connected to clicked, which setChecked does not emit, so ShowModify can set the box without
    // setting off this handler.
    connect(chkInsertWhenNotExist, &QCheckBox::clicked, this, [this] { InsertWhenNotExistClicked(); });
}

bool TOrviCaseOperationArea::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The filter is installed before the match panel is made, hence the null test. The resize
    // event itself is passed on to the panel.
    if (AWatched == FOperationPanel && FMatchPanel && AEvent->type() == QEvent::Resize)
        PlaceMatchPanel();
    // True swallows the event; that happens for the wheel over the operation list only.
    return AWatched == cbbOperation && AEvent->type() == QEvent::Wheel;
}

void TOrviCaseOperationArea::CreateSetValuePanel(QWidget &AParent)
{
    using WidgetKit::ColumnGrid;
    FSetValuePanel = new TOrviCollapsePanel(&AParent, "pnlSetValue", QStringLiteral("赋值"), FUpdateCtrler);
    FSetValuePanel->SetCollapsible(false);
    auto *content = new QWidget;
    content->resize(10, SetValueContentHeight);
    auto *editButton = CaseToolButton(*content, "btnEditSetValue", QStringLiteral("编辑条件表达式"));
    auto *deleteButton = CaseToolButton(*content, "btnDelSetValue", QStringLiteral("删除赋值表达式"));
    btnUp = CaseToolButton(*content, "btnSetValueUp", QStringLiteral("上移"));
    btnDown = CaseToolButton(*content, "btnSetValueDown", QStringLiteral("下移"));
    // The two assignment grids differ in their flag column only.
    const auto assignmentGrid = [content](const char *AName, const char *AFlagName, const char16_t *AFlagTitle) {
        return ColumnGrid(*content, AName,
                          {{"Prop", u"属性", cellDefault, 200},
                           {"Operator", u"操作", cellDefault, 40},
                           {"Expression", u"表达式", cellEllipsisBtn, 260},
                           {AFlagName, AFlagTitle, cellCheckBox, 90}},
                          {"Prop", "Operator", "Expression"});
    };
    gridSetValue = assignmentGrid("gridSetValue", "OnlyInsert", u"新增时才赋值");
    gridWorkflowConfig = assignmentGrid("gridWorkflowConfig", "NoUpdate", u"更新时不赋值");
    // The flag column stays hidden in this grid; ShowModify and the check box switch it in the
    // other grid alone.
    gridWorkflowConfig->SetColVisible(svOnlyInsert, false);
    // Expressions are texts: "true" stays "true".
    TGridBaseImp::SetGridColsStringCell(*gridSetValue, svProp, svExpression);
    TGridBaseImp::SetGridColsStringCell(*gridWorkflowConfig, svProp, svExpression);
    // Has to point at a grid from here on, because the handlers and ShowConditions use it without
    // a null test.
    FActiveSetValueGrid = gridSetValue;
    auto *grids = new QStackedWidget(content);
    grids->setObjectName(QStringLiteral("stkSetValue"));
    grids->addWidget(gridSetValue);
    grids->addWidget(gridWorkflowConfig);
    CreateLostPanel(*content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WidgetKit::Row(*content, "pnlSetValueButtons", {editButton, deleteButton, btnUp, btnDown}));
    layout->addWidget(grids, 1);
    layout->addWidget(FLostPanel);
    FSetValuePanel->SetContent(*content);
    // Both grids get the same handlers, each with its own grid captured by value. Editing still
    // goes through FActiveSetValueGrid, which is the one on top of the stack.
    for (TGxCustomDataGrid *grid : {gridSetValue, gridWorkflowConfig}) {
        grid->OnCellValueChanged2 = [this, grid](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
            SetValueCellChanged(*grid, ACol, ARow);
        };
        grid->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) { EditAssignment(ACol); };
        grid->OnMouseDown = [this, grid](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
            if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
                EditAssignment(grid->CurCol());
        };
        grid->OnCellGetColor = [this, grid](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
            // Header row and property column keep their colour; the other cells are marked when
            // their row has an expression.
            if (ACoord.y() > 0 && ACoord.x() > 1 && RowExpression(*grid, ACoord.y()))
                AColor = OrviQuickEdit::BindRowColor;
        };
        grid->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t) {
            // Moving to another row shows that row's conditions, inside the bracket so that
            // filling the cells is not taken for typing. While code is filling the grid the
            // handler keeps quiet, and the filling code calls ShowConditions itself.
            if (!FUpdateCtrler.IsUpdating())
                InUpdate(FUpdateCtrler, [this] { ShowConditions(); });
        });
    }
    // The button needs two property rows at least; the cell's own button one.
    connect(editButton, &QToolButton::clicked, this, [this] {
        if (FActiveSetValueGrid->RowCount() > 2)
            EditAssignment(svExpression);
    });
    connect(deleteButton, &QToolButton::clicked, this, [this] { DeleteAssignments(); });
    connect(btnUp, &QToolButton::clicked, this, [this] { MoveAssignment(-1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { MoveAssignment(1); });
}

void TOrviCaseOperationArea::CreateLostPanel(QWidget &AParent)
{
    FLostPanel = Named<QWidget>(AParent, "pnlLostSetValue");
    auto *title = new QLabel(QStringLiteral("未能找到属性赋值"), FLostPanel);
    auto *deleteButton = CaseToolButton(*FLostPanel, "btnDelLostSetValue", QStringLiteral("删除赋值表达式"));
    gridLostSetValue = WidgetKit::ColumnGrid(*FLostPanel, "gridLostSetValue",
                                                        {{"Prop", u"属性", cellDefault, 200},
                                                         {"Rebind", u"重新绑定属性", cellDropDownList, 200},
                                                         {"Operator", u"=", cellDefault, 40},
                                                         {"Expression", u"表达式", cellDefault, 260},
                                                         {"OnlyInsert", u"新增时才赋值", cellCheckBox, 90}},
                                                        {"Prop", "Expression"});
    // Operator and flag stay hidden but are still filled by ShowLostExpressions, so the columns
    // keep their numbers.
    gridLostSetValue->SetColVisible(lsOperator, false);
    TGridBaseImp::SetGridColsStringCell(*gridLostSetValue, lsProp, lsExpression);
    gridLostSetValue->SetColVisible(lsOnlyInsert, false);
    auto *layout = new QVBoxLayout(FLostPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *buttons = WidgetKit::Row(*FLostPanel, "pnlLostButtons", {title, deleteButton});
    // The panel is 18 pixels a lost row + 45: its title row stays low.
    buttons->setFixedHeight(22);
    layout->setSpacing(0);
    layout->addWidget(buttons);
    layout->addWidget(gridLostSetValue, 1);
    FLostPanel->hide();
    gridLostSetValue->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        // Only a property picked by the user counts; ShowLostExpressions empties these cells
        // inside the bracket.
        if (ACol == lsRebind && !FUpdateCtrler.IsUpdating())
            LostRebound(ARow);
    };
    connect(deleteButton, &QToolButton::clicked, this, [this] { DeleteLostAssignments(); });
}

void TOrviCaseOperationArea::CreateConditionPanel(QWidget &AParent)
{
    FConditionPanel = new TOrviCollapsePanel(&AParent, "pnlCE", QStringLiteral("条件表达式"), FUpdateCtrler);
    auto *content = new QWidget;
    content->resize(10, ConditionContentHeight);
    auto *edit = CaseToolButton(*content, "btnEditCE", QStringLiteral("编辑表达式"));
    auto *del = CaseToolButton(*content, "btnDelCE", QStringLiteral("删除条件表达式"));
    auto *up = CaseToolButton(*content, "btnCEUp", QStringLiteral("上移"));
    auto *down = CaseToolButton(*content, "btnCEDown", QStringLiteral("下移"));
    auto *insertUp = CaseToolButton(*content, "btnInsertUp", QStringLiteral("向上插入行"));
    auto *insertDown = CaseToolButton(*content, "btnInsertDown", QStringLiteral("向下插入行"));
    gridCE = WidgetKit::ColumnGrid(*content, "gridCE",
                                              {{"Condition", u"条件", cellEllipsisBtn, 260},
                                               {"Operator", u"=", cellDefault, 30},
                                               {"Expression", u"表达式", cellEllipsisBtn, 260}});
    gridCE->SetColVisible(ceOperator, false);
    TGridBaseImp::SetGridAllStringCell(*gridCE);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        WidgetKit::Row(*content, "pnlCEButtons", {edit, del, up, down, insertUp, insertDown}));
    layout->addWidget(gridCE, 1);
    FConditionPanel->SetContent(*content);
    FConditionPanel->OnSwitched = [this] {
        // The stack is laid out again before it scrolls to the panel, so that the panel is located
        // at its new place and height.
        RelayoutFrom(*FConditionPanel);
        if (FSortController)
            FSortController->LocateCtrl(*FConditionPanel);
    };
    gridCE->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        ConditionCellChanged(ACol, ARow);
    };
    gridCE->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) { EditCondition(ACol); };
    gridCE->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            EditCondition(gridCE->CurCol());
    };
    gridCE->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        // The blank row at the end has no pair and stays uncoloured.
        if (ACoord.y() > 0 && ACoord.x() > 0 && RowPair(ACoord.y()))
            AColor = OrviQuickEdit::BindRowColor;
    };
    connect(edit, &QToolButton::clicked, this, [this] {
        // The button follows the current column if that is the condition; from the other columns
        // it opens the expression.
        EditCondition(gridCE->CurCol() == ceCondition ? ceCondition : ceExpression);
    });
    connect(del, &QToolButton::clicked, this, [this] { DeleteConditions(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveCondition(-1); });
    connect(down, &QToolButton::clicked, this, [this] { MoveCondition(1); });
    connect(insertUp, &QToolButton::clicked, this, [this] { InsertConditionRow(true); });
    connect(insertDown, &QToolButton::clicked, this, [this] { InsertConditionRow(false); });
}

void TOrviCaseOperationArea::SwitchProcess(const IOrviBizTemplate *ADestTemplate, const IOrviBizClass *ADestTableMap,
                                           const QString &ADestObject, bool IsRootProcess)
{
    // Template and table are kept as pointers and must live until the next switch. Refilling the
    // list drops the chosen operation, and the bracket keeps that from being reported; the panels
    // are not refreshed here, which is left to the LoadFunction that follows.
    InUpdate(FUpdateCtrler, [&] {
        FDestTemplate = ADestTemplate;
        FCurDestTableMap = ADestTableMap;
        lblDestObject->setText(ADestObject);
        FillOperationList(IsRootProcess);
    });
}

void TOrviCaseOperationArea::FillOperationList(bool IsRootProcess)
{
    const auto add = [this](const QString &ACaption, TOrviCodeFunction *AFunc) {
        // The parameter turns each function into its base pointer before it becomes a void
        // pointer. SelectedFunction casts back to that base and ShowFunction searches with the
        // same kind of pointer, so the addresses compare equal.
        cbbOperation->addItem(ACaption, QVariant::fromValue(static_cast<void *>(AFunc)));
    };
    cbbOperation->clear();
    // The empty first entry stands for no operation; ShowFunction relies on its being at index 0.
    add(QString(), nullptr);
    add(IsRootProcess ? QStringLiteral("新建表单") : QStringLiteral("插入记录"), FInsertFunc);
    add(IsRootProcess ? QStringLiteral("更新表单") : QStringLiteral("更新记录"), FModifyFunc);
    add(IsRootProcess ? QStringLiteral("删除表单") : QStringLiteral("删除记录"), FDeleFunc);
    add(QStringLiteral("报错"), FPrompFunc);
    add(QStringLiteral("启动动态流程"), FStartWorkflowFunc);
    add(QStringLiteral("启动业务流程"), FStartProcessFunc);
    add(QStringLiteral("中止流程"), FEndProcessFunc);
    add(QStringLiteral("删除流程(但不删除表单)"), FDeleProcessFunc);
    // The operation that also deletes the related forms is offered for the root process only.
    if (IsRootProcess)
        add(QStringLiteral("删除流程(和所有关联表单)"), FDeepDeleFormFunc);
}

TOrviCodeFunction *TOrviCaseOperationArea::SelectedFunction() const
{
    return static_cast<TOrviCodeFunction *>(cbbOperation->currentData().value<void *>());
}

bool TOrviCaseOperationArea::IsPromptSelected() const
{
    return SelectedFunction() == FPrompFunc;
}

void TOrviCaseOperationArea::LoadFunction(const TOrviCodeFunction *AFunc)
{
    InUpdate(FUpdateCtrler, [&] {
        // Comes before the functions are cleared, since rows of these grids still point at their
        // expressions.
        FlushClipboards();
        // All functions are cleared, not just the one to be loaded. Otherwise OperationChosen
        // could copy assignments left by the previous case when the user switches between insert
        // and update.
        for (const auto &func : FFuncList)
            func->Clear();
        TOrviCodeFunction *shown = nullptr;
        // Matched by name, because the given function is another object than the one kept here.
        // Null or an unknown name leaves shown at null, which displays no operation.
        for (const auto &func : FFuncList)
            if (AFunc && func->GetName() == AFunc->GetName()) {
                func->Assign(*AFunc);
                shown = func.get();
                break;
            }
        ShowFunction(shown);
    });
}

bool TOrviCaseOperationArea::CheckSave(const QString &ACondition)
{
    // Asks only about an error operation with a condition but no message. With both empty there is
    // no question, as ExecuteFunc then returns nothing.
    if (!IsPromptSelected() || ACondition.trimmed().isEmpty() || !FPrompFunc->Msg.trimmed().isEmpty())
        return true;
    mmoMatch->setFocus();
    return QueryYesNoMsg(QStringLiteral("报错信息为空，请检查! 是否继续操作?"), QStringLiteral("询问"));
}

std::unique_ptr<TOrviCodeFunction> TOrviCaseOperationArea::ExecuteFunc(const QString &ACondition) const
{
    TOrviCodeFunction *selected = SelectedFunction();
    // An error operation with neither message nor condition counts as unused. With a condition
    // alone it is still returned, which is the case CheckSave asks about.
    if (!selected ||
        (selected == FPrompFunc && FPrompFunc->Msg.trimmed().isEmpty() && ACondition.trimmed().isEmpty()))
        return nullptr;
    // The caller gets a copy of its own, so later edits in the area do not reach it.
    return selected->Clone();
}

void TOrviCaseOperationArea::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    if (TOrviCodeFunction *selected = SelectedFunction()) {
        // Only the chosen function is renamed in; showing it again brings the cells in line with
        // the new texts.
        selected->ReplaceObjName(AOldObjName, ANewObjName);
        InUpdate(FUpdateCtrler, [&] { ShowFunction(selected); });
    }
}

void TOrviCaseOperationArea::FlushClipboards()
{
    for (TGxCustomDataGrid *grid : {gridSetValue, gridWorkflowConfig, gridLostSetValue, gridCE})
        grid->FlushClipboard();
}

void TOrviCaseOperationArea::OperationChosen()
{
    FlushClipboards();
    TOrviCodeFunction *func = SelectedFunction();
    FMatchPanel->hide();
    SetPanelVisible(*FSetValuePanel, func);
    SetPanelVisible(*FConditionPanel, func);
    TOrviObjExpressionManager &inserts = FInsertFunc->CreatePropManager();
    TOrviObjExpressionManager &updates = FModifyFunc->ModifyPropManager();
    // Insert and update share their assignments at the first switch: with 3 assignments under
    // insert and none under update, choosing update starts with those 3. A list that already has
    // entries is left alone, so switching back and forth keeps both. The copy must be made before
    // ShowFunction fills the rows.
    if (func == FInsertFunc && inserts.Count() == 0 && updates.Count() > 0)
        inserts.Assign(updates);
    else if (func == FModifyFunc && updates.Count() == 0 && inserts.Count() > 0)
        updates.Assign(inserts);
    InUpdate(FUpdateCtrler, [&] { ShowFunction(func); });
    Changed();
}

void TOrviCaseOperationArea::ShowFunction(TOrviCodeFunction *AFunc)
{
    // Cut off first, so that no edit reaches the former function's list. Operations without
    // assignments leave it null, and the edit handlers take that as nothing to edit.
    FShownList = nullptr;
    SetPanelVisible(*FSetValuePanel, AFunc);
    SetPanelVisible(*FConditionPanel, AFunc);
    const auto found = std::find_if(FCodeFuncUpdateList.begin(), FCodeFuncUpdateList.end(),
                                    [AFunc](const auto &AItem) { return AItem.first == AFunc; });
    // Reached for null and for a function without a Show member. The lower panels were hidden
    // above in the null case.
    if (found == FCodeFuncUpdateList.end()) {
        cbbOperation->setCurrentIndex(0);
        HideMatchPanel();
        return;
    }
    // The callers must hold the update bracket: outside it, this clear would run through
    // MatchEdited and blank the chosen function's stored text, and setting the index below would
    // start OperationChosen.
    mmoMatch->clear();
    FMatchPanel->Title().setText(QStringLiteral("匹配条件"));
    FSetValuePanel->Title().setText(QStringLiteral("赋值"));
    // Has to be set before the Show member runs, because ShowMatchPanel asks SelectedFunction
    // which text to display.
    cbbOperation->setCurrentIndex(cbbOperation->findData(QVariant::fromValue(static_cast<void *>(AFunc))));
    (this->*found->second)();
}

void TOrviCaseOperationArea::ShowMatchPanel(const QString &ALabel, int AMemoHeight, bool IsCollapsible)
{
    FMatchPanel->Title().setText(ALabel);
    FMatchPanel->SetCollapsible(IsCollapsible);
    mmoMatch->resize(mmoMatch->width(), AMemoHeight);
    // A panel that cannot be collapsed is opened by force, as the user could not open it; a
    // collapsible one keeps its present state.
    FMatchPanel->SetExpanded(!IsCollapsible || FMatchPanel->IsExpanded());
    chkInsertWhenNotExist->hide();
    FMatchPanel->show();
    // Functions with match text show it; the error operation has none and shows its message in the
    // same memo. MatchEdited makes the same choice when it stores the text.
    if (auto *func = dynamic_cast<TOrviDestMatchFunc *>(SelectedFunction()))
        mmoMatch->setPlainText(func->DestMatch);
    else
        mmoMatch->setPlainText(FPrompFunc->Msg);
    mmoMatch->setFocus();
    UpdateOperationPanelHeight();
}

void TOrviCaseOperationArea::HideMatchPanel()
{
    FMatchPanel->hide();
    UpdateOperationPanelHeight();
}

void TOrviCaseOperationArea::UpdateOperationPanelHeight()
{
    // Asks for the panel's own hidden flag. isVisible would also be false while a parent is not
    // yet shown, and the height would come out too small.
    const bool hasMatch = !FMatchPanel->isHidden();
    FOperationPanel->resize(FOperationPanel->width(),
                            hasMatch ? FMatchPanel->height() + MatchPanelTop + 1 : OperationPanelHeight);
    // Called directly as well, since a panel that already has the right size gets no resize event.
    PlaceMatchPanel();
    RelayoutFrom(*FOperationPanel);
}

// Across the operation panel's full width, also when the stack re-widths it.
void TOrviCaseOperationArea::PlaceMatchPanel()
{
    FMatchPanel->setGeometry(0, MatchPanelTop, FOperationPanel->width(), FMatchPanel->height());
    // The title row, right to left: toggle, "编辑匹配条件", the check box,
    // and the mirror ending 10 pixels before the box.
    btnEditMatch->move(FMatchPanel->ToggleLeft() - 6 - btnEditMatch->sizeHint().width(), 2);
    chkInsertWhenNotExist->move(btnEditMatch->x() - 8 - chkInsertWhenNotExist->sizeHint().width(), 4);
    // Each place depends on the one to its right, so the order of the moves matters. With the
    // toggle at 500, a button 80 wide goes to 500 - 6 - 80 = 414 and a box 150 wide to 414 - 8 -
    // 150 = 256. In a panel 520 wide the gap is 520 - 256 + 10 = 274, which ends the mirror at
    // 246.
    FMatchPanel->SetMirrorRightGap(FMatchPanel->width() - chkInsertWhenNotExist->x() + 10);
}

void TOrviCaseOperationArea::ShowSetValueGrid(TGxCustomDataGrid &AGrid, const QString &ALabel)
{
    FActiveSetValueGrid = &AGrid;
    // Adding a grid to the stack made the stack its parent, so the cast holds for both assignment
    // grids and for no other.
    static_cast<QStackedWidget *>(AGrid.parentWidget())->setCurrentWidget(&AGrid);
    FSetValuePanel->Title().setText(ALabel);
    // The workflow grid has three fixed rows, so moving them is not offered; MoveAssignment
    // refuses it too.
    btnUp->setVisible(&AGrid == gridSetValue);
    btnDown->setVisible(&AGrid == gridSetValue);
}

void TOrviCaseOperationArea::ShowInsert()
{
    HideMatchPanel();
    ShowSetValueGrid(*gridSetValue, QStringLiteral("赋值"));
    gridSetValue->SetColVisible(svOnlyInsert, false);
    // The rows have to exist first, because ShowPropExpressions binds assignments to rows by their
    // property text.
    FillPropRows();
    ShowPropExpressions(&FInsertFunc->CreatePropManager());
}

void TOrviCaseOperationArea::ShowModify()
{
    ShowMatchPanel(QStringLiteral("匹配条件"), 31, true);
    chkInsertWhenNotExist->setChecked(FModifyFunc->IsInsertWhenNotExist);
    // ShowMatchPanel hides the box for all operations, so it is shown again only after that call.
    chkInsertWhenNotExist->show();
    UpdateOperationPanelHeight();
    ShowSetValueGrid(*gridSetValue, QStringLiteral("赋值"));
    // The flag for new records matters only while an update may also insert, so the column follows
    // the option.
    gridSetValue->SetColVisible(svOnlyInsert, FModifyFunc->IsInsertWhenNotExist);
    FillPropRows();
    ShowPropExpressions(&FModifyFunc->ModifyPropManager());
}

void TOrviCaseOperationArea::ShowDestMatchOnly()
{
    ShowMatchPanel(QStringLiteral("匹配条件"), 60, false);
    // ShowFunction has just shown both panels for any operation; one that only matches records has
    // nothing to assign.
    SetPanelVisible(*FSetValuePanel, false);
    SetPanelVisible(*FConditionPanel, false);
}

void TOrviCaseOperationArea::ShowPrompt()
{
    ShowMatchPanel(QStringLiteral("报错信息"), 60, false);
    SetPanelVisible(*FSetValuePanel, false);
    SetPanelVisible(*FConditionPanel, false);
}

void TOrviCaseOperationArea::ShowStartWorkflow()
{
    ShowMatchPanel(QStringLiteral("匹配条件"), 60, false);
    ShowSetValueGrid(*gridWorkflowConfig, QStringLiteral("工作流设置"));
    ShowWorkflowExpressions();
}

void TOrviCaseOperationArea::ShowStartProcess()
{
    ShowMatchPanel(QStringLiteral("匹配条件"), 31, true);
    ShowSetValueGrid(*gridSetValue, QStringLiteral("赋值"));
    gridSetValue->SetColVisible(svOnlyInsert, false);
    gridSetValue->BeginUpdate();
    // A single row under the header: this operation takes one value, the name of the process
    // template, and no table field stands behind it.
    gridSetValue->SetRowCount(2);
    gridSetValue->GetCells(svProp, 1).SetText(ProcessTemplateNameCaption);
    gridSetValue->GetCells(svProp, 1).SetData(nullptr);
    gridSetValue->EndUpdate();
    TOrviObjExpressionManager &list = FStartProcessFunc->PropExpressionManager();
    ShowPropExpressions(&list);
}

void TOrviCaseOperationArea::EditMatch()
{
    TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr;
    if (!view)
        return;
    const bool isPrompt = IsPromptSelected();
    view->SetCaption(isPrompt ? QStringLiteral("请输入错误信息") : QStringLiteral("匹配条件表达式"));
    view->SetExpressionType(isPrompt ? etServerSelect : etServerWhere);
    if (isPrompt)
        view->UpdateExpressionPnlHeightOfType(etServerWhere);
    view->SetExpressStr(mmoMatch->toPlainText());
    // Only a confirmed and really different text is taken over; a change in outer spaces does not
    // count. The function is not written here: setting the memo runs MatchEdited, which stores the
    // text and reports the change.
    if (view->ShowDlg() && view->ExpressStr().trimmed() != mmoMatch->toPlainText().trimmed())
        mmoMatch->setPlainText(view->ExpressStr());
}

void TOrviCaseOperationArea::MatchEdited()
{
    // The mirror follows the memo even while code fills it, so it comes before the bracket test;
    // storing and reporting are for user edits only.
    FMatchPanel->SetMirrorText(mmoMatch->toPlainText());
    if (FUpdateCtrler.IsUpdating())
        return;
    // The stored text is trimmed while the memo keeps what was typed.
    const QString text = mmoMatch->toPlainText().trimmed();
    if (auto *func = dynamic_cast<TOrviDestMatchFunc *>(SelectedFunction()))
        func->DestMatch = text;
    else if (IsPromptSelected())
        FPrompFunc->Msg = text;
    Changed();
}

void TOrviCaseOperationArea::InsertWhenNotExistClicked()
{
    if (FUpdateCtrler.IsUpdating())
        return;
    // Hiding the column does not clear the flags, so they are there again when the option is
    // switched back on.
    gridSetValue->SetColVisible(svOnlyInsert, chkInsertWhenNotExist->isChecked());
    FModifyFunc->IsInsertWhenNotExist = chkInsertWhenNotExist->isChecked();
    Changed();
}

void TOrviCaseOperationArea::FillPropRows()
{
    TGxCustomDataGrid &grid = *gridSetValue;
    grid.BeginUpdate();
    // Goes down to the header row before growing again, so that rows of the former table are not
    // reused with their cells and expressions. Without a table only the header remains.
    grid.SetRowCount(1);
    const int count = FCurDestTableMap ? FCurDestTableMap->GetBasePropDefineCount() : 0;
    grid.SetRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
        TOrviField *field = FCurDestTableMap->GetBasePropDefine(i);
        // Field i stands in row i + 1, below the header.
        TGxCell &prop = grid.GetCells(svProp, i + 1);
        prop.SetText(PropCaption(FDestTemplate, *FCurDestTableMap, *field));
        prop.SetData(field);
    }
    grid.EndUpdate();
}

TOrviPropExpression *TOrviCaseOperationArea::RowExpression(TGxCustomDataGrid &AGrid, int ARow) const
{
    // Row 0 is the header and a negative row means no current one; both yield null, so callers may
    // pass the current row unchecked. The list owns the expression, the row only points at it.
    if (ARow < 1 || ARow >= AGrid.RowCount())
        return nullptr;
    return static_cast<TOrviPropExpression *>(AGrid.GetRowObject(ARow).Data);
}

void TOrviCaseOperationArea::SetRowExpression(TGxCustomDataGrid &AGrid, int ARow, TOrviPropExpression *AExpression)
{
    AGrid.GetRowObject(ARow).Data = AExpression;
    AGrid.GetCells(svOperator, ARow).SetText(QStringLiteral("="));
    AGrid.GetCells(svExpression, ARow).SetText(AExpression ? AExpression->Expression() : QString());
    // Null empties the whole row, flag included. The column count is tested first because the flag
    // cell has index 4 and exists only with five columns or more.
    if (AGrid.ColCount() > svOnlyInsert)
        AGrid.GetCheckBoxCells(svOnlyInsert, ARow).SetChecked(AExpression && AExpression->OnlyExecuteWhenInsert);
}

TOrviPropExpression &TOrviCaseOperationArea::CreateRowExpression(int ARow)
{
    // Needs a shown list and a valid property row, which ConditionCellChanged checks beforehand.
    // The new assignment goes to the end of the list, while its row stays in place until
    // ShowPropExpressions next sorts the rows.
    TOrviPropExpression *expression = FShownList->AddExpress();
    expression->DestProp = gridSetValue->GetCells(svProp, ARow).GetText();
    gridSetValue->GetRowObject(ARow).Data = expression;
    return *expression;
}

// Assigned properties move up in assignment order; the others follow in
// field order. Expressions whose property has no row are lost.
void TOrviCaseOperationArea::ShowPropExpressions(TOrviObjExpressionManager *AList)
{
    TGxCustomDataGrid &grid = *gridSetValue;
    FShownList = AList;
    grid.BeginUpdate();
    // All rows are unbound first, because the search for a free row below relies on null data.
    for (int row = 1; row < grid.RowCount(); ++row)
        SetRowExpression(grid, row, nullptr);
    std::vector<TOrviPropExpression *> lost;
    int searchStart = 1;
    // With rows A, B, C, D and assignments C, A: C is found in row 3 and moved to row 1, giving C,
    // A, B, D, and the search then starts at row 2. A is found there, and as row 1 is taken it
    // stays. The result is C, A, B, D.
    for (int i = 0; AList && i < AList->Count(); ++i) {
        TOrviPropExpression *expression = AList->Items(i);
        int row = searchStart;
        while (row < grid.RowCount() && grid.GetCells(svProp, row).GetText() != expression->DestProp)
            ++row;
        if (row >= grid.RowCount()) {
            lost.push_back(expression);
            continue;
        }
        SetRowExpression(grid, row, expression);
        int firstFree = 1;
        while (firstFree < row && RowExpression(grid, firstFree))
            ++firstFree;
        // A move puts the row at the end of the bound ones, so rows up to firstFree are taken and
        // the next search can skip them.
        if (firstFree < row) {
            grid.MoveRow(row, firstFree);
            searchStart = firstFree + 1;
        }
    }
    grid.EndUpdate();
    // Comes after all assignments are placed, since the choices for rebinding are the rows still
    // without one.
    ShowLostExpressions(lost);
    if (grid.RowCount() > 1)
        grid.SetCurRow(1);
    // Called directly, because the grid's own handler for a changed row keeps quiet inside the
    // bracket.
    ShowConditions();
}

void TOrviCaseOperationArea::ShowLostExpressions(const std::vector<TOrviPropExpression *> &ALost)
{
    FLostList = ALost;
    FLostPanel->setVisible(!ALost.empty());
    // Three lost assignments give 18 * 3 + 45 = 99 pixels.
    FLostPanel->setFixedHeight(LostRowHeight * int(ALost.size()) + LostExtraHeight);
    // Only properties without an assignment are offered, so a rebind does not take one that is
    // already bound.
    QStringList free;
    for (int row = 1; row < gridSetValue->RowCount(); ++row)
        if (!RowExpression(*gridSetValue, row))
            free << gridSetValue->GetCells(svProp, row).GetText();
    TGxCustomDataGrid &grid = *gridLostSetValue;
    grid.BeginUpdate();
    grid.SetRowCount(int(ALost.size()) + 1);
    for (std::size_t i = 0; i < ALost.size(); ++i) {
        const int row = int(i) + 1;
        // Points at the same object as the shown list, so a rebind or a deletion acts on the
        // function itself.
        grid.GetRowObject(row).Data = ALost[i];
        grid.GetCells(lsProp, row).SetText(ALost[i]->DestProp);
        TGxCell &rebind = grid.GetCells(lsRebind, row);
        rebind.SetText(QString());
        rebind.ClearItems();
        for (const QString &prop : free)
            rebind.AddItem(prop);
        grid.GetCells(lsOperator, row).SetText(QStringLiteral("="));
        grid.GetCells(lsExpression, row).SetText(ALost[i]->Expression());
        grid.GetCheckBoxCells(lsOnlyInsert, row).SetChecked(ALost[i]->OnlyExecuteWhenInsert);
    }
    grid.EndUpdate();
}

void TOrviCaseOperationArea::ReChooseLater()
{
    // Queued because a rebind comes from inside the lost grid's own cell event, and choosing again
    // refills that grid. With this area as context Qt drops the call if the area is destroyed
    // first. The bracket is tested when the call runs, not when it is queued.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!FUpdateCtrler.IsUpdating())
                OperationChosen();
        },
        Qt::QueuedConnection);
}

void TOrviCaseOperationArea::LostRebound(int ARow)
{
    auto *expression = static_cast<TOrviPropExpression *>(gridLostSetValue->GetRowObject(ARow).Data);
    const QString prop = gridLostSetValue->GetCells(lsRebind, ARow).GetText();
    if (!expression || prop.isEmpty())
        return;
    // The new name is enough: the next ShowPropExpressions finds the row by it and no longer lists
    // the assignment as lost. OperationChosen then reports the change, so it is not reported here.
    expression->DestProp = prop;
    ReChooseLater();
}

void TOrviCaseOperationArea::DeleteLostAssignments()
{
    if (!FShownList)
        return;
    // The rows themselves stay until the queued refresh, so the row numbers remain valid
    // throughout the loop.
    for (const std::int32_t row : OrviQuickEdit::SelectedDataRows(*gridLostSetValue))
        if (auto *expression = static_cast<TOrviPropExpression *>(gridLostSetValue->GetRowObject(row).Data))
            FShownList->Remove(expression);
    Changed();
    ReChooseLater();
}

void TOrviCaseOperationArea::ShowWorkflowExpressions()
{
    TOrviWorkflowPropManager &props = FStartWorkflowFunc->WorkflowPropManager();
    TGxCustomDataGrid &grid = *gridWorkflowConfig;
    // The three expressions belong to the manager itself and are bound to fixed rows, so this grid
    // has no free and no lost ones. They can be cleared but not removed, which DeleteAssignments
    // observes.
    FShownList = &props;
    grid.BeginUpdate();
    grid.SetRowCount(4);
    const std::pair<const char16_t *, TOrviPropExpression *> rows[] = {
        {u"执行类型", &props.ActionType()}, {u"执行人", &props.OpearteMan()}, {u"抄送人", &props.CarbonCopy()}};
    for (int row = 1; row <= 3; ++row) {
        grid.GetCells(svProp, row).SetText(QString::fromUtf16(rows[row - 1].first));
        SetRowExpression(grid, row, rows[row - 1].second);
    }
    grid.EndUpdate();
    ShowLostExpressions({});
    grid.SetCurRow(1);
    ShowConditions();
}

void TOrviCaseOperationArea::SetValueCellChanged(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    if (FUpdateCtrler.IsUpdating())
        return;
    TOrviPropExpression *expression = RowExpression(AGrid, ARow);
    // A row without an assignment is passed over; new ones come from CreateRowExpression.
    if (!expression)
        return;
    // ShowConditions writes into the condition grid, and without the bracket those writes would
    // come back as edits. The change is reported only after the bracket has closed.
    InUpdate(FUpdateCtrler, [&] {
        if (ACol == svExpression) {
            expression->SetExpression(AGrid.GetCells(svExpression, ARow).GetText());
            ShowConditions();
        } else if (ACol == svOnlyInsert) {
            expression->OnlyExecuteWhenInsert = AGrid.GetCheckBoxCells(svOnlyInsert, ARow).Checked();
        }
    });
    if (ACol == svExpression || ACol == svOnlyInsert)
        Changed();
}

void TOrviCaseOperationArea::RunQuickEdit(TExpressView &AView, int AValueCol, bool IsConditionGrid)
{
    AView.SetExpressionType(etServerScript);
    // The quick editor holds references to this area and its grid while the dialog is open, so it
    // has to live until ShowModalForm has returned.
    std::unique_ptr<TOrviGridExInfopressionQuick> quick;
    if (IsConditionGrid)
        quick = std::make_unique<TOrviSetValueConditionExpressQuick>(*this, *gridCE, AValueCol);
    else
        quick = std::make_unique<TOrviSetValueExpressionQuick>(*this, *FActiveSetValueGrid, AValueCol);
    AView.QuickEdit(quick.get());
    AView.hide();
    ShowModalForm(AView);
    if (!quick->HasChanged())
        return;
    // Kept as a pointer and not as a row number, because showing the function again may sort the
    // rows and goes back to row 1. The loop below looks for the row that now carries it.
    TOrviPropExpression *current = RowExpression(*FActiveSetValueGrid, FActiveSetValueGrid->CurRow());
    InUpdate(FUpdateCtrler, [this] { ShowFunction(SelectedFunction()); });
    for (int row = 1; current && row < FActiveSetValueGrid->RowCount(); ++row)
        if (RowExpression(*FActiveSetValueGrid, row) == current)
            FActiveSetValueGrid->SetCurRow(row);
    // Covers the case in which the current row did not change and the grid therefore sent no
    // event.
    InUpdate(FUpdateCtrler, [this] { ShowConditions(); });
}

void TOrviCaseOperationArea::EditAssignment(int AValueCol)
{
    TGxCustomDataGrid &grid = *FActiveSetValueGrid;
    // A double click passes its own column, so one on the property name or the operator opens
    // nothing.
    if (!FShownList || AValueCol != svExpression || grid.CurRow() < 1 || grid.RowCount() < 2)
        return;
    if (TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr)
        RunQuickEdit(*view, AValueCol, false);
}

void TOrviCaseOperationArea::DeleteAssignments()
{
    TGxCustomDataGrid &grid = *FActiveSetValueGrid;
    if (grid.CurRow() < 1 || !FShownList)
        return;
    const bool isSetValue = &grid == gridSetValue;
    InUpdate(FUpdateCtrler, [&] {
        for (const std::int32_t row : OrviQuickEdit::SelectedDataRows(grid)) {
            TOrviPropExpression *expression = RowExpression(grid, row);
            if (!expression)
                continue;
            // A table assignment is taken out of the list, and its row loses the pointer before
            // the object goes. A workflow expression is part of its manager and is only emptied.
            if (isSetValue) {
                grid.GetRowObject(row).Data = nullptr;
                FShownList->Remove(expression);
            } else {
                expression->Clear();
            }
            grid.GetCells(svExpression, row).SetText(QString());
        }
        // Gathers the assigned rows at the top again. From below, each unassigned row with an
        // assigned one beneath it goes to the end: A, (B), C, (D), with the unassigned in
        // brackets, becomes A, C, (D), (B). Going upwards is safe for the index, since a move
        // shifts only rows already visited. The fixed workflow rows are left in order.
        for (int row = grid.RowCount() - 1, passed = 0; isSetValue && row >= 1; --row) {
            if (RowExpression(grid, row))
                passed = 1;
            else if (passed)
                grid.MoveRow(row, grid.RowCount() - 1);
        }
        ShowConditions();
    });
    Changed();
}

void TOrviCaseOperationArea::MoveAssignment(int AStep)
{
    TGxCustomDataGrid &grid = *gridSetValue;
    const int row = grid.CurRow();
    const int target = row + AStep;
    // Both rows must carry an assignment, so an assigned row cannot drop below a free one. Moving
    // row 1 up gives target 0, the header, and is refused; fewer than 3 rows means there is
    // nothing to swap with.
    if (FActiveSetValueGrid != gridSetValue || !FShownList || grid.RowCount() < 3 || target < 1 ||
        target >= grid.RowCount() || !RowExpression(grid, row) || !RowExpression(grid, target))
        return;
    TOrviPropExpression *expression = RowExpression(grid, row);
    const int index = FShownList->IndexOf(expression);
    // The list's order is changed along with the grid's, since ShowPropExpressions arranges the
    // rows by it.
    FShownList->Move(index, index + AStep);
    InUpdate(FUpdateCtrler, [&] {
        grid.MoveRow(row, target);
        grid.SetCurRow(target);
    });
    Changed();
}

TOrviPropExpression *TOrviCaseOperationArea::CurrentExpression() const
{
    return RowExpression(*FActiveSetValueGrid, FActiveSetValueGrid->CurRow());
}

TOrviConditionExpression *TOrviCaseOperationArea::RowPair(int ARow) const
{
    if (ARow < 1 || ARow >= gridCE->RowCount())
        return nullptr;
    return static_cast<TOrviConditionExpression *>(gridCE->GetRowObject(ARow).Data);
}

void TOrviCaseOperationArea::ShowConditions()
{
    TOrviPropExpression *expression = CurrentExpression();
    const int count = expression ? expression->Count() : 0;
    gridCE->BeginUpdate();
    gridCE->SetRowCount(1);
    // Header, the pairs and one blank row for typing a new one: 3 pairs make 5 rows, and no
    // expression at all makes 2. The callers hold the update bracket, or each cell set here would
    // come back as a typed condition.
    gridCE->SetRowCount(count + 2);
    for (int row = 1; row < gridCE->RowCount(); ++row) {
        TOrviConditionExpression *pair = row <= count ? expression->Items(row - 1) : nullptr;
        gridCE->GetRowObject(row).Data = pair;
        gridCE->GetCells(ceCondition, row).SetText(pair ? pair->Condition : QString());
        gridCE->GetCells(ceOperator, row).SetText(pair ? QStringLiteral("=") : QString());
        gridCE->GetCells(ceExpression, row).SetText(pair ? pair->Expression : QString());
    }
    gridCE->EndUpdate();
    // Several conditions open the panel so that they are not overlooked; it is not closed again
    // for fewer.
    if (count > 1 && !FConditionPanel->IsExpanded())
        FConditionPanel->SetExpanded(true);
}

void TOrviCaseOperationArea::RefreshAssignmentRow()
{
    TGxCustomDataGrid &grid = *FActiveSetValueGrid;
    // The assignment's text is derived from its pairs, so it is renewed after each change to them.
    // The callers hold the bracket; outside it SetValueCellChanged would write this text back into
    // the expression.
    if (TOrviPropExpression *expression = CurrentExpression())
        grid.GetCells(svExpression, grid.CurRow()).SetText(expression->Expression());
}

TOrviConditionExpression &TOrviCaseOperationArea::CreateRowPair(int ARow)
{
    TOrviPropExpression *expression = CurrentExpression();
    int index = 0;
    if (expression) {
        // Blank rows may lie between pairs, so a row number is no index. The nearest pair above
        // decides: with the first pair in row 1, a blank row 2 and the second pair in row 3,
        // typing in row 2 inserts at index 1 and moves the second pair to 2. With no pair above,
        // the index is 0.
        for (int row = ARow - 1; row >= 1; --row)
            if (TOrviConditionExpression *above = RowPair(row)) {
                index = expression->IndexOf(above) + 1;
                break;
            }
    } else {
        // The property had no assignment yet, so typing its first condition creates one for the
        // current row of the table grid.
        expression = &CreateRowExpression(gridSetValue->CurRow());
        index = expression->Count();
    }
    TOrviConditionExpression *pair = TOrviConditionExpressionList::CreateItem().release();
    expression->Insert(index, pair);
    gridCE->GetRowObject(ARow).Data = pair;
    return *pair;
}

void TOrviCaseOperationArea::ConditionCellChanged(int ACol, int ARow)
{
    if (FUpdateCtrler.IsUpdating() || (ACol != ceCondition && ACol != ceExpression) || ARow < 1)
        return;
    // With neither a pair nor an assignment, one has to be created. That needs the table grid on
    // top, a shown list and a current property row; otherwise the typed text is ignored.
    if (!RowPair(ARow) && !CurrentExpression() &&
        (!FShownList || FActiveSetValueGrid != gridSetValue || gridSetValue->CurRow() < 1))
        return;
    InUpdate(FUpdateCtrler, [&] {
        TOrviConditionExpression *pair = RowPair(ARow);
        if (!pair)
            pair = &CreateRowPair(ARow);
        pair->Condition = gridCE->GetCells(ceCondition, ARow).GetText();
        pair->Expression = gridCE->GetCells(ceExpression, ARow).GetText();
        gridCE->GetCells(ceOperator, ARow).SetText(QStringLiteral("="));
        RefreshAssignmentRow();
        // Typing in the last row uses up the blank one, so another is added: with 5 rows, an edit
        // in row 4 makes 6.
        if (ARow == gridCE->RowCount() - 1)
            gridCE->SetRowCount(gridCE->RowCount() + 1);
    });
    Changed();
}

void TOrviCaseOperationArea::EditCondition(int AValueCol)
{
    if (AValueCol != ceCondition && AValueCol != ceExpression)
        return;
    if (TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr)
        RunQuickEdit(*view, AValueCol, true);
}

void TOrviCaseOperationArea::DeleteConditions()
{
    TOrviPropExpression *expression = CurrentExpression();
    if (gridCE->CurRow() < 1 || !expression)
        return;
    InUpdate(FUpdateCtrler, [&] {
        const std::vector<std::int32_t> rows = OrviQuickEdit::SelectedDataRows(*gridCE);
        // Taken from the back, so that with rising row numbers a deletion does not shift the rows
        // still to come: of 2 and 4, row 4 goes first. Blank rows have no pair and stay.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (TOrviConditionExpression *pair = RowPair(*row)) {
                expression->Remove(pair);
                gridCE->DeleteRow(*row, 1);
            }
        if (expression->Count() > 0) {
            // While pairs remain, the assignment lives on and only its text changes. With the last
            // pair gone, a table assignment is removed from the list as well, whereas a workflow
            // expression stays bound and merely shows its empty text.
            RefreshAssignmentRow();
        } else if (FActiveSetValueGrid == gridSetValue) {
            const int row = gridSetValue->CurRow();
            FShownList->Remove(expression);
            gridSetValue->GetRowObject(row).Data = nullptr;
            gridSetValue->GetCells(svExpression, row).SetText(QString());
        } else {
            RefreshAssignmentRow();
        }
        // Keeps at least one row below the header to type in.
        if (gridCE->RowCount() == 1)
            gridCE->SetRowCount(2);
    });
    Changed();
}

void TOrviCaseOperationArea::MoveCondition(int AStep)
{
    const int row = gridCE->CurRow();
    const int count = gridCE->RowCount();
    // With 5 rows, header included, rows 2 to 4 may move up and rows 1 to 3 may move down. A lone
    // row below the header moves neither way.
    const bool allowed = AStep < 0 ? count >= 3 && row > 1 : count != 2 && row != 0 && row < count - 1;
    if (!allowed)
        return;
    const int target = row + AStep;
    TOrviPropExpression *expression = CurrentExpression();
    TOrviConditionExpression *pair = RowPair(row);
    TOrviConditionExpression *other = RowPair(target);
    // Indexes are looked up and not taken from the rows, as blank rows count in the grid only.
    // Trading places with a blank row moves the grid row and leaves the order of the pairs as it
    // was.
    if (expression && pair && other)
        expression->Move(expression->IndexOf(pair), expression->IndexOf(other));
    InUpdate(FUpdateCtrler, [&] {
        gridCE->MoveRow(row, target);
        gridCE->SetCurRow(target);
        RefreshAssignmentRow();
    });
    Changed();
}

void TOrviCaseOperationArea::InsertConditionRow(bool IsUp)
{
    const int row = std::max(gridCE->CurRow(), 1);
    // Adds a blank grid row and nothing else: the pair is created by CreateRowPair once something
    // is typed, so no change is reported yet. Taking at least row 1 keeps the new row below the
    // header.
    InUpdate(FUpdateCtrler, [&] { gridCE->InsertRow(row, 1, !IsUp); });
}
