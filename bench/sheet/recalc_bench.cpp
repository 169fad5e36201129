// Recalculation passes and area evaluation on a one-sheet host whose cells
// are made on demand. The chain and the fan-out run beside HyperFormula on
// the same sheets (hyperformula_peer.js): "hyperformula_ms" is its change
// and recalculation, "vs_hyperformula" its time over ours.

#include "../../sheet/engine/tests/GxRecalcTestSheet.h"

#include "BenchPeer.h"
#include "BenchThreadTime.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using formulatest::TRecalcFormula;
using formulatest::TRecalcSheet;

namespace {

// HyperFormula's milliseconds for one mode of the peer, each run once.
double HyperFormulaMs(const QStringList &AMode)
{
    static std::map<QStringList, double> times;
    const auto found = times.find(AMode);
    if (found != times.end())
        return found->second;
    return times[AMode] = NodePeerMs(QStringLiteral("hyperformula_peer.js"), AMode);
}

// The processor milliseconds of the timed calls on this thread, summed over
// the iterations: the machine is shared, so time spent waiting for a
// processor is left out (the peer counts its process's processor time too).
class TCallTimer
{
public:
    template <class F>
    void Time(F ACall)
    {
        const double start = ThreadCpuMs();
        ACall();
        FMs += ThreadCpuMs() - start;
    }
    double PerIteration(const benchmark::State &AState) const { return FMs / double(AState.iterations()); }

private:
    double FMs = 0;
};

// A(i) = A(i-1) + 1 for rows 2..N, with the value last given to A1.
struct TChainSheet
{
    TRecalcSheet Sheet;
    long double Start = 0;
};

// Each length's chain is built once for all repetitions: built again in the
// memory the last one freed, a repetition measured the order in which the
// allocator hands back freed blocks (up to a third slower) rather than the
// recalculation. The timed work is the same either way.
TChainSheet &ChainSheet(std::int32_t ALength)
{
    static std::map<std::int32_t, std::unique_ptr<TChainSheet>> chains;
    std::unique_ptr<TChainSheet> &chain = chains[ALength];
    if (chain)
        return *chain;
    chain = std::make_unique<TChainSheet>();
    chain->Sheet.SetNumber(0, 0, 0);
    for (std::int32_t row = 1; row < ALength; ++row)
        chain->Sheet.SetFormula(0, row, QStringLiteral("A%1+1").arg(row));
    return *chain;
}

// The chain's last link holds the value of the change just made, read as
// the pass left it (reading through the cell would compute it on the spot):
// a pass that left links for later would read as faster than it is.
bool IsRecalculated(const TChainSheet &AChain, std::int32_t ALength)
{
    const TRecalcFormula &last = *AChain.Sheet.FindCell(0, ALength - 1)->Formula();
    TGxFormulaValue value;
    last.GetValue(value);
    return last.GetIsValueValid() && value.ValueType == fvNumber && value.VNumber == AChain.Start + (ALength - 1);
}

// Each iteration changes A1 and runs the whole pass.
void BM_RecalcChain(benchmark::State &AState)
{
    const auto length = std::int32_t(AState.range(0));
    TChainSheet &chain = ChainSheet(length);
    TRecalcSheet &sheet = chain.Sheet;
    // Untimed passes first: the first ones after the formulas were set pay
    // for the calculation graph's first growth.
    for (int warm = 0; warm < 3; ++warm)
        sheet.SetNumber(0, 0, ++chain.Start);
    TCallTimer timer;
    for (auto _ : AState) {
        timer.Time([&] { sheet.SetNumber(0, 0, ++chain.Start); });
        if (!IsRecalculated(chain, length)) {
            AState.SkipWithError("the change left the chain's last link uncalculated");
            return;
        }
    }
    AState.SetComplexityN(length);
    ReportPeer(AState, timer.PerIteration(AState),
               HyperFormulaMs({QStringLiteral("chain"), QString::number(length)}), "hyperformula");
}
BENCHMARK(BM_RecalcChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Repetitions(3);

// B1..B100000 all read A1. The warm benchmark changes A1 again and again;
// the first-change one times only the first change after the formulas were
// set, building a fresh sheet outside the timing for each iteration.
constexpr std::int32_t ManyDependents = 100000;

void FillManyDependents(TRecalcSheet &ASheet)
{
    ASheet.SetNumber(0, 0, 0);
    for (std::int32_t row = 0; row < ManyDependents; ++row)
        ASheet.SetFormula(1, row, QStringLiteral("A1+%1").arg(row));
}

void BM_RecalcManyDependents(benchmark::State &AState)
{
    TRecalcSheet sheet;
    FillManyDependents(sheet);
    long double value = 0;
    TCallTimer timer;
    for (auto _ : AState)
        timer.Time([&] { sheet.SetNumber(0, 0, ++value); });
    ReportPeer(AState, timer.PerIteration(AState), HyperFormulaMs({QStringLiteral("fanout")}), "hyperformula");
}
BENCHMARK(BM_RecalcManyDependents)->Unit(benchmark::kMillisecond);

void BM_RecalcManyDependentsFirstChange(benchmark::State &AState)
{
    TCallTimer timer;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto sheet = std::make_unique<TRecalcSheet>();
        FillManyDependents(*sheet);
        AState.ResumeTiming();
        timer.Time([&] { sheet->SetNumber(0, 0, 1); });
        AState.PauseTiming();
        sheet.reset();
        AState.ResumeTiming();
    }
    ReportPeer(AState, timer.PerIteration(AState), HyperFormulaMs({QStringLiteral("fanout-first")}), "hyperformula");
}
BENCHMARK(BM_RecalcManyDependentsFirstChange)->Unit(benchmark::kMillisecond)->Iterations(3);

// SUM over a 100 x 100 area of numbers, one evaluation per iteration.
void BM_SumOverArea(benchmark::State &AState)
{
    TRecalcSheet sheet;
    for (std::int32_t row = 0; row < 100; ++row) {
        for (std::int32_t col = 0; col < 100; ++col)
            sheet.Cell(col, row)->SetAsFloat(row + col);
    }
    TGxTokenQueue tokens;
    sheet.Engine.Compile(QStringLiteral("SUM(A1:CV100)"), tokens, 0, true);
    TGxFormulaValue result;
    for (auto _ : AState) {
        sheet.Engine.Execute(tokens, result, TGxSheetCellCoord{0, 200, 0}, false);
        benchmark::DoNotOptimize(result.VNumber);
    }
}
BENCHMARK(BM_SumOverArea)->Unit(benchmark::kMicrosecond);

} // namespace
