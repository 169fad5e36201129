/*
 * Edits a working copy of a table map: a grid lists its fields, and tabs beside it hold the
 * table's properties, index, sorting and the current field's settings. UpdateTableMap is the
 * entry: it copies the source, then lays out and fills the controls inside an update scope. User
 * actions come back through Guarded, which drops them during an update or before a table is set
 * and shows exceptions. The fill direction decides which property rows, grid columns and tool
 * buttons are visible.
 */
#include "TableMapView.h"

#include "DataDesignControls_p.h"
#include "ErrorView.h"
#include "FieldPositionConfigView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"
#include "OrviFormGridManager.h"
#include "OrviGridHelper.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapSaveCmd.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "TableIndexPage.h"
#include "TableMapFieldPages.h"
#include "TableMapView_p.h"
#include "TableSortPage.h"
#include "WidgetKit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace TableMapViewP;

namespace {

// The property page has no layout manager, so rows are placed by hand in pixels. The controls end
// at 100 + 140 = 240, inside the 270 wide tab widget.
constexpr int PropRowTop = 70;
constexpr int PropRowStep = 30;
constexpr int LabelLeft = 10;
constexpr int ControlLeft = 100;
constexpr int ControlWidth = 140;

// Gives the box a size only; StackPropertyRows places it once the table's kind is known.
QCheckBox *AddCheckBox(QWidget &APage, const char *AName, const QString &ACaption)
{
    QCheckBox *box = WidgetKit::Captioned<QCheckBox>(APage, AName, ACaption);
    box->resize(230, 20);
    return box;
}

QComboBox *AddCombo(QWidget &APage, const char *AName, bool IsEditable)
{
    QComboBox *combo = WidgetKit::Named<QComboBox>(APage, AName);
    combo->setEditable(IsEditable);
    // Otherwise pressing Enter would add the typed text to the list, which should hold only the
    // rows or columns of the bound grid.
    if (IsEditable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->resize(ControlWidth, 22);
    return combo;
}

// A label and its combo box.
void AddComboRow(QWidget &APage, std::pair<const char *, QString> ALabel, const char *ACombo, bool IsEditable,
                 QLabel *&ALabelOut, QComboBox *&AComboOut)
{
    ALabelOut = WidgetKit::Captioned<QLabel>(APage, ALabel.first, ALabel.second);
    AComboOut = AddCombo(APage, ACombo, IsEditable);
}

} // namespace

// The order matters: the tool bar joins the layout set just before, the property page needs
// pgcTable as its parent, and the columns can be looked up only after the grid is built and handed
// to SetFieldGrid. Tabs appear in the order they are created.
TTableMapView::TTableMapView(QWidget *AOwner) : TOrviFieldSetView(AOwner)
{
    // Owners embed the editor in one of their panels.
    setWindowFlags(Qt::Widget);
    setWindowTitle(QStringLiteral("数据项定义"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateToolBar();
    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    CreateFieldGrid();
    body->addWidget(gridTableDesign, 1);
    pgcTable = new QTabWidget(this);
    pgcTable->setObjectName(QStringLiteral("pgcTable"));
    pgcTable->setFixedWidth(270);
    body->addWidget(pgcTable);
    CreatePropertyPage();
    ConnectPropertyPage();
    // Gives the index and sort pages this view's own guard, so their handlers also stay quiet
    // during an update and have their exceptions shown.
    const TableMapPages::TPageHost host{*this, [this](const std::function<void()> &AHandler) { Guarded(AHandler); }};
    tsTableIndex = new TTableIndexPage(host, *pgcTable);
    tsTreeSort = new TTableSortPage(host, *pgcTable);
    SetFieldGrid(*gridTableDesign);
    FindTableColumns();
    FFieldPages = std::make_unique<TTableMapFieldPages>(*this, *pgcTable);
    pgcTable->setCurrentWidget(tsTableProp);
    resize(860, 420);
}

// Members are destroyed before the QWidget base deletes its children, so the field pages go while
// pgcTable still exists.
TTableMapView::~TTableMapView() = default;

void TTableMapView::CreateToolBar()
{
    tbrFields = new QToolBar(this);
    QToolBar *bar = tbrFields;
    bar->setObjectName(QStringLiteral("tbrFields"));
    using DataDesignControls::AddToolButton;
    btnAddField = AddToolButton(*bar, "btnAddField", QStringLiteral("添加数据项"));
    btnAddTitleRow = AddToolButton(*bar, "btnAddTitleRow", QStringLiteral("添加标题行"));
    btnAddTitleCol = AddToolButton(*bar, "btnAddTitleCol", QStringLiteral("添加标题列"));
    btnDelField = AddToolButton(*bar, "btnDelField", QStringLiteral("删除数据项"));
    btnMoveUp = AddToolButton(*bar, "btnMoveUp", QStringLiteral("上移"));
    btnMoveDown = AddToolButton(*bar, "btnMoveDown", QStringLiteral("下移"));
    btnFieldPosition = AddToolButton(*bar, "btnFieldPosition", QStringLiteral("调整列宽"));
    // The cast relies on the constructor having installed a QVBoxLayout before this call.
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
    // Every button goes through Guarded, so a click before the first UpdateTableMap does nothing.
    const auto on = [this](QToolButton *AButton, std::function<void()> AAction) {
        connect(AButton, &QToolButton::clicked, this, [this, AAction] { Guarded(AAction); });
    };
    on(btnAddField, [this] { AddField(); });
    on(btnAddTitleRow, [this] { AddCrossTitle(true); });
    on(btnAddTitleCol, [this] { AddCrossTitle(false); });
    on(btnDelField, [this] { DeleteFields(); });
    on(btnMoveUp, [this] { MoveField(true); });
    on(btnMoveDown, [this] { MoveField(false); });
    on(btnFieldPosition, [this] { ShowFieldPositionConfig(); });
}

void TTableMapView::CreateFieldGrid()
{
    gridTableDesign = new TVornDataGrid(this);
    gridTableDesign->setObjectName(QStringLiteral("gridTableDesign"));
    TVornDataGrid &grid = *gridTableDesign;
    grid.SetShowDefaultPopupMenu(false);
    grid.SetShowHeaderMenu(false);
    grid.SetOptions(grid.Options() + TGridOptions{goRangeSelect, goColSizing, goFixedColShowNo, goAlwaysShowSelection});
    // Column 0 is the fixed one, so the described columns start at 1 and FieldColumns[0] belongs
    // to column 1. The single row set next is the header; field rows start at 1.
    grid.SetColCount(int(std::size(FieldColumns)) + 1);
    grid.SetRowCount(1);
    for (int col = 1; col < grid.ColCount(); ++col) {
        const TFieldColumn &source = FieldColumns[col - 1];
        TGxDataGridColumn &column = grid.Columns(col);
        // FindTableColumns finds the columns by these names, so a name changed in FieldColumns has
        // to be changed there too.
        column.ColName = QString::fromLatin1(source.Name);
        column.SetTitle(QString::fromUtf16(source.Title));
        column.SetCellType(source.Type);
        grid.SetColWidths(col, source.Width);
    }
    TGridBaseImp::SetGridPasteValueMode(grid);
    // Filling the grid inside an update scope also changes cells; the guard keeps such writes from
    // being taken for user edits.
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { FieldCellChanged(ACol, ARow); });
    };
    grid.SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        Guarded([this, ARow] { CurrentFieldChanged(ARow); });
    });
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        FieldComboItems(ACol, ARow, AItems);
    };
    grid.OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) { NameKeyPress(AKey); };
}

