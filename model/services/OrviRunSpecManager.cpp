/*
 * Turns an interface reference into an address, posts the parameters and converts the answer into
 * a typed result. SpecUrl builds the address, RunSpecText does the exchange, and RunSpec parses
 * the text and stores the object through AddResult; auto numbers leave this path after RunSpecText
 * and store nothing. InitBizPageService must precede a run, and also the creation of the
 * catalogue, which is given the same page service. The controller is asked before, during and
 * after the exchange, so a cancelled run ends without a result instead of an error.
 */
#include "OrviRunSpecManager.h"

#include "OrviBizViewUrl.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecResult.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPersister.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviThread.h"

#include <Exception.h>
#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace {

// No controller counts as accepting, so a run started without one cannot be cancelled.
bool RunSpecAccepts(IOrviCallBackControllor *AController)
{
    return !AController || AController->GetAllowCallBack();
}

}

TOrviRunSpecManager::TOrviRunSpecManager()
{
    SetupRefCount();
}

TOrviRunSpecManager::TOrviRunSpecManager(TOrviDataSpecCatalogManager *ACatalog) : FDataSpecCatalogList(ACatalog)
{
    SetupRefCount();
}

TOrviRunSpecManager::TOrviRunSpecManager(TOrviDataSpecCatalogManager *ACatalog, const QString &ASelfTemplateName,
                                         const TOrviBizPageService &ABizPageService)
    : FDataSpecCatalogList(ACatalog)
{
    SetupRefCount();
    InitBizPageService(ABizPageService);
    InitSelfTemplateName(ASelfTemplateName);
}

// Defined here because the header declares the catalogue and result types only forward, and
// unique_ptr needs the full types to delete them. Result pointers handed out end with the manager.
TOrviRunSpecManager::~TOrviRunSpecManager() = default;

void TOrviRunSpecManager::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    FRunDataSpecUrl = TOrviBizPageServiceUrl::GetQueryRuleUri(ABizPageService);
    FDataSpecListUrl = TOrviBizPageServiceUrl::GetFormListRuleUri(ABizPageService);
    FPageServices = ABizPageService;
    // weak_from_this().lock() gives null for a service that no shared_ptr owns, where
    // shared_from_this would throw. Such a service is not kept alive here and has to outlive the
    // runs by other means.
    FPageServiceHold = ABizPageService.PageService ? ABizPageService.PageService->weak_from_this().lock() : nullptr;
}

void TOrviRunSpecManager::InitDataSpecCataList()
{
    // Checked in debug builds only, and passed over when there is no application object.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    if (FDataSpecCatalogList)
        return;
    auto catalog = std::make_unique<TOrviDataSpecCatalogManager>();
    catalog->InitPageService(FPageServices);
    // Stored only after InitPageService has returned: if that throws, both members stay unset and
    // the next call starts afresh. FDataSpecCatalogList is the pointer used everywhere else,
    // whether the catalogue is owned or borrowed.
    FOwnedCatalogList = std::move(catalog);
    FDataSpecCatalogList = FOwnedCatalogList.get();
}

int TOrviRunSpecManager::ResultCount() const
{
    const std::lock_guard lock(FLock);
    return int(FAllSpecList.size());
}

// With self template order, the reference self and Dept gives order/Dept; template 12 and Dept
// gives t/12/Dept. The slashes are added after encoding, so they stay separators while the parts
// are encoded one by one.
QString TOrviRunSpecManager::SpecUrl(const QString &ATemplateId, const QString &ASpecName) const
{
    QString specPath;
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId)) {
        if (FSelfTemplateName.isEmpty())
            RaiseOrviError(QStringLiteral("执行数据接口时出错，原因是未替换self属性，请联系开发人员检查!"));
        specPath = OrviUrlPathSegment(FSelfTemplateName) + u'/' + OrviUrlPathSegment(ASpecName);
    } else {
        specPath = QStringLiteral("t/") + OrviUrlPathSegment(ATemplateId) + u'/' + OrviUrlPathSegment(ASpecName);
    }
    return TOrviFormUrl::GetUri(FRunDataSpecUrl, QStringLiteral("templateName"), specPath);
}

