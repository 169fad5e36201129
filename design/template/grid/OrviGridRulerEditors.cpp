// The ruler and the title editor over a sheet grid's titles.

#include "FixedRowColDesigner.h"

#include "GxCell.h"
#include "GxCellRange.h"
#include "GxCustomDataGrid.h"
#include "OrviGridCopyHelper.h"

#include <QtCore/QTimer>

TOrviGridRuler::TOrviGridRuler(QWidget *AOwner) : TFixedRowColDesigner(AOwner)
{
    // While the base constructor runs, a virtual call cannot reach this class, so the ruler binds
    // its own handlers here, once the base part is complete. The title editor does the same.
    TOrviGridRuler::BindEditorEvents();
}

void TOrviGridRuler::BindEditorEvents()
{
    TFixedRowColDesigner::BindEditorEvents();
    // Only a row ruler passes heights on: in a column ruler FIsColTitle is set and the change
    // stays in the ruler. Changes raised while FIsUpdating is set are not the user's and must not
    // reach the source.
    Editor().OnRowHeightChange = [this](TGxCustomGrid *, std::int32_t ARow, std::int32_t AHeight) {
        if (FIsUpdating || !FSrcGrid || FIsColTitle)
            return;
        // The row number needs no mapping, since a row ruler has the source's rows under the same
        // numbers: 44 pixels on ruler row 5 become 44 on source row 5.
        FSrcGrid->SetRowHeights(ARow, AHeight);
        DoChanged();
    };
}

void TOrviGridRuler::SetCol(TGxCustomDataGrid &ASrcGrid)
{
    BuildColTitle(ASrcGrid, ASrcGrid.CurCol(), ASrcGrid.CurRow());
    Editor().SetOptions(Editor().Options() + TGridOptions{goFixedColShowNo});
}

void TOrviGridRuler::SetRow(TGxCustomDataGrid &ASrcGrid)
{
    BuildRowTitle(ASrcGrid, ASrcGrid.CurCol(), ASrcGrid.CurRow());
    Editor().SetOptions(Editor().Options() + TGridOptions{goFixedRowShowNo});
}

// Fixed rows as many as the source's and one more of height 0.
std::int32_t TOrviGridRuler::BuildTitleRows()
{
    const std::int32_t count = FSrcGrid->FixedRowCount();
    Editor().SetFixedRowCount(count);
    // With two title rows the ruler has three rows: 0 and 1 are fixed and keep their source
    // numbers, and row 2 is the extra one that gets height 0 below.
    Editor().SetRowCount(count + 1);
    Editor().SetViewLockRow(FSrcGrid->ViewLockRow());
    CopyTitleRowLayout(0);
    Editor().SetRowHeights(count, 0);
    // The editor row that shows source row 0, the same number CopyTitleRowLayout was given. The
    // title editor returns 1 here because of its own header row.
    return 0;
}

std::int32_t TOrviGridRuler::BuildTitleCols()
{
    const std::int32_t count = FSrcGrid->FixedColCount();
    Editor().SetFixedColCount(count);
    Editor().SetColCount(count + 1);
    Editor().SetViewLockCol(FSrcGrid->ViewLockCol());
    // A title column that has width 0 in the source gets 40 pixels in the ruler, so that there is
    // something to see.
    CopyTitleColLayout(0, 40);
    Editor().SetColWidths(count, 0);
    return 0;
}

void TOrviGridRuler::EditorMouseLeave()
{
    // Four ticks only count down (4 to 0) and the fifth hides the ruler. Every leave starts again
    // from 4, so an earlier, interrupted countdown does not shorten this one.
    FCountDown = 4;
    StartHideTimer();
}

void TOrviGridRuler::EditorMouseMove()
{
    // The count is left as it stands; the next EditorMouseLeave refills it before the timer starts
    // again.
    HideTimer().stop();
}

void TOrviGridRuler::TimerTick()
{
    if (FCountDown > 0) {
        --FCountDown;
        return;
    }
    HideTimer().stop();
    HideDesigner();
}

TOrviGridTitleEditor::TOrviGridTitleEditor(QWidget *AOwner) : TFixedRowColDesigner(AOwner)
{
    TOrviGridTitleEditor::BindEditorEvents();
}

