// Painting a large BPMN drawing on the GDI+ canvas: 1,000 elements (tasks,
// service tasks, gateways, timer events and sub-processes with their
// captions and icons) in a 40 x 25 grid, joined by 1,000 sequence flows.
// Repainting a 1280 x 800 view at scale 1, which shows about 200 of them,
// is meant to take at most 50 ms; painting the whole drawing into one
// offscreen bitmap is reported without a goal.

#include "BenchApplication.h"
#include "ControlsRegistration.h"
#include "GxShapeScene.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNRegister.h"
#include "OrviCanvas.h"
#include "ProgramResources.h"
#include "ShapesRegistration.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Columns = 40;
constexpr int Rows = 25;
constexpr float CellWidth = 115;
constexpr float CellHeight = 90;

// A scene whose world is its view, Y down, as the designer shows a drawing.
class TBpmnScene : public TGxShapeScene
{
public:
    TBpmnScene(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster)
        : TGxShapeScene(AWidth, AHeight, APopupMenu, ALinster)
    {
        SetNeedAxis(false);
    }

protected:
    void ApplyViewMatrix(TOrviCanvas *ACanvas) override { ACanvas->SetMatrix(OrviIdentityMatrix()); }
};

std::unique_ptr<TBpmnScene> NewDrawing()
{
    BenchApplication();
    RegisterShapesLibrary();
    RegisterProgramResources();
    RegisterControlsLibrary();
    auto scene = TGxShapeScene::CreateScene<TBpmnScene>(1280, 800, nullptr, nullptr);
    scene->SetStatus(ssRun);
    GxNewShapeIntfs::IShape *root = scene->ShapeManager().get();
    const int kinds[] = {2005, 2002, 3002, 1104, 2100};
    std::vector<TOrviBPMNBase *> grid;
    for (int i = 0; i < Columns * Rows; ++i) {
        TOrviBPMNBase *element = CreateBPMNShapeByType(root, kinds[i % 5]);
        element->MoveTo(float(i % Columns) * CellWidth + 5, float(i / Columns) * CellHeight + 5);
        grid.push_back(element);
    }
    // Along each row, down the last column, and one more down the first.
    for (int i = 0; i < Columns * Rows; ++i)
        if (i % Columns != Columns - 1)
            ConnectBPMNShapes(grid[i], grid[i + 1], 5001);
        else if (i + Columns < Columns * Rows)
            ConnectBPMNShapes(grid[i], grid[i + Columns], 5001);
    ConnectBPMNShapes(grid[0], grid[Columns], 5001);
    return scene;
}

void BpmnViewRepaint(benchmark::State &AState)
{
    const std::unique_ptr<TBpmnScene> scene = NewDrawing();
    for (auto _ : AState) {
        scene->Draw(nullptr, {});
        benchmark::DoNotOptimize(scene->Canvas()->BufferBits());
    }
    AState.counters["shapes"] = double(scene->ShapeManager()->GetCount());
}
BENCHMARK(BpmnViewRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BpmnWholeDrawingBitmap(benchmark::State &AState)
{
    const std::unique_ptr<TBpmnScene> scene = NewDrawing();
    const auto canvas = DefaultCanvasClass->Create(int(Columns * CellWidth), int(Rows * CellHeight));
    for (auto _ : AState) {
        canvas->SetMatrix(OrviIdentityMatrix());
        canvas->Clear(0xFFFFFFFF);
        scene->ShapeManager()->Paint(canvas.get());
        benchmark::DoNotOptimize(canvas->BufferBits());
    }
}
BENCHMARK(BpmnWholeDrawingBitmap)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
