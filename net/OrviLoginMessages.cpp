#include "OrviLoginMessages.h"

#include "FileLog.h"
#include "OrviLoginNotifys.h"

#include <OrviProtocol.h>

namespace OrviLoginMessages {

bool IsRequest(std::uintptr_t ACode)
{
    return ACode == WM_ORVI_VIP_LOGIN || ACode == WM_ORVI_APP_LOGIN || ACode == WM_ORVI_APP_LOGOUT
           || ACode == WM_ORVI_APP_RELOGIN || ACode == WM_ORVI_APP_OAUTH_LOGIN;
}

TspRef<IOrviLoginNotify> NotifyFor(plat::WPARAM AFrom)
{
    if (AFrom == 0)
        return {};
    return spNew<TOrviLoginNotifyProxy>(plat::HWND(AFrom));
}

} // namespace OrviLoginMessages

bool TOrviLoginMessages::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg == plat::WM_COPYDATA && AMessage.LParam) {
        const auto &data = *reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
        if (!OrviLoginMessages::IsRequest(data.dwData) || !data.lpData)
            return false;
        const QString text(reinterpret_cast<const QChar *>(data.lpData), qsizetype(data.cbData / 2));
        const plat::JsonPtr payload = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(text));
        if (payload && payload->Kind() == plat::TJsonKind::Object)
            DoRequest(plat::UINT(data.dwData), AMessage.WParam, payload);
        else
            WriteLog(QStringLiteral("TOrviLoginMessages: message %1 carries no JSON object").arg(data.dwData),
                     TLogLevel::Warn);
        return true;
    }
    switch (AMessage.Msg) {
    case WM_ORVI_VIP_LOGOUT:
        if (!FSecondary)
            FAppMgr->Logout(OrviLoginMessages::NotifyFor(AMessage.WParam));
        return true;
    case WM_ORVI_VIP_RELOGIN:
        if (!FSecondary)
            FAppMgr->Relogin(OrviLoginMessages::NotifyFor(AMessage.WParam));
        return true;
    case WM_ORVI_VIP_STATE:
        AMessage.Result = FAppMgr->GetCurrentLoginUser()->GetErrorCode();
        plat::PostMessage(plat::HWND(AMessage.LParam), WM_ORVI_VIP_STATE, plat::WPARAM(AMessage.Result));
        return true;
    default:
        return false;
    }
}

void TOrviLoginMessages::DoRequest(plat::UINT ACode, plat::WPARAM AFrom, const plat::JsonPtr &APayload)
{
    const TspRef<IOrviLoginNotify> notify = OrviLoginMessages::NotifyFor(AFrom);
    const QString url = APayload->GetString(QStringLiteral("S"));
    if (ACode == WM_ORVI_VIP_LOGIN) {
        if (!FSecondary)
            FAppMgr->Login(notify, url, APayload->GetString(QStringLiteral("D")), APayload->GetString(QStringLiteral("P")));
        return;
    }
    const TspRef<IOrviAppInfo> app = FAppMgr->GetAppFromURL(url);
    switch (ACode) {
    case WM_ORVI_APP_LOGIN:
        app->Login(notify, url, APayload->GetString(QStringLiteral("D")), APayload->GetString(QStringLiteral("P")));
        break;
    case WM_ORVI_APP_LOGOUT:
        app->Logout(notify);
        break;
    case WM_ORVI_APP_RELOGIN:
        app->Relogin(notify);
        break;
    default:
        app->OAuthLogin(notify, url, APayload->GetString(QStringLiteral("I")));
        break;
    }
}
