#include "OrviLoginNotifys.h"

#include "FileLog.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviMainAppLink.h"
#include "OrviServiceAddress.h"

#include <OrviProtocol.h>

#include <chrono>

namespace OrviLoginNotifys {

constexpr plat::UINT WM_ORVI_LOGIN_DELIVER = 1025;
constexpr plat::UINT WM_ORVI_LOGIN_CLOSE = 1026;
constexpr std::uintptr_t LoginTimerId = 1;

QString HandleText(plat::HWND AHandle)
{
    return QString::number(AHandle);
}

// The result as it may be logged: the session token left out.
QString LoggedResult(const plat::JsonPtr &AResult)
{
    const plat::JsonPtr copy = AResult->Clone();
    copy->Remove(QStringLiteral("token"));
    return copy->AsJson();
}

plat::JsonPtr CodeResult(std::int32_t ACode)
{
    const plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("code"), ACode);
    return result;
}

plat::JsonPtr AddressPayload(const QString &AURL)
{
    const plat::JsonPtr payload = plat::TJsonNode::Object();
    payload->SetString(QStringLiteral("S"), AURL);
    return payload;
}

plat::JsonPtr TimeoutResult()
{
    const plat::JsonPtr result = CodeResult(LoginTimeoutCode);
    result->SetString(QStringLiteral("desc"), QStringLiteral("动作超时"));
    result->SetString(QStringLiteral("detail"), QStringLiteral("动作超时"));
    return result;
}

// Sends a string message to the main window from a pool thread, so that the
// caller never waits for the main process.
class TOrviLoginRequestTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviLoginRequestTask(plat::HWND AMainWindow, plat::UINT AMessage, plat::HWND AFrom, const QString &AText)
        : FMainWindow(AMainWindow), FMessage(AMessage), FFrom(AFrom), FText(AText)
    {
    }
    void Execute() override { SendCopyDataString(FMainWindow, FMessage, FFrom, FText); }

private:
    plat::HWND FMainWindow;
    plat::UINT FMessage;
    plat::HWND FFrom;
    QString FText;
};

} // namespace OrviLoginNotifys

void TOrviLoginNotify::OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &)
{
    const std::int32_t code = AInfo->GetErrorCode();
    const std::lock_guard lock(FLock);
    FErrorCode = code;
    FSet = true;
    FEvent.notify_all();
}

std::int32_t TOrviLoginNotify::GetErrorCode(int ALimitMs)
{
    std::unique_lock lock(FLock);
    if (!FEvent.wait_for(lock, std::chrono::milliseconds(ALimitMs), [this] { return FSet; }))
        return LoginTimeoutCode;
    return FErrorCode;
}

void TOrviLoginNotifyProxy::OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect)
{
    const std::int32_t code = AInfo->GetErrorCode();
    const plat::JsonPtr result = OrviLoginNotifys::CodeResult(code);
    if (code == LoginDone) {
        result->SetString(QStringLiteral("token"), AInfo->GetToken());
        result->SetString(QStringLiteral("logout"), AInfo->GetLoginOutURL());
        result->SetBoolean(QStringLiteral("isOAuthLogin"), AInfo->IsOAuthLogin());
    } else {
        result->SetString(QStringLiteral("desc"), AInfo->GetDescription());
        result->SetString(QStringLiteral("detail"), AInfo->GetDetail());
    }
    result->SetString(QStringLiteral("target"), AInfo->GetData());
    result->SetString(QStringLiteral("redirect"), ARedirect);
    WriteLog(QStringLiteral("TOrviLoginNotifyProxy.OnLoginResult -> ") + OrviLoginNotifys::LoggedResult(result),
             TLogLevel::Info);
    const QString text = result->AsJson();
    plat::COPYDATASTRUCT data;
    data.dwData = WM_ORVI_LOGIN_RESULT;
    data.cbData = std::uint32_t(text.size() * 2);
    data.lpData = text.utf16();
    plat::SendMessage(FHandle, plat::WM_COPYDATA, WM_ORVI_LOGIN_RESULT, reinterpret_cast<plat::LPARAM>(&data));
}

// Hears of cookie changes for the service while it lives; the cookie hook
// drops it at the first change after the service went.
class TOrviCustomLoginAPP::TCookieMonitor : public TspInterfacedObject, public IOrviCookieNotify
{
public:
    explicit TCookieMonitor(TOrviCustomLoginAPP *AService) : FService(AService) {}

    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override
    {
        const std::lock_guard lock(FLock);
        if (FService)
            FService->OnCookieChanged(AUrl, ACookies);
        return FService == nullptr;
    }
    void Detach()
    {
        const std::lock_guard lock(FLock);
        FService = nullptr;
    }

private:
    std::mutex FLock;
    TOrviCustomLoginAPP *FService;
};

