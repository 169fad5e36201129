/*
 * Keeps a complete set of print settings apart from any printer and copies it between setups and
 * grid printers. The plain values sit in a base struct, while titles, header, footer, margins and
 * print range are objects of their own that are copied through their Assign methods. One Assign
 * overload copies another setup, the other reads a printer, and AssignTo writes to one. The two
 * printer methods go field by field, so a new setting has to be added to both, whereas the copy
 * between setups picks up a new struct field by itself.
 */
#include "GxCustomPageSetup.h"

#include "GxCustomGridPrinter.h"
#include "GxPageColontitle.h"
#include "GxReportTitle.h"

// The three collections exist from construction on, which lets the getters dereference their
// pointers without a test.
TGxCustomPageSetup::TGxCustomPageSetup()
    : FPageFooter(std::make_unique<TGxPageColontitles>()), FPageHeader(std::make_unique<TGxPageColontitles>()),
      FReportTitles(std::make_unique<TGxReprotTitles>())
{
}

// Defined here, where the collection types are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
TGxCustomPageSetup::~TGxCustomPageSetup() = default;

void TGxCustomPageSetup::Assign(const TGxCustomPageSetup &ASource)
{
    if (&ASource == this)
        return;
    SetReportTitles(ASource.ReportTitles());
    SetPageFooter(ASource.PageFooter());
    SetPageHeader(ASource.PageHeader());
    SetMargins(ASource.Margins());
    SetPrintRange(ASource.PrintRange());
    // The cast limits the assignment to the base struct, so all plain values are copied at once.
    // Assigning the whole object is not possible, as its copy assignment is deleted.
    static_cast<TGxPageSetupValues &>(*this) = ASource;
}

void TGxCustomPageSetup::Assign(const TGxCustomGridPrinter &ASource)
{
    SetReportTitles(ASource.ReportTitles());
    SetPageFooter(ASource.PageFooter());
    SetPageHeader(ASource.PageHeader());
    SetMargins(ASource.Margins());
    SetPrintRange(ASource.PrintRange());
    IsExtendGridToPageHeidht = ASource.ExtendGridToPageHeidht();
    IsFitGridToPageWidth = ASource.FitGridToPageWidth();
    GridLineTwips = ASource.GridLineTwips();
    IsPrintGridLines = ASource.PrintGridLines();
    CenterHorzAlign = ASource.CenterHorzAlign;
    CenterVertAlign = ASource.CenterVertAlign;
    IsPrintGridBorders = ASource.PrintGridBorders;
    Monochrome = ASource.Monochrome;
    IsAutoPageHeight = ASource.AutoPageHeight;
    PaperWidthMM = ASource.PaperWidthMM;
    PaperHeightMM = ASource.PaperHeightMM;
    SetZoom(ASource.Zoom);
    PageColCount = ASource.PageColCount;
    PageRowCount = ASource.PageRowCount;
    DocumentName = ASource.DocumentName;
    Orientation = ASource.Orientation;
    SetPaperSize(ASource.PaperSize);
    IsPrintAllCells = ASource.IsPrintAllCells;
    IsPrint3DControls = ASource.IsPrint3DControls;
    IsPrintBackground = ASource.IsPrintBackground;
    StartPageNumber = ASource.StartPageNumber();
    IsDraftQuality = ASource.IsDraftQuality;
}

void TGxCustomPageSetup::AssignTo(TGxCustomGridPrinter &ADest) const
{
    ADest.SetReportTitles(ReportTitles());
    ADest.SetPageFooter(PageFooter());
    ADest.SetPageHeader(PageHeader());
    ADest.SetMargins(Margins());
    ADest.SetPrintRange(PrintRange());
    ADest.SetExtendGridToPageHeidht(IsExtendGridToPageHeidht);
    ADest.SetFitGridToPageWidth(IsFitGridToPageWidth);
    ADest.SetGridLineTwips(GridLineTwips);
    ADest.SetPrintGridLines(IsPrintGridLines);
    ADest.CenterHorzAlign = CenterHorzAlign;
    ADest.CenterVertAlign = CenterVertAlign;
    ADest.PrintGridBorders = IsPrintGridBorders;
    ADest.Monochrome = Monochrome;
    ADest.AutoPageHeight = IsAutoPageHeight;
    // Both measures travel with any paper code, but the printer's SetPrinterPaperProperty uses
    // them only when the code is the custom one.
    ADest.PaperWidthMM = PaperWidthMM;
    ADest.PaperHeightMM = PaperHeightMM;
    ADest.Zoom = Zoom;
    ADest.PageColCount = PageColCount;
    ADest.PageRowCount = PageRowCount;
    ADest.Orientation = Orientation;
    ADest.PaperSize = PaperSize;
    ADest.IsPrintAllCells = IsPrintAllCells;
    ADest.IsPrint3DControls = IsPrint3DControls;
    ADest.IsPrintBackground = IsPrintBackground;
    ADest.SetStartPageNumber(StartPageNumber);
    ADest.IsDraftQuality = IsDraftQuality;
}

void TGxCustomPageSetup::SetPageHeader(const TGxPageColontitles &AValue)
{
    // Copies into the existing object instead of replacing it, so a reference obtained earlier
    // from PageHeader stays valid.
    FPageHeader->Assign(AValue);
}

void TGxCustomPageSetup::SetPageFooter(const TGxPageColontitles &AValue)
{
    FPageFooter->Assign(AValue);
}

void TGxCustomPageSetup::SetReportTitles(const TGxReprotTitles &AValue)
{
    FReportTitles->Assign(AValue);
}
