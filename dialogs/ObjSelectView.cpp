/*
 * Lets the user pick from a list of opaque pointers, one grid row per object. The static entry
 * points turn an empty list away, build a dialog on the stack, size it, fill it and show it
 * modally, then read the answer back from the rows. Row 0 holds the titles, so object i sits in
 * row i + 1, and the row's data slot is the link from grid to object. Single mode answers with the
 * current row, multi mode with the checked rows.
 */
#include "ObjSelectView.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxFixedCellStyle.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviDlgButtons.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"

#include <VclKeys.h>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <unordered_set>

int TOrviGridWrapper::AddColumn(const QString &ATitle, TOrviCommPropType AType, int AWidth, std::uint32_t AColor,
                                bool IsLocked, const QString &AFormatString)
{
    // The old column count is the new column's index: with the row-number and check columns in
    // place the count is 2, so the caller's first column gets index 2 and the count becomes 3.
    const int index = FGrid.ColCount();
    FGrid.SetColCount(index + 1);
    TGxDataGridColumn &column = FGrid.Columns(index);
    column.SetTitle(ATitle);
    FGrid.SetColWidths(index, AWidth);
    column.Style().SetBgColor(AColor);
    column.Style().SetLocked(IsLocked);
    if (AType == lptBoolean) {
        column.SetCellType(cellCheckBox);
        column.Style().SetFormatString(QString());
    } else {
        column.SetCellType(cellTextBox);
        const bool floatDefault = AFormatString.isEmpty() && AType == lptFloat;
        column.Style().SetFormatString(floatDefault ? QStringLiteral("0.00") : AFormatString);
    }
    return index;
}

// Replaces the cell type AddColumn chose, so it has to follow AddColumn for that column. A second
// call adds to the items already there rather than replacing them.
void TOrviGridWrapper::InitColumnCombobox(int ACol, bool IsDropDownList, const QStringList &AItems)
{
    TGxDataGridColumn &column = FGrid.Columns(ACol);
    column.SetCellType(IsDropDownList ? cellDropDownList : cellComboBox);
    column.CellItems().append(AItems);
}

// The setters write to the row last given to Init; before the first Init that is row 0, the title
// row.
void TOrviGridRowWraper::SetValue(int ACol, const QString &AValue) { FGrid.GetCells(ACol, FRow).SetAsString(AValue); }

void TOrviGridRowWraper::SetValue(int ACol, bool AValue) { FGrid.GetCells(ACol, FRow).SetAsBoolean(AValue); }

void TOrviGridRowWraper::SetValue(int ACol, int AValue) { FGrid.GetCells(ACol, FRow).SetAsInteger(AValue); }

void TOrviGridRowWraper::SetValue(int ACol, double AValue) { FGrid.GetCells(ACol, FRow).SetAsFloat(AValue); }

// The readers ask the cell at the time of the call. DoCellValueChanged makes the wrapper for one
// callback, so a caller should take the value and not keep the wrapper.
QString TOrviPropValueWraper::AsString() const { return FCell.GetAsString(); }

int TOrviPropValueWraper::AsInteger() const { return FCell.GetAsInteger(); }

double TOrviPropValueWraper::AsFloat() const { return double(FCell.GetAsFloat()); }

bool TOrviPropValueWraper::AsBoolean() const { return FCell.GetAsBoolean(); }

TObjSelectView::TObjSelectView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("对象选择"));
    resize(426, 186);
    CreateControls();
    InitGrid();
    FGridWrapper = std::make_unique<TOrviGridWrapper>(*gridObject);
}

TObjSelectView::~TObjSelectView() = default;

