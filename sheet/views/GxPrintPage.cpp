/*
 * Places pieces of the grid on a page and turns page columns and rows into pixel sizes. AddRange
 * records a piece and writes its grid indexes into the two size lists, which look the pixels up in
 * the report each time they are asked. The report must therefore outlive the page, and SetSize on
 * one page changes a size that the report's other pages share.
 */
#include "GxPrintPage.h"

#include "Exception.h"
#include "GxPrintReport.h"

TGxPageSizeList::TGxPageSizeList(TGxPrintPage &APage, TGxSizeList2 &AReportSizes, const TIntegerSList &APrintSizes)
    : FPage(APage), FReportSizes(AReportSizes), FPrintSizes(APrintSizes)
{
}

int TGxPageSizeList::GetGridIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FList[std::size_t(AIndex)];
}

void TGxPageSizeList::SetGridIndex(int AIndex, int AGridIndex)
{
    if (AIndex < 0)
        throw EListError(AIndex);
    // Setting entry 4 of a two-entry list also adds entries 2 and 3, both with grid index 0.
    if (AIndex >= Count())
        FList.resize(std::size_t(AIndex) + 1, 0);
    FList[std::size_t(AIndex)] = AGridIndex;
}

int TGxPageSizeList::GetSize(int AIndex) const
{
    const int gridIndex = GetGridIndex(AIndex);
    // An override of 0 means none: with a report size of 80, override 0 gives 80 and override 120
    // gives 120.
    const int printSize = FPrintSizes.GetItem(gridIndex);
    return printSize != 0 ? printSize : FReportSizes.GetPixels(gridIndex);
}

void TGxPageSizeList::SetSize(int AIndex, int APixels)
{
    FReportSizes.SetPixels(GetGridIndex(AIndex), APixels);
}

// An ATo of -1, which SumAll passes for an empty list, gives 0; one past the end raises
// EListError.
int TGxPageSizeList::SummTo(int ATo) const
{
    int sum = 0;
    for (int i = 0; i <= ATo; ++i)
        sum += FReportSizes.GetPixels(GetGridIndex(i));
    return sum;
}

TGxPrintPage::TGxPrintPage(TGxPrintReport &AReport)
    : FReport(AReport), FHeights(*this, AReport.Heights(), AReport.PrintHeights()),
      FWidths(*this, AReport.Widths(), AReport.PrintWidths())
{
}

TGxPrintPage::~TGxPrintPage() = default;

int TGxPrintPage::AddRange(int APageCol, int APageRow, int AColCount, int ARowCount, int AGridCol, int AGridRow)
{
    if (AColCount <= 0 || ARowCount <= 0)
        return -1;
    FRanges.push_back({APageCol, APageRow, AColCount, ARowCount, AGridCol, AGridRow});
    // With APageCol 1, AColCount 3 and AGridCol 10, page columns 1 to 3 show grid columns 10 to
    // 12.
    for (int k = 0; k < AColCount; ++k)
        FWidths.SetGridIndex(APageCol + k, AGridCol + k);
    for (int k = 0; k < ARowCount; ++k)
        FHeights.SetGridIndex(APageRow + k, AGridRow + k);
    return RangeCount() - 1;
}

// The size lists keep the indexes this range wrote; later ranges move down by one index.
void TGxPrintPage::DeleteRange(int AIndex)
{
    CheckRangeIndex(AIndex);
    FRanges.erase(FRanges.begin() + AIndex);
}

void TGxPrintPage::Clear()
{
    ClearRanges();
    FWidths.Clear();
    FHeights.Clear();
}

void TGxPrintPage::CheckRangeIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= RangeCount())
        throw EListError(AIndex);
}

int TGxPrintPage::AddShape(std::unique_ptr<TGxShape> AShape)
{
    FShapes.push_back(std::move(AShape));
    return ShapeCount() - 1;
}

bool TGxPrintPage::IsGridCellInPage(int ACol, int ARow) const
{
    for (const TGxPrintRangeData &range : FRanges)
        if (range.GridCol <= ACol && ACol < range.GridCol + range.ColCount && range.GridRow <= ARow &&
            ARow < range.GridRow + range.RowCount)
            return true;
    return false;
}

int TGxPrintPage::GridOffsetX() const
{
    const TGxPageLayout &layout = FReport.PageLayout();
    // A client width of 700 gives 100 for columns summing to 500, and -100 for columns summing to
    // 900.
    return layout.HorzAlignCenter() ? (layout.ClientWidth() - FWidths.SumAll()) / 2 : 0;
}

int TGxPrintPage::GridOffsetY() const
{
    const TGxPageLayout &layout = FReport.PageLayout();
    return layout.VertAlignCenter() ? (layout.ClientHeight() - FHeights.SumAll()) / 2 : 0;
}
