#pragma once
// Scheduled triggers: the service keeps its triggers sorted by their next
// fire time and drives them from one window timer that is always set for
// the earliest. A due trigger is pushed onto the task service, which runs
// its action on a worker. Times are local date-times in time-stamp
// milliseconds (see spDateTime.h).

#include "spCustomTask.h"
#include "spHandleCustom.h"
#include "spTaskService.h"

#include <cstdint>
#include <deque>

// A trigger is a task whose Execute is its action and whose Cancel tells it
// that it was dropped. It computes its own fire times.
class ITriggerSupport : public virtual IThreadTask
{
public:
    // Told the current time when the trigger is added and after a system clock
    // change; true while the trigger wants to fire. Sets or re-aligns the fire time.
    virtual bool Activate(std::int64_t ANow) = 0;
    // Called after a firing: moves to the following fire time; false when there is none.
    virtual bool NextFire() = 0;
    virtual std::int64_t FireTime() = 0;
};

class ITriggerSupport2 : public virtual ITriggerSupport
{
public:
    // Told, on a worker, that the trigger was found inactive.
    virtual void Expired(ITaskService *ATaskService) = 0;
};

class IScheduledService : public virtual IInterface
{
public:
    // Cancels and drops every trigger.
    virtual void ClearTrigger() = 0;
    // A trigger IsSame as a listed one replaces it; a trigger that is already
    // due fires at once. A nil trigger is ignored.
    virtual void AddTrigger(ITriggerSupport *ATrigger) = 0;
    // Drops, without cancelling, the listed trigger IsSame as ATrigger; false
    // when none was, or ATrigger cannot compare itself.
    virtual bool RemoveTrigger(ITriggerSupport *ATrigger) = 0;
};

// Tells a trigger on a worker that it expired. Being requisite, it still runs
// when the task service is cleared or terminated.
class TspExpireTask final : public TspCustomTask, public IRequisiteTask
{
public:
    explicit TspExpireTask(ITriggerSupport2 *ATrigger);
    // Pushes an expire task for ATrigger when it supports ITriggerSupport2.
    static void Expire(ITaskService *ATaskService, ITriggerSupport *ATrigger);
    void Execute(ITaskService *ATaskService) override;

private:
    TspRef<ITriggerSupport2> FTrigger;
};

// The list and the timer change only under the object's lock. Triggers may be
// added and removed from any thread; the timer and the clock-change notice
// arrive on the thread that created the service (the main thread).
class TspSvcScheduled final : public TspHandleLockCustom, public IScheduledService
{
public:
    // Becomes the process-wide instance.
    explicit TspSvcScheduled(ITaskService *ATaskService);
    ~TspSvcScheduled() override;

    void ClearTrigger() override;
    void AddTrigger(ITriggerSupport *ATrigger) override;
    bool RemoveTrigger(ITriggerSupport *ATrigger) override;

    void Dispatch(plat::TMessage &AMessage) override;

    // The most recently created live instance, or none.
    static TspRef<IScheduledService> GetService();
    // The current local date-time in time-stamp milliseconds.
    static std::int64_t Now();

    static constexpr std::uintptr_t TimerId = 1;
    // The longest delay the window timer takes, about 24.8 days.
    static constexpr std::int64_t MaxTimerDelay = 2147483647;

private:
    using TTriggers = std::deque<TspRef<ITriggerSupport>>;

    bool RemoveSame(ITriggerSupport *ATrigger);
    void Insert(TspRef<ITriggerSupport> ATrigger);
    // Under the lock: moves the due triggers on, sets the timer for the next
    // one and returns the due ones, to be fired once the lock is left.
    TTriggers CheckTriggers();
    void Fire(const TTriggers &ATriggers);
    bool AdvancePast(ITriggerSupport *ATrigger, std::int64_t ANow);
    void StopTimer();
    void ClockChanged();

    TspRef<ITaskService> FTaskService;
    // Ascending fire times; among equal times, earlier additions first.
    TTriggers FTriggers;
    std::uintptr_t FTimer = 0;
};
