// A scene of 2000 shapes under one root: 1000 tool look-ups by position and
// one paint of the whole tree on an 800 x 600 canvas. A regression figure.

#include "GxBasicGraphicContext.h"
#include "OrviCanvas.h"
#include "ShapeManager.h"
#include "ShapesRegistration.h"

#include <benchmark/benchmark.h>

namespace {

using GxNewShapeIntfs::TJitToolRef;

// A minimal shape whose hit test and painting both use the container rectangle, so it is found
// where it is drawn.
class TBenchBox : public TGxShape
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        // A static inside the function is made on first use, so the parent's record is ready when
        // this one links to it.
        static const TGxShapeClass record{"TBenchBox", &TGxShape::ClassRecord(), &GxCreateShape<TBenchBox>,
                                          &GxBareShape<TBenchBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool PtInShape(float X, float Y) override { return OrviPointInBounds({X, Y}, GetContainerRect()); }
    void DoPaint(TOrviCanvas *ACanvas) override
    {
        const TOrviBounds b = GetContainerRect();
        // Bounds carry a width and height while FillRect takes edges, hence the sums.
        ACanvas->FillRect({b.X, b.Y, b.X + b.Width, b.Y + b.Height}, 0, 0, 0, 1);
    }
};

void ShapeTree(benchmark::State &AState)
{
    RegisterShapesLibrary();
    TGxBasicGraphicContext context(nullptr, nullptr);
    const auto root = GxNewShapeBases::TShapeManager::Create(&context);
    for (int i = 0; i < 2000; ++i) {
        const auto shape = TGxShape::Create(TBenchBox::ClassRecord(), root.get());
        shape->SetSize(16, 12);
        // Lays out 50 columns by 40 rows over 800 x 600; shape 51 lands at (16, 15). Boxes are 12
        // high on a pitch of 15, leaving gaps of 3 between rows.
        shape->TranslateTo(float(i % 50) * 16, float(i / 50) * 15);
        shape->SetZOrder(i % 7);
    }
    const auto canvas = DefaultCanvasClass->Create(800, 600);
    for (auto _ : AState) {
        for (int i = 0; i < 1000; ++i) {
            TJitToolRef tool;
            // The points run diagonally and wrap at the canvas edges: look-up 700 asks at (700,
            // 100). Some, such as (13, 13), fall in a gap between rows.
            root->GetToolAt(tool, float(i % 800), float(i % 600));
        }
        canvas->SetMatrix(OrviIdentityMatrix());
        root->Paint(canvas.get());
        benchmark::DoNotOptimize(canvas->BufferBits());
    }
}
BENCHMARK(ShapeTree)->Unit(benchmark::kMillisecond);

} // namespace
