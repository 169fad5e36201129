// Scrolling a large grid: line steps and thumb tracking over a million rows
// with scattered hidden rows. The grid is laid out once and hidden, so no
// painting is timed.

#include "GxCustomGrid.h"

#include <QtWidgets/QScrollBar>

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

// Times line steps, thumb moves and zoom changes, with one grid per benchmark call.
// LargeScrollGrid hides every 997th row from 1 to 996,004, so a row's position is not simply its
// index times the row height.
std::unique_ptr<TGxCustomGrid> LargeScrollGrid()
{
    BenchApplication();
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->resize(800, 600);
    grid->SetRowCount(1000000);
    grid->SetColCount(20);
    for (std::int32_t i = 0; i < 1000; ++i)
        grid->SetRowVisible(1 + i * 997, false);
    grid->show();
    grid->hide();
    return grid;
}

void BM_GridLineDown(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = LargeScrollGrid();
    QScrollBar *bar = grid->verticalScrollBar();
    for (auto _ : AState) {
        // Back to the same top row each time, so an iteration covers the same 1,000 steps instead
        // of running on towards the end.
        grid->SetTopRow(900000);
        for (int i = 0; i < 1000; ++i)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    AState.counters["top_row"] = grid->TopRow();
}
BENCHMARK(BM_GridLineDown)->Unit(benchmark::kMillisecond);

void BM_GridThumbTrack(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = LargeScrollGrid();
    QScrollBar *bar = grid->verticalScrollBar();
    for (auto _ : AState) {
        for (int i = 0; i < 100; ++i) {
            // Jumps of 9,973 positions, the last to 99 * 9973 = 987,327, below the million rows.
            bar->setSliderPosition(i * 9973);
            bar->triggerAction(QAbstractSlider::SliderMove);
        }
    }
    AState.counters["top_row"] = grid->TopRow();
}
BENCHMARK(BM_GridThumbTrack)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_GridZoom(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = LargeScrollGrid();
    grid->SetTopRow(900000);
    std::int32_t zoom = 100;
    for (auto _ : AState) {
        // Flips between 150 and 100, so consecutive calls do not pass the same zoom.
        zoom = zoom == 100 ? 150 : 100;
        grid->SetViewZoom(zoom);
    }
}
BENCHMARK(BM_GridZoom)->Unit(benchmark::kMillisecond);

} // namespace
