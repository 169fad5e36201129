// The tree grid over 100,000 nodes: building through the tree builder,
// expanding and collapsing everything (with the repaints they cause), and
// the pixel sums and scans over a tree that is 99 % collapsed.

#include "GxGridRowColumn.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int GxTreeBenchNodes = 100000;

// Counts the paints that reach the screen.
class TGxTreeBenchGrid : public TGxTreeGrid
{
public:
    int Paints = 0;

protected:
    void Paint(QPainter &) override { ++Paints; }
};

// 100 top-level nodes with 10 children each, those with 10 each, and the
// rest spread 10 to a parent on the third level: 4 levels.
void GxTreeBenchBuild(TGxCustomTreeGrid &AGrid)
{
    std::unique_ptr<IGxTreeBuilder> builder = AGrid.CreateTreeBuilder();
    for (int i = 0; i < GxTreeBenchNodes; ++i) {
        const QString parent = i < 100 ? QString() : QString::number((i - 100) / 10);
        builder->AddItem(QString::number(i), parent, QString(), nullptr);
    }
    builder->Build();
}

std::unique_ptr<TGxTreeBenchGrid> GxTreeBenchGrid()
{
    BenchApplication();
    RegisterSheetClasses();
    auto grid = std::make_unique<TGxTreeBenchGrid>();
    grid->resize(800, 600);
    grid->show();
    QApplication::processEvents();
    return grid;
}

void BM_TreeGridBuild(benchmark::State &AState)
{
    std::unique_ptr<TGxTreeBenchGrid> grid = GxTreeBenchGrid();
    for (auto _ : AState)
        GxTreeBenchBuild(*grid);
    AState.counters["nodes"] = grid->Tree().Count();
}
BENCHMARK(BM_TreeGridBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration times one expansion (collapse) of the whole tree and the
// paint it leads to; the opposite step runs untimed.
void GxTreeBenchToggle(benchmark::State &AState, bool AExpand)
{
    std::unique_ptr<TGxTreeBenchGrid> grid = GxTreeBenchGrid();
    GxTreeBenchBuild(*grid);
    int paints = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        AExpand ? grid->CollapseAll() : grid->ExpandAll();
        QApplication::processEvents();
        grid->Paints = 0;
        AState.ResumeTiming();
        AExpand ? grid->ExpandAll() : grid->CollapseAll();
        QApplication::processEvents();
        paints = grid->Paints;
    }
    AState.counters["repaints"] = paints;
}

void BM_TreeGridExpandAll(benchmark::State &AState)
{
    GxTreeBenchToggle(AState, true);
}
BENCHMARK(BM_TreeGridExpandAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreeGridCollapseAll(benchmark::State &AState)
{
    GxTreeBenchToggle(AState, false);
}
BENCHMARK(BM_TreeGridCollapseAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 collapsed top-level nodes with 99 children each: 1 % of the rows
// show. One iteration sums the whole tree and scans to its last pixel.
void BM_TreeGridScanCollapsed(benchmark::State &AState)
{
    std::unique_ptr<TGxTreeBenchGrid> grid = GxTreeBenchGrid();
    grid->SetExpandRowCount(0);
    TGxTree &tree = grid->Tree();
    grid->BeginUpdate();
    for (int i = 0; i < GxTreeBenchNodes / 100; ++i) {
        TGxTreeNode *top = tree.AddNode(nullptr);
        top->AddChild(-1, 99);
    }
    grid->EndUpdate();
    grid->CollapseAll();
    const TGxRowHeights &heights = grid->RowHeights();
    const std::int32_t first = grid->TreeRow(), last = grid->RowCount();
    std::int32_t row = 0;
    for (auto _ : AState) {
        const std::int32_t total = heights.SummTo(first, last);
        std::int32_t pixel = total - 1;
        row = heights.ScanIndex(first, pixel, 0);
        benchmark::DoNotOptimize(row);
    }
    AState.counters["last_row"] = row;
}
BENCHMARK(BM_TreeGridScanCollapsed)->Unit(benchmark::kMicrosecond);

} // namespace
