/*
 * Turns the bound grid into the pages of a print report. BuildReport runs the whole chain: it
 * takes over the data grid's page setup, works out the cell bounds, hands margins, paper and sizes
 * to the report and lets the paginator cut the pages. DoNeedBuild goes the other way first,
 * returning sizes and margins changed in the report to the grid, and then builds again. The report
 * and the page printer call back through handlers that the constructor installs. Pages are built
 * on demand, and only their absence triggers a build.
 */
#include "GxCustomGridPrinter.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxCustomPageSetup.h"
#include "GxDrawTextHelper.h"
#include "GxGridPaginator_p.h"
#include "GxPaperSizes.h"
#include "GxGridPrintHelper.h"
#include "GxPrintPage.h"
#include "GxPageSetupDialog.h"
#include "GxPrintReport.h"
#include "GxPrinterRoutines.h"
#include "GxPrnPrinter.h"
#include "GxReportTitle.h"
#include "CurrentPrinter.h"
#include "Screen.h"
#include "VornSheetPageSetup.h"

#include <QtWidgets/QDialog>

#include <algorithm>

namespace {

constexpr double MillimetresPerInch = 25.4;

// The inner max keeps the upper limit from dropping below zero, which std::clamp does not allow:
// index 7 of 5 gives 4, and any index of an empty grid gives 0.
std::int32_t Clamped(std::int32_t AValue, std::int32_t ACount)
{
    return std::clamp(AValue, 0, std::max(ACount - 1, 0));
}

// A null grid gives null, as does a grid of another kind; callers then use this printer's own
// settings.
TGxCustomDataGrid *DataGridOf(TGxCustomGrid *AGrid)
{
    return dynamic_cast<TGxCustomDataGrid *>(AGrid);
}

} // namespace

// The handlers capture this, so the object must stay at one address. They look up the public
// events when called, so those can be assigned or replaced at any time later. FPrinter holds a
// plain pointer to the report and is declared after it, so it is destroyed first.
TGxCustomGridPrinter::TGxCustomGridPrinter()
    : FReport(std::make_unique<TGxPrintReport>()), FPrinter(std::make_unique<TGxPrnPrinter>())
{
    FPrinter->SetReport(FReport.get());
    FPrinter->OnPrintGridRange = [this](TGxPrnPrinter &, TGxGridPrintInfo &AInfo) { DoPrintGridRange(AInfo); };
    // Always answered, so that a name outside the table prints as nothing.
    FPrinter->OnCalcCustomMacroValue = [this](TGxPrnPrinter &, const QString &AName, QString &AValue) {
        AValue.clear();
        if (OnCalcCustomMacroValue)
            OnCalcCustomMacroValue(*this, AName, AValue);
    };
    FReport->GridLineTwips = 8;
    FReport->PrintGridLines = true;
    FReport->OnBeginPage = [this](TGxPrintReport &AReport, int APageIndex) {
        if (OnBeginPage)
            OnBeginPage(*this, AReport, APageIndex);
    };
    FReport->OnEndPage = [this](TGxPrintReport &AReport, int APageIndex) {
        if (OnEndPage)
            OnEndPage(*this, AReport, APageIndex);
    };
    FReport->OnNeedBuild = [this](TGxPrintReport &AReport, int AFromPage, int &ACurrentPage) {
        DoNeedBuild(AReport, AFromPage, ACurrentPage);
    };
}

TGxCustomGridPrinter::~TGxCustomGridPrinter()
{
    // The guarded pointer is null if the form has already gone, which makes this a no-op. The form
    // is deleted here, while the report and the page printer still exist.
    delete FPreviewForm.data();
}

TGxCustomGrid *TGxCustomGridPrinter::Grid() const
{
    return FGrid;
}

void TGxCustomGridPrinter::SetGrid(TGxCustomGrid *AValue)
{
    // Pages cut from the former grid stay, and CheckBuildReport accepts them, until Clear or a new
    // build.
    FGrid = AValue;
}

