#include "OrviLoginInfo.h"

#include "OrviAppList.h"
#include "OrviLocked.h"
#include "OrviLoginState.h"
#include "OrviMsgDBService.h"
#include "OrviMsgDBTasks.h"
#include "OrviNotify.h"
#include "OrviPaths.h"
#include "OrviStoreKey.h"
#include "OrviWebSocketNotify.h"
#include "spException.h"
#include "spTaskService.h"

TOrviLoginInfo::TOrviLoginInfo(IOrviNotify *ANotify) : FAppList(std::make_unique<TOrviAppList>()), FNotify(ANotify) {}

TOrviLoginInfo::~TOrviLoginInfo() = default;

void TOrviLoginInfo::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    NotifyErrorSupport(FNotify.get(), AErrObj, ACode, AMsg);
}

bool TOrviLoginInfo::LoginVIP(ITaskService *ATaskService, const QString &AAccount)
{
    if (AAccount == FAccount)
        return bool(FDBService);
    FAccount = AAccount;
    FDBService.reset();
    FDBService = OpenMsgStore(AAccount);
    if (FDBService && ATaskService)
        ATaskService->PushTask(spNew<TOrviTaskGetAllMsgs>(FNotify.get(), FDBService.get(), 10).get(),
                               spTaskType::Append);
    return bool(FDBService);
}

void TOrviLoginInfo::Login(ITaskService *ATaskService, IHTTPProxyService *AProxyService,
                           ICookieService *ACookieService, IDataObject *AData)
{
    if (!AData)
        return;
    TOrviLocked locked(*this);
    if (FLoginState)
        FLoginState->Loginout();
    StopWebSocket();
    LoadAppList(AData->GetA(QStringLiteral("appList")).get());
    if (!LoginVIP(ATaskService, AData->GetS(QStringLiteral("account"))))
        return;
    FLoginState = spNew<TOrviLoginState>();
    FWebSocketService = spNew<TspSvcWebSocketClient>(ATaskService, nullptr);
    FWebSocketNotify = spNew<TOrviWebSocketNotify>(
        ATaskService, FLoginState.get(), FNotify.get(), FDBService.get(), AProxyService, ACookieService,
        AData->GetS(QStringLiteral("url")), AData->GetS(QStringLiteral("token")));
    if (ATaskService)
        ATaskService->PushTask(spNew<TOrviTaskMsgWebSocket>(FWebSocketService.get(), FWebSocketNotify.get()).get(),
                               spTaskType::Append);
}

void TOrviLoginInfo::Loginout()
{
    TOrviLocked locked(*this);
    StopWebSocket();
    FDBService.reset();
    FAccount.clear();
}

// The link ends with a close frame, so the push service forgets it at once.
void TOrviLoginInfo::StopWebSocket()
{
    if (FWebSocketNotify)
        FWebSocketNotify->Close();
    FWebSocketNotify.reset();
    if (FWebSocketService)
        FWebSocketService->Stop();
}

TspRef<IThreadTask> TOrviLoginInfo::GetHistoryMsgsTask(const QString &ASessionID, std::int32_t ABookmark,
                                                       std::int32_t ACount)
{
    TOrviLocked locked(*this);
    if (!FDBService)
        return nullptr;
    return spNew<TOrviTaskGetHistoryMsgs>(FNotify.get(), FDBService.get(), ASessionID, ABookmark, ACount);
}

QString TOrviLoginInfo::GetURLFromOpenID(const QString &AOpenID)
{
    TOrviLocked locked(*this);
    const TOrviAppInfo *app = FAppList->FindFromOpenID(AOpenID);
    return app ? app->BaseURL() : QString();
}

QString TOrviLoginInfo::AccountFolderName(const QString &AAccount)
{
    QString name;
    for (qsizetype i = 0; i < AAccount.size(); ++i) {
        const QChar c = AAccount[i];
        const bool encode = c == QLatin1Char('%') || c == QLatin1Char('/') || c == QLatin1Char('\\')
                            || c.unicode() < 0x20 || c.unicode() == 0x7F || (i == 0 && c == QLatin1Char('.'));
        if (encode)
            name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    return name;
}

// None for an empty account, or when the store cannot be had; the failure
// goes to the notify.
TspRef<IMsgDBService> TOrviLoginInfo::OpenMsgStore(const QString &AAccount)
{
    if (AAccount.isEmpty())
        return nullptr;
    const QString folder =
        TOrviPaths::CreateOrviSysPath(QStringLiteral("OrviCenter/Datas/") + AccountFolderName(AAccount) + '/');
    if (folder.isEmpty())
        return nullptr;
    try {
        return TOrviMsgDBService::Create(folder, TOrviStoreKey::StoreKeys());
    } catch (const spException &E) {
        NotifyErrorSupport(this, E.ErrorObject(), E.ErrorCode(), E.Message());
        return nullptr;
    }
}

// From the last element to the first, so the first of two with one OpenID wins.
void TOrviLoginInfo::LoadAppList(IDataArray *AAppList)
{
    FAppList->Clear();
    for (int i = AAppList ? AAppList->Length() - 1 : -1; i >= 0; --i)
        if (const TspDataRef item = AAppList->GetItem(i); item && item->GetDataType() == dtObject) {
            const TspRef<IDataObject> app = item->AsObject();
            FAppList->AddAppInfo(app->GetS(QStringLiteral("访问地址")), app->GetS(QStringLiteral("OpenID")));
        }
}
