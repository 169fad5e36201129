// GUI tasks that worker threads hand to a business view: 10,000 tasks pushed
// from 4 threads, all run on the main thread in each thread's order (goal
// ≤ 0.5 s).

#include "../sheet/BenchApplication.h"
#include "OrviBizView.h"
#include "OrviBizViewTask.h"
#include "OrviGuiTaskList.h"
#include "OrviNetResponse.h"

#include <JsonNode.h>

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

class TBenchView : public TOrviBizView
{
protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// Where each pusher's tasks have got to.
struct TProgress
{
    std::vector<int> Next;
    int Done = 0;
    bool Ordered = true;
};

// Tasks are constructed on the pusher threads but share one TProgress by reference. It has neither
// lock nor atomics, so DoExecute may touch it only because every task runs on the main thread.
class TStepTask : public TOrviBizViewGuiTask
{
public:
    TStepTask(const TspRef<IOrviBizViewTaskContext> &AContext, TProgress &AProgress, int APusher, int ASeq)
        : TOrviBizViewGuiTask(AContext), FProgress(AProgress), FPusher(APusher), FSeq(ASeq)
    {
    }

protected:
    void DoExecute() override
    {
        // Ordered latches: with Next[2] at 2, a task of pusher 2 carrying FSeq 3 turns it false,
        // and no later task can turn it back.
        FProgress.Ordered = FProgress.Ordered && FProgress.Next[FPusher] == FSeq;
        FProgress.Next[FPusher] = FSeq + 1;
        ++FProgress.Done;
    }

private:
    TProgress &FProgress;
    int FPusher;
    int FSeq;
};

void BM_GuiTaskPush(benchmark::State &AState)
{
    constexpr int Pushers = 4, Tasks = 10000;
    BenchApplication();
    TBenchView view;
    for (auto _ : AState) {
        TProgress progress{std::vector<int>(Pushers, 0)};
        const TspRef<IOrviBizViewTaskContext> context = spNew<TOrviBizViewTaskContext>(view, QStringLiteral("bench"));
        std::vector<std::thread> pushers;
        for (int pusher = 0; pusher < Pushers; ++pusher)
            pushers.emplace_back([&, pusher] {
                // Each pusher adds 10000 / 4 = 2500 tasks. Tasks must stay divisible by Pushers,
                // or Done never reaches Tasks and the loop below never ends.
                for (int seq = 0; seq < Tasks / Pushers; ++seq)
                    context->AddGUITask(spNew<TStepTask>(context, progress, pusher, seq), TOrviGuiTaskList::gtAppend);
            });
        // The main thread runs tasks while the pushers are still adding them. The joins come
        // after, yet before progress and context go out of scope, since the threads hold both by
        // reference.
        while (progress.Done < Tasks)
            QCoreApplication::processEvents();
        for (std::thread &pusher : pushers)
            pusher.join();
        if (!progress.Ordered)
            AState.SkipWithError("a pusher's tasks ran out of order");
    }
    AState.SetItemsProcessed(std::int64_t(AState.iterations()) * Tasks);
}
BENCHMARK(BM_GuiTaskPush)->Unit(benchmark::kMillisecond);

} // namespace
