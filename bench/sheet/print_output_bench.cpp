// Drawing and printing report pages at 600 dpi: one page with a header, a
// footer and the grid frame drawn into a recording picture, and a hundred
// such pages printed to a PDF file. The grid pieces are left unpainted, so
// that the figures are the page printer's own.

#include "CurrentPrinter.h"
#include "GxPageColontitle.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrnPrinter.h"

#include "BenchApplication.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include <benchmark/benchmark.h>

namespace {

// APages pages of a 10 x 40 piece each, at 600 dpi.
void FillReport(TGxPrintReport &AReport, int APages)
{
    AReport.SetPixelsPerInch(QSize(600, 600));
    AReport.Widths().SetCount(10);
    AReport.Heights().SetCount(40 * APages);
    for (int page = 0; page < APages; ++page)
        AReport.NewPage().AddRange(0, 0, 10, 40, 0, page * 40);
    const char16_t *headers[] = {u"月度报表", u"&[Date]", u"第&[Page]页"};
    for (int col = 0; col < 3; ++col) {
        TGxPageColontitle &item = AReport.PageHeader().Add();
        item.Caption = QString::fromUtf16(headers[col]);
        item.Col = col;
    }
    AReport.PageFooter().Add().Caption = QStringLiteral("共&[Pages]页 打印于 &[Time]");
}

void BM_DrawPage(benchmark::State &AState)
{
    BenchApplication();
    TGxPrintReport report;
    FillReport(report, 1);
    TGxPrnPrinter printer;
    printer.SetReport(&report);
    printer.InitMacroValues();
    for (auto _ : AState) {
        QPicture picture;
        QPainter painter(&picture);
        printer.Draw(painter, 0, {}, false);
        painter.end();
        benchmark::DoNotOptimize(picture.size());
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

void BM_PrintPdf(benchmark::State &AState)
{
    BenchApplication();
    const QTemporaryDir folder;
    plat::CurrentPrinter::SelectPdf(folder.filePath(QStringLiteral("pages.pdf")));
    TGxPrintReport report;
    FillReport(report, 100);
    TGxPrnPrinter printer;
    printer.SetReport(&report);
    for (auto _ : AState)
        printer.PrintAll();
    AState.counters["pages"] = report.PageCount();
    plat::CurrentPrinter::SelectNone();
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
