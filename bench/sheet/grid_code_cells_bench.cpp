// Painting barcode cells: a full repaint of a view showing 100 Code 128
// cells (10 columns of 10 rows, each its own text, the code under the
// bars). The goal is 50 ms a repaint.

#include "CellClassManager.h"
#include "GxBarcodeCell.h"
#include "GxCustomGrid.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TGxCustomGrid> GxBarcodeBenchGrid()
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    RegisterSheetClasses();
    auto grid = std::make_unique<TGxCustomGrid>();
    grid->SetBorderStyle(bsNone);
    grid->SetColCount(11);
    grid->SetRowCount(11);
    grid->SetDefaultRowHeight(60);
    grid->SetDefaultColWidth(160);
    grid->resize(10 * 160 + 60, 11 * 60 + 40);
    for (std::int32_t row = 1; row <= 10; ++row)
        for (std::int32_t col = 1; col <= 10; ++col) {
            grid->CellClass().SetCellClass(col, row, TGxBarcodeCell::Class());
            grid->GetCells(col, row).SetText(QStringLiteral("QG-%1-%2").arg(row).arg(col));
        }
    grid->show();
    QApplication::processEvents();
    return grid;
}

void BM_BarcodeCellsPaint(benchmark::State &AState)
{
    std::unique_ptr<TGxCustomGrid> grid = GxBarcodeBenchGrid();
    for (auto _ : AState)
        grid->viewport()->repaint();
    AState.counters["visible_rows"] = double(grid->CalcBottomRow(true, true));
    AState.counters["visible_cols"] = double(grid->CalcRightCol(true, true));
}
BENCHMARK(BM_BarcodeCellsPaint)->Unit(benchmark::kMillisecond);

} // namespace