// Returns the raw answer, or empty text for a run that was cancelled. An empty answer from the
// server raises instead, so callers tell a cancelled run by asking the controller again.
// AEmptyName serves only the text of that error.
QString TOrviRunSpecManager::RunSpecText(const QString &AUrl, const QString &AQueryParams, const QString &AEmptyName,
                                         IOrviCallBackControllor *AController) const
{
    if (!FPageServices.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviRunSpecManager"), QStringLiteral("PageService"));
    // A run cancelled before it started (a time-out that came first) does
    // not go out: nobody takes its answer, and the server would hold it.
    if (!RunSpecAccepts(AController))
        return QString();
    TOrviNetWorkObserver observer;
    // The lambda keeps the bare pointer, so the controller must live until QueryData returns.
    // Without a controller the callback stays unset.
    if (AController)
        observer.OnObseveAbort = [AController] { return !AController->GetAllowCallBack(); };
    TOrviStringResponse response;
    try {
        TOrviPostFormExecutor::QueryData(*FPageServices.PageService, observer, AUrl, QStringLiteral("queryParams"),
                                         AQueryParams, response, TOrviConsole::No);
    } catch (const EOrviIgnoreException &) {
        // The controller stopped accepting while the run was out.
        if (RunSpecAccepts(AController))
            throw;
        return QString();
    }
    const QString answer = response.GetContent();
    if (answer.isEmpty())
        throw Exception(QStringLiteral("数据接口ID[%1]查询结果为空").arg(AEmptyName));
    return answer;
}

// The pointer returned stays valid when the vector grows, because growth moves the unique_ptrs and
// not the results.
TOrviDataSpecResult *TOrviRunSpecManager::AddResult(std::unique_ptr<TOrviDataSpecResult> AResult)
{
    const std::lock_guard lock(FLock);
    FAllSpecList.push_back(std::move(AResult));
    // Read under the same lock as the push: another thread could otherwise append in between, and
    // back() would be its result.
    return FAllSpecList.back().get();
}

template <class TResult>
TResult *TOrviRunSpecManager::RunSpec(const QString &AUrl, const QString &ASpecName, const QString &AQueryParams,
                                      IOrviCallBackControllor *AController, const QString &AEmptyName)
{
    const QString answer = RunSpecText(AUrl, AQueryParams, AEmptyName, AController);
    // Drops the empty text of a cancelled run, and also an answer that came in just before the
    // controller stopped accepting.
    if (!RunSpecAccepts(AController))
        return nullptr;
    const plat::JsonPtr json = plat::TJsonNode::Parse(answer);
    if (!json)
        return nullptr;
    // Filled while still local, outside the lock: slow parsing holds up no other run, and a
    // failure in ReadFromJson leaves nothing half-read in the list.
    auto result = std::make_unique<TResult>(ASpecName);
    result->ReadFromJson(json);
    return static_cast<TResult *>(AddResult(std::move(result)));
}

template <class TResult>
TResult *TOrviRunSpecManager::RunSpec(const QString &ATemplateId, const QString &ASpecName,
                                      const QString &AQueryParams, IOrviCallBackControllor *AController)
{
    // The interface name is passed twice, once as the name of the result and once for the error
    // about an empty answer.
    return RunSpec<TResult>(SpecUrl(ATemplateId, ASpecName), ASpecName, AQueryParams, AController, ASpecName);
}

TOrviDataSpecType TOrviRunSpecManager::GetSpecType(const QString &ATemplateId, const QString &ASpecName)
{
    // Guarantees a catalogue for the next line. As this may create one, the call belongs on the
    // main thread, unlike the runs.
    InitDataSpecCataList();
    return FDataSpecCatalogList->GetDataSpecType(ATemplateId, ASpecName);
}

TOrviDropListSpecResult *TOrviRunSpecManager::GetDropListSpecByUrl(const QString &AUrl, const QString &AQueryParams,
                                                                   IOrviCallBackControllor *AController)
{
    // There is no interface name here, so the result gets an empty one and the error text shows
    // the address.
    return RunSpec<TOrviDropListSpecResult>(AUrl, QString(), AQueryParams, AController, AUrl);
}

TOrviDropListSpecResult *TOrviRunSpecManager::GetDropListSpec(const QString &ATemplateId, const QString &ASpecName,
                                                              IOrviCallBackControllor *AController,
                                                              const QString &AQueryParams)
{
    return RunSpec<TOrviDropListSpecResult>(ATemplateId, ASpecName, AQueryParams, AController);
}

TOrviDropListSpecResult *TOrviRunSpecManager::GetDropListSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                              const QString &AQueryParams,
                                                              IOrviCallBackControllor *AController)
{
    // The overload called takes the controller before the parameters, the reverse of this one.
    // GetListSelectSpec has the same pair of orders.
    return GetDropListSpec(ADataSrc.TemplateID(), ADataSrc.DataSpecName, AController, AQueryParams);
}

TOrviListSelectSpecResult *TOrviRunSpecManager::GetListSelectSpec(const QString &ATemplateId,
                                                                  const QString &ASpecName,
                                                                  IOrviCallBackControllor *AController,
                                                                  const QString &AQueryParams)
{
    return RunSpec<TOrviListSelectSpecResult>(ATemplateId, ASpecName, AQueryParams, AController);
}

TOrviListSelectSpecResult *TOrviRunSpecManager::GetListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                                  const QString &AQueryParams,
                                                                  IOrviCallBackControllor *AController)
{
    return GetListSelectSpec(ADataSrc.TemplateID(), ADataSrc.DataSpecName, AController, AQueryParams);
}

TOrviTreeListSelectSpecResult *TOrviRunSpecManager::GetTreeListSelectSpec(const QString &ATemplateId,
                                                                          const QString &ASpecName,
                                                                          const QString &AQueryParams)
{
    // The null controller makes this a run that cannot be cancelled.
    return GetTreeListSelectSpec(ATemplateId, ASpecName, AQueryParams, nullptr);
}