// Keeps column numbers in members, so the rest of the code does not depend on the order of
// FieldColumns.
void TTableMapView::FindTableColumns()
{
    FindColumns({{&FPositionTitleCol, "PositionTitle"},
                 {&FIsFilledCol, "IsFilled"},
                 {&FDefValueCol, "DefValue"},
                 {&FIsPrimaryKeyCol, "IsPrimaryKey"},
                 {&FReadOnlyCol, "ReadOnly"},
                 {&FIsTempCol, "IsTemp"},
                 {&FMergeSameValueCol, "MergeValue"},
                 {&FExCellTypeCol, "ExCellType"}});
    // The data spec is picked, never typed; the temporary flag is kept out of sight.
    gridTableDesign->Columns(FRegulateCol).Style().SetLocked(true);
    gridTableDesign->SetColVisible(FIsTempCol, false);
    gridTableDesign->Columns(FExCellTypeCol).CellItems() = ExCellTypeCaptions();
}

// Creates the controls for every kind of table at once. The type label, its line and the caption
// have fixed places; the others are stacked later for the kind at hand.
void TTableMapView::CreatePropertyPage()
{
    tsTableProp = new QWidget(pgcTable);
    tsTableProp->setObjectName(QStringLiteral("tsTableProp"));
    pgcTable->addTab(tsTableProp, QStringLiteral("属性"));
    QWidget &page = *tsTableProp;
    lblTableType = WidgetKit::Captioned<QLabel>(page, "lblTableType", QString());
    lblTableType->setGeometry(LabelLeft, 10, 230, 20);
    bvlTableType = WidgetKit::Named<QFrame>(page, "bvlTableType");
    bvlTableType->setFrameShape(QFrame::HLine);
    bvlTableType->setGeometry(LabelLeft, 32, 240, 2);
    lblTableCaption = WidgetKit::Captioned<QLabel>(page, "lblTableCaption", QStringLiteral("名称:"));
    lblTableCaption->move(LabelLeft, 43);
    edtTableCaption = WidgetKit::Named<QLineEdit>(page, "edtTableCaption");
    edtTableCaption->setGeometry(ControlLeft, 40, ControlWidth, 22);
    // The edit is the filter's parent and deletes it.
    edtTableCaption->installEventFilter(new DataDesignControls::TNameKeyFilter(edtTableCaption));
    AddComboRow(page, {"lblFormCodeField", QStringLiteral("编号数据项:")}, "cbbFormCodeField", false, lblFormCodeField,
                cbbFormCodeField);
    AddComboRow(page, {"lblGrid", QStringLiteral("绑定表格:")}, "cbbGrid", false, lblGrid, cbbGrid);
    AddComboRow(page, {"lblStartRow", QStringLiteral("开始行:")}, "cbbStartRow", true, lblStartRow, cbbStartRow);
    AddComboRow(page, {"lblEndRow", QStringLiteral("结束行:")}, "cbbEndRow", true, lblEndRow, cbbEndRow);
    AddComboRow(page, {"lblStartCol", QStringLiteral("开始列:")}, "cbbStartCol", true, lblStartCol, cbbStartCol);
    AddComboRow(page, {"lblEndCol", QStringLiteral("结束列:")}, "cbbEndCol", true, lblEndCol, cbbEndCol);
    chkAllowExtend = AddCheckBox(page, "chkAllowExtend", QStringLiteral("数据区域可向下扩展"));
    chkAllowHoriExtend = AddCheckBox(page, "chkAllowHoriExtend", QStringLiteral("数据区域可向右扩展"));
    AddComboRow(page, {"lblAppViewStyle", QStringLiteral("App视图样式:")}, "cbbAppViewStyle", false, lblAppViewStyle,
                cbbAppViewStyle);
    // The index is cast to TOrviAppListViewStyle and set back from it, so the order must match the
    // enum: the third item stands for value 2.
    cbbAppViewStyle->addItems({QStringLiteral("自动"), QStringLiteral("内容"), QStringLiteral("表格"), QStringLiteral("瀑布流")});
    chkShowAppAddBtn = AddCheckBox(page, "chkShowAppAddBtn", QStringLiteral("显示App明细表添加按钮"));
    chkHideTable = AddCheckBox(page, "chkHideTable", QStringLiteral("隐藏明细表(暂时只支持App手机端)"));
    chkHideFileOperateCol = AddCheckBox(page, "chkHideFileOperateCol", QStringLiteral("隐藏文件功能操作列"));
}