void TOrviGridTitleEditor::BindEditorEvents()
{
    TFixedRowColDesigner::BindEditorEvents();
    Editor().OnCellTextChanged = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        EditorCellEdited(ACol, ARow);
    };
    // The current cell is marked through this callback and not in the cell's style, so the mark is
    // not part of what EditorCellEdited copies into the source.
    Editor().OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        AColor = ACoord == Editor().CurColRow() ? 9295359 : Editor().Color();
    };
}

void TOrviGridTitleEditor::BindSrcGrid(TGxCustomDataGrid &ASrcGrid)
{
    TFixedRowColDesigner::BindSrcGrid(ASrcGrid);
    Editor().SetColor(15261648);
    Editor().SetGridLineColor(0xCEB69E);
    // HideDesigner shows the selection again, so an editor has to end through it or the source is
    // left without a visible selection.
    ASrcGrid.Selection().SetVisible(false);
}

void TOrviGridTitleEditor::EditColTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t AEditCol, std::int32_t AEditRow)
{
    HideTimer().stop();
    SetTopMargin(0);
    // The edit position is given in source coordinates. The hidden header row shifts it by one:
    // source cell (2, 1) becomes the editor's current cell (2, 2).
    BuildColTitle(ASrcGrid, AEditCol, AEditRow);
    Editor().SetOptions(Editor().Options() - TGridOptions{goFixedColShowNo});
    Editor().setFocus();
    Editor().SetAllowEdit(true);
}

void TOrviGridTitleEditor::EditRowTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t AEditCol, std::int32_t AEditRow)
{
    HideTimer().stop();
    SetTopMargin(1);
    // Here the columns are shifted and not the rows: source cell (0, 3) becomes editor cell (1,
    // 3).
    BuildRowTitle(ASrcGrid, AEditCol, AEditRow);
    Editor().SetOptions(Editor().Options() - TGridOptions{goFixedRowShowNo});
    Editor().setFocus();
    Editor().SetAllowEdit(true);
}

// One hidden header row of its own, then one row per title row of the source.
std::int32_t TOrviGridTitleEditor::BuildTitleRows()
{
    Editor().SetFixedRowCount(1);
    // Title rows are fixed in the source but ordinary rows here. Two of them give a three-row
    // editor, and ClientRowCount then counts title rows, which DeleRow relies on.
    Editor().SetRowCount(1 + FSrcGrid->FixedRowCount());
    Editor().SetRowVisible(0, false);
    Editor().SetViewLockRow(1);
    CopyTitleRowLayout(1);
    return 1;
}

std::int32_t TOrviGridTitleEditor::BuildTitleCols()
{
    Editor().SetFixedColCount(1);
    Editor().SetColCount(1 + FSrcGrid->FixedColCount());
    Editor().SetColVisible(0, false);
    Editor().SetViewLockCol(1);
    CopyTitleColLayout(1, 0);
    return 1;
}

void TOrviGridTitleEditor::HideDesigner()
{
    // Undoes what BindSrcGrid did to the source before the editor goes away.
    if (FSrcGrid)
        FSrcGrid->Selection().SetVisible(true);
    RestoreSrcScrollEvents();
    close();
    // The call may come from the editor's own timer or event handlers, so deletion waits for the
    // event loop. The editor must therefore be created with new, and callers must not keep its
    // pointer after hiding it.
    deleteLater();
}

void TOrviGridTitleEditor::EditorCellEdited(std::int32_t ACol, std::int32_t ARow)
{
    if (FIsUpdating || !FSrcGrid)
        return;
    // The header offset is taken off again: an edit in editor cell (3, 2) of a column title goes
    // to source cell (3, 1). Positions outside the source are dropped by the check that follows.
    const QPoint target = EditorToSrc(QPoint(ACol, ARow));
    if (target.x() < 0 || target.y() < 0 || target.x() >= FSrcGrid->ColCount() || target.y() >= FSrcGrid->RowCount())
        return;
    TGxCell *cell = nullptr;
    Editor().SeekCell(ACol, ARow, cell);
    TOrviGridCopyHelper::CopyCell(cell, *FSrcGrid, target.x(), target.y());
    DoChanged();
}

