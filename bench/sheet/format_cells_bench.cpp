// The format-cells dialog on large selections: reading whole columns
// without making cells, and writing protection cell by cell.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog.h"

#include "BenchApplication.h"

#include <QtWidgets/QCheckBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::int64_t CountCells(const TGxCustomGrid &AGrid)
{
    std::int64_t count = 0;
    for (std::int32_t row = 0; row < AGrid.RowCount(); ++row)
        for (std::int32_t col = 0; col < AGrid.ColCount(); ++col) {
            TGxCell *cell = nullptr;
            count += AGrid.SeekCell(col, row, cell) ? 1 : 0;
        }
    return count;
}

std::unique_ptr<TVornDataGrid> MakeGrid(std::int32_t ACols, std::int32_t ARows)
{
    BenchApplication();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetColCount(ACols + 1);
    grid->SetRowCount(ARows + 1);
    return grid;
}

// Columns A:Z of 65,536 rows, a few styled cells among them; the dialog
// opens on APage and fills it.
void OpenOnWholeColumns(benchmark::State &AState, TGxCellStylePageIndex APage)
{
    auto grid = MakeGrid(26, 65536);
    for (std::int32_t row = 1; row <= 65536; row += 4096)
        grid->GetCells(1 + row % 26, row).GetStyle().SetLocked(false);
    grid->Selection().SelectCol(1, 26);
    const std::int64_t cells = CountCells(*grid);
    for (auto _ : AState) {
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(*grid);
        dialog.ShowPage(dialog.OpenOn(APage));
        benchmark::DoNotOptimize(dialog.IsPageLoaded(APage));
    }
    if (CountCells(*grid) != cells)
        AState.SkipWithError("reading the selection made cells");
    AState.counters["cells_read"] = 65536.0 * 26;
}

void BM_FormatCellsOpenWholeColumnsAlignment(benchmark::State &AState) { OpenOnWholeColumns(AState, gspAlign); }
BENCHMARK(BM_FormatCellsOpenWholeColumnsAlignment)->Unit(benchmark::kMillisecond);

void BM_FormatCellsOpenWholeColumnsFont(benchmark::State &AState) { OpenOnWholeColumns(AState, gspFont); }
BENCHMARK(BM_FormatCellsOpenWholeColumnsFont)->Unit(benchmark::kMillisecond);

void BM_FormatCellsApplyProtection100k(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = MakeGrid(10, 10000);
        grid->Selection().Select(QRect(QPoint(1, 1), QPoint(10, 10000)), false);
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(*grid);
        dialog.ShowPage(gspProtected);
        dialog.ProtectionControls().chkPtLockCell->click();
        AState.ResumeTiming();
        dialog.ApplyChanges();
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
    AState.counters["cells"] = 100000;
}
BENCHMARK(BM_FormatCellsApplyProtection100k)->Unit(benchmark::kMillisecond);

} // namespace
