#include "OrviSyn.h"

#include "FileLog.h"
#include "OrviException.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtCore/QPointer>

#include <SentMessageCount.h>
#include <Window.h>

#include <map>

namespace OrviSynWait {

// A GUI task list's next task and a postponed navigation.
inline constexpr plat::UINT NextGuiTask = 1200;
inline constexpr plat::UINT PostponedNavigation = 3045;
inline constexpr plat::UINT CloseQuery = 1221;

std::function<void(bool)> &CloseQueryHook()
{
    static std::function<void(bool)> hook;
    return hook;
}

// The rules of the caller's loop while it waits (see the header), from
// construction to destruction; what was held back is posted again then.
class TWaitRules final : public QObject
{
public:
    TWaitRules() : FFilter([this](plat::HWND AWnd, const plat::TMessage &AMessage) { return KeepBack(AWnd, AMessage); })
    {
        if (FOnMainThread)
            qApp->installEventFilter(this);
    }
    ~TWaitRules() override
    {
        if (FOnMainThread)
            qApp->removeEventFilter(this);
        for (const auto &[msg, held] : FHeld)
            plat::PostMessage(held.first, msg, held.second.WParam, held.second.LParam);
        if (FRelease)
            QCoreApplication::postEvent(FReleaseTarget.data(), FRelease.release());
        if (FCloseQuery && CloseQueryHook())
            CloseQueryHook()(false);
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: NotePress(static_cast<QMouseEvent *>(AEvent)); return false;
        case QEvent::MouseButtonRelease: RememberRelease(AWatched, static_cast<QMouseEvent *>(AEvent)); return false;
        default: return false;
        }
    }

private:
    bool KeepBack(plat::HWND AWnd, const plat::TMessage &AMessage)
    {
        if (AMessage.Msg == plat::WM_TIMER)
            return true;
        if (AMessage.Msg == NextGuiTask || AMessage.Msg == PostponedNavigation) {
            FHeld[AMessage.Msg] = {AWnd, AMessage};
            return true;
        }
        if (AMessage.Msg == CloseQuery && !FCloseQuery) {
            FCloseQuery = true;
            if (CloseQueryHook())
                CloseQueryHook()(true);
        }
        return false;
    }

    // A release is given again only to finish a press made before the wait.
    // One whose press came during it went with its press: to a control that
    // took both then, or to the disabled page that took neither, and a
    // release given again would reach the control under the pointer alone.
    void NotePress(const QMouseEvent *AEvent)
    {
        FLeftPressed = FLeftPressed || AEvent->button() == Qt::LeftButton;
    }

    void RememberRelease(QObject *AWatched, const QMouseEvent *AEvent)
    {
        if (FLeftPressed || FRelease || FReleaseTarget || AEvent->button() != Qt::LeftButton
            || !AWatched->isWidgetType())
            return;
        FReleaseTarget = AWatched;
        FRelease.reset(AEvent->clone());
    }

    // Input reaches the main thread's widgets only.
    const bool FOnMainThread = qApp && QThread::currentThread() == qApp->thread();
    plat::TPostedMessageFilter FFilter;
    std::map<plat::UINT, std::pair<plat::HWND, plat::TMessage>> FHeld;
    bool FCloseQuery = false;
    bool FLeftPressed = false;
    QPointer<QObject> FReleaseTarget;
    std::unique_ptr<QEvent> FRelease;
};

// Tells, at each turn of the calling thread's loop, whether the turn just
// run only ran messages sent from other threads or processes: posted
// messages, timer ticks and input from the window system count as messages
// handled, sends do not.
class TWakeWatch final : public QObject
{
public:
    explicit TWakeWatch(std::function<void()> AOnSendsOnly)
        : FOnSendsOnly(std::move(AOnSendsOnly)),
          FFilter([this](plat::HWND, const plat::TMessage &) {
              ++FHandled;
              return false;
          })
    {
        if (FOnMainThread)
            qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &TWakeWatch::TurnEnded);
    }
    ~TWakeWatch() override
    {
        if (FOnMainThread)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        FHandled += AEvent->spontaneous() ? 1 : 0;
        return false;
    }

private:
    void TurnEnded()
    {
        const std::uint64_t sends = plat::SentMessagesRun();
        const bool sendsOnly = sends != FSends && FHandled == 0;
        FSends = sends;
        FHandled = 0;
        if (sendsOnly)
            FOnSendsOnly();
    }

    const bool FOnMainThread = qApp && QThread::currentThread() == qApp->thread();
    std::function<void()> FOnSendsOnly;
    plat::TPostedMessageFilter FFilter;
    std::uint64_t FSends = plat::SentMessagesRun();
    int FHandled = 0;
};

