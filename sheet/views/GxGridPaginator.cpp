/*
 * Cuts the printed rows and columns of a grid into pages and adds them to the report. Execute
 * walks down the rows in bands; for each band AddColBands walks across the columns, and AddPage
 * lays out one page per crossing, so pages run across first and then down. Sizes come from the
 * report's heights and widths, in pixels. Each band end is the first row or column after the band
 * and must lie beyond its start, or the loops would not finish.
 */
#include "GxGridPaginator_p.h"

#include "Cells.h"
#include "Exception.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"

#include <algorithm>

TGxGridPaginator::TGxGridPaginator(TGxPrintReport &AReport, const TGxCustomGrid &AGrid, const TGxPrintBounds &ABounds,
                                   const TGxPaginationRules &ARules)
    : FReport(AReport), FGrid(AGrid), FBounds(ABounds), FRules(ARules)
{
}

void TGxGridPaginator::Execute()
{
    FClientHeight = FReport.PageLayout().ClientHeight();
    FClientWidth = FReport.PageLayout().ClientWidth();
    if (FClientHeight <= 0)
        throw EPlainError(QStringLiteral("有效页面高度太小，无法打印"));
    if (FClientWidth <= 0)
        throw EPlainError(QStringLiteral("有效页面宽度太小，无法打印"));
    for (std::int32_t row = FBounds.FirstRow; row <= FBounds.LastRow;) {
        // Later bands repeat the top title rows; the first has them only when asked, since the
        // rows may already be part of the printed range.
        const bool titled = row > FBounds.FirstRow || FBounds.Titles.IsPrintTopTitleRowInFirstPage;
        const std::int32_t titleRows = titled ? FBounds.Titles.TopTitleRowCount : 0;
        const std::int32_t rowEnd = RowBandEnd(row, titleRows);
        AddColBands(row, rowEnd, titleRows);
        row = rowEnd;
    }
}

std::int32_t TGxGridPaginator::RowBandEnd(std::int32_t ARow, std::int32_t ATitleRows) const
{
    if (FRules.PageRowCount <= 0)
        return RowBandEndBySize(ARow, ATitleRows);
    std::int32_t row = ARow;
    // Only rows with a height count: with PageRowCount 3 and row 6 hidden, a band from row 5 takes
    // 5, 6, 7 and 8 and ends at 9. Page breaks and the page height play no part in this mode.
    for (std::int32_t visible = FRules.PageRowCount; visible > 0 && row <= FBounds.LastRow; ++row)
        if (Height(row) > 0)
            --visible;
    return row;
}

// Past the printed rows (extending to the page bottom) a row of height 0
// ends the band: the rows there may all be empty.
std::int32_t TGxGridPaginator::RowBandEndBySize(std::int32_t ARow, std::int32_t ATitleRows) const
{
    std::int32_t used = Heights(FBounds.Titles.TopTitleRow, ATitleRows) +
                        Heights(FBounds.Titles.BottomTitleRow, FBounds.Titles.BottomTitleRowCount);
    // Equality is refused too, as titles that fill the page leave no room for a row.
    if (used >= FClientHeight)
        throw EPlainError(QStringLiteral("标题行设置不合适，总高度超出了一页纸的高度"));
    // A row too tall for a page gets one to itself at the height that is left: with 1000
    // available, titles of 100 and a row of 1200, it is set to 900. Returning ARow + 1 keeps the
    // band from being empty.
    if (Height(ARow) + used > FClientHeight) {
        FReport.AdjustPrintHeight(ARow, FClientHeight - used);
        return ARow + 1;
    }
    std::int32_t row = ARow;
    for (; row <= FBounds.LastRow || FRules.ExtendGridToPageHeidht; ++row) {
        const std::int32_t height = Height(row);
        if (row > FBounds.LastRow && height <= 0)
            break;
        used += height;
        // A break row starts a new page, so it ends the band unless it is the band's own first
        // row. The row that overflows is left out: with room for 1000, heights 400, 400 and 300
        // end the band at the third.
        if ((IsPageBreak(row) && row != ARow) || used > FClientHeight)
            break;
    }
    return row;
}

