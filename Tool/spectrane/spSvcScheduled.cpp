#include "spSvcScheduled.h"

#include "spDateTime.h"
#include "spGuardedCall_p.h"
#include "spLocked_p.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <mutex>

namespace {

std::mutex gScheduledServiceLock;
TspSvcScheduled *gScheduledService = nullptr;

} // namespace

TspExpireTask::TspExpireTask(ITriggerSupport2 *ATrigger) : FTrigger(ATrigger)
{
}

void TspExpireTask::Expire(ITaskService *ATaskService, ITriggerSupport *ATrigger)
{
    auto *trigger = Supports<ITriggerSupport2>(ATrigger);
    if (trigger && ATaskService)
        ATaskService->PushTask(spNew<TspExpireTask>(trigger).get(), spTaskType::Append);
}

void TspExpireTask::Execute(ITaskService *ATaskService)
{
    FTrigger->Expired(ATaskService);
}

TspSvcScheduled::TspSvcScheduled(ITaskService *ATaskService) : FTaskService(ATaskService)
{
    plat::RegisterTimeChangeNotice(Handle());
    std::lock_guard guard(gScheduledServiceLock);
    gScheduledService = this;
}

TspSvcScheduled::~TspSvcScheduled()
{
    {
        std::lock_guard guard(gScheduledServiceLock);
        if (gScheduledService == this)
            gScheduledService = nullptr;
    }
    plat::UnregisterTimeChangeNotice(Handle());
    ClearTrigger();
}

TspRef<IScheduledService> TspSvcScheduled::GetService()
{
    std::lock_guard guard(gScheduledServiceLock);
    return TspRef<IScheduledService>(gScheduledService);
}

std::int64_t TspSvcScheduled::Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return TspDateTime::UnixEpochMSecs + now.toMSecsSinceEpoch() + std::int64_t(now.offsetFromUtc()) * 1000;
}

void TspSvcScheduled::ClearTrigger()
{
    TTriggers triggers;
    {
        TspLocked locked(*this);
        StopTimer();
        triggers.swap(FTriggers);
    }
    for (const auto &trigger : triggers)
        GuardedCancel(trigger.get());
}

void TspSvcScheduled::AddTrigger(ITriggerSupport *ATrigger)
{
    if (!ATrigger)
        return;
    if (!ATrigger->Activate(Now())) {
        TspExpireTask::Expire(FTaskService.get(), ATrigger);
        return;
    }
    TTriggers due;
    {
        TspLocked locked(*this);
        RemoveSame(ATrigger);
        Insert(ATrigger);
        due = CheckTriggers();
    }
    Fire(due);
}

bool TspSvcScheduled::RemoveTrigger(ITriggerSupport *ATrigger)
{
    TTriggers due;
    bool removed = false;
    {
        TspLocked locked(*this);
        removed = RemoveSame(ATrigger);
        if (removed)
            due = CheckTriggers();
    }
    Fire(due);
    return removed;
}

void TspSvcScheduled::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case plat::WM_TIMER: {
        TTriggers due;
        {
            TspLocked locked(*this);
            due = CheckTriggers();
        }
        Fire(due);
        break;
    }
    case plat::WM_TIMECHANGE:
        ClockChanged();
        break;
    default:
        TspHandleLockCustom::Dispatch(AMessage);
    }
}

bool TspSvcScheduled::RemoveSame(ITriggerSupport *ATrigger)
{
    auto *obj = Supports<IObjectSupport>(ATrigger);
    if (!obj)
        return false;
    const auto it = std::find_if(FTriggers.begin(), FTriggers.end(),
                                 [obj](const auto &AListed) { return obj->IsSame(AListed.get()); });
    if (it == FTriggers.end())
        return false;
    FTriggers.erase(it);
    return true;
}

void TspSvcScheduled::Insert(TspRef<ITriggerSupport> ATrigger)
{
    const auto at = std::upper_bound(FTriggers.begin(), FTriggers.end(), ATrigger->FireTime(),
                                     [](std::int64_t ATime, const auto &AListed) { return ATime < AListed->FireTime(); });
    FTriggers.insert(at, std::move(ATrigger));
}

TspSvcScheduled::TTriggers TspSvcScheduled::CheckTriggers()
{
    StopTimer();
    const std::int64_t now = Now();
    TTriggers due;
    while (!FTriggers.empty() && FTriggers.front()->FireTime() <= now) {
        due.push_back(std::move(FTriggers.front()));
        FTriggers.pop_front();
    }
    for (const auto &trigger : due) {
        if (AdvancePast(trigger.get(), now))
            Insert(trigger);
    }
    if (!FTriggers.empty()) {
        const std::int64_t delay = std::clamp<std::int64_t>(FTriggers.front()->FireTime() - now, 0, MaxTimerDelay);
        plat::SetTimer(Handle(), TimerId, static_cast<plat::UINT>(delay));
        FTimer = TimerId;
    }
    return due;
}

// Outside the lock: a GUI trigger pushed from a worker waits for the main
// thread, which may itself be waiting for the lock in the timer message.
void TspSvcScheduled::Fire(const TTriggers &ATriggers)
{
    if (!FTaskService)
        return;
    for (const auto &trigger : ATriggers)
        FTaskService->PushTask(trigger.get(), spTaskType::Urgent);
}

// Missed fire times (after the computer slept) are skipped: the trigger fires
// once and moves to its first time after ANow. A trigger whose next time does
// not move forward stops the skipping, so it cannot hold the service forever.
bool TspSvcScheduled::AdvancePast(ITriggerSupport *ATrigger, std::int64_t ANow)
{
    std::int64_t previous = ATrigger->FireTime();
    while (ATrigger->NextFire()) {
        const std::int64_t next = ATrigger->FireTime();
        if (next > ANow || next <= previous)
            return true;
        previous = next;
    }
    return false;
}

void TspSvcScheduled::StopTimer()
{
    if (FTimer == 0)
        return;
    plat::KillTimer(Handle(), FTimer);
    FTimer = 0;
}

void TspSvcScheduled::ClockChanged()
{
    TTriggers due;
    {
        TspLocked locked(*this);
        if (FTriggers.empty())
            return;
        StopTimer();
        const std::int64_t now = Now();
        for (auto &trigger : std::exchange(FTriggers, {})) {
            if (trigger->Activate(now))
                Insert(std::move(trigger));
            else
                TspExpireTask::Expire(FTaskService.get(), trigger.get());
        }
        if (!FTriggers.empty())
            due = CheckTriggers();
    }
    Fire(due);
}
