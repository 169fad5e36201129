#pragma once
// The state of one login and the schedule that asks the main client for a
// new login while one is needed.
//
// A state starts logged in and is logged out either by a newer login
// (Loginout) or because the link broke or the session expired (Relogin,
// which also sets "relogin needed"). It never logs in again: a new login
// object makes a new state. The logged-out flag is guarded by the state's
// lock; "relogin needed" is changed only by compare-and-exchange, since the
// trigger reads it on workers without the lock.

#include "spLockCustom.h"
#include "spSvcScheduled.h"

#include <atomic>
#include <cstdint>

class IOrviService;

class IOrviLoginState : public virtual IInterface
{
public:
    virtual bool IsLogined() = 0;
    virtual void Relogin() = 0;
};

class IOrviLoginState2 : public virtual IOrviLoginState
{
public:
    virtual void Loginout() = 0;
    virtual bool NeedRelogin() = 0;
};

class TOrviLoginState final : public TspLockCustom, public IOrviLoginState2
{
public:
    bool IsLogined() override;
    // Asks the main client for a new login at once and then every minute
    // (once, without a scheduled-trigger service); nothing once logged out.
    void Relogin() override;
    void Loginout() override;
    bool NeedRelogin() override { return FNeedRelogin.load() != 0; }

private:
    bool FLoginouted = false;
    std::atomic<std::int32_t> FNeedRelogin{0};
};

// Fires at once and then every 60 seconds while its state needs a relogin.
class TspReloginTrigger final : public TspCustomTask, public ITriggerSupport
{
public:
    static constexpr std::int64_t Interval = 60000;

    TspReloginTrigger(IOrviService *AService, IOrviLoginState2 *ALoginState);

    bool Activate(std::int64_t ANow) override;
    bool NextFire() override;
    std::int64_t FireTime() override { return FNextFireTime; }
    void Execute(ITaskService *ATaskService) override;
    void Cancel() override {}

private:
    TspRef<IOrviLoginState2> FLoginState;
    TspRef<IOrviService> FService;
    std::int64_t FNextFireTime = 0;
};
