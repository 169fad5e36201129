// The grid printer's printing and the paper it gives the current printer.
#include "GxCustomGridPrinter.h"

#include "CurrentPrinter.h"
#include "GxCustomGrid.h"
#include "GxPaperSizes.h"
#include "GxPrintReport.h"
#include "GxPreviewForm.h"
#include "GxPrinterRoutines.h"
#include "GxPrnPrinter.h"
#include "GxSheetDialogHooks.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <cmath>

void TGxCustomGridPrinter::Print(int APage)
{
    CheckGrid();
    CheckBuildReport();
    FPrinter->Print(APage);
}

// Pages count from 0 here, as the subtraction in PrintWithDialog shows. The paper is set before
// the job starts because SetPrinterPaperProperty leaves the colour mode alone once a job is
// printing.
void TGxCustomGridPrinter::Print(int AFromPage, int AToPage)
{
    CheckGrid();
    CheckBuildReport();
    SetPrinterPaperProperty();
    FPrinter->Print(AFromPage, AToPage);
}

void TGxCustomGridPrinter::PrintAll()
{
    CheckGrid();
    // Clear has to come before CheckBuildReport: the check then works from the cleared state, not
    // from what an earlier call left behind.
    Clear();
    CheckBuildReport();
    SetPrinterPaperProperty();
    FPrinter->PrintAll();
}

// Draws one page on the caller's painter. No job is started, so the current printer's paper,
// colour and orientation are not touched.
void TGxCustomGridPrinter::Print(QPainter &ACanvas, int APage)
{
    CheckGrid();
    CheckBuildReport();
    FPrinter->Draw(ACanvas, APage, {}, false);
}

void TGxCustomGridPrinter::PrintWithDialog()
{
    CheckGrid();
    CheckBuildReport();
    QPrinter &printer = CurrentPrinterOrRaise();
    // The dialog edits the printer object itself, so the copy count goes in before it opens and is
    // read back after it is accepted. A cancelled dialog leaves the Copies and Collate of FPrinter
    // as they were.
    printer.setCopyCount(FPrinter->Copies);
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, FReport->PageCount());
    if (ShowSheetDialogModal(dialog) != QDialog::Accepted)
        return;
    FPrinter->Copies = printer.copyCount();
    FPrinter->Collate = printer.collateCopies();
    // The dialog counts pages from 1 and FPrinter from 0: pages 2 to 4 become Print(1, 3). A range
    // of another kind starts no job.
    if (dialog.printRange() == QAbstractPrintDialog::AllPages)
        FPrinter->PrintAll();
    else if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        FPrinter->Print(dialog.fromPage() - 1, dialog.toPage() - 1);
}

void TGxCustomGridPrinter::Preview()
{
    Clear();
    TGxPreviewForm::Show(*this, PreviewButtons, true);
}

QDialog *TGxCustomGridPrinter::PreviewForm() const
{
    return FPreviewForm;
}

void TGxCustomGridPrinter::SetPreviewForm(QDialog *AForm)
{
    FPreviewForm = AForm;
}

int TGxCustomGridPrinter::Copies() const
{
    return FPrinter->Copies;
}

void TGxCustomGridPrinter::SetCopies(int AValue)
{
    FPrinter->Copies = AValue;
}

bool TGxCustomGridPrinter::Collate() const
{
    return FPrinter->Collate;
}

void TGxCustomGridPrinter::SetCollate(bool AValue)
{
    FPrinter->Collate = AValue;
}

// Passes the print request on to the grid, which paints its own cells. Without a grid nothing is
// painted and no error is raised.
void TGxCustomGridPrinter::DoPrintGridRange(TGxGridPrintInfo &APrintInfo)
{
    if (TGxCustomGrid *grid = FGrid)
        grid->PaintForPrint(APrintInfo);
}

