#include "OrviDataSpecThread.h"

#include "OrviDataSpecResult.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

#include <Exception.h>
#include <FileLog.h>
#include <LogSecrets.h>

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
    return !Terminated() && (!FCaller || FCaller->GetAllowCallBack());
}

void TOrviDataSpecThread::Execute()
{
    try {
        FResult = RunSpec();
    } catch (const std::exception &E) {
        const auto *root = dynamic_cast<const Exception *>(&E);
        const QString message = root ? root->Message() : QString::fromUtf8(E.what());
        WriteLog(RedactSecrets(QStringLiteral("数据接口[%1]后台查询出错: %2").arg(FSpecName, message)),
                 TLogLevel::Error);
        return;
    }
    if (!FResult || !AllowCallBack())
        return;
    PostToMain([this] {
        if (AllowCallBack() && OnResult)
            OnResult(*this, *FResult);
    });
}

TOrviDataSpecResult *TOrviDataSpecThread::RunSpec()
{
    if (FKind == lrtListSelect)
        return FRunSpecManager->GetListSelectSpec(FTemplateId, FSpecName, FCaller.get(), FQueryParams);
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
    Cancel();
}

void TOrviDataSpecThreadManager::Execute(const TOrviQueryFuncDataSrc &ADataSrc, const TOrviQueryBaseInfo &AQueryInfo)
{
    const TOrviDataSpecType kind = ADataSrc.GetDataSpecType();
    if (kind != lrtDropList && kind != lrtListSelect)
        return;
    auto thread =
        std::make_unique<TOrviDataSpecThread>(kind, FCallerProxy, FFuncRunner, ADataSrc, AQueryInfo.SaveToJson());
    thread->OnResult = [this](TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult) {
        ThreadResult(ASender, AResult);
    };
    thread->OnTerminate = [running = FRunningCount](TOrviHttpThread &) { --*running; };
    ++*FRunningCount;
    FCurrentThread = thread.get();
    TOrviHttpThread::Start(std::move(thread));
}

void TOrviDataSpecThreadManager::ThreadResult(TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult)
{
    if (&ASender == FCurrentThread && OnResult)
        OnResult(*this, AResult);
}

void TOrviDataSpecThreadManager::Cancel()
{
    FCurrentThread = nullptr;
    FCallerProxy->SetAllowCallBack(false);
    FCallerProxy = spNew<TOrviCaller>();
    FFuncRunner->Clear();
}