// Runs one formatting step on the editor's selection and on the matching source range, then
// reports a single change. The two ranges have different types, so AFormat must be a generic
// lambda that uses only calls both of them offer.
template <class F> void TOrviGridTitleEditor::FormatBoth(F AFormat)
{
    if (!FSrcGrid)
        return;
    // Worked out before the editor is formatted, so that a merge or split there cannot alter which
    // source cells are meant. Editor cells (1, 1) to (2, 1) of a column title stand for source
    // cells (1, 0) to (2, 0).
    const IGxCellRangePtr source = FSrcGrid->GetRange(GetSrcGridRange());
    AFormat(Editor().Selection());
    AFormat(*source.Get());
    DoChanged();
}

void TOrviGridTitleEditor::Split()
{
    FormatBoth([](auto &ARange) { ARange.Split(); });
}

void TOrviGridTitleEditor::Merge()
{
    // Splitting first dissolves earlier merges in the range, so the new merge starts from single
    // cells. The other merge commands do the same.
    FormatBoth([](auto &ARange) {
        ARange.Split();
        ARange.Merge();
    });
}

void TOrviGridTitleEditor::HorzMerge()
{
    FormatBoth([](auto &ARange) {
        ARange.Split();
        ARange.HorzMerge();
    });
}

void TOrviGridTitleEditor::VertMerge()
{
    FormatBoth([](auto &ARange) {
        ARange.Split();
        ARange.VertMerge();
    });
}

void TOrviGridTitleEditor::MergeAndAlignCenter()
{
    FormatBoth([](auto &ARange) {
        ARange.Split();
        ARange.Merge();
        ARange.SetHorzAlign(haCenter);
        ARange.SetVertAlign(vaCenter);
    });
}

void TOrviGridTitleEditor::SetHorzAlign(TGxGridHorzAlign AHorzAlign)
{
    FormatBoth([AHorzAlign](auto &ARange) { ARange.SetHorzAlign(AHorzAlign); });
}

void TOrviGridTitleEditor::SetVertAlign(TGxGridVertAlign AVertAlign)
{
    FormatBoth([AVertAlign](auto &ARange) { ARange.SetVertAlign(AVertAlign); });
}

void TOrviGridTitleEditor::SetFontStyle(TFontStyles AStyleSet)
{
    FormatBoth([AStyleSet](auto &ARange) { ARange.SetFontStyle(AStyleSet); });
}

void TOrviGridTitleEditor::SetFontName(const QString &AName)
{
    // Capturing the name by reference is enough, because FormatBoth runs the lambda before it
    // returns.
    FormatBoth([&AName](auto &ARange) { ARange.SetFontName(AName); });
}

void TOrviGridTitleEditor::SetFontSize(std::int32_t ASize)
{
    FormatBoth([ASize](auto &ARange) { ARange.SetFontSize(ASize); });
}

void TOrviGridTitleEditor::SetFontColor(TColor AColor)
{
    FormatBoth([AColor](auto &ARange) { ARange.SetFontColor(AColor); });
}

void TOrviGridTitleEditor::ClearSelectionStyle()
{
    FormatBoth([](auto &ARange) { ARange.ClearStyle(false); });
}

void TOrviGridTitleEditor::InsertRow(bool IsUp, const TOrviSrcGridPosFixupProc &AFixedupProc)
{
    if (!FSrcGrid || !FIsColTitle)
        return;
    TGxCustomDataGrid &src = *FSrcGrid;
    const std::int32_t row = Editor().CurRow();
    // Both row numbers are taken before the editor inserts, since inserting may move its current
    // row.
    const std::int32_t srcRow = row - Editor().FixedRowCount();
    Editor().InsertRow(row, 1, !IsUp);
    // Below the last title row the source gains a title row instead. The
    // grid adds a fixed row at its top; it moves below the last title row,
    // where the editor has its new row, so that the two stay in step.
    if (!IsUp && srcRow >= src.FixedRowCount() - 1) {
        // With two title rows and the second one current (srcRow 1), the fixed count becomes 3 and
        // the rows read new, first, second. MoveRow(0, 2) turns that into first, second, new, and
        // the callback gets 3.
        src.SetFixedRowCount(src.FixedRowCount() + 1);
        src.MoveRow(0, src.FixedRowCount() - 1);
        if (AFixedupProc)
            AFixedupProc(src, src.FixedRowCount());
    } else {
        src.InsertRow(srcRow, 1, !IsUp);
        // The callback gets srcRow + 1 for both directions. Inserting above source row 1 leaves
        // the blank row at 1, moves the old title to 2 and passes 2.
        if (AFixedupProc)
            AFixedupProc(src, srcRow + 1);
    }
    UpdateSize();
    DoChanged();
}

