/*
 * Applies formatting, merging, clearing and filling to a rectangle of grid cells, and keeps that
 * rectangle in place when rows or columns are inserted or deleted. The setters go through
 * FormatCells, which writes each cell's style, or through FormatLevels, which writes grid, column
 * or row styles when the range covers them whole. Borders, background colour, merging and
 * splitting run as commands when the grid has a history for them, and write directly otherwise.
 * Bounds are kept with exclusive right and bottom edges, while the corners passed in and the merge
 * rectangles are inclusive.
 */
#include "GxGridRange.h"

#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridHistory_p.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"

// The corners are inclusive and the stored ends are not: columns 2 to 4 are kept as Left 2 and
// Right 5.
TGxGridRange::TGxGridRange(TGxCustomGrid &AGrid, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                           std::int32_t ABottom)
    : FBounds{ALeft, ATop, ARight + 1, ABottom + 1}, FGrid(AGrid)
{
}

TGxGridRange::TGxGridRange(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

// Client indexes count from the first cell after the fixed ones: with one fixed column, grid
// column 1 is client column 0.
std::int32_t TGxGridRange::GetClientLeft() const { return GetLeft() - FGrid.FixedColCount(); }
std::int32_t TGxGridRange::GetClientTop() const { return GetTop() - FGrid.FixedRowCount(); }
std::int32_t TGxGridRange::GetClientRight() const { return GetRight() - FGrid.FixedColCount(); }
std::int32_t TGxGridRange::GetClientBottom() const { return GetBottom() - FGrid.FixedRowCount(); }
std::int32_t TGxGridRange::GetSheetIndex() const { return FGrid.GetSheetIndex(); }
std::int32_t TGxGridRange::GetGlobalSheetIndex() const { return FGrid.GetGlobalSheetIndex(); }

bool TGxGridRange::IncludeCoord(const QPoint &APoint) const
{
    return APoint.x() >= FBounds.Left && APoint.x() < FBounds.Right && APoint.y() >= FBounds.Top &&
           APoint.y() < FBounds.Bottom;
}

// True when the range spans all rows below the fixed ones, however many columns it has. With 1
// fixed row and 10 rows in all, that means top 1 and bottom 9.
bool TGxGridRange::IsFullCol() const
{
    return GetTop() == FGrid.FixedRowCount() && GetBottom() + 1 == FGrid.RowCount();
}

bool TGxGridRange::IsFullRow() const
{
    return GetLeft() == FGrid.FixedColCount() && GetRight() + 1 == FGrid.ColCount();
}

void TGxGridRange::ForAll(const std::function<void(TGxCell &)> &AProc)
{
    for (std::int32_t row = FBounds.Top; row < FBounds.Bottom; ++row)
        for (std::int32_t col = FBounds.Left; col < FBounds.Right; ++col)
            AProc(FGrid.GetCells(col, row));
}

// Unlike ForAll, this passes over positions where SeekCell finds no cell, so it suits work that
// only has to correct what is already there.
void TGxGridRange::ForExisting(const std::function<void(TGxCell &)> &AProc) const
{
    for (std::int32_t row = FBounds.Top; row < FBounds.Bottom; ++row)
        for (std::int32_t col = FBounds.Left; col < FBounds.Right; ++col) {
            TGxCell *cell = nullptr;
            if (FGrid.SeekCell(col, row, cell))
                AProc(*cell);
        }
}

void TGxGridRange::ForColumns(const std::function<void(TGxGridColumn &)> &AProc)
{
    for (std::int32_t col = FBounds.Left; col < FBounds.Right; ++col)
        AProc(FGrid.GetColumns(col));
}

void TGxGridRange::ForRows(const std::function<void(TGxGridRow &)> &AProc)
{
    for (std::int32_t row = FBounds.Top; row < FBounds.Bottom; ++row)
        AProc(FGrid.GetRowObject(row));
}

void TGxGridRange::Invalidate()
{
    if (!FGrid.HandleAllocated())
        return;
    QRect range = GetRange();
    // With row selection the highlight runs across the row, so the area is widened to all columns
    // after the fixed ones.
    if (FGrid.Options().Contains(goRowSelect))
        range = QRect(QPoint(FGrid.FixedColCount(), range.top()), QPoint(FGrid.ColCount() - 1, range.bottom()));
    FGrid.InvalidateRange(range);
}

// ASides names the outer edges of the range as a whole, while AInerRow and AInnerCol switch the
// lines between its cells. The sides are therefore worked out anew for each cell.
void TGxGridRange::SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                             bool AInnerCol)
{
    if (ASides.Empty() && !AInerRow && !AInnerCol)
        return;
    const auto &entry = TGxGridCommandFactory::Instance().SetCellBorderCommand;
    TVornGridCommandHistory *history = GxHistoryFor(FGrid, entry);
    // What is left after removing the four edges applies to every cell, wherever it lies in the
    // range.
    const TGxGridBorderSides diagonals = ASides - TGxGridBorderSides{gbLeft, gbTop, gbRight, gbBottom};
    GxInCompound(history, QStringLiteral("边框"), [&] {
        ForAll([&](TGxCell &ACell) {
            const QPoint at = ACell.Coord();
            TGxGridBorderSides sides = diagonals;
            const bool atLeft = at.x() == GetLeft(), atTop = at.y() == GetTop();
            const bool atRight = at.x() == GetRight(), atBottom = at.y() == GetBottom();
            // A cell on the range's edge follows ASides, any other follows the inner flag. For
            // columns 2 to 3 with gbLeft and AInnerCol, cell 2 gets left and right and cell 3 only
            // left: the line between them is set on both. In a single column both edge tests hold,
            // so AInnerCol has no effect.
            if (atLeft ? ASides.Contains(gbLeft) : AInnerCol)
                sides += {gbLeft};
            if (atTop ? ASides.Contains(gbTop) : AInerRow)
                sides += {gbTop};
            if (atRight ? ASides.Contains(gbRight) : AInnerCol)
                sides += {gbRight};
            if (atBottom ? ASides.Contains(gbBottom) : AInerRow)
                sides += {gbBottom};
            if (sides.Empty())
                return;
            if (history)
                FGrid.ExecuteCommand(entry(ACell, sides, AStyle, AColor));
            else
                ACell.GetStyle().SetBorder(sides, AStyle, AColor);
        });
    });
    Invalidate();
}

