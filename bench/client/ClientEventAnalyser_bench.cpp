// One client event handler of 100 condition blocks, each with the
// pre-condition "订单.数量>0" and 3 steps of a kind that does nothing, run
// by the event analyser with a fresh context and engine per block (goal
// ≤ 10 ms a run).

#include "../sheet/BenchApplication.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizView.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventAnalyser.h"
#include "OrviClientEventHandler.h"
#include "OrviCodeBlockContext.h"
#include "OrviProcedureHandler.h"
#include "OrviProcedurePerformer.h"
#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"

#include <GxFormulaValue.h>

#include <benchmark/benchmark.h>

#include <deque>

namespace {

// "订单" of the contexts: its "数量" is 5.
class TBenchOrder : public TOrviScriptObject
{
public:
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption != u"数量")
            return TOrviScriptObject::GetPropValue(APropCaption, AResult);
        SetFormulaNumber(AResult, 5);
    }
};

class TBenchAnalyserView : public TOrviBizView
{
public:
    // Each call builds a new context and puts "订单" into its engine, the name that the blocks'
    // pre-condition looks up. The engine gets the address of FOrder, a member, so the view has to
    // outlive the contexts it makes.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        const auto context = spNew<TOrviCodeBlockContext>(this, AEventArgs, TOrviEventArgsInEngine::Yes);
        context->GetScriptEngine().AddObject(QStringLiteral("订单"), &FOrder);
        return context;
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    TBenchOrder FOrder;
};

// The cheapest step possible: its executor ignores the parameters and reports success, so the
// measured time is that of the machinery around a step.
class TBenchNoOpProcedure : public TOrviProcedureKind<TBenchNoOpProcedure>
{
public:
    TOrviScopes Scopes() const override { return 0; }
    QString ClassName() const override { return QStringLiteral("TBenchNoOpProcedure"); }
    QString GetName() const override { return QStringLiteral("benchNoOp"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override { return spNew<TExecutor>(); }

private:
    class TExecutor : public TOrviBizProcessBaseExecutor
    {
    protected:
        bool DoExecute(TOrviParamValueList *) override { return true; }
    };
};

class TBenchPerformer : public TOrviProcedurePerformer
{
public:
    // Passing no parameter list is fine here because TExecutor::DoExecute never reads it.
    bool Execute(TOrviClientProcedure &AProcedure) override { return PrepareExecutor(AProcedure)->Execute(nullptr); }
};

class TBenchHandler : public TOrviProcedureHandler
{
public:
    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override
    {
        return RunPerformer(std::make_unique<TBenchPerformer>(), AProcedure, ANextProc, AContext);
    }
};

// The analyser asks for a TBenchHandler, which runs each step through a new TBenchPerformer, which
// in turn prepares the step's executor and executes it.
class TBenchAnalyser : public TOrviClientEventAnalyser
{
public:
    using TOrviClientEventAnalyser::TOrviClientEventAnalyser;
    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override
    {
        return std::make_unique<TBenchHandler>();
    }
};

void BM_RunEventHandler(benchmark::State &AState)
{
    BenchApplication();
    TBenchAnalyserView view;
    TBenchAnalyser analyser(view);
    // The handler is given the blocks' addresses, so they must not move: the deque is made at its
    // full size and never grows. Declared before the handler, it is also destroyed after it.
    std::deque<TOrviConditionCodeBlock> blocks(100);
    TOrviOpenFormEventHandler handler;
    for (TOrviConditionCodeBlock &block : blocks) {
        // "数量" is 5, so 5 > 0 holds for each block and a run goes through 100 x 3 = 300 steps. A
        // condition that failed would leave the steps unmeasured.
        block.PreConidition = QStringLiteral("订单.数量>0");
        for (int step = 0; step < 3; ++step)
            block.AddProcedure(std::make_unique<TBenchNoOpProcedure>());
        handler.Add(&block);
    }
    // Blocks and handler are built once, outside the timed loop; only the run itself is measured.
    for (auto _ : AState)
        if (!analyser.RunEventHandler(handler, nullptr))
            AState.SkipWithError("a block stopped the run");
    // Items are blocks, not steps: 10 iterations count as 1000 items.
    AState.SetItemsProcessed(std::int64_t(AState.iterations()) * 100);
}
BENCHMARK(BM_RunEventHandler)->Unit(benchmark::kMillisecond);

} // namespace
