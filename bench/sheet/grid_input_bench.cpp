// Structural edits at the top of tall grids, and the work of one mouse
// move over the cells: logic only, no painting.

#include "GxCell.h"
#include "GxCustomGrid.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times row inserts and deletes in tall grids and the hit tests of a moving pointer.
// MakeInputBenchGrid takes a row count that includes row 0, so 1000 gives texts in rows 1 to 999
// of column 1. The two top-row benchmarks keep one grid and undo each edit with the timer paused,
// so the row count is the same for the next one.
std::unique_ptr<TGxCustomGrid> MakeInputBenchGrid(int ARows)
{
    BenchApplication();
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetColCount(6);
    grid->SetRowCount(ARows);
    for (int row = 1; row < ARows; ++row)
        grid->GetCells(1, row).SetEditText(QStringLiteral("x"));
    return grid;
}

void BM_GridInsertRowAtTop(benchmark::State &AState)
{
    auto grid = MakeInputBenchGrid(1000000);
    for (auto _ : AState) {
        grid->InsertRow(1, 1, false);
        AState.PauseTiming();
        grid->DeleteRow(1, 1);
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridInsertRowAtTop)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GridDeleteRowAtTop(benchmark::State &AState)
{
    auto grid = MakeInputBenchGrid(1000000);
    for (auto _ : AState) {
        grid->DeleteRow(1, 1);
        AState.PauseTiming();
        grid->InsertRow(1, 1, false);
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridDeleteRowAtTop)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GridSingleRowInserts(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = MakeInputBenchGrid(100000);
        AState.ResumeTiming();
        // Inserts at rows 1, 51, 101 and so on to 49,951. They pile up to 1,000 extra rows, hence
        // a new grid per iteration.
        for (int i = 0; i < 1000; ++i)
            grid->InsertRow(1 + i * 50, 1, false);
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridSingleRowInserts)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GridHoverHitTest(benchmark::State &AState)
{
    auto grid = MakeInputBenchGrid(1000);
    grid->resize(600, 400);
    QString hint;
    QRect rect;
    int x = 0;
    for (auto _ : AState) {
        // 37 and 500 share no factor, so x takes all 500 values before repeating; the point stays
        // within 50 to 549 across and 30 to 329 down, inside the 600 x 400 grid.
        x = (x + 37) % 500;
        benchmark::DoNotOptimize(grid->CellHint(QPoint(50 + x, 30 + x % 300), hint, rect));
        benchmark::DoNotOptimize(grid->Selection().HitTestFrame(50 + x, 30 + x % 300));
    }
}
BENCHMARK(BM_GridHoverHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
