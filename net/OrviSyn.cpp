#include "OrviSyn.h"

#include "FileLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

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

void TOrviSyn::RaiseError(const std::exception_ptr &AError)
{
    if (AError)
        std::rethrow_exception(AError);
}
