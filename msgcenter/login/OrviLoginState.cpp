#include "OrviLoginState.h"

#include "OrviLocked.h"
#include "OrviService.h"

bool TOrviLoginState::IsLogined()
{
    TOrviLocked locked(*this);
    return !FLoginouted;
}

void TOrviLoginState::Relogin()
{
    TOrviLocked locked(*this);
    if (FLoginouted)
        return;
    std::int32_t expected = 0;
    FNeedRelogin.compare_exchange_strong(expected, 1);
    FLoginouted = true;
    const TspRef<IOrviService> link = TOrviService::GetService();
    if (!link)
        return;
    if (const TspRef<IScheduledService> scheduled = TspSvcScheduled::GetService())
        scheduled->AddTrigger(spNew<TspReloginTrigger>(link.get(), this).get());
    else
        link->VIPRelogin();
}

void TOrviLoginState::Loginout()
{
    std::int32_t expected = 1;
    FNeedRelogin.compare_exchange_strong(expected, 0);
    TOrviLocked locked(*this);
    FLoginouted = true;
}

TspReloginTrigger::TspReloginTrigger(IOrviService *AService, IOrviLoginState2 *ALoginState)
    : FLoginState(ALoginState), FService(AService)
{
}

bool TspReloginTrigger::Activate(std::int64_t ANow)
{
    if (!FLoginState->NeedRelogin())
        return false;
    if (FNextFireTime == 0)
        FNextFireTime = ANow;
    while (FNextFireTime > ANow)
        FNextFireTime -= Interval;
    while (FNextFireTime < ANow)
        FNextFireTime += Interval;
    return true;
}

bool TspReloginTrigger::NextFire()
{
    if (!FLoginState->NeedRelogin())
        return false;
    FNextFireTime += Interval;
    return true;
}

void TspReloginTrigger::Execute(ITaskService *)
{
    if (FLoginState->NeedRelogin())
        FService->VIPRelogin();
}
