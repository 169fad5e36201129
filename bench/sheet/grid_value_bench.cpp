// Cell values: registering dependents, checking formulas for circular
// references, and summing sizes.

#include "../../sheet/engine/tests/GxRecalcTestSheet.h"
#include "GxRefName.h"
#include "Sizes.h"

#include <benchmark/benchmark.h>

using formulatest::TRecalcSheet;

namespace {

// 100,000 formulas reading A1 register with it, then unregister.
void BM_ValueDependents(benchmark::State &AState)
{
    constexpr std::int32_t Formulas = 100000;
    for (auto _ : AState) {
        AState.PauseTiming();
        TRecalcSheet sheet;
        for (std::int32_t row = 0; row < Formulas; ++row)
            sheet.Cell(1, row);
        AState.ResumeTiming();
        for (std::int32_t row = 0; row < Formulas; ++row)
            sheet.SetFormula(1, row, QStringLiteral("A1"));
        for (std::int32_t row = 0; row < Formulas; ++row)
            sheet.Cell(1, row)->AssignFormula(QString(), -1, -1, false);
        benchmark::DoNotOptimize(sheet.Cell(0, 0)->ValueNotifies().size());
    }
}
BENCHMARK(BM_ValueDependents)->Unit(benchmark::kMillisecond);

// One checked formula at the end of a 100,000-link chain built unchecked.
void BM_CheckCircularChain(benchmark::State &AState)
{
    constexpr std::int32_t Length = 100000;
    TRecalcSheet sheet;
    for (std::int32_t row = 1; row < Length; ++row)
        sheet.SetFormula(0, row, QStringLiteral("A%1+1").arg(row));
    const QString last = QStringLiteral("A%1+1").arg(Length);
    for (auto _ : AState)
        sheet.Cell(0, Length)->AssignFormula(last, -1, -1, true);
}
BENCHMARK(BM_CheckCircularChain)->Unit(benchmark::kMillisecond);

// 40 levels, each cell reading both cells below it: paths multiply, values
// do not.
void BM_CheckCircularLattice(benchmark::State &AState)
{
    constexpr std::int32_t Levels = 40;
    TRecalcSheet sheet;
    for (std::int32_t row = 0; row < Levels; ++row) {
        for (std::int32_t col = 0; col <= Levels - row; ++col)
            sheet.SetFormula(col, row, ColRowToRefName(col + 1, row + 2) + u'+' + ColRowToRefName(col + 2, row + 2));
    }
    for (auto _ : AState)
        sheet.Cell(0, 0)->CheckCircular();
}
BENCHMARK(BM_CheckCircularLattice)->Unit(benchmark::kMicrosecond);

// The pixel position of the last column of a wide sheet with 1,000 own sizes.
void BM_SizesSummTo(benchmark::State &AState)
{
    TSizes sizes(true);
    sizes.SetDefaultSize(73);
    for (std::int32_t index = 0; index < 65535; index += 65)
        sizes.SetSize(index, 40 + index % 50);
    sizes.SetViewZoom(150);
    for (auto _ : AState)
        benchmark::DoNotOptimize(sizes.SummTo(0, 65535));
}
BENCHMARK(BM_SizesSummTo)->Unit(benchmark::kMicrosecond);

} // namespace
