#include "OrviSyn.h"

#include "FileLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtCore/QPointer>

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

    void RememberRelease(QObject *AWatched, const QMouseEvent *AEvent)
    {
        if (FRelease || FReleaseTarget || AEvent->button() != Qt::LeftButton || !AWatched->isWidgetType())
            return;
        FReleaseTarget = AWatched;
        FRelease.reset(AEvent->clone());
    }

    // Input reaches the main thread's widgets only.
    const bool FOnMainThread = qApp && QThread::currentThread() == qApp->thread();
    plat::TPostedMessageFilter FFilter;
    std::map<plat::UINT, std::pair<plat::HWND, plat::TMessage>> FHeld;
    bool FCloseQuery = false;
    QPointer<QObject> FReleaseTarget;
    std::unique_ptr<QEvent> FRelease;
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

void TOrviSyn::WaitExec(std::unique_ptr<TOrviSyn> AThread, std::exception_ptr &AError)
{
    AError = nullptr;
    if (!AThread)
        return;
    LogInfoFmt(QStringLiteral("WaitExec:%1"),
               {QString::number(std::hash<std::thread::id>()(AThread->FThread.get_id()))});
    OrviSynWait::TWaitRules rules;
    QEventLoop loop;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    {
        std::lock_guard guard(AThread->FLock);
        if (!AThread->FFinished)
            AThread->FLoop = &loop;
    }
    if (AThread->FLoop)
        loop.exec();
    {
        std::lock_guard guard(AThread->FLock);
        AThread->FLoop = nullptr;
    }
    if (!AThread->Finished()) {
        // Quitting: the work ends on its own thread, which nobody waits for.
        AThread->FThread.detach();
        (void)AThread.release();
        return;
    }
    AError = AThread->FError;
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
