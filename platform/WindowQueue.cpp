#include "Window_p.h"

#include "SentMessageCount.h"
#include "TimeChange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <algorithm>
#include <iterator>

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
    TPostedEvent(HWND wnd, const TMessage &message, pid_t sender)
        : QEvent(PostedMessageType()), Target(wnd), Message(message), Sender(sender)
    {
    }

    HWND Target;
    TMessage Message;
    pid_t Sender;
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
            if (window && window->Owner.get() == &FQueue
                && !TPostedMessageFilter::KeepsBack(posted.Target, posted.Message))
                Deliver(*window, posted.Message, posted.Sender);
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

thread_local TPostedMessageFilter *gInnermostFilter = nullptr;
thread_local std::uint64_t gSentMessagesRun = 0;

} // namespace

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

bool TThreadQueue::Post(HWND wnd, const TMessage &message, pid_t sender)
{
    std::lock_guard guard(FLock);
    if (FClosed)
        return false;
    QCoreApplication::postEvent(FReceiver.get(), std::make_unique<TPostedEvent>(wnd, message, sender).release());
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
        if (!window || window->Owner.get() != this)
            message.Result = 0;
        else if (sent->Work)
            message.Result = (sent->Work(*window), 1);
        else
            Deliver(*window, message, sent->Sender);
        ++gSentMessagesRun;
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

TPostedMessageFilter::TPostedMessageFilter(TKeepBack AKeepBack)
    : FKeepBack(std::move(AKeepBack)), FOuter(detail::gInnermostFilter)
{
    detail::gInnermostFilter = this;
}

TPostedMessageFilter::~TPostedMessageFilter()
{
    detail::gInnermostFilter = FOuter;
}

std::uint64_t SentMessagesRun()
{
    return detail::gSentMessagesRun;
}

bool TPostedMessageFilter::KeepsBack(HWND AWnd, const TMessage &AMessage)
{
    for (const TPostedMessageFilter *filter = detail::gInnermostFilter; filter; filter = filter->FOuter)
        if (filter->FKeepBack && filter->FKeepBack(AWnd, AMessage))
            return true;
    return false;
}

} // namespace plat
