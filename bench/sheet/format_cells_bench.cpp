// The format-cells dialog on large selections: reading whole columns
// without making cells, writing protection and cell kinds cell by cell;
// and the number page recognising a loaded code.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog.h"

#include "BenchApplication.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>

#include <benchmark/benchmark.h>

#include <functional>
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

// Times OK on a fresh ACols x ARows selection after AChange on APage.
void TimeApply(benchmark::State &AState, std::int32_t ACols, std::int32_t ARows, TGxCellStylePageIndex APage,
               const std::function<void(TGxGridStyleDialog &)> &AChange)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = MakeGrid(ACols, ARows);
        grid->Selection().Select(QRect(QPoint(1, 1), QPoint(ACols, ARows)), false);
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(*grid);
        dialog.ShowPage(APage);
        AChange(dialog);
        AState.ResumeTiming();
        dialog.ApplyChanges();
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
    AState.counters["cells"] = double(ACols) * ARows;
}

void BM_FormatCellsApplyProtection100k(benchmark::State &AState)
{
    TimeApply(AState, 10, 10000, gspProtected,
              [](TGxGridStyleDialog &ADialog) { ADialog.ProtectionControls().chkPtLockCell->click(); });
}
BENCHMARK(BM_FormatCellsApplyProtection100k)->Unit(benchmark::kMillisecond);

// Recognising a currency code (its five variants built and compared) and
// one more sample of the current cell's number.
void BM_FormatCellsShowNumberFormat(benchmark::State &AState)
{
    auto grid = MakeGrid(3, 3);
    grid->GetCells(1, 1).SetAsFloat(-1234.5);
    grid->GetCells(1, 1).GetStyle().SetFormatString(QStringLiteral("$#,##0.00_);[红色]($#,##0.00)"));
    grid->Selection().Select(QRect(1, 1, 1, 1), false);
    for (auto _ : AState) {
        AState.PauseTiming();
        auto dialog = std::make_unique<TGxGridStyleDialog>();
        AState.ResumeTiming();
        dialog->LoadSelection(*grid);
        dialog->ShowPage(gspNumber);
        dialog->NumberControls().lstNegative->setCurrentRow(1);
        benchmark::DoNotOptimize(dialog->CurFormateStr());
        AState.PauseTiming();
        dialog.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_FormatCellsShowNumberFormat)->Unit(benchmark::kMillisecond);

// The check-box kind with its caption, cell by cell.
void BM_FormatCellsApplyCellKind10k(benchmark::State &AState)
{
    TimeApply(AState, 100, 100, gspCellType,
              [](TGxGridStyleDialog &ADialog) { ADialog.CellTypeControls().lstCellType->setCurrentRow(2); });
}
BENCHMARK(BM_FormatCellsApplyCellKind10k)->Unit(benchmark::kMillisecond);

} // namespace
