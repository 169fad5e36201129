// Cutting a long grid into print pages: 30 columns of 20-pixel rows, every
// tenth row 24 pixels high, every 997th hidden and every 5,000th starting a
// new page, on A4 at zoom 100. The pages and their pieces are what the
// report holds: the memory counter is the heap that the first build keeps,
// per page.

#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxGridRowColumn.h"
#include "GxPrintReport.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

std::unique_ptr<TGxCustomGrid> LongPrintGrid(std::int32_t ARows)
{
    BenchApplication();
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetDefaultRowHeight(20);
    grid->SetDefaultColWidth(64);
    grid->SetColCount(31);
    grid->SetRowCount(ARows + 1);
    for (std::int32_t row = 10; row <= ARows; row += 10)
        grid->SetRowHeights(row, 24);
    for (std::int32_t row = 997; row <= ARows; row += 997)
        grid->SetRowVisible(row, false);
    for (std::int32_t row = 5000; row <= ARows; row += 5000)
        grid->GetRowObject(row).SetOption(roPageBreak, true);
    return grid;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_BuildReport(benchmark::State &AState)
{
    const std::unique_ptr<TGxCustomGrid> grid = LongPrintGrid(std::int32_t(AState.range(0)));
    TGxGridPrinter printer;
    printer.SetGrid(grid.get());
    const std::size_t before = HeapInUse();
    printer.BuildReport();
    const double kept = double(HeapInUse()) - double(before);
    for (auto _ : AState)
        printer.BuildReport();
    const int pages = printer.Report().PageCount();
    AState.counters["pages"] = pages;
    AState.counters["bytes_per_page"] = kept / pages;
}
BENCHMARK(BM_BuildReport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
