// Script functions on the paths templates take: a cached expression calling
// a function with numbers, one handing it an engine object to read, loading
// a script's functions into a new engine (every code block makes one), and
// compiling a large script.

#include "BenchOrder.h"
#include "OrviCustomScript.h"
#include "OrviScriptEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Evaluates the cached AExpression calling a function of AScript, with the
// order bound.
void RunCachedCall(benchmark::State &AState, const QString &AScript, const QString &AExpression)
{
    TOrviCustomScript script(AScript);
    TBenchOrder order;
    TOrviScriptEngine engine;
    engine.AddObject(QStringLiteral("订单"), &order);
    script.LoadFuncs(engine.UserFunctions());
    for (auto _ : AState)
        benchmark::DoNotOptimize(engine.CalcExpression(AExpression));
    AState.SetItemsProcessed(AState.iterations());
}

void BM_ScriptFuncCall(benchmark::State &AState)
{
    RunCachedCall(AState, QStringLiteral("function 折扣(a, r) { return a * r; }"), QStringLiteral("折扣(订单.数量, 0.9)"));
}
BENCHMARK(BM_ScriptFuncCall);

void BM_ScriptFuncObject(benchmark::State &AState)
{
    RunCachedCall(AState, QStringLiteral("function 取数量(o) { return o.数量; }"), QStringLiteral("取数量(订单)"));
}
BENCHMARK(BM_ScriptFuncObject);

// A script of AFunctions small functions of two parameters.
QString ScriptOf(int AFunctions)
{
    QString text;
    for (int i = 0; i < AFunctions; ++i)
        text += QStringLiteral("// 计税\n"
                               "function 计算%1(amount, rate) {\n"
                               "    var tax = amount * 0.13;\n"
                               "    return rate > 1 ? amount + tax : amount * rate + tax;\n"
                               "}\n")
                    .arg(i);
    return text;
}

void BM_LoadScriptFuncs(benchmark::State &AState)
{
    const TOrviCustomScript script(ScriptOf(20));
    for (auto _ : AState) {
        AState.PauseTiming();
        {
            TOrviScriptEngine engine;
            AState.ResumeTiming();
            script.LoadFuncs(engine.UserFunctions());
            AState.PauseTiming();
        }
        AState.ResumeTiming();
    }
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_LoadScriptFuncs)->Unit(benchmark::kMicrosecond);

void BM_InitScript(benchmark::State &AState)
{
    const QString text = ScriptOf(200);
    TOrviCustomScript script;
    for (auto _ : AState) {
        script.InitScript(text);
        benchmark::DoNotOptimize(script.Count());
    }
    AState.SetBytesProcessed(AState.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_InitScript)->Unit(benchmark::kMillisecond);

} // namespace
