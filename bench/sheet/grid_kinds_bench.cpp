// Painting the list and check-box kinds: a full repaint of a view showing
// 250 check-box cells and 250 combo cells (the current one with its
// button). Reports the cells painting made (none).

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

// Columns 1-5 check boxes, 6-10 combo cells, 50 rows, every cell filled.
std::unique_ptr<TVornDataGrid> GxKindsBenchGrid()
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    RegisterSheetClasses();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetBorderStyle(bsNone);
    grid->SetColCount(11);
    grid->SetRowCount(51);
    grid->SetDefaultRowHeight(20);
    grid->SetDefaultColWidth(80);
    grid->resize(11 * 80 + 40, 52 * 20 + 40);
    for (std::int32_t col = 1; col <= 10; ++col)
        grid->Columns(col).SetCellType(col <= 5 ? cellCheckBox : cellComboBox);
    for (std::int32_t row = 1; row <= 50; ++row)
        for (std::int32_t col = 1; col <= 10; ++col) {
            TGxCell &cell = grid->GetCells(col, row);
            if (col <= 5)
                cell.SetAsBoolean((row + col) % 2 == 0);
            else
                cell.SetText(QStringLiteral("选项 %1").arg(row * col % 7));
        }
    grid->ChangeCurrent(QPoint(6, 1), false, true);
    grid->show();
    QApplication::processEvents();
    return grid;
}

void BM_GridPaintKindCells(benchmark::State &AState)
{
    std::unique_ptr<TVornDataGrid> grid = GxKindsBenchGrid();
    const std::int64_t created = grid->PaintCreatedCells();
    for (auto _ : AState)
        grid->viewport()->repaint();
    AState.counters["cells_created"] = double(grid->PaintCreatedCells() - created);
    AState.counters["visible_rows"] = double(grid->CalcBottomRow(true, true));
}
BENCHMARK(BM_GridPaintKindCells)->Unit(benchmark::kMillisecond);

} // namespace