TOrviCustomLoginAPP::TOrviCustomLoginAPP(TOrviLoginCallback ACallback) : FNotify(std::move(ACallback))
{
    // The main process, which runs the login, answers here from its own
    // process: each request hands it this window.
    FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Link);
    WriteLog(QStringLiteral("TOrviCustomLoginAPP.Create -> ") + OrviLoginNotifys::HandleText(FHandle),
             TLogLevel::Info);
}

TOrviCustomLoginAPP::~TOrviCustomLoginAPP()
{
    WriteLog(QStringLiteral("TOrviCustomLoginAPP.Destroy -> ") + OrviLoginNotifys::HandleText(FHandle),
             TLogLevel::Info);
    plat::KillTimer(FHandle, OrviLoginNotifys::LoginTimerId);
    if (FMonitor)
        FMonitor->Detach();
    plat::DeallocateHWnd(FHandle);
    TOrviLoginCallback callback;
    {
        const std::lock_guard lock(FLock);
        callback = std::move(FNotify);
    }
    if (callback)
        callback(OrviLoginNotifys::CodeResult(LoginNone));
}

void TOrviCustomLoginAPP::Close()
{
    plat::SendMessage(FHandle, OrviLoginNotifys::WM_ORVI_LOGIN_CLOSE);
}

void TOrviCustomLoginAPP::SendRequest(plat::UINT AMessage, const plat::JsonPtr &APayload)
{
    const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink();
    if (!link)
        return;
    link->GetThreadPool()->PushTask(spNew<OrviLoginNotifys::TOrviLoginRequestTask>(link->GetMainWindow(), AMessage,
                                                                                  FHandle, APayload->AsJson()),
                                    0);
}

void TOrviCustomLoginAPP::PostRequest(plat::UINT AMessage)
{
    if (const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink())
        plat::PostMessage(link->GetMainWindow(), AMessage, FHandle);
}

void TOrviCustomLoginAPP::StartTimer(int ATimeout)
{
    if (ATimeout != 0 && ATimeout != -1)
        plat::SetTimer(FHandle, OrviLoginNotifys::LoginTimerId, plat::UINT(ATimeout));
}

void TOrviCustomLoginAPP::PostDeliver()
{
    plat::PostMessage(FHandle, OrviLoginNotifys::WM_ORVI_LOGIN_DELIVER);
}

void TOrviCustomLoginAPP::AllowDelivery()
{
    const std::lock_guard lock(FLock);
    FSetCookie = true;
}

void TOrviCustomLoginAPP::WatchCookies(const QString &AURL)
{
    {
        const std::lock_guard lock(FLock);
        FServiceURL = TOrviServiceAddress::GetCookieURL(AURL);
    }
    if (!FMonitor) {
        FMonitor = spNew<TCookieMonitor>(this);
        GetOrviCookieHook().AddMonitor(FMonitor);
    }
}

void TOrviCustomLoginAPP::WndProc(plat::TMessage &AMessage)
{
    try {
        if (AMessage.Msg == plat::WM_COPYDATA && AMessage.WParam == WM_ORVI_LOGIN_RESULT && AMessage.LParam) {
            const auto &data = *reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
            if (data.dwData == WM_ORVI_LOGIN_RESULT && data.lpData) {
                TakeResult(data);
                AMessage.Result = -1;
                PostDeliver();
            }
        } else if (AMessage.Msg == OrviLoginNotifys::WM_ORVI_LOGIN_DELIVER)
            Deliver();
        else if (AMessage.Msg == plat::WM_TIMER && AMessage.WParam == OrviLoginNotifys::LoginTimerId)
            TimedOut();
        else if (AMessage.Msg == OrviLoginNotifys::WM_ORVI_LOGIN_CLOSE) {
            const std::lock_guard lock(FLock);
            if (!FInfo)
                FInfo = OrviLoginNotifys::CodeResult(LoginNone);
            FNotify = nullptr;
        }
    } catch (...) {
    }
}

void TOrviCustomLoginAPP::TakeResult(const plat::COPYDATASTRUCT &AData)
{
    const QString text(reinterpret_cast<const QChar *>(AData.lpData), qsizetype(AData.cbData / 2));
    plat::JsonPtr result = plat::TJsonNode::Parse(text);
    if (!result || result->Kind() != plat::TJsonKind::Object)
        result = OrviLoginNotifys::CodeResult(LoginNone);
    WriteLog(ClassName() + u'.' + OrviLoginNotifys::HandleText(FHandle) + QStringLiteral(" -> LoginData: ")
                 + OrviLoginNotifys::LoggedResult(result),
             TLogLevel::Info);
    const std::lock_guard lock(FLock);
    FInfo = result;
}