void TGxCustomGridPrinter::Assign(const TGxCustomPageSetup &ASource)
{
    ASource.AssignTo(*this);
}

void TGxCustomGridPrinter::AssignTo(TGxCustomPageSetup &ADest) const
{
    ADest.Assign(*this);
}

bool TGxCustomGridPrinter::BuildReport()
{
    TGxCustomGrid *grid = FGrid;
    // Raised before anything is cleared, so the pages of an earlier build survive a missing grid.
    // Failures come as exceptions; the result is true whenever the method returns.
    if (!grid)
        throw EPlainError(QStringLiteral("Don't Assign Grid"));
    // Has to come first, since the steps below read the fields this may overwrite.
    if (TGxCustomDataGrid *dataGrid = DataGridOf(grid); dataGrid && IsUseGridPageSetup)
        Assign(dataGrid->PageSetup());
    FReport->Clear();
    FReport->Widths().Clear();
    FReport->Heights().Clear();
    FReport->StartPageNo = FStartPageNumber;
    const TGxPrintBounds bounds = PrintBounds(*grid);
    // Must precede ApplyPaperSize, which reads the margins back from the layout to work out an
    // automatic height.
    ApplyPageLayout();
    ApplyPaperSize(*grid, bounds);
    // A handler can still change Zoom, PageRowCount, PageColCount or the fit and extend settings,
    // which are read below. A new print range comes too late, as the bounds are already fixed.
    if (OnBeforeBuildReport)
        OnBeforeBuildReport(*this, *FReport);
    CopyGridSizes(*grid);
    const TGxPaginationRules rules{PageRowCount, PageColCount, FitGridToPageWidth(), ExtendGridToPageHeidht()};
    TGxGridPaginator(*FReport, *grid, bounds, rules).Execute();
    return true;
}

// All client cells, the selection's bounds, or the explicit range clipped
// to the grid; titles inside the grid.
TGxPrintBounds TGxCustomGridPrinter::PrintBounds(TGxCustomGrid &AGrid) const
{
    const TGxPrintGridRange &range = FPrintRange;
    TGxPrintBounds bounds;
    if (range.IsPrintAll()) {
        bounds.FirstCol = AGrid.FixedColCount();
        bounds.FirstRow = AGrid.FixedRowCount();
        bounds.LastCol = AGrid.ColCount() - 1;
        bounds.LastRow = AGrid.RowCount() - 1;
    } else if (range.IsPrintSelection()) {
        const QRect selection = AGrid.Selection().Bounds();
        bounds.FirstCol = selection.left();
        bounds.FirstRow = selection.top();
        bounds.LastCol = selection.right();
        bounds.LastRow = selection.bottom();
    } else {
        // A negative start moves to 0 without shortening the count, and a count of 0 or less runs
        // to the end. In a grid of 10 columns, LeftCol 3 with ColCount 4 gives 3 to 6, with 20 it
        // gives 3 to 9, and LeftCol -2 with 4 gives 0 to 3.
        bounds.FirstCol = std::max(0, range.LeftCol);
        bounds.FirstRow = std::max(0, range.TopRow);
        bounds.LastCol = range.ColCount > 0 ? std::min(AGrid.ColCount() - 1, bounds.FirstCol + range.ColCount - 1)
                                            : AGrid.ColCount() - 1;
        bounds.LastRow = range.RowCount > 0 ? std::min(AGrid.RowCount() - 1, bounds.FirstRow + range.RowCount - 1)
                                            : AGrid.RowCount() - 1;
    }
    TGxPrintGridRange &titles = bounds.Titles;
    titles.Assign(range);
    titles.TopTitleRow = Clamped(range.TopTitleRow, AGrid.RowCount());
    titles.BottomTitleRow = Clamped(range.BottomTitleRow, AGrid.RowCount());
    titles.LeftTitleCol = Clamped(range.LeftTitleCol, AGrid.ColCount());
    titles.RightTitleCol = Clamped(range.RightTitleCol, AGrid.ColCount());
    titles.TopTitleRowCount = std::max(0, range.TopTitleRowCount);
    titles.BottomTitleRowCount = std::max(0, range.BottomTitleRowCount);
    titles.LeftTitleColCount = std::max(0, range.LeftTitleColCount);
    titles.RightTitleColCount = std::max(0, range.RightTitleColCount);
    return bounds;
}

