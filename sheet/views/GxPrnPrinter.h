#pragma once
// The page printer: draws one page of a print report on any painter (the
// header and footer texts with their placeholders, the grid pieces through
// OnPrintGridRange, the frame around the grid, and for the preview the
// margin lines and the column and row marks), and prints ranges of pages
// with copies and collation as one job of the process's current printer.
// Pages are drawn in report pixels from the paper's edge, at the
// resolution the report has; printing gives the report the printer's.
//
// Placeholders: "&[" name "]" in a header or footer text stands for a value
// of one process-wide table (Page, Pages, ShortDate, Date, LongDate, Time;
// names matched without regard to case), else for what
// OnCalcCustomMacroValue answers, else for "!#Error". The dates come from
// the formula environment's clock in the process's format settings, taken
// once per print. Main thread only.

#include "GxSet.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TGxPageColontitle;
class TGxPageColontitles;
class TGxPrintPage;
class TGxPrintReport;
struct TGxGridPrintInfo;

enum TZrPrintFlag : std::uint8_t { pfMarginLine, pfColSizeLine, pfRowSizeLine };
using TZrPrintFlags = TGxSet<TZrPrintFlag>;

class TGxPrnPrinter
{
public:
    using TNotifyEvent = std::function<void(TGxPrnPrinter &ASender)>;
    // Paints one grid piece.
    using TGxPrintGridRangeEvent = std::function<void(TGxPrnPrinter &ASender, TGxGridPrintInfo &APrintInfo)>;
    using TGxPrintGetMacroValueEvent =
        std::function<void(TGxPrnPrinter &ASender, const QString &AName, QString &AValue)>;

    TGxPrintReport *Report() const { return FReport; }
    // Borrowed.
    void SetReport(TGxPrintReport *AValue) { FReport = AValue; }
    // The page being drawn.
    int PageIndex() const { return FPageIndex; }

    // Draws page AIndex; nothing without a report or for an index outside
    // its pages.
    void Draw(QPainter &ACanvas, int AIndex, TZrPrintFlags AFlag, bool AIsPreview);
    // One page, into the job already open or as a job of its own. Raise
    // EPrinter without a printer.
    void Print(int APageIndex);
    // The pages AFromPage .. AToPage (0-based, kept to the report's pages)
    // as one job, Copies times; an open job is ended first, and the job is
    // ended and the report's resolution restored however printing ends.
    void Print(int AFromPage, int AToPage);
    void PrintAll();
    // Stops a print after the page being drawn and ends the job.
    void Abort();
    // Pages and the dates, from one moment.
    void InitMacroValues();
    // Gives the current printer a paper form of the report's page size,
    // registering one when the printer has none; answers the form's name.
    QString SetPrinterPageSize();
    // Only forms whose names begin with "VornPaper" (case ignored).
    void DeleteCustomPaperForm(const QString &AFormName);

    // AText with every placeholder replaced, the page number counting from
    // the report's StartPageNo.
    QString ExpandMacros(const QString &AText);
    QString GetMacroValue(const QString &AName);

    int Copies = 1;
    bool Collate = false;
    TNotifyEvent OnBeginPage;
    TNotifyEvent OnEndPage;
    TGxPrintGridRangeEvent OnPrintGridRange;
    TGxPrintGetMacroValueEvent OnCalcCustomMacroValue;

private:
    struct TColontitleBand;

    void DoBeginPage();
    void DoEndPage();
    void CalcCellPositions();
    void DrawPage(QPainter &ACanvas, bool AIsPreview);
    void DrawGridRanges(QPainter &ACanvas, bool AIsPreview);
    void DrawGridBorder(QPainter &ACanvas);
    void DrawColontitles(QPainter &ACanvas, bool AHeader);
    void DrawColontitle(QPainter &ACanvas, const TGxPageColontitle &AItem, const QString &AText, int ALeft,
                        int ATop, int ARight, int ABottom);
    int ColontitleHeight(const TGxPageColontitle &AItem, const QString &AText, int AWidth) const;
    void DrawSizeMarks(QPainter &ACanvas);
    void DrawMarginLines(QPainter &ACanvas);
    // Report pixels of a length in screen pixels.
    int ScreenToReport(int AValue) const;
    int FontPixelsPerInch() const;
    QPainter &PrinterCanvas() const;
    void DrawJobPage(int APageIndex);

    TGxPrintReport *FReport = nullptr;
    TGxPrintPage *FCurPage = nullptr;
    std::vector<int> FColSizes;
    std::vector<int> FRowSizes;
    TZrPrintFlags FPrintFlag;
    bool FCancelPrint = false;
    int FPageIndex = 0;
};
