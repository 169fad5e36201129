#pragma once
// Small task and thread classes of background work. A TOrviTask runs its
// work and reports the end through callbacks; a TOrviCaller is shared by a
// requester and the threads working for it, so that results of superseded
// work are dropped (AllowCallBack false).

#include "OrviThreadIntfs.h"
#include "spInterfacedObject.h"

#include <atomic>
#include <functional>
#include <thread>

class Exception;

class TOrviTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    using TNotifyEvent = std::function<void(TOrviTask *)>;

    // Runs DoExecute when allowed; after a normal end OnFinish, after an
    // Exception HandleError; OnExit in both cases. The callbacks only when
    // the callback permission is given.
    void Execute() override;

    TNotifyEvent OnFinish;
    TNotifyEvent OnExit;

protected:
    virtual void DoExecute() = 0;
    virtual void HandleError(const Exception &E) = 0;
    virtual bool CanCallBack() { return true; }
    virtual bool CanExecute() { return true; }
};

class IOrviCallBackControllor : public virtual IInterface
{
public:
    virtual bool GetAllowCallBack() = 0;
    virtual void SetAllowCallBack(bool AValue) = 0;
};

class TOrviCaller : public TspInterfacedObject, public IOrviCallBackControllor
{
public:
    bool GetAllowCallBack() override { return FAllowCallBack.load(); }
    void SetAllowCallBack(bool AValue) override { FAllowCallBack = AValue; }

private:
    std::atomic<bool> FAllowCallBack{true};
};

// A thread working for a caller; Deliver runs only while the caller still
// wants the result. Start runs Execute once the object is complete; the
// owner waits for it (WaitFor) before freeing it.
class TOrviThread
{
public:
    explicit TOrviThread(const TspRef<IOrviCallBackControllor> &ACallBackControllor);
    virtual ~TOrviThread();
    TOrviThread(const TOrviThread &) = delete;
    TOrviThread &operator=(const TOrviThread &) = delete;

    void Start();
    void WaitFor();

protected:
    virtual void Execute() = 0;
    // Calls ADeliver when the caller allows callbacks; tells whether it did.
    bool Deliver(const std::function<void()> &ADeliver);

private:
    TspRef<IOrviCallBackControllor> FCallBackControllor;
    std::thread FThread;
};
