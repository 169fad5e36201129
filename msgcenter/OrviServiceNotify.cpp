#include "OrviServiceNotify.h"

#include "OrviLoginInfo.h"
#include "OrviNotify.h"
#include "spCookieService.h"
#include "spJsonObject.h"
#include "spProxyService.h"
#include "spTaskService.h"

#include <QtCore/QCoreApplication>

#include <utility>

namespace {

const QString &AccountCache()
{
    static const QString name = QStringLiteral("Account");
    return name;
}

const QString &LoginInfoCache()
{
    static const QString name = QStringLiteral("LoginInfo");
    return name;
}

// The login until the program has its own: it opens no store and no link.
class TOrviNoLogin final : public TspCustomObject, public IOrviLoginInfo
{
public:
    bool LoginVIP(ITaskService *, const QString &) override { return false; }
    void Login(ITaskService *, IHTTPProxyService *, ICookieService *, IDataObject *) override {}
    void Loginout() override {}
    TspRef<IThreadTask> GetHistoryMsgsTask(const QString &, std::int32_t, std::int32_t) override { return nullptr; }
    QString GetURLFromOpenID(const QString &) override { return {}; }
};

// Runs a login object handed over by the main client.
class TOrviTaskLogin final : public TspCustomTask
{
public:
    TOrviTaskLogin(IOrviLoginInfo *ALoginInfo, IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                   IDataObject *AData)
        : FLoginInfo(ALoginInfo), FProxyService(AProxyService), FCookieService(ACookieService), FData(AData)
    {
    }

    void Execute(ITaskService *ATaskService) override
    {
        FLoginInfo->Login(ATaskService, FProxyService.get(), FCookieService.get(), FData.get());
    }

private:
    TspRef<IOrviLoginInfo> FLoginInfo;
    TspRef<IHTTPProxyService> FProxyService;
    TspRef<ICookieService> FCookieService;
    TspRef<IDataObject> FData;
};

TspRef<IDataObject> ParseLoginObject(const QString &AText)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(AText);
    return value && value->GetDataType() == dtObject ? value->AsObject() : nullptr;
}

} // namespace

TOrviServiceNotify::TOrviServiceNotify(ITaskService *, IOrviGUIProxy *AProxy, const TLoginFactory &AMakeLogin)
    : FCookieService(spNew<TspCookieService>()), FProxyService(spNew<TspProxyService>(pmNone)),
      FNotify(spNew<TOrviNotify>(AProxy))
{
    FLoginInfo = AMakeLogin ? AMakeLogin(FNotify.get()) : TspRef<IOrviLoginInfo>(spNew<TOrviNoLogin>());
}

TOrviServiceNotify::~TOrviServiceNotify() = default;

TspRef<IOrviLoginInfo> TOrviServiceNotify::GetLoginInfo()
{
    return FLoginInfo;
}

TspRef<IOrviNotify> TOrviServiceNotify::Notify() const
{
    return FNotify;
}

void TOrviServiceNotify::ServiceConnected(ITaskService *, IOrviService *) {}

void TOrviServiceNotify::ServiceDisconnected()
{
    FLoginInfo->Loginout();
    QCoreApplication::quit();
}

void TOrviServiceNotify::ServiceInitialize(ITaskService *ATaskService, IOrviService *AService)
{
    FLoginInfo->LoginVIP(ATaskService, AService->GetCache(AccountCache()));
    if (const TspRef<IDataObject> login = ParseLoginObject(AService->GetCache(LoginInfoCache())))
        PushLogin(ATaskService, login.get());
}

void TOrviServiceNotify::ServiceRequest(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData,
                                        const QString &APath)
{
    if (APath == QLatin1String("/init"))
        RequestInit(ATaskService, AService, AData);
    else if (APath == QLatin1String("/login"))
        RequestLogin(ATaskService, AService, AData);
}

void TOrviServiceNotify::RequestInit(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData)
{
    if (!AData)
        return;
    const QString account = AData->AsString();
    AService->SetCache(AccountCache(), account);
    FLoginInfo->LoginVIP(ATaskService, account);
}

void TOrviServiceNotify::RequestLogin(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData)
{
    if (!AData || AData->GetDataType() != dtObject)
        return;
    const QString text = AData->AsJSON();
    // The same login object is never run twice.
    if (text == AService->GetCache(LoginInfoCache()))
        return;
    AService->SetCache(LoginInfoCache(), text);
    PushLogin(ATaskService, AData->AsObject().get());
}

void TOrviServiceNotify::PushLogin(ITaskService *ATaskService, IDataObject *AData)
{
    if (ATaskService)
        ATaskService->PushTask(spNew<TOrviTaskLogin>(FLoginInfo.get(), FProxyService.get(), FCookieService.get(), AData)
                                   .get(),
                               spTaskType::Append);
}
