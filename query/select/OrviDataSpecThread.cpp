#include "OrviDataSpecThread.h"

#include "OrviDataSpecResult.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

#include <Exception.h>
#include <FileLog.h>
#include <LogSecrets.h>

TOrviDataSpecThread::TOrviDataSpecThread(const TspRef<IOrviCallBackControllor> &ACaller,
                                         const TspRef<IOrviFuncInterfaceResultBuilder> &ARunSpecManager,
                                         const TOrviQueryFuncDataSrc &ADataSrcDefine, const QString &AQueryParams)
    : FQueryParams(AQueryParams), FTemplateId(ADataSrcDefine.TemplateID()), FSpecName(ADataSrcDefine.DataSpecName),
      FRunSpecManager(ARunSpecManager), FCaller(ACaller)
{
}

TOrviDataSpecThread::~TOrviDataSpecThread() = default;

void TOrviDataSpecThread::ClearEvents()
{
    TOrviHttpThread::ClearEvents();
    OnResult = {};
}

bool TOrviDataSpecThread::AllowCallBack() const
{
    return !Terminated() && (!FCaller || FCaller->GetAllowCallBack());
}

void TOrviDataSpecThread::Execute()
{
    try {
        FResult = RunSpec(*FRunSpecManager, FTemplateId, FSpecName, FQueryParams, FCaller.get());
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

TOrviDataSpecResult *TOrviListSelectSpecThread::RunSpec(IOrviFuncInterfaceResultBuilder &ARunner,
                                                        const QString &ATemplateId, const QString &ASpecName,
                                                        const QString &AQueryParams,
                                                        IOrviCallBackControllor *AController)
{
    return ARunner.GetListSelectSpec(ATemplateId, ASpecName, AController, AQueryParams);
}

TOrviDataSpecResult *TOrviDropListSpecThread::RunSpec(IOrviFuncInterfaceResultBuilder &ARunner,
                                                      const QString &ATemplateId, const QString &ASpecName,
                                                      const QString &AQueryParams,
                                                      IOrviCallBackControllor *AController)
{
    return ARunner.GetDropListSpec(ATemplateId, ASpecName, AController, AQueryParams);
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

TOrviRunSpecManager &TOrviDataSpecThreadManager::FuncRunner() const
{
    return dynamic_cast<TOrviRunSpecManager &>(*FFuncRunner);
}

void TOrviDataSpecThreadManager::Execute(const TOrviQueryFuncDataSrc &ADataSrc, const TOrviQueryBaseInfo &AQueryInfo)
{
    std::unique_ptr<TOrviDataSpecThread> thread;
    const QString queryParams = AQueryInfo.SaveToJson();
    switch (ADataSrc.GetDataSpecType()) {
    case lrtDropList:
        thread = std::make_unique<TOrviDropListSpecThread>(FCallerProxy, FFuncRunner, ADataSrc, queryParams);
        break;
    case lrtListSelect:
        thread = std::make_unique<TOrviListSelectSpecThread>(FCallerProxy, FFuncRunner, ADataSrc, queryParams);
        break;
    default: return;
    }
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
