// Cells made on demand and clearing a sparse grid.

#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Heap bytes asked for while counting is on: the pools keep freed blocks
// for reuse, so a run after one that freed cells counts only fresh chunks.
std::atomic<bool> gCellsBenchCounting{false};
std::atomic<std::size_t> gCellsBenchBytes{0};

// Touches the cells of a fresh grid one by one; the extra row and column make room for index 0,
// which the loops skip.
void CreateCells(benchmark::State &AState, std::int32_t ARows, std::int32_t ACols)
{
    BenchApplication();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = std::make_unique<TGxCustomGrid>();
        grid->SetRowCount(ARows + 1);
        grid->SetColCount(ACols + 1);
        // Zeroed after the grid is built and sized, so the total starts with the GetCells loop.
        gCellsBenchBytes = 0;
        gCellsBenchCounting = true;
        AState.ResumeTiming();
        for (std::int32_t row = 1; row <= ARows; ++row) {
            for (std::int32_t col = 1; col <= ACols; ++col)
                benchmark::DoNotOptimize(&grid->GetCells(col, row));
        }
        AState.PauseTiming();
        // Counting stops before the counters are stored, as adding names to that map allocates
        // too.
        gCellsBenchCounting = false;
        AState.counters["bytes_per_cell"] = double(gCellsBenchBytes) / (double(ARows) * ACols);
        AState.counters["bytes_per_row"] = double(gCellsBenchBytes) / double(ARows);
        AState.counters["cell_object"] = double(sizeof(TGxCell));
        AState.counters["row_object"] = double(sizeof(TGqGridRow));
        grid.reset();
        AState.ResumeTiming();
    }
}

void BM_GridCreateCells(benchmark::State &AState)
{
    CreateCells(AState, 1000, 1000);
}
// One iteration, since a second would reuse blocks the first gave back to the pools and count
// fewer bytes.
BENCHMARK(BM_GridCreateCells)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridCreateCellsOneColumn(benchmark::State &AState)
{
    CreateCells(AState, 1000000, 1);
}
BENCHMARK(BM_GridCreateCellsOneColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10,000 cells scattered over a 1,000,000 x 20 grid; the clear makes none.
void BM_GridClearSparse(benchmark::State &AState)
{
    BenchApplication();
    TGxCustomGrid grid;
    grid.SetRowCount(1000000);
    grid.SetColCount(20);
    for (auto _ : AState) {
        AState.PauseTiming();
        // Columns 1 to 19, and a row of its own for each value: i = 9999 lands on column 6, row
        // 969,904, inside the grid.
        for (std::int32_t i = 0; i < 10000; ++i)
            grid.GetCells(1 + i % 19, 1 + i * 97).SetAsInteger(i);
        AState.ResumeTiming();
        grid.Clear(false);
    }
}
BENCHMARK(BM_GridClearSparse)->Unit(benchmark::kMillisecond);

} // namespace

// Replaces the global operator for the whole program, so it must stand outside the unnamed
// namespace.
void *operator new(std::size_t ASize)
{
    if (gCellsBenchCounting.load(std::memory_order_relaxed))
        gCellsBenchBytes.fetch_add(ASize, std::memory_order_relaxed);
    // A zero size asks for one byte, because malloc(0) may return null and null here means
    // failure.
    if (void *block = std::malloc(ASize ? ASize : 1))
        return block;
    throw std::bad_alloc();
}

void *operator new(std::size_t ASize, std::align_val_t AAlignment)
{
    if (gCellsBenchCounting.load(std::memory_order_relaxed))
        gCellsBenchBytes.fetch_add(ASize, std::memory_order_relaxed);
    const auto alignment = std::max(std::size_t(AAlignment), sizeof(void *));
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128, while the count above took the 100.
    if (void *block = std::aligned_alloc(alignment, (std::max(ASize, std::size_t(1)) + alignment - 1) / alignment * alignment))
        return block;
    throw std::bad_alloc();
}

// free takes blocks of malloc and aligned_alloc alike, so the deletes share one body.
void operator delete(void *ABlock) noexcept
{
    std::free(ABlock);
}

void operator delete(void *ABlock, std::align_val_t) noexcept
{
    std::free(ABlock);
}

void operator delete(void *ABlock, std::size_t) noexcept
{
    std::free(ABlock);
}