TOrviTreeListSelectSpecResult *TOrviRunSpecManager::GetTreeListSelectSpec(const QString &ATemplateId,
                                                                          const QString &ASpecName,
                                                                          const QString &AQueryParams,
                                                                          IOrviCallBackControllor *AController)
{
    return RunSpec<TOrviTreeListSelectSpecResult>(ATemplateId, ASpecName, AQueryParams, AController);
}

TOrviTreeListSelectSpecResult *TOrviRunSpecManager::GetTreeListSelectSpec(const TOrviQueryFuncDataSrc &ADataSrc,
                                                                          const QString &AQueryParams)
{
    return GetTreeListSelectSpec(ADataSrc.TemplateID(), ADataSrc.DataSpecName, AQueryParams);
}

void TOrviRunSpecManager::GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName,
                                                QString &ACode, const QString &AQueryParams)
{
    GetAutoCodeSpecResult(ATemplateId, ASpecName, ACode, AQueryParams, nullptr);
}

void TOrviRunSpecManager::GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName,
                                                QString &ACode, const QString &AQueryParams,
                                                IOrviCallBackControllor *AController)
{
    // Cleared first, so a cancelled or failing run leaves an empty code and not the caller's
    // previous one.
    ACode.clear();
    const QString answer = RunSpecText(SpecUrl(ATemplateId, ASpecName), AQueryParams, ASpecName, AController);
    if (!RunSpecAccepts(AController))
        return;
    // The answer goes to UpdateCode as plain text, without the JSON parsing of RunSpec. The result
    // is a local object, so ResultCount does not change and no lock is needed.
    TOrviAutoCodeSpecResult result(ASpecName);
    result.UpdateCode(answer);
    ACode = result.AutoCode();
}

void TOrviRunSpecManager::GetAutoCodeSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                                                QString &ACode)
{
    GetAutoCodeSpecResult(ADataSrc.TemplateID(), ADataSrc.DataSpecName, ACode, AQueryParams);
}

void TOrviRunSpecManager::GetSysVarSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, QString &AValue)
{
    // Template 0 replaces whatever template the source names. The result is stored like those of
    // other runs, though the caller receives just its text.
    const auto *result = RunSpec<TOrviSystemVarSpecResult>(QStringLiteral("0"), ADataSrc.DataSpecName, QString(),
                                                           nullptr);
    // With no controller, a null result means that the answer was not JSON; the value then becomes
    // empty.
    AValue = result ? result->SystemValue() : QString();
}

TOrviDataSpecItem &TOrviRunSpecManager::GetSpecDefineProtype(const QString &ATemplateId,
                                                             const QString &ASpecName) const
{
    TOrviDataSpecItem *item = nullptr;
    // Does not create a catalogue: before InitDataSpecCataList a manager without one raises the
    // same error as for an unknown interface. Callers that cannot be sure of it have to load it
    // first.
    if (!FDataSpecCatalogList || !FDataSpecCatalogList->FindCatalogItem(ATemplateId, ASpecName, item))
        throw Exception(QStringLiteral("模板[Id:%1]的数据接口%2没有找到!").arg(ATemplateId, ASpecName));
    return *item;
}

TOrviDataSpecItem &TOrviRunSpecManager::GetSpecDefineProtype(const TOrviQueryFuncDataSrc &ADataSrc) const
{
    return GetSpecDefineProtype(ADataSrc.TemplateID(), ADataSrc.DataSpecName);
}

TOrviAutoIntfRunSpecManager::TOrviAutoIntfRunSpecManager()
{
    // Has to be repeated in this class: while the base constructor runs, the virtual call reaches
    // the base version, which does nothing. Without this line counting would stay off.
    SetupRefCount();
}

TOrviAutoIntfRunSpecManager::TOrviAutoIntfRunSpecManager(TOrviDataSpecCatalogManager *ACatalog)
    : TOrviRunSpecManager(ACatalog)
{
    SetupRefCount();
}

TOrviAutoIntfRunSpecManager::TOrviAutoIntfRunSpecManager(TOrviDataSpecCatalogManager *ACatalog,
                                                         const QString &ASelfTemplateName,
                                                         const TOrviBizPageService &ABizPageService)
    : TOrviRunSpecManager(ACatalog, ASelfTemplateName, ABizPageService)
{
    // The page service and self template name are already set by the base constructor; only the
    // counting is left to switch on.
    SetupRefCount();
}

std::unique_ptr<TOrviRunSpecManager> TOrviRunSpecManagerCreator::Create(const TOrviBizPageService &APageService,
                                                                        bool IsRunTime)
{
    // This is the plain kind without reference counting, so the unique_ptr alone decides when it
    // is freed.
    auto manager = std::make_unique<TOrviRunSpecManager>();
    // Must come before the catalogue is created, because InitDataSpecCataList passes on the page
    // service stored here.
    manager->InitBizPageService(APageService);
    if (!IsRunTime)
        manager->InitDataSpecCataList();
    return manager;
}
