#pragma once
// Tasks for the task service tests: they log what happens to them in a
// shared, thread-safe log, and can be held on a gate until the test lets
// them go.

#include "LineLog.h"
#include "spCustomTask.h"
#include "spTaskService.h"

#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

// Logs "<name>" when run and "cancel <name>" when cancelled; tasks with the
// same key are the same task. Run, when set, is called inside Execute.
class TProbeTask : public TspCustomTask
{
public:
    TProbeTask(quilltest::TLineLog &ALog, QString AName, int AKey = 0)
        : FLog(ALog), FName(std::move(AName)), FKey(AKey)
    {
    }

    void Execute(ITaskService *ATaskService) override
    {
        FThread = std::this_thread::get_id();
        if (Run)
            Run(ATaskService);
        FLog.Add(FName);
        ++FRuns;
    }
    void Cancel() override
    {
        FLog.Add("cancel " + FName);
        ++FCancels;
    }
    bool IsSameObject(TspCustomObject *AObj) override
    {
        FCompared = true;
        auto *other = dynamic_cast<TProbeTask *>(AObj);
        return other && FKey != 0 && other->FKey == FKey;
    }

    std::function<void(ITaskService *)> Run;
    std::atomic<std::thread::id> FThread{};
    std::atomic<int> FRuns{0};
    std::atomic<int> FCancels{0};
    std::atomic<bool> FCompared{false};

protected:
    quilltest::TLineLog &FLog;
    QString FName;
    int FKey;
};

class TGUIProbeTask : public TProbeTask, public IThreadGUITask
{
public:
    using TProbeTask::TProbeTask;
};

class TRequisiteProbeTask : public TProbeTask, public IRequisiteTask
{
public:
    using TProbeTask::TProbeTask;
};

class TRequisiteGUIProbeTask : public TProbeTask, public IRequisiteTask, public IThreadGUITask
{
public:
    using TProbeTask::TProbeTask;
};

// Holds tasks inside their Execute until released, counting those that arrived.
class TGate
{
public:
    void Pass()
    {
        ++FArrived;
        FOpen.acquire();
    }
    void Release(int ACount) { FOpen.release(ACount); }
    int Arrived() const { return FArrived; }

private:
    std::counting_semaphore<> FOpen{0};
    std::atomic<int> FArrived{0};
};
