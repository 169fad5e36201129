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

// A grid of 1,000 pages and its built report at 96 ppi: 46 rows of 20
// pixels fill an A4 page with margins of half an inch.
struct TPreviewBench
{
    TPreviewBench()
    {
        plat::PinPixelsPerInch(96);
        Grid.SetDefaultRowHeight(20);
        Grid.SetDefaultColWidth(80);
        Grid.SetColCount(4);
        Grid.SetRowCount(46 * 1000 + 1);
        for (int row = 1; row < Grid.RowCount(); row += 5)
            Grid.GetCells(1, row).SetText(QStringLiteral("row%1").arg(row));
        Printer.SetGrid(&Grid);
        Printer.BuildReport();
        Panel.SetGridPrinter(&Printer);
    }
    ~TPreviewBench() { plat::PinPixelsPerInch(0); }

    // Made first: the panel is a widget.
    QApplication &Application = BenchApplication();
    TGxCustomGrid Grid;
    TGxGridPrinter Printer;
    TGxPreviewPanel Panel;
};

void BM_PreviewRepaint(benchmark::State &AState)
{
    TPreviewBench bench;
    TGxPreviewPanel &panel = bench.Panel;
    panel.show();
    panel.resize(1800, 1200);
    panel.Refresh();
    panel.SetPageIndex(500);
    QImage image(panel.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : AState) {
        panel.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    AState.counters["pages"] = panel.PageCount();
}
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);

void BM_PreviewZoomRebuild(benchmark::State &AState)
{
    TPreviewBench bench;
    int zoom = 100;
    for (auto _ : AState) {
        zoom = zoom == 100 ? 95 : 100;
        bench.Printer.Zoom = zoom;
        bench.Printer.Report().ReBuildPages();
        bench.Panel.Refresh();
        benchmark::DoNotOptimize(bench.Panel.PageCount());
    }
    AState.counters["pages"] = bench.Panel.PageCount();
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
