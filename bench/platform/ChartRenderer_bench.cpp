// The chart renderer drawing into an 800 x 600 image: 10 line series of
// 1,000 points each (goal <= 50 ms a draw), and 5 bar series of 50 points
// in an oblique 3-D view at 45 degrees and 30 percent (goal <= 30 ms).
// The series are set as the chart editors set them: lines 3 pixels wide
// without pointers, bars side by side.

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Fonts need an application; made on first use, on the offscreen platform.
void EnsureApplication()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_platform";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

template <class TSeries>
void Fill(TSeries &ASeries, int APoints)
{
    ASeries.FillSampleValues(APoints);
    ASeries.Title = QStringLiteral("系列");
}

void Time(benchmark::State &AState, plat::Chart &AChart)
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    plat::ChartRenderer renderer;
    for (auto _ : AState) {
        QPainter painter(&image);
        renderer.Draw(AChart, painter, QRectF(0, 0, 800, 600));
    }
}

void BM_ChartLines(benchmark::State &AState)
{
    EnsureApplication();
    plat::Chart chart;
    chart.View3D = false;
    for (int i = 0; i < 10; ++i) {
        auto *line = chart.AddSeries<plat::LineSeries>();
        Fill(*line, 1000);
        line->Pointer.Visible = false;
        line->LinePen.Width = 3;
    }
    Time(AState, chart);
}
BENCHMARK(BM_ChartLines)->Unit(benchmark::kMillisecond);

void BM_Chart3DBars(benchmark::State &AState)
{
    EnsureApplication();
    plat::Chart chart;
    chart.View3D = true;
    chart.Orthogonal = true;
    chart.OrthoAngle = 45;
    chart.Chart3DPercent = 30;
    for (int i = 0; i < 5; ++i)
        Fill(*chart.AddSeries<plat::BarSeries>(), 50);
    Time(AState, chart);
}
BENCHMARK(BM_Chart3DBars)->Unit(benchmark::kMillisecond);

} // namespace