// Uses signals that only the user sets off (textEdited, activated, clicked), so values set from
// code do not come back as edits.
void TTableMapView::ConnectPropertyPage()
{
    const auto guarded = [this](std::function<void()> AHandler) {
        return [this, AHandler] { Guarded(AHandler); };
    };
    connect(edtTableCaption, &QLineEdit::textEdited, this,
            [this](const QString &AText) { Guarded([this, AText] { TableCaptionEdited(AText); }); });
    connect(cbbGrid, &QComboBox::activated, this, [this](int AIndex) { Guarded([this, AIndex] { GridChosen(AIndex); }); });
    connect(cbbFormCodeField, &QComboBox::activated, this,
            [this](int AIndex) { Guarded([this, AIndex] { FormCodeChosen(AIndex); }); });
    connect(cbbAppViewStyle, &QComboBox::activated, this, [this](int AIndex) {
        Guarded([this, AIndex] {
            FOperateTableMap->AppViewStyle = TOrviAppListViewStyle(AIndex);
            SetIsChagned(true);
        });
    });
    // Ties each combo to the side of GridRange it edits, so one handler serves all four.
    const std::pair<QComboBox *, int plat::TRect::*> rangeCombos[] = {
        {cbbStartRow, &plat::TRect::Top}, {cbbEndRow, &plat::TRect::Bottom},
        {cbbStartCol, &plat::TRect::Left}, {cbbEndCol, &plat::TRect::Right}};
    for (const auto &[combo, side] : rangeCombos) {
        // The init-captures copy the structured bindings, which a lambda could not capture
        // directly before C++20.
        const std::function<void()> edited = [this, combo = combo, side = side] { RangeEdited(*combo, side); };
        connect(combo, &QComboBox::activated, this, guarded(edited));
        // A value can be picked from the list or typed, and typing does not always emit activated.
        // Both signals may arrive for one change, so RangeEdited has to bear being called again
        // with the same text.
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, guarded(edited));
    }
    // A click only marks the view as changed; the box's state is not copied into the table here.
    for (QCheckBox *box : {chkAllowExtend, chkAllowHoriExtend, chkShowAppAddBtn, chkHideTable, chkHideFileOperateCol})
        connect(box, &QCheckBox::clicked, this, guarded([this] { SetIsChagned(true); }));
}

