#include "OrviStartMsgHintServiceTask.h"

#include "FileLog.h"
#include "OrviCopyData.h"
#include "OrviExceptionMessage.h"
#include "OrviMainApp.h"
#include "OrviMainAppLink.h"
#include "OrviMessages.h"
#include "OrviOpenAPIAppCenter.h"

#include <KypFormDataObject.h>

namespace OrviStartMsgHintServiceTaskImpl {

constexpr QStringView MsgServiceType = u"消息服务";
// The message service's login answer names no server version.
constexpr std::uint32_t NoServerVersion = 1;

QString RowText(const TKypDataObject &ARow, const QString &AName)
{
    const TspRef<TKypRawValue> value = ARow.FindRawValue(AName);
    return value ? value->GetAsString() : QString();
}

} // namespace OrviStartMsgHintServiceTaskImpl

TOrviStartMsgHintServiceTask::TOrviStartMsgHintServiceTask(const QString &AVIPAccount,
                                                           const TspRef<IOrviAppInfoSupport> &ACallerAPP,
                                                           plat::HWND AMainWindow, TOrviOpenAPIAppCenter &ACenter)
    : FVIPAccount(AVIPAccount), FCallerAPP(ACallerAPP), FMainWindow(AMainWindow), FCenter(ACenter)
{
}

void TOrviStartMsgHintServiceTask::Execute()
{
    if (!FVIPAccount.isEmpty())
        SendRequest(QStringLiteral("/init"), plat::TJsonNode::String(FVIPAccount));
    try {
        QueryMsgService();
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("查询会员的应用列表出错：") + ExceptionMessage(E), TLogLevel::Error);
    }
}

// The walk ends at the last message-service row, also when its app offers
// no login.
void TOrviStartMsgHintServiceTask::QueryMsgService()
{
    using namespace OrviStartMsgHintServiceTaskImpl;
    const TspRef<TKypFormListDataObject> list =
        FCenter.GetVip().Query(QStringLiteral("会员应用"), QStringLiteral("查询当前会员的应用列表"), nullptr);
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        const TspRef<TKypDataObject> row = list->Get(i);
        if (RowText(*row, QStringLiteral("类型")) != MsgServiceType)
            continue;
        FMsgServiceUrl = RowText(*row, QStringLiteral("访问地址"));
        FAppListDataJO = list->SaveToJson();
        WriteLog(MsgServiceType.toString() + FMsgServiceUrl, TLogLevel::Info);
        if (const TspRef<IOrviAppInfo> app = FCallerAPP ? FCallerAPP->CreateTempApp(FMsgServiceUrl, NoServerVersion)
                                                        : TspRef<IOrviAppInfo>())
            app->OAuthLogin(TspRef<IOrviLoginNotify>(this), app->GetServiceURL() + QStringLiteral("/login"),
                            RowText(*row, QStringLiteral("OpenID")));
        return;
    }
}

void TOrviStartMsgHintServiceTask::OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &)
{
    const std::int32_t status = AInfo->GetErrorCode();
    if (status != 200) {
        WriteLog(QStringLiteral("登录消息服务错误：(%1)%2").arg(status).arg(AInfo->GetDescription()), TLogLevel::Error);
        return;
    }
    const plat::JsonPtr login = plat::TJsonNode::Object();
    login->SetString(QStringLiteral("url"), FMsgServiceUrl);
    login->SetString(QStringLiteral("account"), FVIPAccount);
    login->SetString(QStringLiteral("token"), AInfo->GetToken());
    login->Set(QStringLiteral("appList"), FAppListDataJO);
    SendRequest(QStringLiteral("/login"), login);
}

void TOrviStartMsgHintServiceTask::SendRequest(const QString &APath, const plat::JsonPtr &AData) const
{
    if (FMainWindow == 0)
        return;
    const plat::JsonPtr request = plat::TJsonNode::Object();
    request->SetString(QStringLiteral("service"), QStringLiteral("OrviCenter"));
    request->SetString(QStringLiteral("path"), APath);
    request->Set(QStringLiteral("data"), AData);
    SendCopyDataString(FMainWindow, orviMsg::ServiceRequest, 0, request->AsJson());
}

void InstallMsgHintService()
{
    OrviMainAppHooks().StartMemberService = [](const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp) {
        const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink();
        spNew<TOrviStartMsgHintServiceTask>(AAccount, AApp, link ? link->GetMainWindow() : 0,
                                            TOrviOpenAPIAppCenter::Singleton())
            ->Execute();
    };
}
