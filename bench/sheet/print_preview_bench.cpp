// The print preview and the bar chart: a 1,000-page report repainted in
// the preview panel at 96 ppi (only the visible pages are rendered), its
// pages rebuilt at another zoom, and the chart painted with 50 series of
// 1,000 values and with values far from zero.

#include "GxCanvas.h"
#include "GxChartView.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPreviewPanel.h"
#include "GxPrintReport.h"
#include "Screen.h"

#include "BenchApplication.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

namespace {

// 46 rows of 20 pixels fill an A4 page with margins of half an inch.
void FillGrid(TGxCustomGrid &AGrid, int APages)
{
    AGrid.SetDefaultRowHeight(20);
    AGrid.SetDefaultColWidth(80);
    AGrid.SetColCount(4);
    AGrid.SetRowCount(46 * APages + 1);
    for (int row = 1; row < AGrid.RowCount(); row += 5)
        AGrid.GetCells(1, row).SetText(QStringLiteral("row%1").arg(row));
}

void BM_PreviewRepaint(benchmark::State &AState)
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    TGxCustomGrid grid;
    FillGrid(grid, 1000);
    TGxGridPrinter printer;
    printer.SetGrid(&grid);
    printer.BuildReport();
    TGxPreviewPanel panel;
    panel.show();
    panel.resize(1800, 1200);
    panel.SetGridPrinter(&printer);
    panel.Refresh();
    panel.SetPageIndex(500);
    QImage image(panel.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : AState) {
        panel.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    AState.counters["pages"] = printer.Report().PageCount();
    plat::PinPixelsPerInch(0);
}
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);

void BM_PreviewZoomRebuild(benchmark::State &AState)
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    TGxCustomGrid grid;
    FillGrid(grid, 1000);
    TGxGridPrinter printer;
    printer.SetGrid(&grid);
    printer.BuildReport();
    TGxPreviewPanel panel;
    panel.SetGridPrinter(&printer);
    int zoom = 100;
    for (auto _ : AState) {
        zoom = zoom == 100 ? 95 : 100;
        printer.Zoom = zoom;
        printer.Report().ReBuildPages();
        panel.Refresh();
        benchmark::DoNotOptimize(panel.PageCount());
    }
    AState.counters["pages"] = panel.PageCount();
    plat::PinPixelsPerInch(0);
}
BENCHMARK(BM_PreviewZoomRebuild)->Unit(benchmark::kMillisecond);

void PaintChart(benchmark::State &AState, TGxChartView &AView)
{
    QImage image(1200, 800, QImage::Format_RGB32);
    AView.FRect = {0, 0, image.width(), image.height()};
    for (auto _ : AState) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        AView.Paint(canvas);
    }
}

void BM_ChartPaint(benchmark::State &AState)
{
    BenchApplication();
    TGxChartView view;
    for (int s = 0; s < 50; ++s) {
        TGxBarSeries &series = view.AddBarSeries(QString());
        series.SetColor(TColor(0x010203 * s));
        for (int i = 0; i < 1000; ++i)
            series.AddValue((i * 37 + s * 11) % 200 - 50);
    }
    PaintChart(AState, view);
}
BENCHMARK(BM_ChartPaint)->Unit(benchmark::kMillisecond);

void BM_ChartFarRange(benchmark::State &AState)
{
    BenchApplication();
    TGxChartView view;
    TGxBarSeries &series = view.AddBarSeries(QString());
    for (double value : {-1e17 - 10, -1e17 - 5, -1e17, -1e17 + 5, -1e17 + 10})
        series.AddValue(value);
    PaintChart(AState, view);
}
BENCHMARK(BM_ChartFarRange)->Unit(benchmark::kMillisecond);

} // namespace