// The tool bar's buttons stay without action: every caller hides the bar.
void TObjSelectView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar1 = new QToolBar(this);
    toolBar1->setObjectName(QStringLiteral("toolBar1"));
    toolBar1->setFixedHeight(24);
    btnDeleRow = OrviAddToolButton(*toolBar1, QStringLiteral("btnDeleRow"), QStringLiteral("删除"));
    auto *spacer = new QWidget(toolBar1);
    spacer->setFixedWidth(7);
    toolBar1->addWidget(spacer);
    btnUp = OrviAddToolButton(*toolBar1, QStringLiteral("btnUp"), QString());
    btnDown = OrviAddToolButton(*toolBar1, QStringLiteral("btnDown"), QString());
    layout->addWidget(toolBar1);
    gridObject = new TVornDataGrid(this);
    gridObject->setObjectName(QStringLiteral("gridObject"));
    layout->addWidget(gridObject, 1);
    dlgBtns1 = new QWidget(this);
    dlgBtns1->setObjectName(QStringLiteral("dlgBtns1"));
    auto *buttons = new QHBoxLayout(dlgBtns1);
    buttons->addStretch();
    btnOK = OrviAddPushButton(*dlgBtns1, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = OrviAddPushButton(*dlgBtns1, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(dlgBtns1);
    connect(btnOK, &QPushButton::clicked, this, [this] { dlgBtns1ClickOk(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TObjSelectView::InitGrid()
{
    TVornDataGrid &grid = *gridObject;
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxHorzFullSize, goIgnoreMouseWheel, goxSupportFormula,
                                                         goxAutoCalculate, goxCanSelectLocked, goxCanSelectUnLocked});
    grid.SetDefaultColWidth(73);
    grid.SetGridLineColor(14539994);
    grid.SetBorderColor(8816262);
    grid.SetVisualStyle(vsExcel2010);
    grid.SetShowHeaderMenu(false);
    grid.SetShowDefaultPopupMenu(false);
    grid.SetColCount(FirstObjCol);
    grid.SetRowCount(1);
    TGxDataGridColumn &check = grid.Columns(CheckCol);
    check.SetCellType(cellCheckBox);
    check.SetTitle(QStringLiteral("选择"));
    check.Style().SetLocked(false);
    grid.SetColWidths(CheckCol, 41);
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        DoCellValueChanged(ACol, ARow);
    };
    // A double click arrives as a left press with ssDouble in the shift state; the cell is taken
    // from the grid's current position, not from the mouse coordinates.
    grid.OnMouseDown = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            DoGridDblClick(AGrid->CurCol(), AGrid->CurRow());
    };
}

// Replaces the constructor's 426 by 186. This class leaves the habit key empty, so the base
// restores no remembered bounds over this size when the dialog is shown.
void TObjSelectView::ApplyViewInfo(const TOrviViewInfo &AViewInfo)
{
    SetCaption(AViewInfo.Caption);
    SetWidth(AViewInfo.Width);
    SetHeight(AViewInfo.Height);
    toolBar1->setVisible(AViewInfo.ToolbarVisible);
    btnOK->setText(AViewInfo.OkCaption);
    btnCancel->setText(AViewInfo.CancelCaption);
}

void TObjSelectView::LoadObjects(const TOrviObjList &AObjects, const TOrviGridInitProc &AGridInitProc,
                                 const TOrviObjList &APreChecked, const TOrviObjLoadProc &AObjLoadProc)
{
    TVornDataGrid &grid = *gridObject;
    // Closed also when a callback raises.
    const TOrviGridUpdateBracket bracket(grid);
    // Cuts back to the two fixed columns, so that the caller's first AddColumn answers
    // FirstObjCol, the index AObjLoadProc is given.
    grid.SetColCount(FirstObjCol);
    AGridInitProc(*FGridWrapper);
    // Shrinking to the title row drops the rows of an earlier load before new ones are made. Three
    // objects then give a count of 4, with rows 1 to 3.
    grid.SetRowCount(1);
    grid.SetRowCount(int(AObjects.size()) + 1);
    // Matching is by pointer. An entry that is not among AObjects checks nothing, and an object
    // listed twice is checked in both rows.
    const std::unordered_set<void *> preChecked(APreChecked.begin(), APreChecked.end());
    TOrviGridRowWraper row(grid);
    for (std::size_t i = 0; i < AObjects.size(); ++i) {
        const int gridRow = int(i) + 1;
        grid.GetRowObject(gridRow).Data = AObjects[i];
        row.Init(gridRow);
        AObjLoadProc(FirstObjCol, AObjects[i], row);
        if (preChecked.count(AObjects[i]))
            grid.GetCheckBoxCells(CheckCol, gridRow).SetChecked(true);
    }
}

// The hidden check column serves here to find the default, whose row LoadObjects checked. Row 1 is
// made current first, as the fallback for no default or one not in the list; with the third object
// as default the loop moves on to row 3.
void TObjSelectView::StartOnCheckedRow()
{
    TVornDataGrid &grid = *gridObject;
    grid.SetColVisible(CheckCol, false);
    grid.ChangeCurrent(QPoint(FirstObjCol, 1), true, true);
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsChecked(row)) {
            grid.SetCurRow(row);
            return;
        }
}

