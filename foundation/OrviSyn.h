#pragma once
// A unit of work that runs on a thread of its own while the main thread
// waits for it without blocking its event loop. The thread keeps what the
// work raised; WaitExec hands it to the waiting caller, who raises it.
//
// While the caller waits, its loop keeps serving messages with these rules:
// key input is dropped; window timers do not tick; 1200 and 3045 (a GUI
// task list's next task, a postponed navigation) are held back and the
// latest of each is posted again after the wait; the first 1221 (close
// query) raises the page's close-query counter, which is lowered after the
// wait (so the query is answered then); the first left-button release is
// handled and, when no left press came during the wait, posted once more
// after it.

#include <QtCore/QPointer>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QEventLoop;

class TOrviSyn
{
public:
    virtual ~TOrviSyn();
    TOrviSyn(const TOrviSyn &) = delete;
    TOrviSyn &operator=(const TOrviSyn &) = delete;

    // Makes the thread object and starts it.
    template <class T, class... TArgs>
    static std::unique_ptr<T> Create(TArgs &&...AArgs)
    {
        std::unique_ptr<T> thread(new T(std::forward<TArgs>(AArgs)...));
        thread->Start();
        return thread;
    }

    // Logs "WaitExec:%d", runs the calling thread's event loop until the
    // thread has ended or the application quits, then joins and frees it.
    // AError gets what the work raised (none when the application quit
    // first: the work is then left to end on its own).
    static void WaitExec(std::unique_ptr<TOrviSyn> AThread, std::exception_ptr &AError);
    // Waits on the calling thread's event loop, without WaitExec's rules,
    // and gives the wait up at the first wake-up that only ran messages
    // other threads or processes sent here (the caller was entered again
    // meanwhile): the thread is then discarded (DiscardSyn), AError becomes
    // an EOrviIgnoreException and the result is false. When the application
    // quits the wait ends without error and the thread is discarded;
    // otherwise AError is what the work raised.
    static bool DiscardWaitExec(std::unique_ptr<TOrviSyn> AThread, std::exception_ptr &AError);
    // The same, raising AError.
    static void DiscardWaitExec(std::unique_ptr<TOrviSyn> AThread);
    // Nobody waits for the thread any more: a TOrviDiscardSyn frees it, and
    // what it raised, once it has ended.
    static void DiscardSyn(std::unique_ptr<TOrviSyn> AThread);
    static void RaiseError(const std::exception_ptr &AError);
    // Raises (true) or lowers (false) the close-query counter of the
    // process's page application; installed by page processes.
    static void SetCloseQueryHook(std::function<void(bool ARaise)> AHook);

    bool Finished() const { return FFinished.load(); }

protected:
    TOrviSyn() = default;

    virtual void DoWork() = 0;
    // The form in which an exception travels to the waiting thread.
    virtual std::exception_ptr CopyException(std::exception_ptr AError) { return AError; }

private:
    void Start();
    void Execute();
    void Finish();
    // Runs ALoop until the thread has ended (at once when it has) or ALoop
    // is told to quit otherwise.
    void RunLoopUntilEnd(QEventLoop &ALoop);

    std::thread FThread;
    std::atomic<bool> FFinished{false};
    std::exception_ptr FError;
    std::mutex FLock;
    QPointer<QEventLoop> FLoop;
};

// Sends from a thread of its own while the caller waits in WaitExec.
class TOrviSynSend final : public TOrviSyn
{
public:
    explicit TOrviSynSend(std::function<void()> ASend) : FSend(std::move(ASend)) {}

    // Runs ASend (a send to another window) and returns its result.
    static std::intptr_t WaitSend(std::function<std::intptr_t()> ASend);

private:
    void DoWork() override { FSend(); }

    std::function<void()> FSend;
};
