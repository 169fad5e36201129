// One frame of a busy shape scene on the GDI+ canvas: 200 shapes on an
// 800 x 600 buffer, each a rounded rectangle filled with a two-point linear
// gradient, a one-pixel outline and an eight-character Chinese label. The
// frame is meant to take at most 50 ms.

#include "OrviCanvas.h"
#include "ShapesRegistration.h"

#include <benchmark/benchmark.h>

#include <QtCore/QString>

namespace {

void CanvasFrame(benchmark::State &AState)
{
    RegisterShapesLibrary();
    const auto canvas = DefaultCanvasClass->Create(800, 600);
    canvas->Fill()->SetStyle(ovBrushGradient);
    canvas->Fill()->Gradient()->SetColor(0xFF4080C0);
    canvas->Fill()->Gradient()->SetColor1(0xFFE0F0FF);
    canvas->SetStrokeThickness(1);
    const QString label = QStringLiteral("销售订单明细汇总");
    for (auto _ : AState) {
        canvas->SetMatrix(OrviIdentityMatrix());
        canvas->Clear(0xFFFFFFFF);
        for (int i = 0; i < 200; ++i) {
            const float x = float(i % 20) * 40, y = float(i / 20) * 60;
            const TOrviRect box{x + 2, y + 2, x + 38, y + 50};
            canvas->FillRect(box, 10, 10, OrviAllCorners, 1);
            canvas->DrawRect(box, 0, 0, 0, 1);
            canvas->Fill()->SetStyle(ovBrushSolid);
            canvas->FillText(box, box, label, false, 1, ovTextAlignCenter, ovTextAlignCenter, false);
            canvas->Fill()->SetStyle(ovBrushGradient);
        }
        benchmark::DoNotOptimize(canvas->BufferBits());
    }
}
BENCHMARK(CanvasFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
