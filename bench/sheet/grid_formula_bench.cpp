// The data grid's formulas: column formulas row by row, many formulas over
// one shared range, and calculating a sheet of formulas at once.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridFormulas.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Total = Price*2 for every row; goal: 100,000 rows within 1 s.
void BM_DataGridCalcRow(benchmark::State &AState)
{
    BenchApplication();
    constexpr std::int32_t rows = 100000;
    auto grid = std::make_unique<TGxCustomDataGrid>();
    grid->SetColCount(3);
    grid->SetRowCount(rows + 1);
    grid->Columns(1).ColName = QStringLiteral("Price");
    grid->Columns(2).ColName = QStringLiteral("Total");
    grid->Columns(2).SetFormula(QStringLiteral("Price*2"));
    for (std::int32_t row = 1; row <= rows; ++row)
        grid->GetCells(1, row).SetAsFloat(row);
    for (auto _ : AState) {
        for (std::int32_t row = 1; row <= rows; ++row)
            grid->CalcRow(row);
    }
    AState.counters["rows"] = rows;
}
BENCHMARK(BM_DataGridCalcRow)->Unit(benchmark::kMillisecond);

// =SUM(A$1:A$1000) in 10,000 cells, compiled and registered; goal: 0.5 s.
void BM_DataGridSumFormulas(benchmark::State &AState)
{
    BenchApplication();
    constexpr std::int32_t cells = 10000;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = std::make_unique<TGxCustomDataGrid>();
        grid->SetColCount(3);
        grid->SetRowCount(cells + 1);
        grid->BeginUpdate();
        AState.ResumeTiming();
        for (std::int32_t row = 1; row <= cells; ++row)
            grid->GetCells(2, row).SetFormula(QStringLiteral("=SUM(A$1:A$1000)"));
        AState.PauseTiming();
        AState.counters["areas"] = grid->FormulaAreaCount();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_DataGridSumFormulas)->Unit(benchmark::kMillisecond);

// =A{i}*2 in 100,000 cells, all calculated at once; goal: 0.5 s.
void BM_DataGridCalculateAll(benchmark::State &AState)
{
    BenchApplication();
    constexpr std::int32_t cells = 100000;
    auto grid = std::make_unique<TGxCustomDataGrid>();
    grid->SetColCount(3);
    grid->SetRowCount(cells + 1);
    grid->BeginUpdate();
    for (std::int32_t row = 1; row <= cells; ++row) {
        grid->GetCells(1, row).SetAsFloat(row);
        grid->GetCells(2, row).SetFormula(QStringLiteral("=A%1*2").arg(row));
    }
    grid->EndUpdate(false);
    for (auto _ : AState)
        grid->Formulas().CalculateAll();
    AState.counters["cells"] = cells;
}
BENCHMARK(BM_DataGridCalculateAll)->Unit(benchmark::kMillisecond);

} // namespace
