#pragma once
// One page of a print report: rectangular pieces of the grid (ranges) placed
// on the page's own grid of columns and rows. Every range writes into the
// page's two size lists, so page column (row) i shows one grid column (row);
// a range added later overwrites what an earlier one wrote there. Sizes are
// the report's: a page size list refers to the report's size list and its
// print overrides and owns only the grid indexes of its entries.

#include "GxPrintRangeData.h"

#include <memory>
#include <vector>

class QPainter;
class QRect;
class TGxPrintPage;
class TGxPrintReport;
class TGxSizeList2;
class TIntegerSList;

class TGxPageSizeList
{
public:
    TGxPageSizeList(TGxPrintPage &APage, TGxSizeList2 &AReportSizes, const TIntegerSList &APrintSizes);

    int Count() const { return int(FList.size()); }
    // Raises EListError for an index outside the list.
    int GetGridIndex(int AIndex) const;
    // Grows the list with grid index 0 entries up to AIndex.
    void SetGridIndex(int AIndex, int AGridIndex);
    // The print override of the entry's grid index, else the report's size.
    int GetSize(int AIndex) const;
    // Changes the report's size of the entry's grid index.
    void SetSize(int AIndex, int APixels);
    // The report's sizes of the entries 0 .. ATo, overrides not counted.
    int SummTo(int ATo) const;
    int SumAll() const { return SummTo(Count() - 1); }
    void Clear() { FList.clear(); }
    TGxPrintPage &Page() const { return FPage; }

private:
    TGxPrintPage &FPage;
    TGxSizeList2 &FReportSizes;
    const TIntegerSList &FPrintSizes;
    std::vector<int> FList;
};

// A drawable item of a page.
class TGxShape
{
public:
    virtual ~TGxShape() = default;
    virtual void Draw(QPainter &ACanvas, const QRect &ARect) = 0;
};

class TGxPrintPage
{
public:
    explicit TGxPrintPage(TGxPrintReport &AReport);
    ~TGxPrintPage();
    TGxPrintPage(const TGxPrintPage &) = delete;
    TGxPrintPage &operator=(const TGxPrintPage &) = delete;

    // ACount x ARowCount grid cells from (AGridCol, AGridRow), placed at
    // page column APageCol and row APageRow. Returns the range's index, or
    // -1 (nothing added) when a count is not positive.
    int AddRange(int APageCol, int APageRow, int AColCount, int ARowCount, int AGridCol, int AGridRow);
    void DeleteRange(int AIndex);
    void ClearRanges() { FRanges.clear(); }
    // The ranges and both size lists.
    void Clear();
    int RangeCount() const { return int(FRanges.size()); }
    // Raises EListError for an index outside the ranges. The reference
    // holds until the next range is added or deleted.
    TGxPrintRangeData &GetRange(int AIndex)
    {
        CheckRangeIndex(AIndex);
        return FRanges[std::size_t(AIndex)];
    }
    const TGxPrintRangeData &GetRange(int AIndex) const
    {
        CheckRangeIndex(AIndex);
        return FRanges[std::size_t(AIndex)];
    }
    int AddShape(std::unique_ptr<TGxShape> AShape);
    int ShapeCount() const { return int(FShapes.size()); }

    // Inside a range's grid rectangle: left and top inclusive, right and
    // bottom exclusive.
    bool IsGridCellInPage(int ACol, int ARow) const;
    // Where the grid starts inside the client area when the layout centres it.
    int GridOffsetX() const;
    int GridOffsetY() const;

    TGxPrintReport &Report() const { return FReport; }
    TGxPageSizeList &Widths() { return FWidths; }
    const TGxPageSizeList &Widths() const { return FWidths; }
    TGxPageSizeList &Heights() { return FHeights; }
    const TGxPageSizeList &Heights() const { return FHeights; }

private:
    void CheckRangeIndex(int AIndex) const;

    TGxPrintReport &FReport;
    std::vector<TGxPrintRangeData> FRanges;
    std::vector<std::unique_ptr<TGxShape>> FShapes;
    TGxPageSizeList FHeights;
    TGxPageSizeList FWidths;
};