void TGxGridRange::SetRowHeight(std::int32_t AValue, bool ASetCustomHeight)
{
    for (std::int32_t row = FBounds.Top; row < FBounds.Bottom; ++row) {
        FGrid.SetRowHeights(row, AValue);
        if (ASetCustomHeight)
            FGrid.GetRowObject(row).SetOption(roCustomHeight, true);
    }
}

// Writes the style of each cell even when the range covers whole columns or rows; their own styles
// stay as they are.
void TGxGridRange::FormatCells(const TStyleProc &AApply)
{
    ForAll([&AApply](TGxCell &ACell) { AApply(ACell.GetStyle()); });
    Invalidate();
}

// Cells that follow a written level keep following it. ACellProc, when
// given, formats a cell in place of AApply on its style.
void TGxGridRange::FormatLevels(bool AGridLevel, const TStyleProc &AApply, const TCellProc &ACellProc)
{
    // Only the cell step can be replaced by ACellProc. The level styles below are written with
    // AApply in either case.
    const TCellProc cellProc = ACellProc ? ACellProc : [&AApply](TGxCell &ACell) { AApply(ACell.GetStyle()); };
    bool level = true;
    // The widest level wins, and just one is written. With AGridLevel false, a range over the
    // whole grid passes the full column test and goes to the column styles.
    if (AGridLevel && IsFullAll())
        AApply(FGrid.Style());
    else if (IsFullCol())
        ForColumns([&AApply](TGxGridColumn &AColumn) { AApply(AColumn.Style()); });
    else if (IsFullRow())
        ForRows([&AApply](TGxGridRow &ARow) { AApply(ARow.Style()); });
    else
        level = false;
    if (!level)
        ForAll(cellProc);
    else
        ForExisting([&cellProc](TGxCell &ACell) {
            // A cell still on the default style picks the value up from the level just written.
            // The others would hide it, so they are written one by one.
            if (!ACell.IsDefaultStyle())
                cellProc(ACell);
        });
    Invalidate();
}

void TGxGridRange::SetBgColor(TColor AValue)
{
    const auto &entry = TGxGridCommandFactory::Instance().SetCellBgColorCommand;
    TVornGridCommandHistory *history = GxHistoryFor(FGrid, entry);
    if (!history) {
        FormatLevels(true, [AValue](TGxGridStyle &AStyle) { AStyle.SetBgColor(AValue); });
        return;
    }
    // The levels are written directly; each cell's change is a command.
    GxInCompound(history, QStringLiteral("单元格格式"), [&] {
        // The compound groups the cell commands under one name. AApply still serves the levels
        // here, and the second lambda takes over for the cells.
        FormatLevels(true, [AValue](TGxGridStyle &AStyle) { AStyle.SetBgColor(AValue); },
                     [&](TGxCell &ACell) { FGrid.ExecuteCommand(entry(ACell, AValue)); });
    });
}

void TGxGridRange::SetHorzAlign(TGxGridHorzAlign AValue)
{
    FormatLevels(false, [AValue](TGxGridStyle &AStyle) { AStyle.SetHorzAlign(AValue); });
}

