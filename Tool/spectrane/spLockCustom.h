#pragma once
// A reporting object with its own re-entrant lock. The lock is a member of
// this base, so it exists before any descendant's constructor runs and after
// its destructor: descendants may lock in both.

#include "spCustomObject.h"

#include <Window.h>

#include <mutex>

class ILockSupport : public virtual IInterface
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Runs the object's handler for AMsg under the lock (how other threads
    // run a message handler of a service object) and returns its result.
    virtual plat::LRESULT LockedDispatch(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) = 0;
};

class TspLockCustom : public TspCustomObject, public ILockSupport
{
public:
    void Lock() override { FLock.lock(); }
    void Unlock() override { FLock.unlock(); }
    plat::LRESULT LockedDispatch(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) override;

protected:
    TspLockCustom() = default;

private:
    std::recursive_mutex FLock;
};
