#include "Window_p.h"

#include "TimeChange.h"
#include "WindowWidget_p.h"
#include "XProcess_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <unistd.h>

#include <utility>

namespace plat::detail {
namespace {

QString Describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void Report(const TWindowEntry &window, const std::exception_ptr &error)
{
    const ExceptionHook hook = TWindowTable::Instance().HookOf(window);
    if (!hook) {
        qWarning("Window %llx: message handler failed: %s",
                 static_cast<unsigned long long>(window.Handle), qUtf8Printable(Describe(error)));
        return;
    }
    try {
        hook(window.Handle, error);
    } catch (...) {
        qWarning("Window %llx: exception hook failed: %s",
                 static_cast<unsigned long long>(window.Handle),
                 qUtf8Printable(Describe(std::current_exception())));
    }
}

} // namespace

thread_local pid_t tCurrentSender = 0;

void Deliver(const TWindowEntry &window, TMessage &message, pid_t sender)
{
    if (!window.Proc)
        return;
    // Restored afterwards: a handler's own sends may run nested handlers.
    const pid_t outer = std::exchange(tCurrentSender, sender);
    try {
        window.Proc(message);
    } catch (...) {
        message.Result = 0;
        Report(window, std::current_exception());
    }
    tCurrentSender = outer;
}

namespace {

// Queues the message in the owner's inbox and waits for its result; 0 when
// the window is gone.
LRESULT SendAcrossThreads(const std::shared_ptr<TSentMessage> &sent)
{
    const bool queued = TWindowTable::Instance().Locked(sent->Target, [&](const std::shared_ptr<TWindowEntry> &window) {
        return window && window->Owner->Accept(sent);
    });
    if (!queued)
        return 0;
    sent->ReplyTo->AwaitReply(*sent);
    return sent->Message.Result;
}

LRESULT SendToWindow(HWND wnd, TMessage message, pid_t sender)
{
    const auto window = TWindowTable::Instance().Find(wnd);
    if (!window)
        return 0;
    if (!window->Owner->IsCurrentThread())
        return SendAcrossThreads(
            std::make_shared<TSentMessage>(TSentMessage{wnd, message, TThreadQueue::Current(), sender, false, {}}));
    Deliver(*window, message, sender);
    return message.Result;
}

bool PostToWindow(HWND wnd, const TMessage &message, pid_t sender)
{
    return TWindowTable::Instance().Locked(wnd, [&](const std::shared_ptr<TWindowEntry> &window) {
        return window && window->Owner->Post(wnd, message, sender);
    });
}

} // namespace

LRESULT SendLocal(HWND wnd, TMessage message, pid_t sender)
{
    if (wnd != HWND_BROADCAST)
        return SendToWindow(wnd, message, sender);
    for (const HWND each : TWindowTable::Instance().Enumerable())
        SendToWindow(each, message, sender);
    return 0;
}

bool RunOnWindowThread(HWND wnd, const std::function<void(TWindowEntry &)> &work)
{
    const auto window = TWindowTable::Instance().Find(wnd);
    if (!window)
        return false;
    if (window->Owner->IsCurrentThread()) {
        work(*window);
        return true;
    }
    return SendAcrossThreads(
               std::make_shared<TSentMessage>(TSentMessage{wnd, {}, TThreadQueue::Current(), ::getpid(), false, work}))
           != 0;
}

bool PostLocal(HWND wnd, const TMessage &message, pid_t sender)
{
    if (wnd != HWND_BROADCAST)
        return PostToWindow(wnd, message, sender);
    for (const HWND each : TWindowTable::Instance().Enumerable())
        PostToWindow(each, message, sender);
    return true;
}

} // namespace plat::detail

namespace plat {

using detail::TThreadQueue;
using detail::TWindowEntry;
using detail::TWindowTable;

namespace {

constexpr int kSendTimeoutMs = 30000;

bool IsOwnWindow(HWND wnd)
{
    return WindowProcess(wnd) == ::getpid();
}

} // namespace

HWND AllocateHWnd(WindowProc proc, TWindowKind kind)
{
    detail::TXProcessServer::Start();
    auto window = std::make_shared<TWindowEntry>();
    window->Proc = std::move(proc);
    window->Kind = kind;
    window->Owner = TThreadQueue::Current();
    return TWindowTable::Instance().Add(std::move(window));
}

void DeallocateHWnd(HWND wnd)
{
    const auto window = TWindowTable::Instance().Remove(wnd);
    if (!window)
        return;
    TTimeChangeNotice::Instance().Unregister(wnd);
    window->Owner->Forget(wnd);
}

bool IsWindow(HWND wnd)
{
    return IsOwnWindow(wnd) ? TWindowTable::Instance().Find(wnd) != nullptr : detail::IsRemoteWindow(wnd);
}

std::vector<HWND> EnumWindows()
{
    return TWindowTable::Instance().Enumerable();
}

std::vector<HWND> EnumProcessWindows(pid_t pid)
{
    return pid == ::getpid() ? EnumWindows() : detail::EnumRemote(pid);
}

pid_t WindowProcess(HWND wnd)
{
    return static_cast<pid_t>(wnd >> 32);
}

pid_t MessageSenderProcess()
{
    return detail::tCurrentSender ? detail::tCurrentSender : ::getpid();
}

void SetWindowExceptionHook(HWND wnd, ExceptionHook hook)
{
    TWindowTable::Instance().Locked(wnd, [&](const std::shared_ptr<TWindowEntry> &window) {
        // The replaced hook dies after the lock is released.
        if (window)
            std::swap(window->Hook, hook);
    });
}

bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const TMessage message{msg, wParam, lParam, 0};
    if (wnd == HWND_BROADCAST) {
        detail::PostRemote(wnd, message);
        return detail::PostLocal(wnd, message, ::getpid());
    }
    return IsOwnWindow(wnd) ? detail::PostLocal(wnd, message, ::getpid()) : detail::PostRemote(wnd, message);
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageTimeout(wnd, msg, wParam, lParam, kSendTimeoutMs).value_or(0);
}

std::optional<LRESULT> SendMessageTimeout(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs)
{
    const TMessage message{msg, wParam, lParam, 0};
    if (wnd == HWND_BROADCAST) {
        detail::SendRemote(wnd, message, timeoutMs);
        return detail::SendLocal(wnd, message, ::getpid());
    }
    if (IsOwnWindow(wnd))
        return detail::SendLocal(wnd, message, ::getpid());
    return detail::SendRemote(wnd, message, timeoutMs);
}

void ProcessMessages()
{
    TThreadQueue::Current()->ServeSent();
    QCoreApplication::sendPostedEvents();
}

} // namespace plat