void TGxGridRange::SetFormatString(const QString &AValue)
{
    FormatLevels(false, [&AValue](TGxGridStyle &AStyle) { AStyle.SetFormatString(AValue); });
}

void TGxGridRange::SetFontName(const QString &AName)
{
    FormatLevels(true, [&AName](TGxGridStyle &AStyle) { AStyle.Font().SetName(AName); });
}

void TGxGridRange::SetWrapText(bool AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.SetWrapText(AValue); });
}

void TGxGridRange::SetVertAlign(TGxGridVertAlign AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.SetVertAlign(AValue); });
}

void TGxGridRange::SetLocked(bool AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.SetLocked(AValue); });
}

void TGxGridRange::SetNotPrint(bool AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.SetNotPrint(AValue); });
}

void TGxGridRange::SetFontStyleFlag(TFontStyle AFlag, bool AValue)
{
    FormatCells([AFlag, AValue](TGxGridStyle &AStyle) {
        // Reads the cell's present flags first, so that only AFlag changes and a bold cell stays
        // bold when italic is added. SetFontStyle replaces the whole set instead.
        const TFontStyles styles = AStyle.Font().Style();
        AStyle.Font().SetStyle(AValue ? styles + TFontStyles{AFlag} : styles - TFontStyles{AFlag});
    });
}

void TGxGridRange::SetFontColor(TColor AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.Font().SetColor(AValue); });
}

void TGxGridRange::SetFontSize(int ASize)
{
    FormatCells([ASize](TGxGridStyle &AStyle) { AStyle.Font().SetSize(ASize); });
}

void TGxGridRange::SetFontStyle(TFontStyles AValue)
{
    FormatCells([AValue](TGxGridStyle &AStyle) { AStyle.Font().SetStyle(AValue); });
}

void TGxGridRange::ClearStyle(bool /*AEditMode*/)
{
    bool level = false;
    // These tests are independent, not alternatives as in FormatLevels: a range over the whole
    // grid clears its column styles, its row styles and the grid style.
    if (IsFullCol()) {
        ForColumns([](TGxGridColumn &AColumn) { AColumn.Style().Clear(); });
        level = true;
    }
    if (IsFullRow()) {
        ForRows([](TGxGridRow &ARow) { ARow.Style().Clear(); });
        level = true;
    }
    if (IsFullAll())
        FGrid.Style().Clear();
    // A cell without an own style has nothing to reset: none is made.
    ForExisting([level](TGxCell &ACell) {
        if (ACell.HasOwnStyle() && !(level && ACell.IsDefaultStyle()))
            ACell.GetStyle().Clear();
    });
    Invalidate();
}

// This and the two getters below answer from the top left cell alone, so a range with mixed
// formatting reports that cell's value.
TFontStyles TGxGridRange::GetFontStyle()
{
    return FGrid.GetCells(GetLeft(), GetTop()).GetRealStyle(uaFont).Font().Style();
}

TGxGridHorzAlign TGxGridRange::GetHorzAlign()
{
    return FGrid.GetCells(GetLeft(), GetTop()).GetRealStyle(uaAlignment).HorzAlign();
}

TGxGridVertAlign TGxGridRange::GetVertAlign()
{
    return FGrid.GetCells(GetLeft(), GetTop()).GetRealStyle(uaAlignment).VertAlign();
}

// These three read the grid's current cell, not the range's top left one.
bool TGxGridRange::Locked() const { return FGrid.CurCell().GetRealStyle(uaProtection).Locked(); }
bool TGxGridRange::WrapText() const { return FGrid.CurCell().GetRealStyle(uaAlignment).WrapText(); }
bool TGxGridRange::NotPrint() const { return FGrid.CurCell().GetRealStyle(uaOptions).NotPrint(); }

void TGxGridRange::Clear(bool AEditMode)
{
    // Only edit mode hands over the history; otherwise the clearing is not grouped.
    GxInCompound(AEditMode ? FGrid.CommandHistory() : nullptr, QStringLiteral("清除"),
                 [&] { FGrid.Clear(GetRange(), AEditMode); });
}

// Fills the range downwards as far as the column to its left has an unbroken run of filled cells,
// counted from the range's top row. It needs a column to its left that is not a fixed one.
void TGxGridRange::FillDownFromLeft()
{
    if (GetLeft() <= FGrid.FixedColCount())
        return;
    std::int32_t row = GetTop();
    // Stops at the first missing or empty cell. With top row 3 and rows 3 to 7 filled on the left,
    // row ends at 8 and last is 7. A run of one row or none leaves nothing to fill.
    for (TGxCell *cell = nullptr; FGrid.SeekCell(GetLeft() - 1, row, cell) && !cell->IsEmpty();)
        ++row;
    const std::int32_t last = row - 1;
    if (last > GetTop())
        FGrid.DragFill(GetRange(), QRect(QPoint(GetLeft(), GetTop()), QPoint(GetRight(), last)), false,
                       FGrid.DefaultPasteMode());
}

