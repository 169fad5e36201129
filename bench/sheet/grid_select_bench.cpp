// Selecting whole lines and dragging the end point over a tall grid with
// merged regions: selection logic only, no painting.

#include "GxCustomGrid.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times selection calls on a grid of 1,000,000 data rows with 1,000 merged 2 x 2 regions, built by
// MakeSelectBenchGrid outside the timed loops. The loops switch between two selections, so a call
// does not just repeat the one before.
std::unique_ptr<TGxCustomGrid> MakeSelectBenchGrid()
{
    BenchApplication();
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetColCount(21);
    grid->SetRowCount(1000001);
    for (int i = 0; i < 1000; ++i) {
        // i = 3 merges columns 5-6 of rows 3010-3011; the last region ends at row 999,011.
        const int row = 10 + i * 1000;
        grid->Merge(QRect(QPoint(2 + i % 10, row), QPoint(3 + i % 10, row + 1)));
    }
    return grid;
}

void BM_GridSelectAll(benchmark::State &AState)
{
    auto grid = MakeSelectBenchGrid();
    TGxGridSelection &selection = grid->Selection();
    for (auto _ : AState) {
        selection.SelectAll();
        selection.Select(QRect(QPoint(1, 1), QPoint(1, 1)), false);
    }
}
BENCHMARK(BM_GridSelectAll)->Unit(benchmark::kMillisecond);

void BM_GridSelectCol(benchmark::State &AState)
{
    auto grid = MakeSelectBenchGrid();
    TGxGridSelection &selection = grid->Selection();
    bool odd = false;
    for (auto _ : AState) {
        odd = !odd;
        // Columns 2-3 cut through the regions at columns 3-4, and 5-6 through those at 4-5 and
        // 6-7.
        selection.SelectCol(odd ? 2 : 5, odd ? 3 : 6);
    }
}
BENCHMARK(BM_GridSelectCol)->Unit(benchmark::kMillisecond);

void BM_GridSelectRow(benchmark::State &AState)
{
    auto grid = MakeSelectBenchGrid();
    TGxGridSelection &selection = grid->Selection();
    bool odd = false;
    for (auto _ : AState) {
        odd = !odd;
        // Rows 2-3 touch no region, while row 500,010 is the first of a region that goes on to
        // 500,011.
        selection.SelectRow(odd ? 2 : 500000, odd ? 3 : 500010);
    }
}
BENCHMARK(BM_GridSelectRow)->Unit(benchmark::kMillisecond);

void BM_GridDragSelectStep(benchmark::State &AState)
{
    auto grid = MakeSelectBenchGrid();
    TGxGridSelection &selection = grid->Selection();
    selection.Select(QRect(QPoint(2, 5), QPoint(4, 8)), false);
    bool odd = false;
    for (auto _ : AState) {
        odd = !odd;
        // Only the end column moves, 5 and 4 in turn; row 8 lies above the first region, at row
        // 10.
        selection.MoveEndSel(QPoint(odd ? 5 : 4, 8));
    }
}
BENCHMARK(BM_GridDragSelectStep)->Unit(benchmark::kMicrosecond);

} // namespace
