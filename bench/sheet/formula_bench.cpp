// Compiling and rendering a typical formula. The program's main is in
// styles_bench.cpp (one per benchmark program).

#include "GxArea.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Mixes an area, single cells, nested calls, numbers and a string in one text. It has just one
// area, which TBenchHost relies on.
const QString Formula = QStringLiteral("SUM(A1:B10)*2+IF(C1>0,ROUND(D1/3,2),\"x\")");

// Carries only its coordinates, which is what the engine's reference handler has to supply here;
// no cell content is set up.
class TBenchCell : public TGxValue
{
public:
    TBenchCell(int ACol, int ARow) : FCol(ACol), FRow(ARow) {}
    std::int32_t GetClientCol() const override { return FCol; }
    std::int32_t GetClientRow() const override { return FRow; }

private:
    int FCol, FRow;
};

class TBenchArea : public TGxArea
{
public:
    explicit TBenchArea(const TGxAreaRecord &ARect) : FRect(ARect) {}
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &) const override { return false; }

private:
    TGxAreaRecord FRect;
};

// Cells and one area kept for the whole run, as a grid keeps them.
struct TBenchHost
{
    // Both handlers capture this, so a host must stay at the address where it was constructed;
    // copying or moving it would leave them pointing at the old object.
    TBenchHost()
    {
        Engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            // Indexing the map inserts an empty pointer for a new coordinate, which is then
            // filled. Later requests for that coordinate get the same object, so repeated compiles
            // do not pay for new cells.
            auto &cell = Cells[{ACol, ARow}];
            if (!cell)
                cell = std::make_unique<TBenchCell>(ACol, ARow);
            AObj = cell.get();
        };
        Engine.OnGetAreaObject = [this](std::int32_t, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            // The first rectangle asked for is kept and handed out for every later request,
            // whatever its ARect. A formula with two different areas would need a store keyed by
            // rectangle, as the cells have.
            if (!Area)
                Area = std::make_unique<TBenchArea>(ARect);
            AObj = Area.get();
        };
    }

    TGxGridCalcExpress Engine;
    std::map<std::pair<int, int>, std::unique_ptr<TBenchCell>> Cells;
    std::unique_ptr<TBenchArea> Area;
};

void BM_CompileFormula(benchmark::State &AState)
{
    TBenchHost host;
    // Declared after the host, so it is destroyed first, while the host's cells and area still
    // exist.
    TGxTokenQueue queue;
    for (auto _ : AState) {
        host.Engine.Compile(Formula, queue, 0, true);
        benchmark::DoNotOptimize(queue.Size());
    }
}
BENCHMARK(BM_CompileFormula)->Iterations(100000);

void BM_BuildFormula(benchmark::State &AState)
{
    TBenchHost host;
    TGxTokenQueue queue;
    // Compiled once outside the loop, so only turning the queue back into text is timed.
    host.Engine.Compile(Formula, queue, 0, true);
    for (auto _ : AState)
        benchmark::DoNotOptimize(host.Engine.BuildFormula(queue));
}
BENCHMARK(BM_BuildFormula)->Iterations(100000);

} // namespace
