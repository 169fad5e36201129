#pragma once
// The base of the client's window-message receivers: an object that answers
// for a window handle. Messages reach it through WndProc, which runs the
// object's handler for the message number (Dispatch) and catches whatever a
// handler raises, so that nothing crosses the event loop. A message without
// a handler gets the result 0, as there is no system default procedure here.
//
// It also sends for its window: plain and string messages to another window
// with a time-out (the own window as wParam), messages to its own window on
// behalf of a sender, and tasks to its thread pool, when it has one.

#include "OrviThreadIntfs.h"
#include "spCustomObject.h"

#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// How DispatchData sends: waited for (from a sender thread while the
// calling thread keeps serving its messages), or queued.
enum class TOrviSendWait { Queued, Waited };

// A pool task that runs ASend (a send to a window) on a worker.
TspRef<OrviThreadIntfs::IThreadTask> MakeSendTask(std::function<void()> ASend);

class TOrviProxy : public TspCustomObject
{
public:
    // Makes the object and then runs its Initialize, which a constructor
    // cannot reach in a descendant. Receivers are made this way.
    template <class T, class... TArgs>
    static std::unique_ptr<T> Create(TArgs &&...AArgs)
    {
        auto result = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
        static_cast<TOrviProxy &>(*result).Initialize();
        return result;
    }

    plat::HWND Handle() const { return FHandle; }
    // None unless the descendant gave one.
    const TspRef<OrviThreadIntfs::IThreadService> &ThreadPool() const { return FThreadPool; }

    virtual void WndProc(plat::TMessage &AMessage);
    // Writes what a handler raised to the log at ERROR and posts error 6 to
    // the process's error reporter.
    void HandleException(std::exception_ptr E) override;

    // A plain message with wParam = the own window, sent to ADest within
    // ATimeoutMs: whether it was answered in time.
    bool SendDataTimeout(plat::HWND ADest, plat::UINT AMsgId, int ATimeoutMs, plat::LPARAM ALParam) const;
    // The text as a WM_COPYDATA string message, the same way.
    bool SendDataTimeout(plat::HWND ADest, plat::UINT AMsgId, int ATimeoutMs, const QString &AText) const;
    // The text (or the lines) as a WM_COPYDATA message to the own window
    // with wParam = ASender. Waited: the window's result. Queued: a task of
    // the pool, or without one a sender thread of its own; the result is 0.
    plat::LRESULT DispatchData(plat::WPARAM ASender, plat::UINT AMsgId, TOrviSendWait AWait, const QString &AText);
    plat::LRESULT DispatchData(plat::WPARAM ASender, plat::UINT AMsgId, TOrviSendWait AWait,
                               const QStringList &ALines);
    // Hands ATask to the pool with the kind (IThreadService's kinds); without
    // a pool it runs at once on the calling thread.
    void ExecuteTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) const;

protected:
    explicit TOrviProxy(plat::HWND AHandle) : FHandle(AHandle) {}

    // The set-up hook that Create runs once the object is complete.
    virtual void Initialize() {}
    // For descendants that make their pool, or are given it, after the base.
    void InitThreadPool(const TspRef<OrviThreadIntfs::IThreadService> &APool) { FThreadPool = APool; }

private:
    plat::LRESULT SendToOwn(TOrviSendWait AWait, std::function<plat::LRESULT()> ASend);

    plat::HWND FHandle = 0;
    TspRef<OrviThreadIntfs::IThreadService> FThreadPool;
};
