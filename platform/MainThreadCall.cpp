#include "MainThreadCall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace MainThreadCallImpl {

std::atomic<bool> GQuitting{false};
std::once_flag GWatchOnce;

void MarkQuitting() { GQuitting = true; }

// Connected once: the flag rises when the event loop ends or the
// application object is being destroyed.
void WatchQuit(QCoreApplication *AApp)
{
    std::call_once(GWatchOnce, [AApp] {
        QObject::connect(AApp, &QCoreApplication::aboutToQuit, AApp, &MarkQuitting, Qt::DirectConnection);
        qAddPostRoutine(&MarkQuitting);
    });
}

enum class TCallState { Queued, Running, Done, Dropped };

// Shared by the waiting worker and the queued call; the call marks it
// dropped when the event loop discards it without running it.
struct TCallTicket
{
    std::mutex Lock;
    std::condition_variable Changed;
    TCallState State = TCallState::Queued;

    void Set(TCallState AState)
    {
        {
            const std::lock_guard guard(Lock);
            State = AState;
        }
        Changed.notify_all();
    }
};

class TQueuedCall
{
public:
    TQueuedCall(std::shared_ptr<TCallTicket> ATicket, const std::function<void()> *AWork)
        : FTicket(std::move(ATicket)), FWork(AWork) {}
    TQueuedCall(TQueuedCall &&AOther) noexcept
        : FTicket(std::move(AOther.FTicket)), FWork(AOther.FWork) {}
    TQueuedCall(const TQueuedCall &) = delete;
    ~TQueuedCall()
    {
        if (FTicket)
            FTicket->Set(TCallState::Dropped);
    }

    void operator()()
    {
        const std::shared_ptr<TCallTicket> ticket = std::move(FTicket);
        {
            std::unique_lock guard(ticket->Lock);
            if (ticket->State != TCallState::Queued)
                return;
            ticket->State = TCallState::Running;
        }
        (*FWork)();
        ticket->Set(TCallState::Done);
    }

private:
    std::shared_ptr<TCallTicket> FTicket;
    const std::function<void()> *FWork;
};

// Waits until the call ran or was dropped; a queued call is abandoned once
// the application quits or the deadline passed.
bool AwaitCall(TCallTicket &ATicket, std::optional<std::chrono::steady_clock::time_point> ADeadline)
{
    std::unique_lock guard(ATicket.Lock);
    for (;;) {
        if (ATicket.State == TCallState::Done)
            return true;
        if (ATicket.State == TCallState::Dropped)
            return false;
        if (ATicket.State == TCallState::Queued
            && (GQuitting || (ADeadline && std::chrono::steady_clock::now() >= *ADeadline))) {
            ATicket.State = TCallState::Dropped;
            return false;
        }
        ATicket.Changed.wait_for(guard, std::chrono::milliseconds(20));
    }
}

} // namespace MainThreadCallImpl

namespace plat {

bool RunOnMainThread(const std::function<void()> &AWork, std::optional<std::chrono::milliseconds> ATimeout)
{
    using namespace MainThreadCallImpl;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || GQuitting)
        return false;
    if (QThread::currentThread() == app->thread()) {
        AWork();
        return true;
    }
    WatchQuit(app);
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (ATimeout)
        deadline = std::chrono::steady_clock::now() + *ATimeout;
    auto ticket = std::make_shared<TCallTicket>();
    QMetaObject::invokeMethod(app, TQueuedCall(ticket, &AWork), Qt::QueuedConnection);
    return AwaitCall(*ticket, deadline);
}

} // namespace plat
