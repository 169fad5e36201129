#include "Window_p.h"

#include "TimeChange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <algorithm>
#include <iterator>
#include <limits>

#include <unistd.h>

namespace plat::detail {
namespace {

QEvent::Type PostedMessageType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type SentMessagesType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TPostedEvent : public QEvent
{
public:
    TPostedEvent(HWND wnd, const TMessage &message)
        : QEvent(PostedMessageType()), Target(wnd), Message(message)
    {
    }

    HWND Target;
    TMessage Message;
};

// The thread's receiver of queued messages on the Qt event loop. Posted
// messages name their window and are looked up only when they run, so a
// message queued for a window destroyed since is dropped.
class TReceiver : public QObject
{
public:
    explicit TReceiver(TThreadQueue &queue) : FQueue(queue) {}

    bool event(QEvent *e) override
    {
        if (e->type() == PostedMessageType()) {
            auto &posted = static_cast<TPostedEvent &>(*e);
            const auto window = TWindowTable::Instance().Find(posted.Target);
            if (window && window->Owner.get() == &FQueue)
                Deliver(*window, posted.Message);
            return true;
        }
        if (e->type() == SentMessagesType()) {
            FQueue.ServeSent();
            return true;
        }
        return QObject::event(e);
    }

private:
    TThreadQueue &FQueue;
};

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

// --- TWindowTable ---

TWindowTable &TWindowTable::Instance()
{
    static TWindowTable table;
    return table;
}

HWND TWindowTable::Add(std::shared_ptr<TWindowEntry> window)
{
    std::lock_guard guard(FLock);
    if (FLastSerial == std::numeric_limits<std::uint32_t>::max())
        return 0;
    const HWND handle = HWND(static_cast<std::uint32_t>(::getpid())) << 32 | ++FLastSerial;
    window->Handle = handle;
    if (window->Kind == TWindowKind::Enumerable)
        FEnumerable.push_back(handle);
    FWindows.emplace(handle, std::move(window));
    return handle;
}

std::shared_ptr<TWindowEntry> TWindowTable::Remove(HWND wnd)
{
    std::lock_guard guard(FLock);
    const auto node = FWindows.extract(wnd);
    if (node.empty())
        return nullptr;
    std::erase(FEnumerable, wnd);
    return node.mapped();
}

std::vector<std::shared_ptr<TWindowEntry>> TWindowTable::RemoveOwnedBy(const TThreadQueue *owner)
{
    std::vector<std::shared_ptr<TWindowEntry>> removed;
    std::lock_guard guard(FLock);
    for (auto it = FWindows.begin(); it != FWindows.end();) {
        if (it->second->Owner.get() == owner) {
            std::erase(FEnumerable, it->first);
            removed.push_back(std::move(it->second));
            it = FWindows.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

std::shared_ptr<TWindowEntry> TWindowTable::Find(HWND wnd) const
{
    return Locked(wnd, [](const std::shared_ptr<TWindowEntry> &window) { return window; });
}

ExceptionHook TWindowTable::HookOf(const TWindowEntry &window) const
{
    std::lock_guard guard(FLock);
    return window.Hook;
}

std::vector<HWND> TWindowTable::Enumerable() const
{
    std::lock_guard guard(FLock);
    return FEnumerable;
}

// --- TThreadQueue ---

TThreadQueue::TThreadQueue()
    : FThread(std::this_thread::get_id()), FReceiver(std::make_unique<TReceiver>(*this))
{
}

TThreadQueue::~TThreadQueue() = default;

std::shared_ptr<TThreadQueue> TThreadQueue::Current()
{
    // Closes the queue when its thread ends, taking the thread's windows along.
    struct THolder
    {
        std::shared_ptr<TThreadQueue> Queue = std::make_shared<TThreadQueue>();
        ~THolder() { Queue->Close(); }
    };
    thread_local THolder holder;
    return holder.Queue;
}

bool TThreadQueue::Post(HWND wnd, const TMessage &message)
{
    std::lock_guard guard(FLock);
    if (FClosed)
        return false;
    QCoreApplication::postEvent(FReceiver.get(), std::make_unique<TPostedEvent>(wnd, message).release());
    return true;
}

bool TThreadQueue::Accept(std::shared_ptr<TSentMessage> sent)
{
    {
        std::lock_guard guard(FLock);
        if (FClosed)
            return false;
        FInbox.push_back(std::move(sent));
        // Wakes the owner's event loop; FWake below wakes it when it is
        // itself waiting for a reply.
        QCoreApplication::postEvent(FReceiver.get(), std::make_unique<QEvent>(SentMessagesType()).release());
    }
    FWake.notify_all();
    return true;
}

void TThreadQueue::ServeSent()
{
    for (;;) {
        std::shared_ptr<TSentMessage> sent;
        {
            std::lock_guard guard(FLock);
            if (FInbox.empty())
                return;
            sent = std::move(FInbox.front());
            FInbox.pop_front();
        }
        TMessage message = sent->Message;
        const auto window = TWindowTable::Instance().Find(sent->Target);
        if (window && window->Owner.get() == this)
            Deliver(*window, message);
        else
            message.Result = 0;
        sent->ReplyTo->Reply(*sent, message.Result);
    }
}

void TThreadQueue::AwaitReply(const TSentMessage &sent)
{
    std::unique_lock lock(FLock);
    while (!sent.Done) {
        FWake.wait(lock, [&] { return sent.Done || !FInbox.empty(); });
        if (!FInbox.empty()) {
            lock.unlock();
            ServeSent();
            lock.lock();
        }
    }
}

void TThreadQueue::Reply(TSentMessage &sent, LRESULT result)
{
    {
        std::lock_guard guard(FLock);
        sent.Message.Result = result;
        sent.Done = true;
    }
    FWake.notify_all();
}

void TThreadQueue::Forget(HWND wnd)
{
    ReplyAll(TakeSent(wnd));
    RunOnOwner([this, wnd] { DropTimers(wnd); });
}

void TThreadQueue::Close()
{
    std::vector<std::shared_ptr<TSentMessage>> waiting;
    {
        std::lock_guard guard(FLock);
        FClosed = true;
        waiting.assign(std::make_move_iterator(FInbox.begin()), std::make_move_iterator(FInbox.end()));
        FInbox.clear();
    }
    for (const auto &window : TWindowTable::Instance().RemoveOwnedBy(this))
        TTimeChangeNotice::Instance().Unregister(window->Handle);
    ReplyAll(std::move(waiting));
    FTimers.clear();
    FReceiver.reset();
}

void TThreadQueue::RunOnOwner(std::function<void()> fn)
{
    if (IsCurrentThread()) {
        fn();
        return;
    }
    std::lock_guard guard(FLock);
    if (!FClosed)
        QMetaObject::invokeMethod(FReceiver.get(), std::move(fn), Qt::QueuedConnection);
}

std::vector<std::shared_ptr<TSentMessage>> TThreadQueue::TakeSent(HWND wnd)
{
    std::lock_guard guard(FLock);
    const auto taken = std::stable_partition(FInbox.begin(), FInbox.end(),
                                             [wnd](const auto &sent) { return sent->Target != wnd; });
    std::vector<std::shared_ptr<TSentMessage>> result(std::make_move_iterator(taken),
                                                      std::make_move_iterator(FInbox.end()));
    FInbox.erase(taken, FInbox.end());
    return result;
}

void TThreadQueue::ReplyAll(std::vector<std::shared_ptr<TSentMessage>> sent)
{
    for (const auto &message : sent)
        message->ReplyTo->Reply(*message, 0);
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