void TGxCustomGridPrinter::ApplyPageLayout()
{
    TGxPageLayout &layout = FReport->PageLayout();
    for (int side = 0; side < GxMarginSideCount; ++side)
        layout.SetLogicMargin(TGxMarginSide(side), FMargins.GetByIndex(TGxMarginSide(side)) / MillimetresPerInch);
    layout.SetOrientation(Orientation);
    layout.SetHorzAlignCenter(CenterHorzAlign);
    layout.SetVertAlignCenter(CenterVertAlign);
    FReport->SetPrintGridBorder(PrintGridBorders);
    FReport->Monochrome = Monochrome;
    FReport->DocumentName = DocumentName;
}

// An automatic page height is the rows of the first page (screen pixels,
// unzoomed) between the vertical margins, on a custom paper.
void TGxCustomGridPrinter::ApplyPaperSize(const TGxCustomGrid &AGrid, const TGxPrintBounds &ABounds)
{
    TGxPageLayout &layout = FReport->PageLayout();
    if (AutoPageHeight) {
        const auto rowsHeight = [&AGrid](std::int32_t AFrom, std::int32_t ACount) {
            std::int64_t sum = 0;
            for (std::int32_t row = AFrom; row < AFrom + ACount; ++row)
                sum += AGrid.GetRowHeights(row);
            return sum;
        };
        const std::int32_t rows =
            PageRowCount > 0 ? PageRowCount : ABounds.LastRow - ABounds.FirstRow + 1;
        std::int64_t pixels = rowsHeight(ABounds.FirstRow, rows);
        if (FPrintRange.IsPrintTopTitleRowInFirstPage)
            pixels += rowsHeight(ABounds.Titles.TopTitleRow, ABounds.Titles.TopTitleRowCount);
        if (FPrintRange.IsPrintBottomTitleRowInLastPage)
            pixels += rowsHeight(ABounds.Titles.BottomTitleRow, ABounds.Titles.BottomTitleRowCount);
        // The layout works in inches: 240 pixels of rows at 96 per inch are 2.5, and with 1.5 of
        // margins the page is 4 inches or 101.6 mm high. In landscape that height goes into
        // PaperWidthMM, because the paper fields describe the sheet in portrait.
        const double inches = layout.LogicMargin(msTop) + double(pixels) / plat::PixelsPerInch() +
                              layout.LogicMargin(msHeader) + layout.LogicMargin(msBottom) +
                              layout.LogicMargin(msFooter);
        (Orientation == poPortrait ? PaperHeightMM : PaperWidthMM) = inches * MillimetresPerInch;
        // This overwrites the caller's paper code. If AutoPageHeight is switched off later, the
        // computed millimetres stay in use until PaperSize is set again.
        PaperSize = GxCustomPaperSize;
    } else if (PaperSize != GxCustomPaperSize) {
        UpdatePaperSizeMM();
    }
    const bool portrait = Orientation == poPortrait;
    // Landscape swaps the sides: 210 x 297 mm becomes a page about 11.69 inches wide and 8.27
    // high.
    layout.SetLogicPageWidth((portrait ? PaperWidthMM : PaperHeightMM) / MillimetresPerInch);
    layout.SetLogicPageHeight((portrait ? PaperHeightMM : PaperWidthMM) / MillimetresPerInch);
}