std::int32_t TGxGridPaginator::ColBandEnd(std::int32_t ACol, std::int32_t ATitleCols) const
{
    // A fixed column count wins over fitting to the width. It counts hidden columns too, and min
    // stops the last band at LastCol.
    if (FRules.PageColCount > 0)
        return std::min(ACol + FRules.PageColCount, FBounds.LastCol + 1);
    // All remaining columns go into one band with no width check; the scaling is not done here.
    if (FRules.FitGridToPageWidth)
        return FBounds.LastCol + 1;
    std::int32_t used = Widths(FBounds.Titles.LeftTitleCol, ATitleCols) +
                        Widths(FBounds.Titles.RightTitleCol, FBounds.Titles.RightTitleColCount);
    if (used >= FClientWidth)
        throw EPlainError(QStringLiteral("标题列设置不合适，总宽度超出了一页纸的宽度"));
    // Works like an oversized row: the column is narrowed to the space beside the titles and
    // stands alone in its band.
    if (Width(ACol) + used > FClientWidth) {
        FReport.AdjustPrintWidth(ACol, FClientWidth - used);
        return ACol + 1;
    }
    std::int32_t col = ACol;
    for (; col <= FBounds.LastCol; ++col) {
        used += Width(col);
        if (used > FClientWidth)
            break;
    }
    return col;
}

void TGxGridPaginator::AddColBands(std::int32_t ARow, std::int32_t ARowEnd, std::int32_t ATitleRows)
{
    for (std::int32_t col = FBounds.FirstCol; col <= FBounds.LastCol;) {
        const bool titled = col > FBounds.FirstCol || FBounds.Titles.IsPrintLeftTitleColInFirstPage;
        const std::int32_t titleCols = titled ? FBounds.Titles.LeftTitleColCount : 0;
        const std::int32_t colEnd = ColBandEnd(col, titleCols);
        AddPage(ARow, ARowEnd, ATitleRows, col, colEnd, titleCols);
        col = colEnd;
    }
}

void TGxGridPaginator::AddPage(std::int32_t ARow, std::int32_t ARowEnd, std::int32_t ATitleRows, std::int32_t ACol,
                               std::int32_t AColEnd, std::int32_t ATitleCols)
{
    const TGxPrintGridRange &titles = FBounds.Titles;
    // The counts place the nine pieces, with the body at page column ln and page row tn. With 1
    // left title column and 4 body columns, the body starts at page column 1 and the right titles
    // at 5. Where titles are absent their count is 0 and the pieces after them move up or left.
    const std::int32_t tn = ATitleRows, bn = titles.BottomTitleRowCount, r = ARowEnd - ARow;
    const std::int32_t ln = ATitleCols, rn = titles.RightTitleColCount, k = AColEnd - ACol;
    const std::int32_t top = titles.TopTitleRow, bottom = titles.BottomTitleRow;
    const std::int32_t left = titles.LeftTitleCol, right = titles.RightTitleCol;
    const TGxPrintRangeData pieces[] = {
        // page column, page row, columns, rows, grid column, grid row
        {0, 0, ln, tn, left, top},
        {0, tn, ln, r, left, ARow},
        {ln, 0, k, tn, ACol, top},
        {ln, tn, k, r, ACol, ARow},
        {ln + k, tn, rn, r, right, ARow},
        {ln, tn + r, k, bn, ACol, bottom},
        {ln + k, tn + r, rn, bn, right, bottom},
        {ln + k, 0, rn, tn, right, top},
        {0, tn + r, ln, bn, left, bottom},
    };
    TGxPrintPage &page = FReport.NewPage();
    for (const TGxPrintRangeData &piece : pieces)
        page.AddRange(piece.PageCol, piece.PageRow, piece.ColCount, piece.RowCount, piece.GridCol, piece.GridRow);
}

bool TGxGridPaginator::IsPageBreak(std::int32_t ARow) const
{
    // Looks the row up without creating it; a row with no storage or no row object has no page
    // break.
    const TGqGridRow *storage = FGrid.CellStorage().RowIfAny(ARow);
    const TGxGridRow *row = storage ? storage->RowObjectIfAny() : nullptr;
    return row && row->HasOption(roPageBreak);
}

std::int32_t TGxGridPaginator::Height(std::int32_t ARow) const
{
    return FReport.Heights().GetPixels(ARow);
}

std::int32_t TGxGridPaginator::Width(std::int32_t ACol) const
{
    return FReport.Widths().GetPixels(ACol);
}

std::int32_t TGxGridPaginator::Heights(std::int32_t AFrom, std::int32_t ACount) const
{
    // SummTo takes an inclusive end: 3 rows from row 2 are rows 2 to 4. A count of 0 gives an end
    // before the start, which stands for an empty range.
    return FReport.Heights().SummTo(AFrom, AFrom + ACount - 1);
}

std::int32_t TGxGridPaginator::Widths(std::int32_t AFrom, std::int32_t ACount) const
{
    return FReport.Widths().SummTo(AFrom, AFrom + ACount - 1);
}