// A thread that nobody waits for any more; the thread that runs this frees it.
class TOrviDiscardSyn final : public TOrviSyn
{
public:
    explicit TOrviDiscardSyn(std::unique_ptr<TOrviSyn> ASyn) : FSyn(std::move(ASyn)) {}

private:
    void DoWork() override { FSyn.reset(); }

    std::unique_ptr<TOrviSyn> FSyn;
};

} // namespace OrviSynWait

TOrviSyn::~TOrviSyn()
{
    if (FThread.joinable())
        FThread.join();
}

void TOrviSyn::Start()
{
    FThread = std::thread([this] { Execute(); });
}

void TOrviSyn::Execute()
{
    try {
        DoWork();
    } catch (...) {
        FError = CopyException(std::current_exception());
    }
    Finish();
}

void TOrviSyn::Finish()
{
    std::lock_guard guard(FLock);
    FFinished = true;
    if (FLoop)
        QMetaObject::invokeMethod(FLoop.data(), &QEventLoop::quit, Qt::QueuedConnection);
}

void TOrviSyn::RunLoopUntilEnd(QEventLoop &ALoop)
{
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &ALoop, &QEventLoop::quit);
    {
        std::lock_guard guard(FLock);
        if (!FFinished)
            FLoop = &ALoop;
    }
    if (FLoop)
        ALoop.exec();
    std::lock_guard guard(FLock);
    FLoop = nullptr;
}

void TOrviSyn::WaitExec(std::unique_ptr<TOrviSyn> AThread, std::exception_ptr &AError)
{
    AError = nullptr;
    if (!AThread)
        return;
    LogInfoFmt(QStringLiteral("WaitExec:%1"),
               {QString::number(std::hash<std::thread::id>()(AThread->FThread.get_id()))});
    {
        OrviSynWait::TWaitRules rules;
        QEventLoop loop;
        AThread->RunLoopUntilEnd(loop);
    }
    if (!AThread->Finished()) {
        // Quitting: the work ends on its own thread, which nobody waits for.
        DiscardSyn(std::move(AThread));
        return;
    }
    AError = AThread->FError;
}

bool TOrviSyn::DiscardWaitExec(std::unique_ptr<TOrviSyn> AThread, std::exception_ptr &AError)
{
    AError = nullptr;
    if (!AThread)
        return true;
    bool enteredAgain = false;
    {
        QEventLoop loop;
        OrviSynWait::TWakeWatch watch([&] {
            enteredAgain = !AThread->Finished();
            if (enteredAgain)
                loop.quit();
        });
        AThread->RunLoopUntilEnd(loop);
    }
    if (AThread->Finished()) {
        AError = AThread->FError;
        return true;
    }
    DiscardSyn(std::move(AThread));
    if (enteredAgain)
        AError = std::make_exception_ptr(EOrviIgnoreException());
    return !enteredAgain;
}

void TOrviSyn::DiscardWaitExec(std::unique_ptr<TOrviSyn> AThread)
{
    std::exception_ptr error;
    DiscardWaitExec(std::move(AThread), error);
    RaiseError(error);
}

void TOrviSyn::DiscardSyn(std::unique_ptr<TOrviSyn> AThread)
{
    if (!AThread)
        return;
    // Runs on a thread that frees the discarding object when it ends. The
    // work is joined first: freeing it would destroy the derived object's
    // members before the base destructor's join, while the work still runs.
    TOrviSyn &work = *AThread;
    std::thread([&work, discard = std::unique_ptr<TOrviSyn>(
                            std::make_unique<OrviSynWait::TOrviDiscardSyn>(std::move(AThread)))] {
        if (work.FThread.joinable())
            work.FThread.join();
        discard->Execute();
    }).detach();
}

void TOrviSyn::SetCloseQueryHook(std::function<void(bool ARaise)> AHook)
{
    OrviSynWait::CloseQueryHook() = std::move(AHook);
}

std::intptr_t TOrviSynSend::WaitSend(std::function<std::intptr_t()> ASend)
{
    // The thread is freed by the wait (or left to end when quitting), so the
    // result lives beside it.
    auto result = std::make_shared<std::atomic<std::intptr_t>>(0);
    std::exception_ptr error;
    WaitExec(TOrviSyn::Create<TOrviSynSend>([ASend = std::move(ASend), result] { *result = ASend(); }), error);
    return result->load();
}

void TOrviSyn::RaiseError(const std::exception_ptr &AError)
{
    if (AError)
        std::rethrow_exception(AError);
}
