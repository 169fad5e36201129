#include "Window_p.h"

#include "TimeChange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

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

void Deliver(const TWindowEntry &window, TMessage &message)
{
    if (!window.Proc)
        return;
    try {
        window.Proc(message);
    } catch (...) {
        message.Result = 0;
        Report(window, std::current_exception());
    }
}

} // namespace plat::detail

namespace plat {

using detail::TThreadQueue;
using detail::TWindowEntry;
using detail::TWindowTable;

namespace {

LRESULT SendAcrossThreads(HWND wnd, const TMessage &message)
{
    const auto self = TThreadQueue::Current();
    const auto sent = std::make_shared<detail::TSentMessage>(detail::TSentMessage{wnd, message, self});
    const bool queued = TWindowTable::Instance().Locked(
        wnd, [&](const std::shared_ptr<TWindowEntry> &window) { return window && window->Owner->Accept(sent); });
    if (!queued)
        return 0;
    self->AwaitReply(*sent);
    return sent->Message.Result;
}

} // namespace

HWND AllocateHWnd(WindowProc proc, TWindowKind kind)
{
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
    return TWindowTable::Instance().Find(wnd) != nullptr;
}

std::vector<HWND> EnumWindows()
{
    return TWindowTable::Instance().Enumerable();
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
    return TWindowTable::Instance().Locked(wnd, [&](const std::shared_ptr<TWindowEntry> &window) {
        return window && window->Owner->Post(wnd, TMessage{msg, wParam, lParam, 0});
    });
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    const auto window = TWindowTable::Instance().Find(wnd);
    if (!window)
        return 0;
    if (!window->Owner->IsCurrentThread())
        return SendAcrossThreads(wnd, message);
    detail::Deliver(*window, message);
    return message.Result;
}

void ProcessMessages()
{
    TThreadQueue::Current()->ServeSent();
    QCoreApplication::sendPostedEvents();
}

} // namespace plat