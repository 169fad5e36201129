// The outline dialog's pages, count edits, validation and writing back.

#include "GridOutlookView.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviControlUtils.h"
#include "OrviGridCopyHelper.h"
#include "OrviMessageLayer.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLineEdit>

namespace {

// Goes through SeekCell, so a position without a cell gives an empty text.
QString OutlookListText(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) ? cell->GetText() : QString();
}

// Writes one text for the two-way title sync. A position beyond the grid's counts is dropped,
// since the title grid and the column list can differ in size. ColTitleTextChanged and
// ColListTextChanged ignore a grid that is updating, so the bracket keeps the text from being sent
// back to where it came from.
void OutlookQuietText(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, const QString &AText)
{
    if (ACol >= AGrid.ColCount() || ARow >= AGrid.RowCount())
        return;
    AGrid.BeginUpdate();
    const auto endUpdate = qScopeGuard([&AGrid] { AGrid.EndUpdate(); });
    AGrid.GetCells(ACol, ARow).SetText(AText);
}

} // namespace

// Needs FSrcGrid to be set. The helper's existence is the prepared flag, so the page counts as
// prepared even when the range turns out empty.
void TGridOutlookView::PrepareColTitles()
{
    if (ColTitlesPrepared())
        return;
    TGxCustomDataGrid &sheet = *FSrcGrid;
    const std::int32_t colCount = EditValue(*edtColCount, sheet.ColCount());
    FGridColTitleCopyHelper = std::make_unique<TOrviGridCopyHelper>(*gridColTitle);
    // The range is inclusive. With 2 fixed columns, 1 fixed row and a typed count of 6 it takes
    // sheet columns 2 to 5 of row 0, which land in columns 1 to 4 of row 1 of the title grid.
    FGridColTitleCopyHelper->SetGrid(
        sheet, QRect(QPoint(sheet.FixedColCount(), 0), QPoint(colCount - 1, sheet.FixedRowCount() - 1)));
    // Titles already edited in the column list win over the sheet's. Row n of the list belongs to
    // column n of the title grid, both counted from 1 behind the header.
    if (FColListFilled) {
        const std::int32_t lastRow = gridColTitle->RowCount() - 1;
        for (std::int32_t row = 1; row < gridColSet->RowCount(); ++row)
            OutlookQuietText(*gridColTitle, row, lastRow, OutlookListText(*gridColSet, ColSetTitle, row));
    }
}

void TGridOutlookView::PrepareRowTitles()
{
    if (RowTitlesPrepared())
        return;
    TGxCustomDataGrid &sheet = *FSrcGrid;
    FGridRowTitleCopyHelper = std::make_unique<TOrviGridCopyHelper>(*gridRowTitle);
    // With 2 fixed columns, 1 fixed row and 10 rows this takes columns 0 to 1 of rows 1 to 9.
    FGridRowTitleCopyHelper->SetGrid(
        sheet, QRect(QPoint(0, sheet.FixedRowCount()), QPoint(sheet.FixedColCount() - 1, sheet.RowCount() - 1)));
}

void TGridOutlookView::FillColList()
{
    if (FColListFilled)
        return;
    FColListFilled = true;
    gridColSet->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { gridColSet->EndUpdate(); });
    gridColSet->SetRowCount(EditValue(*edtColCount, FSrcGrid->ColCount()));
    std::int32_t row = 1;
    // List row 1 stands for the first data column: with 2 fixed columns and 6 in all, rows 1 to 4
    // describe columns 2 to 5. Both bounds are needed because the typed count may differ from the
    // sheet's.
    for (std::int32_t col = FSrcGrid->FixedColCount(); col < FSrcGrid->ColCount() && row < gridColSet->RowCount();
         ++col, ++row)
        FillColListRow(row, col);
}

void TGridOutlookView::FillColListRow(std::int32_t ARow, std::int32_t ACol)
{
    TGxDataGridColumn &column = FSrcGrid->Columns(ACol);
    gridColSet->GetCells(ColSetName, ARow).SetText(column.ColName);
    // A prepared title grid may hold edits the sheet has not received, so its last row is
    // preferred to the column's own title.
    const QString title = ColTitlesPrepared()
                              ? OutlookListText(*gridColTitle, ARow, gridColTitle->RowCount() - 1)
                              : column.Title();
    gridColSet->GetCells(ColSetTitle, ARow).SetText(title);
    gridColSet->GetCells(ColSetFormula, ARow).SetText(column.GetFormula());
    // A column without a style of its own counts as not read-only; its style is not asked for.
    gridColSet->GetCheckBoxCells(ColSetReadOnly, ARow).SetChecked(column.HasOwnStyle() && column.Style().Locked());
    gridColSet->GetCheckBoxCells(ColSetHidden, ARow).SetChecked(!FSrcGrid->GetColVisible(ACol));
    // Only the address is kept, so it is valid no longer than the column itself.
    gridColSet->GetRowObject(ARow).Data = &column;
}

