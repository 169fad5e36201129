#pragma once
// Cuts the printed part of a grid into the pages of a print report whose
// sizes are filled: row bands from the top, each cut into column bands from
// the left, so pages are numbered across first. A band ends before the row
// (column) that would pass the client area, at a row with a page break, or
// after a fixed number of visible rows (columns); a row (column) larger than
// the client area is alone on its page, cut to the client size. Each page
// holds up to nine pieces: the body, the four title strips beside it and
// the four title corners.

#include "GxPrintGridRange.h"

#include <cstdint>

class TGxCustomGrid;
class TGxPrintReport;

// Inclusive grid indexes of what is printed, and the repeated titles (the
// title settings of the print range, inside the grid).
struct TGxPrintBounds
{
    std::int32_t FirstCol = 0;
    std::int32_t FirstRow = 0;
    std::int32_t LastCol = 0;
    std::int32_t LastRow = 0;
    TGxPrintGridRange Titles;
};

struct TGxPaginationRules
{
    // Visible rows (columns, hidden ones counted) per page; 0: by size.
    std::int32_t PageRowCount = 0;
    std::int32_t PageColCount = 0;
    // One column band of every printed column.
    bool FitGridToPageWidth = false;
    // The last row band goes on past the printed rows until the page is full.
    bool ExtendGridToPageHeidht = false;
};

class TGxGridPaginator
{
public:
    TGxGridPaginator(TGxPrintReport &AReport, const TGxCustomGrid &AGrid, const TGxPrintBounds &ABounds,
                     const TGxPaginationRules &ARules);

    // Raises when the client area is empty or the titles fill it.
    void Execute();

private:
    // One past the last row of the band starting at ARow.
    std::int32_t RowBandEnd(std::int32_t ARow, std::int32_t ATitleRows) const;
    std::int32_t RowBandEndBySize(std::int32_t ARow, std::int32_t ATitleRows) const;
    std::int32_t ColBandEnd(std::int32_t ACol, std::int32_t ATitleCols) const;
    void AddColBands(std::int32_t ARow, std::int32_t ARowEnd, std::int32_t ATitleRows);
    void AddPage(std::int32_t ARow, std::int32_t ARowEnd, std::int32_t ATitleRows, std::int32_t ACol,
                 std::int32_t AColEnd, std::int32_t ATitleCols);
    bool IsPageBreak(std::int32_t ARow) const;
    std::int32_t Height(std::int32_t ARow) const;
    std::int32_t Width(std::int32_t ACol) const;
    std::int32_t Heights(std::int32_t AFrom, std::int32_t ACount) const;
    std::int32_t Widths(std::int32_t AFrom, std::int32_t ACount) const;

    TGxPrintReport &FReport;
    const TGxCustomGrid &FGrid;
    const TGxPrintBounds &FBounds;
    const TGxPaginationRules &FRules;
    std::int32_t FClientWidth = 0;
    std::int32_t FClientHeight = 0;
};