// The gate for user actions. It runs the handler at once, which is why callers may capture locals
// by reference. Only exceptions derived from std::exception are caught.
void TTableMapView::Guarded(const std::function<void()> &AHandler)
{
    if (IsUpdating() || !FOperateTableMap)
        return;
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Loads a table for editing; ATableMapDefine must not be null. Edits go to the copy, and the
// source is only read here.
void TTableMapView::UpdateTableMap(TOrviTableMap *ATableMapDefine)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from one of the steps below.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // Holds until the function returns, so the handlers stay idle while the controls are filled.
    const TOrviUpdateScope update(*this);
    FSrcTableMap = ATableMapDefine;
    // Must come before Clear, so that the index page lets go of the old fields before the table
    // drops them.
    tsTableIndex->DetachFields();
    if (FOperateTableMap) {
        // An existing copy is emptied and refilled rather than replaced, so the table object keeps
        // its address from one load to the next.
        FOperateTableMap->Clear();
        FOperateTableMap->Assgin(*FSrcTableMap);
    } else {
        FOperateTableMap = FSrcTableMap->Clone();
    }
    // Comes before the layout steps, which look up the grid by name and read the range.
    TOrviTableMapSetHelper::FixedupTableMapGrid(*FOperateTableMap, FGridList);
    // Fills the grid and range combos, so it has to precede ShowTableProperties, which selects
    // among their items.
    LayoutPropertyPage();
    LayoutGridColumns();
    FillFieldGrid();
    ShowTableProperties();
    FillFormCodeCombo();
    tsTableIndex->ShowTable(*FOperateTableMap, IsSysTable());
    // Needed explicitly, because the grid's current row callback is guarded and does nothing
    // during this update.
    RefreshFieldPages(gridTableDesign->CurRow());
    tsTreeSort->ShowTable(*FOperateTableMap);
}