void TGridOutlookView::ColTitleTextChanged(std::int32_t ACol, std::int32_t ARow)
{
    // Only the last title row is mirrored: an edit in its column 3 goes to row 3 of the list.
    // Column 0 is the header.
    if (gridColTitle->IsUpdating() || !FColListFilled || ARow != gridColTitle->RowCount() - 1 || ACol < 1)
        return;
    OutlookQuietText(*gridColSet, ColSetTitle, ACol, OutlookListText(*gridColTitle, ACol, ARow));
}

void TGridOutlookView::ColListTextChanged(std::int32_t ACol, std::int32_t ARow)
{
    // The opposite direction of ColTitleTextChanged: a title in list row 3 goes to column 3 of the
    // last title row.
    if (gridColSet->IsUpdating() || !ColTitlesPrepared() || ACol != ColSetTitle || ARow < 1)
        return;
    OutlookQuietText(*gridColTitle, ARow, gridColTitle->RowCount() - 1, OutlookListText(*gridColSet, ACol, ARow));
}

void TGridOutlookView::ConnectCountEdits()
{
    // textChanged is emitted for setText too, not just for typing, which is why the handlers test
    // FIsLoad and ShowCount compares before it writes.
    connect(edtFixedRowCount, &QLineEdit::textChanged, this, &TGridOutlookView::FixedRowCountChanged);
    connect(edtFixedColCount, &QLineEdit::textChanged, this, &TGridOutlookView::FixedColCountChanged);
    connect(edtRowCount, &QLineEdit::textChanged, this, &TGridOutlookView::RowCountChanged);
    connect(edtColCount, &QLineEdit::textChanged, this, &TGridOutlookView::ColCountChanged);
}

// A fixed count that is no number or not above 0 is 1; above 5 it is
// confirmed first, and No makes it 1.
std::int32_t TGridOutlookView::AskFixedCount(QLineEdit &AEdit, const QString &AQuestion)
{
    std::int32_t value = EditValue(AEdit, 1);
    if (value <= 0)
        value = 1;
    if (value > 5 && !QueryYesNoMsg(AQuestion.arg(value), QStringLiteral("询问")))
        value = 1;
    return ShowCount(AEdit, value);
}

// A count that is no number is the sheet's, and 2 when not above 0.
std::int32_t TGridOutlookView::SheetCount(QLineEdit &AEdit, std::int32_t ASheetCount)
{
    const std::int32_t value = EditValue(AEdit, ASheetCount);
    return ShowCount(AEdit, value <= 0 ? 2 : value);
}

// The edit shows the value; an equal text is left alone, so that setting it
// does not run the change handler again.
std::int32_t TGridOutlookView::ShowCount(QLineEdit &AEdit, std::int32_t AValue)
{
    // Typing 0 as a fixed count sets the text to 1, which runs the handler once more; that run
    // finds the text equal and the chain ends.
    if (AEdit.text() != QString::number(AValue))
        AEdit.setText(QString::number(AValue));
    return AValue;
}

void TGridOutlookView::FixedRowCountChanged()
{
    if (FIsLoad)
        return;
    const std::int32_t value = AskFixedCount(*edtFixedRowCount, QStringLiteral("你确定设置固定行的行数为%1吗"));
    // One row more than the count, for the header in row 0: 3 fixed rows give 4 grid rows, edited
    // in rows 1 to 3.
    gridColTitle->SetRowCount(value + 1);
}

void TGridOutlookView::FixedColCountChanged()
{
    if (FIsLoad)
        return;
    const std::int32_t value = AskFixedCount(*edtFixedColCount, QStringLiteral("你确定设置固定列的列数为%1吗"));
    gridRowTitle->SetColCount(value + 1);
}

void TGridOutlookView::RowCountChanged()
{
    if (FIsLoad || !FSrcGrid)
        return;
    const std::int32_t value = SheetCount(*edtRowCount, FSrcGrid->RowCount());
    if (RowTitlesPrepared())
        gridRowTitle->SetRowCount(value + 1);
}

