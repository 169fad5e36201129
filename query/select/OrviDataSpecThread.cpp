/*
 * Runs a data interface call on a worker thread and brings its outcome back to the main loop. The
 * manager builds each thread around its shared runner and its current caller flag, counts it and
 * starts it; the worker stores a result or an error text, and a posted event delivers it. A
 * type-ahead run passes through FCurrentThread, which drops the results of overtaken runs. A
 * waited run skips that filter and gathers its outcome in a shared struct while a nested event
 * loop turns.
 */
#include "OrviDataSpecThread.h"

#include "OrviDataSpecResult.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

#include <Exception.h>
#include <FileLog.h>
#include <LogSecrets.h>

#include <QtCore/QEventLoop>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

#include <optional>

TOrviDataSpecThread::TOrviDataSpecThread(TOrviDataSpecType AKind, const TspRef<IOrviCallBackControllor> &ACaller,
                                         const TspRef<IOrviFuncInterfaceResultBuilder> &ARunSpecManager,
                                         const TOrviQueryFuncDataSrc &ADataSrcDefine, const QString &AQueryParams)
    : FKind(AKind), FQueryParams(AQueryParams), FTemplateId(ADataSrcDefine.TemplateID()),
      FSpecName(ADataSrcDefine.DataSpecName), FRunSpecManager(ARunSpecManager), FCaller(ACaller)
{
}

TOrviDataSpecThread::~TOrviDataSpecThread() = default;

bool TOrviDataSpecThread::AllowCallBack() const
{
    // A thread made without a caller flag is silenced by termination alone.
    return !Terminated() && (!FCaller || FCaller->GetAllowCallBack());
}

void TOrviDataSpecThread::Execute()
{
    std::optional<QString> error;
    try {
        FResult = RunSpec();
    } catch (const std::exception &E) {
        // A cancelled run abandons its exchange: no error of anybody's.
        if (!AllowCallBack())
            return;
        // The project's own exceptions carry a QString message; any other standard exception has
        // its what() text read as UTF-8.
        const auto *root = dynamic_cast<const Exception *>(&E);
        error = root ? root->Message() : QString::fromUtf8(E.what());
        WriteLog(RedactSecrets(QStringLiteral("数据接口[%1]后台查询出错: %2").arg(FSpecName, *error)),
                 TLogLevel::Error);
    }
    // A run that ended without an error but with a null result posts nothing, so a waiting caller
    // learns of it from the thread's end alone.
    if (!AllowCallBack())
        return;
    // The text is copied into the closure because Execute and its local are gone by the time the
    // main loop runs it. The flag is tested again there, since Cancel may come between the post
    // and the delivery.
    if (error)
        PostToMain([this, message = *error] {
            if (AllowCallBack() && OnError)
                OnError(*this, message);
        });
    else if (FResult)
        PostToMain([this] {
            if (AllowCallBack() && OnResult)
                OnResult(*this, *FResult);
        });
}

TOrviDataSpecResult *TOrviDataSpecThread::RunSpec()
{
    if (FKind == lrtListSelect)
        return FRunSpecManager->GetListSelectSpec(FTemplateId, FSpecName, FCaller.get(), FQueryParams);
    // The tree call takes the query text before the caller, the other two calls after it.
    if (FKind == lrtTreeSelect)
        return FRunSpecManager->GetTreeListSelectSpec(FTemplateId, FSpecName, FQueryParams, FCaller.get());
    return FRunSpecManager->GetDropListSpec(FTemplateId, FSpecName, FCaller.get(), FQueryParams);
}

TOrviDataSpecThreadManager::TOrviDataSpecThreadManager(const TOrviRunSpecManager &ARunSpecManager)
    : FFuncRunner(spNew<TOrviAutoIntfRunSpecManager>(ARunSpecManager.DataSpecCatalogList(),
                                                     ARunSpecManager.SelfTemplateName(),
                                                     ARunSpecManager.BizPageService())),
      FCallerProxy(spNew<TOrviCaller>())
{
}

TOrviDataSpecThreadManager::~TOrviDataSpecThreadManager()
{
    // The OnResult closures of type-ahead threads hold a plain pointer to this manager, so they
    // must be silenced before it goes.
    Cancel();
}

std::unique_ptr<TOrviDataSpecThread> TOrviDataSpecThreadManager::MakeThread(const TOrviQueryFuncDataSrc &ADataSrc,
                                                                            const QString &AQueryParams,
                                                                            TOrviRunKinds AKinds)
{
    const TOrviDataSpecType kind = ADataSrc.GetDataSpecType();
    // A tree source passes for a waited run; the same source in a type-ahead run gets no thread.
    const bool isTree = kind == lrtTreeSelect && AKinds == TOrviRunKinds::Waited;
    if (kind != lrtDropList && kind != lrtListSelect && !isTree)
        return nullptr;
    return std::make_unique<TOrviDataSpecThread>(kind, FCallerProxy, FFuncRunner, ADataSrc, AQueryParams);
}