bool TObjSelectView::IsChecked(int ARow) const
{
    return gridObject->GetCheckBoxCells(CheckCol, ARow).Checked();
}

void *TObjSelectView::RowObject(int ARow) const
{
    return gridObject->GetRowObject(ARow).Data;
}

TOrviObjList TObjSelectView::CheckedObjects() const
{
    TOrviObjList result;
    for (int row = 1; row < gridObject->RowCount(); ++row)
        if (IsChecked(row))
            result.push_back(RowObject(row));
    return result;
}

bool TObjSelectView::CheckOk()
{
    if (gridObject->RowCount() <= 1) {
        ShowHintMsg(QStringLiteral("没有数据, 请检查！"), QStringLiteral("提示"));
        return false;
    }
    // Single mode needs no check, as its answer is the current row.
    if (!FIsMultiSelect || !CheckedObjects().empty())
        return true;
    ShowHintMsg(QStringLiteral("当前选择为空, 请选择一行数据！"), QStringLiteral("提示"));
    return false;
}

void TObjSelectView::dlgBtns1ClickOk()
{
    if (CheckOk())
        done(mrOk);
}

void TObjSelectView::DoGridDblClick(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 1 || ARow >= gridObject->RowCount())
        return;
    // An unlocked cell takes the user's input, so a double click there does not confirm.
    if (!gridObject->Columns(ACol).Style().Locked() || (FIsMultiSelect && ACol != CheckCol))
        return;
    if (FIsMultiSelect)
        gridObject->GetCheckBoxCells(CheckCol, ARow).SetChecked(true);
    else
        dlgBtns1ClickOk();
}

void TObjSelectView::DoCellValueChanged(int ACol, int ARow)
{
    // Ticking a check box is not reported as a property change, nor is a change in the title row.
    if (ACol == CheckCol || !FObjPropChangedProc || ARow < 1)
        return;
    TOrviPropValueWraper value(gridObject->GetCells(ACol, ARow));
    FObjPropChangedProc(CheckCol, ACol, RowObject(ARow), value);
}

bool TObjSelectView::Run(const TOrviObjPropChangedProc &AObjValueChangedProc)
{
    // Set only now, after LoadObjects: DoCellValueChanged returns while this is empty, so the
    // values AObjLoadProc writes do not come back to the caller as edits.
    FObjPropChangedProc = AObjValueChangedProc;
    return ShowDlg();
}

bool TObjSelectView::SingleExecute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                                   const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                                   void *&ADefAndSel)
{
    return SingleExecute(AViewInfo, AObjectList, AGridInitProc, AObjLoadProc, {}, ADefAndSel);
}

bool TObjSelectView::SingleExecute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                                   const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                                   const TOrviObjPropChangedProc &AObjValueChangedProc, void *&ADefAndSel)
{
    if (AObjectList.empty())
        return false;
    TObjSelectView view;
    view.ApplyViewInfo(AViewInfo);
    // A null ADefAndSel means no default, so it becomes an empty list rather than a list with a
    // null entry.
    view.LoadObjects(AObjectList, AGridInitProc, ADefAndSel ? TOrviObjList{ADefAndSel} : TOrviObjList{},
                     AObjLoadProc);
    view.StartOnCheckedRow();
    if (!view.Run(AObjValueChangedProc))
        return false;
    // The check still marks the default, so the choice is read from the current row.
    ADefAndSel = view.RowObject(view.gridObject->CurRow());
    return true;
}

bool TObjSelectView::Execute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                             const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                             TOrviObjList &ADefAndSel)
{
    return Execute(AViewInfo, AObjectList, AGridInitProc, AObjLoadProc, {}, ADefAndSel);
}

bool TObjSelectView::Execute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                             const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                             const TOrviObjPropChangedProc &AObjValueChangedProc, TOrviObjList &ADefAndSel)
{
    if (AObjectList.empty())
        return false;
    TObjSelectView view;
    view.FIsMultiSelect = true;
    view.ApplyViewInfo(AViewInfo);
    view.LoadObjects(AObjectList, AGridInitProc, ADefAndSel, AObjLoadProc);
    if (!view.Run(AObjValueChangedProc))
        return false;
    // Replaces the whole list: preset entries that are not in AObjectList are gone after OK. With
    // rows 1 and 3 checked it holds those two objects, in row order whatever the order of
    // checking.
    ADefAndSel = view.CheckedObjects();
    return true;
}
