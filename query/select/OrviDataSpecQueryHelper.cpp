/*
 * Runs data interface queries in two ways: Execute returns its result directly, while SyncExecute
 * hands the query to a thread manager and delivers through OnSyncResultEvent. The list-select
 * helper adds a fixed source and a query body to the base class.
 */
#include "OrviDataSpecQueryHelper.h"

#include "OrviDataSpecResult.h"
#include "OrviDataSpecThread.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

TOrviDataSpecQueryHelper::TOrviDataSpecQueryHelper(TOrviRunSpecManager &ARunSpecManager)
    : FRunSpecManager(ARunSpecManager)
{
}

// The manager's callback captures this object, so running queries are cancelled before its members
// go.
TOrviDataSpecQueryHelper::~TOrviDataSpecQueryHelper()
{
    Cancel();
}

void TOrviDataSpecQueryHelper::SyncExecute(const TOrviQueryFuncDataSrc &ADataSpecSrc,
                                           const TOrviQueryBaseInfo &AQueryInfo)
{
    // Created on first use and kept for later calls. The event is looked up when a result arrives,
    // so it may be set after the query starts.
    if (!FDataSpecThreadManager) {
        FDataSpecThreadManager = std::make_unique<TOrviDataSpecThreadManager>(FRunSpecManager);
        FDataSpecThreadManager->OnResult = [this](TOrviDataSpecThreadManager &, TOrviDataSpecResult &AResult) {
            if (OnSyncResultEvent)
                OnSyncResultEvent(*this, AResult);
        };
    }
    FDataSpecThreadManager->Execute(ADataSpecSrc, AQueryInfo);
}

void TOrviDataSpecQueryHelper::Cancel()
{
    if (FDataSpecThreadManager)
        FDataSpecThreadManager->Cancel();
}

bool TOrviDataSpecQueryHelper::IsRunning() const
{
    return FDataSpecThreadManager && FDataSpecThreadManager->RunningCount() > 0;
}

TOrviListSelectSpecQueryHelper::TOrviListSelectSpecQueryHelper(TOrviRunSpecManager &ARunSpecManager,
                                                               const TOrviQueryFuncDataSrc &ADataSpecSrc,
                                                               TOrviListSelectQueryInfo *AQueryInfo)
    : TOrviDataSpecQueryHelper(ARunSpecManager), FDataSpecSrc(ADataSpecSrc), FQueryInfo(AQueryInfo)
{
}

TOrviListSelectSpecQueryHelper::~TOrviListSelectSpecQueryHelper() = default;

// The default body is a member because a reference to it is returned.
const TOrviQueryBaseInfo &TOrviListSelectSpecQueryHelper::QueryBody()
{
    if (FQueryInfo)
        return *FQueryInfo;
    if (!FDefQueryInfo)
        FDefQueryInfo = std::make_unique<TOrviPageInfoQueryInfo>();
    return *FDefQueryInfo;
}

TOrviListSelectSpecResult *TOrviListSelectSpecQueryHelper::Execute(bool)
{
    // Serialized on each call, so page or filter changes made in the borrowed body since the last
    // run take effect.
    const QString body = QueryBody().SaveToJson();
    if (FWaitedRunner)
        return dynamic_cast<TOrviListSelectSpecResult *>(FWaitedRunner->Run(FDataSpecSrc, body));
    return RunSpecManager().GetListSelectSpec(FDataSpecSrc.TemplateID(), FDataSpecSrc.DataSpecName, nullptr, body);
}

void TOrviListSelectSpecQueryHelper::SyncExecute(const TOrviQueryBaseInfo &AQueryInfo)
{
    TOrviDataSpecQueryHelper::SyncExecute(FDataSpecSrc, AQueryInfo);
}

QString TOrviListSelectSpecQueryHelper::GetDataSpecSrcOwnerTemplateName() const
{
    // The global check comes first and gives an empty name; a self reference, by name or by ID,
    // becomes the runner's own template name.
    if (TOrviTemplateIDHelper::IsGlobelTemplate(FDataSpecSrc.TemplateID()))
        return QString();
    if (TOrviTemplateIDHelper::IsSelfTemplate(FDataSpecSrc.TemplateName)
        || TOrviTemplateIDHelper::IsSelfTemplate(FDataSpecSrc.TemplateID()))
        return RunSpecManager().SelfTemplateName();
    return FDataSpecSrc.TemplateName;
}
