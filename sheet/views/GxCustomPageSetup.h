#pragma once
// The whole settings of a grid print as the page-setup dialog edits them and
// a data grid keeps them with its sheet: print range, margins, paper,
// orientation, zoom, fitting, headers, footers and titles. A grid printer
// takes them (AssignTo) and gives them back (Assign).

#include "GxObject.h"
#include "GxPageLayout.h"
#include "GxPageMargins.h"
#include "GxPrintGridRange.h"

#include <QtCore/QString>

#include <memory>

class TGxCustomGridPrinter;
class TGxPageColontitles;
class TGxReprotTitles;

// The page setup's plain values, copied together.
struct TGxPageSetupValues
{
    // Extend the last page's rows to the page bottom.
    bool IsExtendGridToPageHeidht = false;
    // Scale the columns to the page width.
    bool IsFitGridToPageWidth = false;
    int GridLineTwips = 0;
    bool IsPrintGridLines = false;
    bool CenterVertAlign = false;
    bool CenterHorzAlign = true;
    // A frame around the grid.
    bool IsPrintGridBorders = false;
    bool Monochrome = false;
    // The page height follows the printed rows.
    bool IsAutoPageHeight = false;
    double PaperWidthMM = 210;
    double PaperHeightMM = 297;
    // Percent.
    int Zoom = 100;
    // Columns or visible rows per page; 0: as many as fit.
    int PageColCount = 0;
    int PageRowCount = 0;
    // The print job's title.
    QString DocumentName;
    // Carried and copied only.
    bool IsDraftQuality = false;
    bool IsPrint3DControls = false;
    bool IsPrintAllCells = false;
    bool IsPrintBackground = false;
    TPrinterOrientation Orientation = poPortrait;
    // A DMPAPER code (9: A4); 256: PaperWidthMM x PaperHeightMM.
    int PaperSize = 9;
    int StartPageNumber = 1;
};

class TGxCustomPageSetup : public TGxObject, public TGxPageSetupValues
{
public:
    TGxCustomPageSetup();
    ~TGxCustomPageSetup() override;
    TGxCustomPageSetup(const TGxCustomPageSetup &) = delete;
    TGxCustomPageSetup &operator=(const TGxCustomPageSetup &) = delete;

    void Assign(const TGxCustomPageSetup &ASource);
    // The printer's settings, its report's collections and grid line settings.
    void Assign(const TGxCustomGridPrinter &ASource);
    // Everything but the document name, which stays the printer's.
    void AssignTo(TGxCustomGridPrinter &ADest) const;

    TGxPageMargins &Margins() { return FMargins; }
    const TGxPageMargins &Margins() const { return FMargins; }
    void SetMargins(const TGxPageMargins &AValue) { FMargins.Assign(AValue); }
    TGxPrintGridRange &PrintRange() { return FPrintRange; }
    const TGxPrintGridRange &PrintRange() const { return FPrintRange; }
    void SetPrintRange(const TGxPrintGridRange &AValue) { FPrintRange.Assign(AValue); }
    TGxPageColontitles &PageHeader() const { return *FPageHeader; }
    void SetPageHeader(const TGxPageColontitles &AValue);
    TGxPageColontitles &PageFooter() const { return *FPageFooter; }
    void SetPageFooter(const TGxPageColontitles &AValue);
    TGxReprotTitles &ReportTitles() const { return *FReportTitles; }
    void SetReportTitles(const TGxReprotTitles &AValue);
    void SetZoom(int AValue) { Zoom = AValue; }
    void SetPaperSize(int AValue) { PaperSize = AValue; }

private:
    std::unique_ptr<TGxPageColontitles> FPageFooter;
    std::unique_ptr<TGxPageColontitles> FPageHeader;
    std::unique_ptr<TGxReprotTitles> FReportTitles;
    TGxPageMargins FMargins;
    TGxPrintGridRange FPrintRange;
};