void TOrviDataSpecThreadManager::Start(std::unique_ptr<TOrviDataSpecThread> AThread, std::function<void()> AOnEnd)
{
    // The closure holds the shared counter instead of the manager, so a thread that outlives the
    // manager still has a valid count to lower.
    AThread->OnTerminate = [running = FRunningCount, end = std::move(AOnEnd)](TOrviHttpThread &) {
        --*running;
        if (end)
            end();
    };
    // Counted before the start, so the matching decrement cannot come first: 0 becomes 1 here and
    // 0 again at the thread's end.
    ++*FRunningCount;
    TOrviHttpThread::Start(std::move(AThread));
}

void TOrviDataSpecThreadManager::Execute(const TOrviQueryFuncDataSrc &ADataSrc, const TOrviQueryBaseInfo &AQueryInfo)
{
    std::unique_ptr<TOrviDataSpecThread> thread = MakeThread(ADataSrc, AQueryInfo.SaveToJson(), TOrviRunKinds::TypeAhead);
    if (!thread)
        return;
    thread->OnResult = [this](TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult) {
        ThreadResult(ASender, AResult);
    };
    // Taken before the move, which empties the local pointer. It serves as an identity to compare
    // with and is not dereferenced, as the thread frees itself.
    FCurrentThread = thread.get();
    Start(std::move(thread), {});
}

TOrviDataSpecResult *TOrviDataSpecThreadManager::ExecuteAndWait(const TOrviQueryFuncDataSrc &ADataSrc,
                                                                const QString &AQueryParams,
                                                                std::chrono::milliseconds ATimeout)
{
    std::unique_ptr<TOrviDataSpecThread> thread = MakeThread(ADataSrc, AQueryParams, TOrviRunKinds::Waited);
    if (!thread)
        return nullptr;
    // Shared with the thread's events, which may come after a time-out.
    struct TWait
    {
        QEventLoop Loop;
        TOrviDataSpecResult *Result = nullptr;
        std::optional<QString> Error;
        bool Ended = false;
    };
    auto wait = std::make_shared<TWait>();
    thread->OnResult = [wait](TOrviDataSpecThread &, TOrviDataSpecResult &AResult) { wait->Result = &AResult; };
    thread->OnError = [wait](TOrviDataSpecThread &, const QString &AMessage) { wait->Error = AMessage; };
    Start(std::move(thread), [wait] {
        wait->Ended = true;
        wait->Loop.quit();
    });
    // The loop is the timer's context object, so a timer still pending when the struct is freed
    // dies with it.
    QTimer::singleShot(ATimeout, &wait->Loop, &QEventLoop::quit);
    wait->Loop.exec();
    // Both the thread's end and the timer quit the loop; Ended tells them apart. Cancel here
    // silences the manager's other runs too, not just the late one. A time-out of 1500 ms reads as
    // 1.5 in the message.
    if (!wait->Ended) {
        Cancel();
        throw Exception(QStringLiteral("数据接口[%1]查询超时,%2秒内没有返回结果")
                            .arg(ADataSrc.DataSpecName, QString::number(double(ATimeout.count()) / 1000.0)));
    }
    if (wait->Error)
        throw Exception(*wait->Error);
    // Null when the run ended without a result, or was cancelled while the loop was turning.
    return wait->Result;
}

void TOrviDataSpecThreadManager::ThreadResult(TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult)
{
    // If run A is followed by run B, FCurrentThread points to B, so A's late result is dropped
    // here.
    if (&ASender == FCurrentThread && OnResult)
        OnResult(*this, AResult);
}

void TOrviDataSpecThreadManager::Cancel()
{
    FCurrentThread = nullptr;
    // Threads already started share the old flag, so it is switched off before being replaced;
    // without a new one, later runs would be silent as well. The runner is cleared last, when
    // results already posted can no longer be delivered.
    FCallerProxy->SetAllowCallBack(false);
    FCallerProxy = spNew<TOrviCaller>();
    FFuncRunner->Clear();
}

TOrviDataSpecResult *TOrviWaitedSpecRunner::Run(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams)
{
    // The nested loop of a waited run still handles clicks, so this method can be entered again
    // before the first call returns.
    if (FIsRunning)
        return nullptr;
    FIsRunning = true;
    // The guard resets the flag on a raised error or time-out too; otherwise each later request
    // would give none.
    const auto done = qScopeGuard([this] { FIsRunning = false; });
    return FThreads.ExecuteAndWait(ADataSrc, AQueryParams, FTimeout);
}