void TGxCustomGridPrinter::SelectPrinter(const QString &APrinterName)
{
    // The name must match an entry of the list exactly, case included; for a name that is not
    // there indexOf gives -1, and that is the index passed on.
    plat::CurrentPrinter::SetPrinterIndex(int(plat::CurrentPrinter::Printers().indexOf(APrinterName)));
}

int TGxCustomGridPrinter::GetPrinterPaperSize() const
{
    const QPrinter *printer = plat::CurrentPrinter::Printer();
    if (!printer)
        throw EPlainError(QStringLiteral("无法获取打印机纸张大小"));
    return PaperCode(printer->pageLayout().pageSize());
}

// The whole sheet as the page lies on it. Its size in device pixels would
// go through whole points (Qt rounds paper sizes to points for the device).
void TGxCustomGridPrinter::TakePrinterPaperSize()
{
    // fullRect ignores the margins and follows the orientation: A4 in landscape gives a width of
    // 297 and a height of 210.
    const QRectF paper = CurrentPrinterOrRaise().pageLayout().fullRect(QPageLayout::Millimeter);
    PaperWidthMM = paper.width();
    PaperHeightMM = paper.height();
}

void TGxCustomGridPrinter::LoadPrinterSetting()
{
    // Read first because it raises when there is no current printer, before a field has been
    // changed.
    PaperSize = GetPrinterPaperSize();
    Monochrome = CurrentPrinterOrRaise().colorMode() == QPrinter::GrayScale;
    Orientation = PrinterOrientation();
    TakePrinterPaperSize();
}

void TGxCustomGridPrinter::ApplyPrinterSetting()
{
    // The paper is left alone when the page height follows the rows, or when the printer already
    // reports the wanted code. The orientation is set in either case.
    if (!AutoPageHeight && GetPrinterPaperSize() != PaperSize)
        SetPrinterPaperProperty();
    SetPrinterOrientation(Orientation);
}

void TGxCustomGridPrinter::SetPrinterPaperProperty()
{
    const TPrinterHandle handle = OpenCurrentPrinter();
    if (PaperSize == GxCustomPaperSize)
        SetCustomPaper(handle);
    else
        plat::CurrentPrinter::SetPageSize(QPageSize(QPageSize::id(PaperSize)));
    // A job keeps the colour it began with; paper and orientation may change
    // from sheet to sheet.
    if (!plat::CurrentPrinter::Printing())
        CurrentPrinterOrRaise().setColorMode(FReport->Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    SetPrinterOrientation(Orientation);
}

// A paper of the printer of that size, else the user's form of it, which
// the printer lists only when it takes papers of any size.
void TGxCustomGridPrinter::SetCustomPaper(const TPrinterHandle &AHandle)
{
    // Sizes are compared in thousandths of a millimetre: 99.5 mm becomes 99500. Rounding keeps a
    // product that lands just below a whole number from losing a unit.
    const int width = int(std::lround(PaperWidthMM * 1000)), height = int(std::lround(PaperHeightMM * 1000));
    QString name;
    if (!FindPaperBySize(AHandle.Name, {}, width, height, name)) {
        // Three decimals show every thousandth, so two different sizes cannot share a form name:
        // 210 x 99.5 mm gives VornPaper210.000x99.500mm.
        const QString formName = QStringLiteral("VornPaper%1x%2mm")
                                     .arg(width / 1000.0, 0, 'f', 3)
                                     .arg(height / 1000.0, 0, 'f', 3);
        AddOrSetForm(AHandle, width, height, name, formName);
        // The second search checks that the printer really lists the new form; without a match
        // there is no paper to select below.
        if (!FindPaperBySize(AHandle.Name, {}, width, height, name))
            throw EPlainError(QStringLiteral("无法自动添加自定义纸张大小[%1x%2], 请手动在打印机属性中添加自定义纸张")
                                  .arg(width / 1000)
                                  .arg(height / 1000));
    }
    SelectPaperBySize(AHandle.Name, width, height);
}
