#pragma once
// Inside the window layer: the per-process window table (WindowTable.cpp) and
// the per-thread message queues (WindowQueue.cpp, timers in WindowTimer.cpp).

#include "Window.h"

#include <QtCore/QPointer>
#include <QtCore/QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QObject;
class QTimer;
class QWidget;
class QWindow;
QT_END_NAMESPACE

namespace plat::detail {

class TThreadQueue;

// A native window of another widget shown inside this window's widget: the
// container widget and the foreign window it wraps.
struct TEmbedding
{
    QPointer<QWidget> Wrapper;
    QPointer<QWindow> Foreign;
};

// One window. Handle, procedure, kind and owner never change; the hook and the
// timer intervals are guarded by the table's lock. The widget, the recorded
// parent and the windows embedded in it are touched on the owner's thread only.
struct TWindowEntry
{
    HWND Handle = 0;
    WindowProc Proc;
    TWindowKind Kind = TWindowKind::MessageOnly;
    std::shared_ptr<TThreadQueue> Owner;
    ExceptionHook Hook;
    std::map<std::uintptr_t, UINT> Timers;
    QPointer<QWidget> Widget;
    HWND Parent = 0;
    std::map<HWND, TEmbedding> Embedded; // by child window
};

// A SendMessage from another thread, waiting in the owner's inbox. Result and
// Done are guarded by the lock of the sender's queue (ReplyTo). With Work the
// owner runs that on the window in place of its procedure.
struct TSentMessage
{
    HWND Target = 0;
    TMessage Message;
    std::shared_ptr<TThreadQueue> ReplyTo;
    pid_t Sender = 0;
    bool Done = false;
    std::function<void(TWindowEntry &)> Work;
};

// Runs the window procedure with `sender` as MessageSenderProcess(); an
// exception goes to the window's hook and the message's result becomes 0.
void Deliver(const TWindowEntry &window, TMessage &message, pid_t sender);

// Messages to this process's own windows, on behalf of `sender`. A send to
// HWND_BROADCAST goes to every enumerable window and answers 0.
LRESULT SendLocal(HWND wnd, TMessage message, pid_t sender);
bool PostLocal(HWND wnd, const TMessage &message, pid_t sender);

// Runs work on this process's window, on the window's thread, as a send does;
// false when the window is unknown or went before the work ran.
bool RunOnWindowThread(HWND wnd, const std::function<void(TWindowEntry &)> &work);

// Every window of the process by handle, plus the enumerable ones in creation
// order. Handles carry the process id in the high half and a serial in the
// low half; serials count up and are never handed out twice. A link
// window's serial is drawn at random above the counted ones (and the count
// steps over it), so that its handle cannot be guessed from another.
class TWindowTable
{
public:
    static TWindowTable &Instance();

    // Returns the new handle, or 0 once the serials are used up.
    HWND Add(std::shared_ptr<TWindowEntry> window);
    std::shared_ptr<TWindowEntry> Remove(HWND wnd);
    std::vector<std::shared_ptr<TWindowEntry>> RemoveOwnedBy(const TThreadQueue *owner);
    std::shared_ptr<TWindowEntry> Find(HWND wnd) const;
    ExceptionHook HookOf(const TWindowEntry &window) const;
    std::vector<HWND> Enumerable() const;

    // Runs fn(entry) under the lock, with an empty pointer for an unknown
    // handle. fn must not call back into the table.
    template <typename Fn>
    auto Locked(HWND wnd, Fn fn) const
    {
        std::lock_guard guard(FLock);
        const auto it = FWindows.find(wnd);
        return fn(it == FWindows.end() ? std::shared_ptr<TWindowEntry>() : it->second);
    }

private:
    mutable std::mutex FLock;
    std::unordered_map<HWND, std::shared_ptr<TWindowEntry>> FWindows;
    std::optional<std::uint32_t> CountedSerial();
    std::optional<std::uint32_t> RandomSerial();

    std::vector<HWND> FEnumerable;
    std::uint32_t FLastSerial = 0;
    std::unordered_set<std::uint32_t> FRandomSerials;
};

// The message queue of one thread: a Qt object on that thread that receives
// posted messages, the inbox of messages sent from other threads, and the
// thread's window timers. It lives as long as its thread; when the thread
// ends, its windows go and every send still waiting for them gets 0.
class TThreadQueue
{
public:
    TThreadQueue();
    ~TThreadQueue();

    // The calling thread's queue, made on first use.
    static std::shared_ptr<TThreadQueue> Current();

    bool IsCurrentThread() const { return std::this_thread::get_id() == FThread; }

    // Queues a posted message; false once the thread ended.
    bool Post(HWND wnd, const TMessage &message, pid_t sender);

    // Takes a message sent from another thread; false once the thread ended.
    bool Accept(std::shared_ptr<TSentMessage> sent);
    // Runs the messages other threads sent to this thread's windows.
    void ServeSent();
    // Blocks until the owner answered `sent`, serving sends to this thread
    // meanwhile so that two threads sending to each other do not deadlock.
    void AwaitReply(const TSentMessage &sent);
    void Reply(TSentMessage &sent, LRESULT result);

    // Brings the thread's timer for (wnd, id) in line with the table: started
    // with the recorded interval, or stopped when none is recorded. Runs on the
    // owning thread, queued there when called from elsewhere.
    void SyncTimer(HWND wnd, std::uintptr_t id);
    // Drops what the queue holds for a destroyed window.
    void Forget(HWND wnd);

    // Ends the queue: its windows go and waiting senders get 0.
    void Close();

private:
    void RunOnOwner(std::function<void()> fn);
    void ApplyTimer(HWND wnd, std::uintptr_t id);
    void DropTimers(HWND wnd);
    void FireTimer(HWND wnd, std::uintptr_t id);
    std::vector<std::shared_ptr<TSentMessage>> TakeSent(HWND wnd);
    void ReplyAll(std::vector<std::shared_ptr<TSentMessage>> sent);

    const std::thread::id FThread;
    std::unique_ptr<QObject> FReceiver;
    std::map<std::pair<HWND, std::uintptr_t>, std::unique_ptr<QTimer>> FTimers;

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::shared_ptr<TSentMessage>> FInbox;
    bool FClosed = false;
};

} // namespace plat::detail
