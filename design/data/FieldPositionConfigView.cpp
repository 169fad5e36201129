/*
 * Ties each field of a table to a grid column through the pointer kept in the column's Data, and
 * turns grid events back into calls about that field. InitView rebuilds the columns; when the user
 * later drags or ticks, the handler wired in CreateGrid finds the field through ColField and calls
 * the owner's callback if one is set. FFilling mutes the width and check box handlers while
 * InitView writes those same cells. The stored pointers are borrowed, so the fields must outlive
 * the columns built from them.
 */
#include "FieldPositionConfigView.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviTableMap.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int CheckRow = 1;

} // namespace

TFieldPositionConfigView::TFieldPositionConfigView(QWidget *AOwner) : TOrviDropDownBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("字段位置设置"));
    CreateGrid();
    resize(520, 96);
}

TFieldPositionConfigView::~TFieldPositionConfigView() = default;

void TFieldPositionConfigView::CreateGrid()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    gridTable = new TVornDataGrid(this);
    gridTable->setObjectName(QStringLiteral("gridTable"));
    layout->addWidget(gridTable);
    TVornDataGrid &grid = *gridTable;
    grid.SetShowDefaultPopupMenu(false);
    grid.SetShowHeaderMenu(false);
    grid.SetOptions(grid.Options() + TGridOptions{goColSizing, goColMoving, goFixedRowShowNo, goFixedColShowNo,
                                                  goUnequalRowHeight, goAlwaysShowSelection});
    TGridBaseImp::SetGridPasteValueMode(grid);
    grid.SetRowCount(2);
    grid.SetColCount(1);
    grid.OnColWidthChange = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t AWidth) {
        ColWidthChanged(ACol, AWidth);
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    grid.OnColMoved = [this](TGxCustomGrid *, std::int32_t AFrom, std::int32_t ATo) { ColMoved(AFrom, ATo); };
}

void TFieldPositionConfigView::InitView(TOrviTableMap *ATableMap)
{
    FTableMap = ATableMap;
    // Set before FillColumn writes widths and check marks, which could otherwise be reported as
    // the user's edits. The rollback restores the old value on every way out, exceptions included.
    const QScopedValueRollback filling(FFilling, true);
    TVornDataGrid &grid = *gridTable;
    grid.BeginUpdate();
    // Shrinking to the fixed column first keeps columns of the former table from being carried
    // over.
    grid.SetColCount(1);
    grid.SetColCount(FTableMap ? FTableMap->Count() + 1 : 1);
    for (int col = 1; col < grid.ColCount(); ++col)
        FillColumn(col, *FTableMap->Items(col - 1));
    grid.EndUpdate();
}

void TFieldPositionConfigView::FillColumn(int ACol, TOrviFieldMap &AField)
{
    TVornDataGrid &grid = *gridTable;
    TGxDataGridColumn &column = grid.Columns(ACol);
    column.Data = &AField;
    column.SetTitle(AField.Caption());
    grid.SetColWidths(ACol, AField.Width);
    grid.SetCellTypes(ACol, CheckRow, cellCheckBox);
    // Inverted here and inverted back in CellValueChanged: a field with Visible false gets a tick.
    grid.GetCheckBoxCells(ACol, CheckRow).SetChecked(!AField.Visible);
}

TOrviFieldMap *TFieldPositionConfigView::ColField(int ACol) const
{
    // Column 0 holds no field. With three fields ColCount is 4, so 1 to 3 pass and 4 gives null.
    if (ACol < 1 || ACol >= gridTable->ColCount())
        return nullptr;
    return static_cast<TOrviFieldMap *>(gridTable->Columns(ACol).Data);
}

void TFieldPositionConfigView::ColWidthChanged(int ACol, int AWidth) const
{
    TOrviFieldMap *field = ColField(ACol);
    if (!FFilling && field && OnWidthChange)
        OnWidthChange(*field, AWidth);
}

void TFieldPositionConfigView::CellValueChanged(int ACol, int ARow) const
{
    TOrviFieldMap *field = ColField(ACol);
    if (!FFilling && ARow == CheckRow && field && OnVisibleChange)
        OnVisibleChange(*field, !gridTable->GetCheckBoxCells(ACol, CheckRow).Checked());
}

void TFieldPositionConfigView::ColMoved(int AFromIndex, int AToIndex) const
{
    TOrviFieldMap *source = ColField(AFromIndex);
    TOrviFieldMap *moveTo = ColField(AToIndex);
    if (source && moveTo && OnFieldMove)
        OnFieldMove(*source, *moveTo);
}
