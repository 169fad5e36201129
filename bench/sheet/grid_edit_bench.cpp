// Sorting, copying and pasting with a history, lazy copies, and series fills.

#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridCopyDataObject.h"

#include "BenchApplication.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Times sorting, clipboard copy and paste, and a drag fill on grids that EditBenchGrid sizes one
// row and column larger than asked, as the data starts at index 1. Sort, paste and fill change
// their grid, so they build and free one per iteration with the timer paused; the lazy copy reads
// one grid throughout. BenchApplication runs before the first grid is made.
std::unique_ptr<TGxCustomGrid> EditBenchGrid(std::int32_t ARows, std::int32_t ACols)
{
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetRowCount(ARows + 1);
    grid->SetColCount(ACols + 1);
    return grid;
}

void SortGrid(benchmark::State &AState, bool AText)
{
    BenchApplication();
    constexpr std::int32_t rows = 100000;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = EditBenchGrid(rows, 2);
        // The fixed seed gives the number and the text sort the same key sequence. With 100,000
        // draws from 1,000,000 values, repeated keys are to be expected.
        std::mt19937 random(7);
        for (std::int32_t row = 1; row <= rows; ++row) {
            const auto key = std::int32_t(random() % 1000000);
            if (AText)
                grid->GetCells(1, row).SetAsString(QStringLiteral("key%1").arg(key));
            else
                grid->GetCells(1, row).SetAsFloat(key);
        }
        AState.ResumeTiming();
        grid->SortRow(1, true);
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
}

void BM_GridSortNumber(benchmark::State &AState)
{
    SortGrid(AState, false);
}
BENCHMARK(BM_GridSortNumber)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridSortText(benchmark::State &AState)
{
    SortGrid(AState, true);
}
BENCHMARK(BM_GridSortText)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridCopyPasteHistory(benchmark::State &AState)
{
    BenchApplication();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = EditBenchGrid(2100, 21);
        TVornGridCommandHistory history;
        grid->SetCommandHistory(&history);
        for (std::int32_t row = 1; row <= 1000; ++row)
            for (std::int32_t col = 1; col <= 20; ++col)
                grid->GetCells(col, row).SetAsInteger(row * col);
        AState.ResumeTiming();
        grid->CopyToClipboard(QRect(QPoint(1, 1), QPoint(20, 1000)));
        // Only the top left target cell is given: 1,000 rows pasted from row 1001 end at row 2000,
        // within the 2,100 data rows.
        grid->PasteFromClipboard(QRect(QPoint(1, 1001), QPoint(1, 1001)));
        AState.PauseTiming();
        // Detached while both still exist, so the grid is not left with the address of a history
        // that ends with this iteration.
        grid->SetCommandHistory(nullptr);
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridCopyPasteHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridCopyLazy(benchmark::State &AState)
{
    BenchApplication();
    auto grid = EditBenchGrid(100000, 10);
    for (std::int32_t row = 1; row <= 100000; ++row)
        grid->GetCells(1, row).SetAsInteger(row);
    for (auto _ : AState)
        grid->CopyToClipboard(QRect(QPoint(1, 1), QPoint(10, 100000)));
    const auto *data = dynamic_cast<const TGxGridCopyDataObject *>(QGuiApplication::clipboard()->mimeData());
    // -1 tells a clipboard that holds some other class of data from a copy rendered 0 times.
    AState.counters["rendered"] = data ? data->RenderCount() : -1;
}
BENCHMARK(BM_GridCopyLazy)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridSeriesFill(benchmark::State &AState)
{
    BenchApplication();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = EditBenchGrid(10002, 2);
        grid->GetCells(1, 1).SetAsInteger(1);
        grid->GetCells(1, 2).SetAsInteger(2);
        AState.ResumeTiming();
        // The target includes the two source cells, so 10,000 of its 10,002 rows are left to fill
        // from the values 1 and 2.
        grid->DragFill(QRect(QPoint(1, 1), QPoint(1, 2)), QRect(QPoint(1, 1), QPoint(1, 10002)), false, pmPasteNormal);
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridSeriesFill)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