void TOrviGridTitleEditor::InsertCol(bool IsLeft, const TOrviSrcGridPosFixupProc &AFixedupProc)
{
    if (!FSrcGrid || FIsColTitle)
        return;
    if (!IsLeft)
        return InsertColRight(AFixedupProc);
    const std::int32_t col = Editor().CurCol();
    const std::int32_t srcCol = col - Editor().FixedColCount();
    Editor().InsertCol(col, 1);
    // The fixed column count is not set here, because inserting among the title columns already
    // raises it. Unlike InsertRow, the callback gets the new column's own number.
    FSrcGrid->InsertCol(srcCol, 1);
    if (AFixedupProc)
        AFixedupProc(*FSrcGrid, srcCol);
    UpdateSize();
    DoChanged();
}

void TOrviGridTitleEditor::InsertColRight(const TOrviSrcGridPosFixupProc &AFixedupProc)
{
    TGxCustomDataGrid &src = *FSrcGrid;
    TVornDataGrid &ed = Editor();
    const std::int32_t col = ed.CurCol();
    // The right edge of the current cell's bounds decides, so a merged cell that reaches the last
    // column counts as standing in it. In a two-column editor with column 1 current, 1 >= 1 takes
    // this branch.
    if (ed.ClientColCount() == 0 || ed.GetCellBounds(ed.CurCell()).right() >= ed.ColCount() - 1) {
        ed.SetColCount(ed.ColCount() + 1);
        src.SetFixedColCount(src.FixedColCount() + 1);
        // The editor grew at its right end but the source gained its fixed column at the left, so
        // the column is moved behind the other title columns. Without this the texts of the two
        // grids would no longer line up.
        src.MoveCol(0, src.FixedColCount() - 1);
        if (AFixedupProc)
            AFixedupProc(src, src.FixedColCount());
    } else {
        // The number of the new source column, one right of the current one: editor column 1 less
        // one header column plus 1 gives 2 in the editor and 1 in the source.
        const std::int32_t srcCol = col - ed.FixedColCount() + 1;
        ed.InsertCol(col + 1, 1);
        src.InsertCol(srcCol, 1);
        if (AFixedupProc)
            AFixedupProc(src, srcCol);
    }
    UpdateSize();
    DoChanged();
}

void TOrviGridTitleEditor::DeleRow(const TOrviSrcGridPosFixupProc &AFixedupProc)
{
    // The last title row stays: with one left neither grid is touched and the callback is not run.
    if (!FSrcGrid || !FIsColTitle || Editor().ClientRowCount() <= 1)
        return;
    const std::int32_t row = Editor().CurRow();
    const std::int32_t srcRow = row - Editor().FixedRowCount();
    Editor().DeleteRow(row, 1);
    FSrcGrid->DeleteRow(srcRow, 1);
    // The callback gets the number the deleted row had, which now belongs to the row that followed
    // it.
    if (AFixedupProc)
        AFixedupProc(*FSrcGrid, srcRow);
    UpdateSize();
    DoChanged();
}

void TOrviGridTitleEditor::DeleCol(const TOrviSrcGridPosFixupProc &AFixedupProc)
{
    // Row titles likewise keep at least one column.
    if (!FSrcGrid || FIsColTitle || Editor().ClientColCount() <= 1)
        return;
    const std::int32_t col = Editor().CurCol();
    const std::int32_t srcCol = col - Editor().FixedColCount();
    Editor().DeleteCol(col, 1);
    FSrcGrid->DeleteCol(srcCol, 1);
    if (AFixedupProc)
        AFixedupProc(*FSrcGrid, srcCol);
    UpdateSize();
    DoChanged();
}