// A relogin that keeps the token changes no cookie: the token already in
// the store then counts as the change.
bool TOrviCustomLoginAPP::TokenStored() const
{
    const QString token = FInfo->GetString(QStringLiteral("token"));
    return !token.isEmpty() && !FServiceURL.isEmpty()
           && GetOrviCookieStore()->GetCookie(FServiceURL, QStringLiteral("orviToken")) == token;
}

void TOrviCustomLoginAPP::Deliver()
{
    TOrviLoginCallback callback;
    plat::JsonPtr result;
    {
        const std::lock_guard lock(FLock);
        if (!FInfo)
            return;
        const std::int64_t code = FInfo->GetInteger(QStringLiteral("code"));
        WriteLog(ClassName() + u'.' + OrviLoginNotifys::HandleText(FHandle) + QStringLiteral(" -> ErrorCode:")
                     + QString::number(code),
                 TLogLevel::Info);
        if (code != LoginDone || FSetCookie || TokenStored()) {
            plat::KillTimer(FHandle, OrviLoginNotifys::LoginTimerId);
            callback = std::move(FNotify);
            FNotify = nullptr;
            result = FInfo;
        }
    }
    if (callback)
        callback(result);
}

void TOrviCustomLoginAPP::TimedOut()
{
    {
        const std::lock_guard lock(FLock);
        if (!FInfo) {
            WriteLog(ClassName() + u'.' + OrviLoginNotifys::HandleText(FHandle) + QStringLiteral(" -> Timeout"),
                     TLogLevel::Info);
            FInfo = OrviLoginNotifys::TimeoutResult();
        }
    }
    PostDeliver();
}

void TOrviCustomLoginAPP::OnCookieChanged(const QString &AURL, const QString &ACookies)
{
    {
        const std::lock_guard lock(FLock);
        if (!FNotify || !TOrviProtocol::SameUrl(AURL, FServiceURL))
            return;
        WriteLog(ClassName() + QStringLiteral(".OnChanged ") + OrviLoginNotifys::HandleText(FHandle)
                     + QStringLiteral(" -> ") + AURL + QStringLiteral(" >> ") + ACookies.section(u'=', 0, 0),
                 TLogLevel::Info);
        FSetCookie = true;
    }
    PostDeliver();
}

void TOrviLoginAPP::Send(plat::UINT AMessage, const plat::JsonPtr &APayload, int ATimeout)
{
    const QString url = APayload->GetString(QStringLiteral("S"));
    if (url.isEmpty()) {
        PostDeliver();
        return;
    }
    WatchCookies(url);
    SendRequest(AMessage, APayload);
    StartTimer(ATimeout);
}

void TOrviLoginAPP::Login(const QString &AURL, const QString &ALoginData, const QString &APassword, int ATimeout)
{
    const plat::JsonPtr payload = OrviLoginNotifys::AddressPayload(AURL);
    payload->SetString(QStringLiteral("D"), ALoginData);
    payload->SetString(QStringLiteral("P"), APassword);
    Send(WM_ORVI_APP_LOGIN, payload, ATimeout);
}

void TOrviLoginAPP::OAuthLogin(const QString &AURL, const QString &AOpenAppID, int ATimeout)
{
    const plat::JsonPtr payload = OrviLoginNotifys::AddressPayload(AURL);
    payload->SetString(QStringLiteral("I"), AOpenAppID);
    Send(WM_ORVI_APP_OAUTH_LOGIN, payload, ATimeout);
}

void TOrviLoginAPP::Relogin(const QString &AURL, int ATimeout)
{
    Send(WM_ORVI_APP_RELOGIN, OrviLoginNotifys::AddressPayload(AURL), ATimeout);
}

void TOrviLoginAPP::Logout(const QString &AURL, int ATimeout)
{
    Send(WM_ORVI_APP_LOGOUT, OrviLoginNotifys::AddressPayload(AURL), ATimeout);
}

void TOrviLoginVIP::Login(const QString &AURL, const QString &ALoginData, const QString &APassword, int ATimeout)
{
    AllowDelivery();
    const plat::JsonPtr payload = plat::TJsonNode::Object();
    if (!AURL.isEmpty())
        payload->SetString(QStringLiteral("S"), AURL);
    payload->SetString(QStringLiteral("D"), ALoginData);
    payload->SetString(QStringLiteral("P"), APassword);
    SendRequest(WM_ORVI_VIP_LOGIN, payload);
    StartTimer(ATimeout);
}

void TOrviLoginVIP::OAuthLogin(const QString &, const QString &, int)
{
    AllowDelivery();
    PostDeliver();
}

void TOrviLoginVIP::Relogin(const QString &, int ATimeout)
{
    AllowDelivery();
    PostRequest(WM_ORVI_VIP_RELOGIN);
    StartTimer(ATimeout);
}

void TOrviLoginVIP::Logout(const QString &, int ATimeout)
{
    PostRequest(WM_ORVI_VIP_LOGOUT);
    StartTimer(ATimeout);
}