// Starts by hiding all but the four fixed controls, then shows the rows that suit the table. Rows
// left over from the table shown before therefore cannot remain.
void TTableMapView::LayoutPropertyPage()
{
    // Only direct children, since a combo's inner line edit must keep its own visibility.
    for (QWidget *control : tsTableProp->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setVisible(control == lblTableType || control == bvlTableType || control == lblTableCaption ||
                            control == edtTableCaption);
    const TOrviTableMap &table = *FOperateTableMap;
    if (table.IsSingleData()) {
        lblTableType->setText(QStringLiteral("基本信息"));
        edtTableCaption->setText(QStringLiteral("基本信息"));
        edtTableCaption->setEnabled(false);
        // A single-data table has at most this one row, and only when a code field is set.
        if (table.FormCodeField)
            StackPropertyRows({{lblFormCodeField, cbbFormCodeField}});
        return;
    }
    // Indexed by FillDirection, so the order must follow that enum. A vertical file list is the
    // one case that takes another caption.
    static const QString captions[] = {QString(), QStringLiteral("明细表"), QStringLiteral("明细表"),
                                       QStringLiteral("交叉表")};
    const bool isFileList = table.TableType == lttFileList;
    lblTableType->setText(table.FillDirection == lfdVect && isFileList ? QStringLiteral("文件列表")
                                                                        : captions[table.FillDirection]);
    edtTableCaption->setText(table.Caption());
    edtTableCaption->setEnabled(!IsSysTable());
    const QStringList gridCaptions = GridCaptions();
    cbbGrid->clear();
    cbbGrid->addItems(gridCaptions);
    // With one grid there is nothing to choose, so the combo only shows it.
    cbbGrid->setEnabled(gridCaptions.size() > 1 && !IsSysTable());
    FillRangeCombos();
    StackPropertyRows(FilledTableRows());
}

// Lists the rows from top to bottom for a table that is not single data. A vertical file list
// outside a form gets seven: grid, start row, end row, extend down, app style, hide table and hide
// file column. A cross table gets both row and column ranges but no app style.
std::vector<TTableMapView::TPropRow> TTableMapView::FilledTableRows() const
{
    const TOrviTableMap &table = *FOperateTableMap;
    // FTemplate may be null; the table then counts as not belonging to a form.
    const bool isForm = FTemplate && FTemplate->GetTemplateType() == u"form";
    std::vector<TPropRow> rows{{lblGrid, cbbGrid}};
    if (table.FillDirection != lfdHorz)
        rows.insert(rows.end(), {{lblStartRow, cbbStartRow}, {lblEndRow, cbbEndRow}});
    if (table.FillDirection != lfdVect)
        rows.insert(rows.end(), {{lblStartCol, cbbStartCol}, {lblEndCol, cbbEndCol}});
    if (table.FillDirection != lfdHorz)
        rows.push_back({nullptr, chkAllowExtend});
    if (table.FillDirection != lfdVect)
        rows.push_back({nullptr, chkAllowHoriExtend});
    if (table.FillDirection != lfdCross) {
        rows.push_back({lblAppViewStyle, cbbAppViewStyle});
        if (isForm)
            rows.push_back({nullptr, chkShowAppAddBtn});
    }
    rows.push_back({nullptr, chkHideTable});
    if (table.FillDirection == lfdVect && table.TableType == lttFileList)
        rows.push_back({nullptr, chkHideFileOperateCol});
    return rows;
}

// Puts row n, counted from 0, at 70 + 30 * n, so the fifth starts at 190. A row without a label is
// a check box and starts at the left edge.
void TTableMapView::StackPropertyRows(const std::vector<TPropRow> &ARows)
{
    int top = PropRowTop;
    for (const TPropRow &row : ARows) {
        if (row.Label) {
            row.Label->move(LabelLeft, top);
            row.Label->show();
            // Raised by 3 pixels so that the text in the control lines up with its label.
            row.Control->move(ControlLeft, top - 3);
        } else {
            row.Control->move(LabelLeft, top);
        }
        row.Control->show();
        top += PropRowStep;
    }
}

// Adapts the field grid and the tool bar to the fill direction. The grid map column belongs to
// lfdNone and the position title to cross tables. Delete, move and column width buttons are left
// as they are.
void TTableMapView::LayoutGridColumns()
{
    const TOrviFillDirection direction = FOperateTableMap->FillDirection;
    TVornDataGrid &grid = *gridTableDesign;
    grid.SetColVisible(FGridMapCol, direction == lfdNone);
    grid.SetColVisible(FPositionTitleCol, direction == lfdCross);
    grid.SetColVisible(FMergeSameValueCol, direction != lfdNone);
    if (direction == lfdNone) {
        // The blank first entry lets a field be left without a grid.
        QStringList items{QString()};
        items << GridCaptions();
        grid.Columns(FGridMapCol).CellItems() = items;
    }
    // A tool bar shows its buttons through their actions.
    for (QAction *action : tbrFields->actions()) {
        const QWidget *button = tbrFields->widgetForAction(action);
        if (button == btnAddField)
            action->setVisible(direction != lfdCross);
        else if (button == btnAddTitleRow || button == btnAddTitleCol)
            action->setVisible(direction == lfdCross);
    }
}

// Sets the values only; items and visibility come from LayoutPropertyPage.
void TTableMapView::ShowTableProperties()
{
    const TOrviTableMap &table = *FOperateTableMap;
    TOrviGridCaptions captions;
    TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, captions);
    // The index fits the combo because its items were filled from the same caption list in the
    // same order.
    cbbGrid->setCurrentIndex(TOrviGridSheetHelper::GetGridIndex(captions, TableGrid()));
    chkAllowHoriExtend->setChecked(table.IsAllowHoriExtendData());
    chkAllowExtend->setChecked(table.IsAllowExtendData());
    // The table stores the opposite of this caption and the next: Visible false gives a checked
    // box, and so does AppHideDefaultNewRecordBtn false.
    chkHideTable->setChecked(!table.Visible);
    chkShowAppAddBtn->setChecked(!table.AppHideDefaultNewRecordBtn);
    chkHideFileOperateCol->setChecked(table.HideFileOperateCol);
    cbbAppViewStyle->setCurrentIndex(table.AppViewStyle);
    ShowRangeCombos();
}

