// Painting a large grid: a full repaint of a 1920 x 1080 view in the middle
// of a million rows, the incremental paint after a one-row scroll, and the
// automatic width of a 100,000-row column. Each reports the cells painting
// made (none but those that already exist).

#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtWidgets/QApplication>

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

constexpr std::int32_t GxPaintBenchTopRow = 500000;

// Visible cells: 30 % numbers under "#,##0.00", 5 % wrapped texts, the
// rest empty; 100 merged regions of two cells.
void GxPaintBenchFill(TGxCustomGrid &AGrid)
{
    for (std::int32_t row = GxPaintBenchTopRow; row < GxPaintBenchTopRow + 60; ++row)
        for (std::int32_t col = 1; col < 20; ++col) {
            const std::uint32_t pick = std::uint32_t(row * 31 + col * 17) % 100;
            if (pick < 30) {
                TGxCell &cell = AGrid.GetCells(col, row);
                cell.GetStyle().SetFormatString(QStringLiteral("#,##0.00"));
                cell.SetValue(double(row) * 1.25 + col);
            } else if (pick < 35) {
                TGxCell &cell = AGrid.GetCells(col, row);
                cell.GetStyle().SetWrapText(true);
                cell.SetText(QStringLiteral("a longer text that wraps in its cell %1").arg(row));
            }
        }
    for (std::int32_t i = 0; i < 100; ++i)
        AGrid.Merge(QRect(QPoint(1 + i % 9 * 2, GxPaintBenchTopRow + i / 9 * 5), QSize(2, 1)));
}

std::unique_ptr<TGxCustomGrid> GxPaintBenchGrid()
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetBorderStyle(bsNone);
    grid->resize(1920, 1080);
    grid->SetRowCount(1000000);
    grid->SetColCount(20);
    GxPaintBenchFill(*grid);
    grid->show();
    grid->SetTopRow(GxPaintBenchTopRow);
    QApplication::processEvents();
    return grid;
}

void BM_GridPaintFullView(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = GxPaintBenchGrid();
    const std::int32_t stored = grid->CellStorage().Count();
    for (auto _ : AState)
        grid->viewport()->repaint();
    AState.counters["cells_created"] = double(grid->PaintCreatedCells());
    AState.counters["row_storages_added"] = double(grid->CellStorage().Count() - stored);
}
BENCHMARK(BM_GridPaintFullView)->Unit(benchmark::kMillisecond);

void BM_GridPaintLineScroll(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = GxPaintBenchGrid();
    std::int32_t step = 1;
    for (auto _ : AState) {
        grid->SetTopRow(grid->TopRow() + step);
        QApplication::processEvents();
        if (grid->TopRow() >= GxPaintBenchTopRow + 20 || grid->TopRow() <= GxPaintBenchTopRow)
            step = -step;
    }
    AState.counters["cells_created"] = double(grid->PaintCreatedCells());
}
BENCHMARK(BM_GridPaintLineScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);

double GxThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

void BM_GridAutoColWidth(benchmark::State &AState)
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    TGxCustomGrid grid;
    grid.SetRowCount(100001);
    grid.SetColCount(3);
    for (std::int32_t row = 1; row <= 100000; ++row)
        grid.GetCells(1, row).SetText(QStringLiteral("text %1").arg(row * 7919 % 100003));
    grid.show();
    // The first pass shapes every text; later ones find the widths kept.
    // Also in processor time: the machine running it may be shared.
    double firstPassMs = -1;
    double firstPassCpuMs = -1;
    for (auto _ : AState) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = GxThreadCpuMs();
        grid.SetColWidths(1, 73);
        grid.AdjustColWidthAuto(1);
        if (firstPassMs < 0) {
            firstPassMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            firstPassCpuMs = GxThreadCpuMs() - cpuStart;
        }
    }
    AState.counters["width"] = grid.GetColWidths(1);
    AState.counters["first_pass_ms"] = firstPassMs;
    AState.counters["first_pass_cpu_ms"] = firstPassCpuMs;
}
BENCHMARK(BM_GridAutoColWidth)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