void TGxGridRange::MergeRange(const QRect &ARange)
{
    const auto &entry = TGxGridCommandFactory::Instance().MergeCommand;
    if (GxHistoryFor(FGrid, entry))
        FGrid.ExecuteCommand(entry(FGrid, ARange));
    else
        FGrid.Merge(ARange);
}

void TGxGridRange::Merge() { MergeRange(GetRange()); }

void TGxGridRange::Split()
{
    const auto &entry = TGxGridCommandFactory::Instance().SplitCommand;
    if (GxHistoryFor(FGrid, entry))
        FGrid.ExecuteCommand(entry(FGrid, GetRange()));
    else
        FGrid.Split(GetRange());
}

void TGxGridRange::HorzMerge()
{
    // Each row is merged by a call of its own, so the compound gathers them. It asks for the
    // history with the same MergeCommand entry that MergeRange checks.
    GxInCompound(GxHistoryFor(FGrid, TGxGridCommandFactory::Instance().MergeCommand), QStringLiteral("横向合并单元格"), [this] {
        for (std::int32_t row = GetTop(); row <= GetBottom(); ++row)
            MergeRange(QRect(QPoint(GetLeft(), row), QPoint(GetRight(), row)));
    });
}

void TGxGridRange::VertMerge()
{
    GxInCompound(GxHistoryFor(FGrid, TGxGridCommandFactory::Instance().MergeCommand), QStringLiteral("纵向合并单元格"), [this] {
        for (std::int32_t col = GetLeft(); col <= GetRight(); ++col)
            MergeRange(QRect(QPoint(col, GetTop()), QPoint(col, GetBottom())));
    });
}

// ALow and AHigh are the end-exclusive edges of one axis.
bool TGxGridRange::AdjustBounds(std::int32_t &ALow, std::int32_t &AHigh, std::int32_t AIndex, std::int32_t ACount,
                                bool AIsDataRange)
{
    if (ACount > 0) {
        // Inserting 2 at 3 turns edges 2 and 5 into 2 and 7. At either edge only a data range
        // grows: inserting 2 at 2 otherwise moves the range to 4 and 7, and at 5 leaves it alone.
        if ((AIsDataRange && (AIndex == ALow || AIndex == AHigh)) || (ALow < AIndex && AIndex < AHigh)) {
            AHigh += ACount;
            return true;
        }
        if (ALow < AIndex)
            return false;
        ALow += ACount;
        AHigh += ACount;
        return false;
    }
    const std::int32_t n = -ACount;
    // The deleted part lies wholly before the range, which moves down by its length without
    // changing size.
    if (ALow >= AIndex + n) {
        ALow -= n;
        AHigh -= n;
        return false;
    }
    if (AHigh <= AIndex)
        return false;
    AHigh = AHigh < AIndex + n ? AIndex + 1 : AHigh - n;
    // A deletion that begins before the range and reaches into it pulls the low edge down to
    // AIndex: removing 2 at 1 turns edges 2 and 5 into 1 and 3.
    if (ALow >= AIndex)
        ALow = AIndex;
    return true;
}

bool TGxGridRange::AdjustColBounds(std::int32_t AIndex, std::int32_t ACount, bool AIsDataRange)
{
    return AdjustBounds(FBounds.Left, FBounds.Right, AIndex, ACount, AIsDataRange);
}

bool TGxGridRange::AdjustRowBounds(std::int32_t AIndex, std::int32_t ACount, bool AAfter, bool AIsDataRange)
{
    // Only insertion after a row needs its own rules; deletions and insertions before a row share
    // the column logic.
    if (ACount <= 0 || !AAfter)
        return AdjustBounds(FBounds.Top, FBounds.Bottom, AIndex, ACount, AIsDataRange);
    // New rows after AIndex start at AIndex + 1, so inserting after the row just above the range
    // moves it, and a data range does not grow here.
    if (AIndex < FBounds.Top) {
        FBounds.Top += ACount;
        FBounds.Bottom += ACount;
        return false;
    }
    // Bottom - 1 is the last row of the range. Rows added after it join only a data range; after
    // an earlier row of the range they always do.
    if (AIndex < FBounds.Bottom - 1 || (AIndex == FBounds.Bottom - 1 && AIsDataRange)) {
        FBounds.Bottom += ACount;
        return true;
    }
    return false;
}
