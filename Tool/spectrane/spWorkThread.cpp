#include "spWorkThread_p.h"

#include "spGuardedCall_p.h"
#include "spTaskService.h"

#include <ThreadCounter.h>

#include <QtCore/QDebug>

#include <system_error>

namespace {

thread_local const IThreadPoolSupport *tPool = nullptr;

void RunTask(IThreadPoolSupport &APool, IThreadTask *ATask)
{
    if (!Supports<IThreadSuspendTask>(ATask)) {
        GuardedExecute(ATask, &APool);
        return;
    }
    APool.BusyEnter();
    GuardedExecute(ATask, &APool);
    APool.BusyLeave();
}

void WorkLoop(TspRef<IThreadPoolSupport> APool, TspWorkerKind AKind)
{
    tPool = APool.get();
    while (AKind == TspWorkerKind::Permanent ? APool->WaitTask() : APool->TryTask()) {
        if (const auto task = APool->PopTask())
            RunTask(*APool, task.get());
    }
    tPool = nullptr;
}

} // namespace

bool TspWorkThread::Start(TspRef<IThreadPoolSupport> APool, std::shared_ptr<plat::TThreadCounter> AThreads,
                          TspWorkerKind AKind)
{
    // Counted before the thread exists, so that WorkerCount and Terminate
    // never miss a worker that has not been scheduled yet.
    AThreads->Enter();
    try {
        AThreads->Keep(std::thread([pool = std::move(APool), threads = AThreads, AKind]() mutable {
            WorkLoop(std::move(pool), AKind);
            threads->Leave();
        }));
        return true;
    } catch (const std::system_error &e) {
        AThreads->Leave();
        qWarning("Could not start a worker thread: %s", e.what());
        return false;
    }
}

bool TspWorkThread::IsWorkerOf(const IThreadPoolSupport *APool)
{
    return tPool == APool;
}