// Screen pixels (0 for hidden ones) become twips; rows not stored have the
// grid's default height.
void TGxCustomGridPrinter::CopyGridSizes(const TGxCustomGrid &AGrid)
{
    const int screen = plat::PixelsPerInch();
    TGxSizeList2 &widths = FReport->Widths();
    TGxSizeList2 &heights = FReport->Heights();
    widths.SetCount(AGrid.ColCount());
    heights.SetCount(AGrid.RowCount());
    // A twip is 1/1440 inch, so 20 pixels at 96 per inch are 300 twips.
    heights.SetDefaultTwipsValue(TGxDrawTextHelper::PixelsToTwips(AGrid.DefaultRowHeight(), screen));
    for (std::int32_t col = 0; col < AGrid.ColCount(); ++col)
        widths.SetTwips(col, TGxDrawTextHelper::PixelsToTwips(AGrid.GetColWidths(col), screen));
    for (std::int32_t row = 0; row < AGrid.RowCount(); ++row)
        heights.SetTwips(row, TGxDrawTextHelper::PixelsToTwips(AGrid.GetRowHeights(row), screen));
    FReport->SetZoom(Zoom);
}

void TGxCustomGridPrinter::Clear()
{
    FReport->Clear();
}

int TGxCustomGridPrinter::PageCount()
{
    // Checked even when pages exist, so a report whose grid has been destroyed raises instead of
    // answering.
    CheckGrid();
    CheckBuildReport();
    return FReport->PageCount();
}

// Does not build, so a report without pages gives -1 for every cell. Subtract 1 from the result
// before passing it to GetPage.
int TGxCustomGridPrinter::GridCellInPageIndex(int ACol, int ARow) const
{
    for (int i = 0; i < FReport->PageCount(); ++i)
        if (FReport->GetPage(i).IsGridCellInPage(ACol, ARow))
            return i + 1;
    return -1;
}

void TGxCustomGridPrinter::SetStartPageNumber(int AValue)
{
    // Both copies are needed: BuildReport writes this field over the report's value, so a number
    // set on the report alone is lost at the next build.
    FStartPageNumber = AValue;
    FReport->StartPageNo = AValue;
}

bool TGxCustomGridPrinter::PrintGridLines() const
{
    return FReport->PrintGridLines;
}

void TGxCustomGridPrinter::SetPrintGridLines(bool AValue)
{
    FReport->PrintGridLines = AValue;
}

int TGxCustomGridPrinter::GridLineTwips() const
{
    return FReport->GridLineTwips;
}

void TGxCustomGridPrinter::SetGridLineTwips(int AValue)
{
    FReport->GridLineTwips = AValue;
}

// Kept only in the report, like the grid-line settings, titles, header and footer. BuildReport
// reads it into the pagination rules, so pages already cut do not change.
bool TGxCustomGridPrinter::FitGridToPageWidth() const
{
    return FReport->FitGridToPageWidth;
}

void TGxCustomGridPrinter::SetFitGridToPageWidth(bool AValue)
{
    FReport->FitGridToPageWidth = AValue;
}

bool TGxCustomGridPrinter::ExtendGridToPageHeidht() const
{
    return FReport->ExtendGridRowToPageHeidht;
}

void TGxCustomGridPrinter::SetExtendGridToPageHeidht(bool AValue)
{
    FReport->ExtendGridRowToPageHeidht = AValue;
}

TGxReprotTitles &TGxCustomGridPrinter::ReportTitles() const
{
    return FReport->Titles();
}

void TGxCustomGridPrinter::SetReportTitles(const TGxReprotTitles &AValue)
{
    FReport->SetTitles(AValue);
}

TGxPageColontitles &TGxCustomGridPrinter::PageHeader() const
{
    return FReport->PageHeader();
}

void TGxCustomGridPrinter::SetPageHeader(const TGxPageColontitles &AValue)
{
    FReport->SetPageHeader(AValue);
}

TGxPageColontitles &TGxCustomGridPrinter::PageFooter() const
{
    return FReport->PageFooter();
}

void TGxCustomGridPrinter::SetPageFooter(const TGxPageColontitles &AValue)
{
    FReport->SetPageFooter(AValue);
}

// Asking is enough to create the title, so a mere read can raise the count from 0 to 1.
TGxReportTitle &TGxCustomGridPrinter::ReportTitle()
{
    TGxReprotTitles &titles = ReportTitles();
    return titles.Count() == 0 ? titles.Add() : titles.GetItem(0);
}

