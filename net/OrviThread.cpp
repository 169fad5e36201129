#include "OrviThread.h"

#include <Exception.h>

void TOrviTask::Execute()
{
    if (CanExecute()) {
        try {
            DoExecute();
            if (OnFinish && CanCallBack())
                OnFinish(this);
        } catch (const Exception &E) {
            HandleError(E);
        }
    }
    if (OnExit && CanCallBack())
        OnExit(this);
}

TOrviThread::TOrviThread(const TspRef<IOrviCallBackControllor> &ACallBackControllor)
    : FCallBackControllor(ACallBackControllor)
{
}

TOrviThread::~TOrviThread()
{
    WaitFor();
}

void TOrviThread::Start()
{
    if (!FThread.joinable())
        FThread = std::thread([this] { Execute(); });
}

void TOrviThread::WaitFor()
{
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

bool TOrviThread::Deliver(const std::function<void()> &ADeliver)
{
    if (!FCallBackControllor || !FCallBackControllor->GetAllowCallBack())
        return false;
    ADeliver();
    return true;
}