void TGridOutlookView::ColCountChanged()
{
    if (FIsLoad || !FSrcGrid)
        return;
    const std::int32_t value = SheetCount(*edtColCount, FSrcGrid->ColCount());
    if (ColTitlesPrepared())
        gridColTitle->SetColCount(value + 1);
    if (FColListFilled)
        gridColSet->SetRowCount(value + 1);
}

bool TGridOutlookView::CheckSave()
{
    // The rows are checked first, and a failure there skips the columns, so one call shows at most
    // one message.
    return CheckCountPair(*edtRowCount, *edtFixedRowCount) && CheckCountPair(*edtColCount, *edtFixedColCount);
}

bool TGridOutlookView::CheckCountPair(QLineEdit &ACount, QLineEdit &AFixed)
{
    const auto refuse = [](QLineEdit &AEdit, const QString &AMsg) {
        ShowHintMsg(AMsg, QStringLiteral("提示"));
        TrySetFocus(&AEdit);
        AEdit.selectAll();
        return false;
    };
    bool isNumber = false;
    // An empty text and a number too large for int both fail the conversion and are refused like
    // letters.
    const std::int32_t count = ACount.text().toInt(&isNumber);
    if (!isNumber)
        return refuse(ACount, QStringLiteral("请输入一个整数数字"));
    if (count <= 0)
        return refuse(ACount, QStringLiteral("行列数请不能小于0"));
    const std::int32_t fixed = AFixed.text().toInt(&isNumber);
    if (!isNumber)
        return refuse(AFixed, QStringLiteral("请输入一个整数数字"));
    // At least one row or column must remain for data: of 5 rows 4 may be fixed, 5 are refused.
    if (std::max(fixed, 0) >= count)
        return refuse(AFixed, QStringLiteral("固定行列数不能大于工作表行列数"));
    return true;
}

void TGridOutlookView::SaveSetting()
{
    if (!FSrcGrid)
        return;
    TGxCustomDataGrid &sheet = *FSrcGrid;
    sheet.BeginUpdate();
    const auto endUpdate = qScopeGuard([&sheet] { sheet.EndUpdate(); });
    // The fixed counts go first because the two SaveDesign calls take their target position from
    // them: with 3 fixed columns the column titles are written from column 3 on.
    sheet.SetFixedRowCount(EditValue(*edtFixedRowCount, sheet.FixedRowCount()));
    sheet.SetFixedColCount(EditValue(*edtFixedColCount, sheet.FixedColCount()));
    if (ColTitlesPrepared())
        FGridColTitleCopyHelper->SaveDesign(QRect(sheet.FixedColCount(), 0, 1, 1));
    if (RowTitlesPrepared())
        FGridRowTitleCopyHelper->SaveDesign(QRect(0, sheet.FixedRowCount(), 1, 1));
    // The typed totals come after the copies, since CopyRange sizes the sheet to fit what it
    // copies and would otherwise override them.
    sheet.SetRowCount(EditValue(*edtRowCount, sheet.RowCount()));
    sheet.SetColCount(EditValue(*edtColCount, sheet.ColCount()));
    // Does nothing when the list was shown before. Otherwise it fills the list now, so that
    // WriteColumn has rows to read and does not write empty names and formulas over the columns.
    FillColList();
    std::int32_t row = 1;
    for (std::int32_t col = sheet.FixedColCount(); col < sheet.ColCount() && row < gridColSet->RowCount();
         ++col, ++row)
        WriteColumn(col, row);
}

void TGridOutlookView::WriteColumn(std::int32_t ACol, std::int32_t ARow)
{
    TGxDataGridColumn &column = FSrcGrid->Columns(ACol);
    column.ColName = OutlookListText(*gridColSet, ColSetName, ARow);
    column.SetTitle(OutlookListText(*gridColSet, ColSetTitle, ARow));
    column.SetFormula(OutlookListText(*gridColSet, ColSetFormula, ARow));
    FSrcGrid->SetColVisible(ACol, !gridColSet->GetCheckBoxCells(ColSetHidden, ARow).Checked());
    // A column that is not read-only and has no style of its own is left without one; one with its
    // own style has the lock set or cleared.
    const bool readOnly = gridColSet->GetCheckBoxCells(ColSetReadOnly, ARow).Checked();
    if (readOnly || column.HasOwnStyle())
        column.Style().SetLocked(readOnly);
}
