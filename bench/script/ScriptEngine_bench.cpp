// The script engine on the paths every client event takes: a cached
// condition over a bound object, compiling texts seen once, and making an
// engine (every code block makes one).

#include "OrviScriptEngine.h"
#include "BenchOrder.h"
#include "GxFormulaName.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_CachedCalcBool(benchmark::State &AState)
{
    TBenchOrder order;
    TOrviScriptEngine engine;
    engine.AddObject(QStringLiteral("订单"), &order);
    const QString condition = QStringLiteral("订单.数量 > 10 AND 订单.单价 < 100");
    for (auto _ : AState)
        benchmark::DoNotOptimize(engine.CalcBool(condition));
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_CachedCalcBool);

void BM_CompileDistinct(benchmark::State &AState)
{
    constexpr int Distinct = 10000;
    std::vector<QString> texts;
    texts.reserve(Distinct);
    for (int i = 0; i < Distinct; ++i)
        texts.push_back(QStringLiteral("订单.数量 * %1 + ROUND(订单.单价 / 3, 2) > %2").arg(i % 97).arg(i));
    TBenchOrder order;
    for (auto _ : AState) {
        TOrviScriptEngine engine;
        engine.AddObject(QStringLiteral("订单"), &order);
        for (const QString &text : texts)
            benchmark::DoNotOptimize(engine.CalcBool(text));
    }
    AState.SetItemsProcessed(AState.iterations() * Distinct);
}
BENCHMARK(BM_CompileDistinct)->Unit(benchmark::kMillisecond);

void BM_EngineCreate(benchmark::State &AState)
{
    for (auto _ : AState) {
        TOrviScriptEngine engine;
        benchmark::DoNotOptimize(engine.Names().Count());
    }
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_EngineCreate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
