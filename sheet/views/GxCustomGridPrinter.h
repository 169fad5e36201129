#pragma once
// The component through which a view prints a grid: it holds the page setup
// (paper, margins, orientation, zoom, print range, titles, headers and
// footers; a data grid's own page setup replaces it at each build unless
// IsUseGridPageSetup is off), cuts the grid into the pages of its print
// report and prints them through its page printer on the process's
// current printer, whose paper it sets from its own. The pages stay until
// Clear, PrintAll or the next build; settings changed after a build take
// effect at the next one. Main thread only.

#include "GxPageLayout.h"
#include "GxPageMargins.h"
#include "GxPrintGridRange.h"
#include "GxSet.h"
#include "GxStyleRecord.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QDialog;
class QPainter;
class TGxCustomGrid;
class TGxCustomPageSetup;
class TGxPrnPrinter;
class TGxPageColontitles;
class TGxPrintReport;
class TGxReportTitle;
class TGxReprotTitles;
struct TGxGridPrintInfo;
struct TGxPrintBounds;
struct TPrinterHandle;

// The items of the preview's tool bar.
enum TGxPrintPreviewButton : std::uint8_t {
    pbPageNumber,
    pbPrevPage,
    pbNextPage,
    pbShowZoom,
    pbShowMargin,
    pbPageSetup,
    pbPrint,
    pbPrintZoom,
    pbClose,
    pbStatusBar,
    pbExportExcel
};
using TGxPrintPreviewButtons = TGxSet<TGxPrintPreviewButton>;
inline constexpr TGxPrintPreviewButtons GxAllPreviewButtons = TGxPrintPreviewButtons::FromBits(2047);

class TGxCustomGridPrinter
{
public:
    using TGxGridPrintNotifyEvent = std::function<void(TGxCustomGridPrinter &ASender, TGxPrintReport &AReport)>;
    using TGxGridPrintPageEvent =
        std::function<void(TGxCustomGridPrinter &ASender, TGxPrintReport &AReport, int APageIndex)>;
    using TGxPrintGetMacroValueEvent =
        std::function<void(TGxCustomGridPrinter &ASender, const QString &AName, QString &AValue)>;
    using TGxPageSetupEvent = std::function<void(TGxCustomGridPrinter &ASender, bool &ACancel)>;
    using TGxPreviewButtonClickEvent =
        std::function<void(TGxCustomGridPrinter &ASender, TGxPrintPreviewButton AButton, bool &ACancel)>;

    TGxCustomGridPrinter();
    virtual ~TGxCustomGridPrinter();
    TGxCustomGridPrinter(const TGxCustomGridPrinter &) = delete;
    TGxCustomGridPrinter &operator=(const TGxCustomGridPrinter &) = delete;

    // Borrowed; a grid that goes away leaves none.
    TGxCustomGrid *Grid() const;
    void SetGrid(TGxCustomGrid *AValue);
    TGxPrintReport &Report() const { return *FReport; }
    TGxPrnPrinter &Printer() const { return *FPrinter; }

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

    // Printing builds when there are no pages and raises "not assigned grid"
    // without a grid. A page alone, into the job open or as a job of its
    // own, on the printer's paper as it is.
    void Print(int APage);
    // 0-based pages on this printer's paper.
    void Print(int AFromPage, int AToPage);
    // A fresh build, on this printer's paper.
    void PrintAll();
    void Print(QPainter &ACanvas, int APage);
    // The print dialog on the current printer: copies, collation and the
    // pages to print; the paper is not set on this path.
    void PrintWithDialog();
    // The page-setup dialog on a data grid's own page setup, else on these
    // settings; true when confirmed.
    bool ShowPageSetupDialog();
    // Clears the report and shows the modal preview with PreviewButtons.
    void Preview();
    // A preview shown without a modal run; this printer frees it when it
    // goes first.
    QDialog *PreviewForm() const;
    void SetPreviewForm(QDialog *AForm);
    int Copies() const;
    void SetCopies(int AValue);
    bool Collate() const;
    void SetCollate(bool AValue);

    // The current printer by name; a name it does not know selects the
    // process's first printer.
    void SelectPrinter(const QString &APrinterName);
    // Paper, colour and orientation from the current printer.
    void LoadPrinterSetting();
    // Paper (unless AutoPageHeight) and orientation to the current printer.
    void ApplyPrinterSetting();
    // The paper (a custom one registered as the user's form when the
    // printer has none of its size), colour and orientation to the current
    // printer; while a job runs, paper and orientation only, for its next
    // sheet. Raises EOSError without a printer and
    // "无法自动添加自定义纸张大小[wxh], 请手动在打印机属性中添加自定义纸张"
    // when the printer takes no paper of the custom size.
    void SetPrinterPaperProperty();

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
    // Background of the preview's page panel.
    TColor PreviewBgColor = 15451044;
    TGxPrintPreviewButtons PreviewButtons = GxAllPreviewButtons;
    // Carried and copied only.
    bool IsDraftQuality = false;
    bool IsPrintAllCells = false;
    bool IsPrintBackground = false;
    bool IsPrint3DControls = false;

    // Before the report's sizes are filled, after its paper is set.
    TGxGridPrintNotifyEvent OnBeforeBuildReport;
    TGxGridPrintPageEvent OnBeginPage;
    TGxGridPrintPageEvent OnEndPage;
    // Values of header and footer placeholders that are not in the table.
    TGxPrintGetMacroValueEvent OnCalcCustomMacroValue;
    // In place of the page-setup dialog of the preview.
    TGxPageSetupEvent OnPageSetup;
    // Asked first by every item of the preview's tool bar, which may cancel it.
    TGxPreviewButtonClickEvent OnPreviewButtonClick;

protected:
    // The report's sizes, margins and centring go back to the grid and its
    // page setup, then the pages are built again.
    void DoNeedBuild(TGxPrintReport &AReport, int AFromPage, int &ACurrentPage);
    // The millimetres of a standard paper size.
    void UpdatePaperSizeMM();
    void CheckGrid() const;
    void CheckBuildReport();
    // The current printer's DMPAPER code, 256 for a paper without one;
    // raises "无法获取打印机纸张大小" without a printer.
    int GetPrinterPaperSize() const;

private:
    TGxPrintBounds PrintBounds(TGxCustomGrid &AGrid) const;
    void ApplyPageLayout();
    void ApplyPaperSize(const TGxCustomGrid &AGrid, const TGxPrintBounds &ABounds);
    void CopyGridSizes(const TGxCustomGrid &AGrid);
    void GiveBackSizes(TGxCustomGrid &AGrid) const;
    void DoPrintGridRange(TGxGridPrintInfo &APrintInfo);
    void TakePrinterPaperSize();
    void SetCustomPaper(const TPrinterHandle &AHandle);

    QPointer<TGxCustomGrid> FGrid;
    std::unique_ptr<TGxPrintReport> FReport;
    std::unique_ptr<TGxPrnPrinter> FPrinter;
    TGxPageMargins FMargins;
    TGxPrintGridRange FPrintRange;
    int FStartPageNumber = 1;
    QPointer<QDialog> FPreviewForm;
};

class TGxGridPrinter : public TGxCustomGridPrinter
{
};

// The printer component that views hand on as their printer container: an
// object of its own, so a view can tell it from other containers.
class TVornGridPrinter : public QObject, public TGxCustomGridPrinter
{
};
