// Record bindings and cell writes of filled grids: a center of 10,000
// bindings taking another's contents by order (goal ≤ 20 ms), and the
// comparing write of 100,000 row values of five field types into a data
// grid, every value differing from the cell's (goal ≤ 300 ms).

#include "GxCustomDataGrid.h"
#include "OrviBindRecInfo.h"
#include "OrviDataRow.h"
#include "OrviDataRowCellConverter.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace CellValuesBench {

constexpr int kBindings = 10000;
constexpr int kRows = 20000;
constexpr std::array<TOrviFieldType, 5> kTypes{lftString, lftInteger, lftBigInt, lftFloat, lftBoolean};

// Bindings in list order whose orders run backwards, so the matches are
// spread over the whole list.
void FillCenter(TOrviBindInfoCenter &ACenter)
{
    for (int i = 0; i < kBindings; ++i)
        ACenter.BuildBindRecInfo(QString::number(i), kBindings - i);
}

void BM_AssignWithRecOrder(benchmark::State &AState)
{
    TOrviBindInfoCenter own;
    TOrviBindInfoCenter src;
    FillCenter(own);
    FillCenter(src);
    for (auto _ : AState)
        own.AssignWithRecOrder(src);
    AState.counters["bindings"] = kBindings;
}
BENCHMARK(BM_AssignWithRecOrder)->Unit(benchmark::kMillisecond);

// One row per grid row; AVariant shifts every value so that the other
// variant differs from it everywhere.
std::unique_ptr<TOrviDataRow> MakeRow(int ARow, int AVariant)
{
    auto row = std::make_unique<TOrviDataRow>();
    const int n = ARow + AVariant;
    row->SetAsString(0, QStringLiteral("文本%1").arg(n));
    row->SetAsInt64(1, n);
    row->SetAsInt64(2, 5000000000LL + n);
    row->SetAsFloat(3, n + 0.25);
    row->SetAsBoolean(4, AVariant == 0);
    return row;
}

void BM_SetRecValueToCell(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    TGxCustomDataGrid grid;
    grid.SetColCount(int(kTypes.size()) + 1);
    grid.SetRowCount(kRows + 1);
    std::array<std::vector<std::unique_ptr<TOrviDataRow>>, 2> variants;
    for (int variant = 0; variant < 2; ++variant)
        for (int row = 0; row < kRows; ++row)
            variants[variant].push_back(MakeRow(row, variant));
    int pass = 0;
    for (auto _ : AState) {
        const auto &rows = variants[pass++ % 2];
        bool same = true;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < int(kTypes.size()); ++col)
                TOrviDataRowCellConverter::SetRecValueToCell(grid.GetCells(col + 1, row + 1), *rows[row], col,
                                                             kTypes[col], same);
        benchmark::DoNotOptimize(same);
    }
    AState.counters["values"] = double(kRows) * kTypes.size();
}
BENCHMARK(BM_SetRecValueToCell)->Unit(benchmark::kMillisecond);

} // namespace CellValuesBench