// Sizes go back unzoomed, at the screen's resolution.
void TGxCustomGridPrinter::GiveBackSizes(TGxCustomGrid &AGrid) const
{
    const int screen = plat::PixelsPerInch();
    const TGxSizeList2 &widths = FReport->Widths();
    const TGxSizeList2 &heights = FReport->Heights();
    // Runs over the report's lists, not the grid's counts, so empty lists leave the grid
    // untouched.
    for (int col = 0; col < widths.Count(); ++col)
        AGrid.SetColWidths(col, TGxDrawTextHelper::TwipsToPixels(widths.GetTwips(col), screen));
    for (int row = 0; row < heights.Count(); ++row)
        AGrid.SetRowHeights(row, TGxDrawTextHelper::TwipsToPixels(heights.GetTwips(row), screen));
}

void TGxCustomGridPrinter::DoNeedBuild(TGxPrintReport &, int, int &)
{
    TGxCustomGrid *grid = FGrid;
    if (!grid)
        throw EPlainError(QStringLiteral("Don't Assign Grid"));
    // Must happen before BuildReport, which empties the size lists and refills them from the grid.
    // The page arguments are ignored, as the whole report is rebuilt.
    GiveBackSizes(*grid);
    const TGxPageLayout &layout = FReport->PageLayout();
    for (int side = 0; side < GxMarginSideCount; ++side)
        FMargins.SetByIndex(TGxMarginSide(side), layout.LogicMargin(TGxMarginSide(side)) * MillimetresPerInch);
    CenterHorzAlign = layout.HorzAlignCenter();
    CenterVertAlign = layout.VertAlignCenter();
    // BuildReport assigns this page setup back to the printer, so without the update here the
    // margins and centring just taken from the report would be overwritten by the old ones.
    if (TGxCustomDataGrid *dataGrid = DataGridOf(grid); dataGrid && IsUseGridPageSetup) {
        TVornSheetPageSetup &setup = dataGrid->PageSetup();
        setup.SetMargins(FMargins);
        setup.CenterHorzAlign = CenterHorzAlign;
        setup.CenterVertAlign = CenterVertAlign;
        setup.SetZoom(Zoom);
        setup.Orientation = Orientation;
    }
    BuildReport();
}

// Only the printer knows the size of a code outside the table; without a
// printer the millimetres stay.
void TGxCustomGridPrinter::UpdatePaperSizeMM()
{
    int width = 0, height = 0;
    if (PaperSize == GxCustomPaperSize)
        return;
    if (PaperSizeToMM(PaperSize, width, height)) {
        PaperWidthMM = width;
        PaperHeightMM = height;
        return;
    }
    // GetPrinterPaperSize raises without a printer, so this test has to come first.
    if (!plat::CurrentPrinter::Printer())
        return;
    // The printer must be on the right paper and orientation before its size is taken. A build can
    // therefore change the current printer's settings.
    if (GetPrinterPaperSize() != PaperSize)
        SetPrinterPaperProperty();
    SetPrinterOrientation(Orientation);
    TakePrinterPaperSize();
}

bool TGxCustomGridPrinter::ShowPageSetupDialog()
{
    // Needs no grid. Changes confirmed on a data grid's page setup reach this printer's own fields
    // at the next build.
    if (TGxCustomDataGrid *dataGrid = DataGridOf(FGrid); dataGrid && IsUseGridPageSetup)
        return TGxPageSetupDialog::Execute(dataGrid->PageSetup());
    return TGxPageSetupDialog::Execute(*this);
}

void TGxCustomGridPrinter::CheckGrid() const
{
    if (!FGrid)
        throw EPlainError(QStringLiteral("not assigned grid"));
}

void TGxCustomGridPrinter::CheckBuildReport()
{
    // Changed settings are not noticed here; call Clear or BuildReport to have them applied. A
    // build that yields no pages is repeated at the next call.
    if (FReport->PageCount() == 0)
        BuildReport();
}
