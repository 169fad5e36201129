#pragma once
// The component through which a view prints a grid: it holds the page setup
// (paper, margins, orientation, zoom, print range, titles, headers and
// footers; a data grid's own page setup replaces it at each build unless
// IsUseGridPageSetup is off) and cuts the grid into the pages of its print
// report. The pages stay until Clear or the next build; settings changed
// after a build take effect at the next one. Main thread only.

#include "GxPageLayout.h"
#include "GxPageMargins.h"
#include "GxPrintGridRange.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TGxCustomGrid;
class TGxCustomPageSetup;
class TGxPageColontitles;
class TGxPrintReport;
class TGxReportTitle;
class TGxReprotTitles;
struct TGxPrintBounds;

class TGxCustomGridPrinter
{
public:
    using TGxGridPrintNotifyEvent = std::function<void(TGxCustomGridPrinter &ASender, TGxPrintReport &AReport)>;
    using TGxGridPrintPageEvent =
        std::function<void(TGxCustomGridPrinter &ASender, TGxPrintReport &AReport, int APageIndex)>;

    TGxCustomGridPrinter();
    virtual ~TGxCustomGridPrinter();
    TGxCustomGridPrinter(const TGxCustomGridPrinter &) = delete;
    TGxCustomGridPrinter &operator=(const TGxCustomGridPrinter &) = delete;

    // Borrowed; a grid that goes away leaves none.
    TGxCustomGrid *Grid() const;
    void SetGrid(TGxCustomGrid *AValue);
    TGxPrintReport &Report() const { return *FReport; }

    // A page setup gives its settings to this printer, or takes them.
    void Assign(const TGxCustomPageSetup &ASource);
    void AssignTo(TGxCustomPageSetup &ADest) const;

    // Cuts the grid into pages anew. Raises "Don't Assign Grid" without a
    // grid and an error naming the cause when the page is too small for a
    // row, a column or the titles; the pages made so far stay.
    bool BuildReport();
    void Clear();
    // Builds when there are no pages; raises "not assigned grid" without a grid.
    int PageCount();
    // The 1-based number of the first page of the current report showing
    // the grid cell; -1 when none does.
    int GridCellInPageIndex(int ACol, int ARow) const;

    TGxPageMargins &Margins() { return FMargins; }
    const TGxPageMargins &Margins() const { return FMargins; }
    void SetMargins(const TGxPageMargins &AValue) { FMargins.Assign(AValue); }
    TGxPrintGridRange &PrintRange() { return FPrintRange; }
    const TGxPrintGridRange &PrintRange() const { return FPrintRange; }
    void SetPrintRange(const TGxPrintGridRange &AValue) { FPrintRange.Assign(AValue); }
    int StartPageNumber() const { return FStartPageNumber; }
    // Also the report's first page number.
    void SetStartPageNumber(int AValue);

    // The report's settings.
    bool PrintGridLines() const;
    void SetPrintGridLines(bool AValue);
    int GridLineTwips() const;
    void SetGridLineTwips(int AValue);
    bool FitGridToPageWidth() const;
    void SetFitGridToPageWidth(bool AValue);
    bool ExtendGridToPageHeidht() const;
    void SetExtendGridToPageHeidht(bool AValue);
    TGxReprotTitles &ReportTitles() const;
    void SetReportTitles(const TGxReprotTitles &AValue);
    TGxPageColontitles &PageHeader() const;
    void SetPageHeader(const TGxPageColontitles &AValue);
    TGxPageColontitles &PageFooter() const;
    void SetPageFooter(const TGxPageColontitles &AValue);
    // The first report title, added when there is none.
    TGxReportTitle &ReportTitle();

    // A frame around the grid.
    bool PrintGridBorders = false;
    bool CenterHorzAlign = true;
    bool CenterVertAlign = false;
    // Percent.
    int Zoom = 100;
    // The spooler's job title.
    QString DocumentName;
    // Columns or visible rows per page; 0: as many as fit.
    int PageColCount = 0;
    int PageRowCount = 0;
    // The page height follows the printed rows (paper size 256).
    bool AutoPageHeight = false;
    // A DMPAPER code (9: A4); 256: PaperWidthMM x PaperHeightMM.
    int PaperSize = 9;
    // The paper in portrait terms.
    double PaperHeightMM = 297;
    double PaperWidthMM = 210;
    bool Monochrome = false;
    TPrinterOrientation Orientation = poPortrait;
    // Take the settings from a data grid's own page setup.
    bool IsUseGridPageSetup = true;
    // Carried and copied only.
    bool IsDraftQuality = false;
    bool IsPrintAllCells = false;
    bool IsPrintBackground = false;
    bool IsPrint3DControls = false;

    // Before the report's sizes are filled, after its paper is set.
    TGxGridPrintNotifyEvent OnBeforeBuildReport;
    TGxGridPrintPageEvent OnBeginPage;
    TGxGridPrintPageEvent OnEndPage;

protected:
    // The report's sizes, margins and centring go back to the grid and its
    // page setup, then the pages are built again.
    void DoNeedBuild(TGxPrintReport &AReport, int AFromPage, int &ACurrentPage);
    // The millimetres of a standard paper size.
    void UpdatePaperSizeMM();
    void CheckGrid() const;
    void CheckBuildReport();

private:
    TGxPrintBounds PrintBounds(TGxCustomGrid &AGrid) const;
    void ApplyPageLayout();
    void ApplyPaperSize(const TGxCustomGrid &AGrid, const TGxPrintBounds &ABounds);
    void CopyGridSizes(const TGxCustomGrid &AGrid);
    void GiveBackSizes(TGxCustomGrid &AGrid) const;

    QPointer<TGxCustomGrid> FGrid;
    std::unique_ptr<TGxPrintReport> FReport;
    TGxPageMargins FMargins;
    TGxPrintGridRange FPrintRange;
    int FStartPageNumber = 1;
};

class TGxGridPrinter : public TGxCustomGridPrinter
{
};

class TVornGridPrinter : public TGxCustomGridPrinter
{
};