// Sets the text rather than an index, so a side shows even when its value is not among the items.
// The flag tells rows from columns.
void TTableMapView::ShowRangeCombos()
{
    const plat::TRect &range = FOperateTableMap->GridRange;
    cbbStartRow->setEditText(RangeSideText(range.Top, true));
    cbbEndRow->setEditText(RangeSideText(range.Bottom, true));
    cbbStartCol->setEditText(RangeSideText(range.Left, false));
    cbbEndCol->setEditText(RangeSideText(range.Right, false));
}

// Row 0 and column 0 are headers, so a grid with RowCount 4 offers 1, 2 and 3. Without a grid the
// lists are empty. Adding items to an empty combo selects the first one, so ShowRangeCombos must
// run afterwards to put the real range back.
void TTableMapView::FillRangeCombos()
{
    const TGxCustomDataGrid *grid = TableGrid();
    QStringList rows;
    QStringList cols;
    for (int row = 1; grid && row < grid->RowCount(); ++row)
        rows << QString::number(row);
    for (int col = 1; grid && col < grid->ColCount(); ++col)
        cols << TOrviTableMapSetHelper::GetColRefName(grid, col);
    for (QComboBox *combo : {cbbStartRow, cbbEndRow}) {
        combo->clear();
        combo->addItems(rows);
    }
    for (QComboBox *combo : {cbbStartCol, cbbEndCol}) {
        combo->clear();
        combo->addItems(cols);
    }
}

void TTableMapView::FillFormCodeCombo()
{
    cbbFormCodeField->clear();
    cbbFormCodeField->addItem(QString());
    for (const auto &field : *FOperateTableMap)
        cbbFormCodeField->addItem(field->Caption());
    // The + 1 steps over the blank entry: the field at index 2 selects item 3, and -1 lands on the
    // blank.
    cbbFormCodeField->setCurrentIndex(FOperateTableMap->IndexOf(FOperateTableMap->FormCodeField) + 1);
}

// Brings the two places that list the fields outside the grid up to date: the code field combo and
// the sort page.
void TTableMapView::FieldListChanged()
{
    FillFormCodeCombo();
    tsTreeSort->FieldsChanged();
}

QStringList TTableMapView::GridCaptions() const
{
    TOrviGridCaptions captions;
    TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, captions);
    QStringList result;
    for (const TOrviGridCaption &caption : captions)
        result << caption.Caption;
    return result;
}

// Gives null when there is no grid list or the table names no grid, so callers have to test the
// result.
TGxCustomDataGrid *TTableMapView::TableGrid() const
{
    const QString &name = FOperateTableMap->GridName;
    return FGridList && !name.isEmpty() ? FGridList->FindGrid(name) : nullptr;
}

// Without a template no table counts as a system table, which leaves its caption and grid open to
// editing.
bool TTableMapView::IsSysTable() const
{
    return FTemplate && TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, FOperateTableMap.get());
}

// Reads the state LayoutPropertyPage gave the edit, so it holds only once a table has been loaded.
bool TTableMapView::IsCaptionEditEnabled() const
{
    return !FOperateTableMap->IsSingleData() && edtTableCaption->isEnabled();
}

void TTableMapView::RefreshFieldPages(int ARow)
{
    FFieldPages->Refresh(RowField(ARow));
}

// Goes through the guard like a user action: a selection that arrives during an update or before a
// table is loaded is dropped.
void TTableMapView::DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption)
{
    Guarded([&] { FFieldPages->DataSpecSelected(AFuncInfo, ACaption); });
}

void TTableMapView::DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption)
{
    Guarded([&] { FFieldPages->DataSpecModified(AFuncInfo, ACaption); });
}

void TTableMapView::RefreshSpecCaption(TOrviFieldMap &AField)
{
    // A field with no row in the grid is skipped, as row 0 is the header.
    if (const int row = RowOf(&AField); row > 0) {
        // Keeps the cell write from reaching FieldCellChanged as if the user had made it.
        const TOrviUpdateScope update(*this);
        WriteRegulateCell(row, AField);
    }
}
