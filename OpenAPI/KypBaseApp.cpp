#include "KypBaseApp.h"

#include "KypException.h"
#include "KypHttpClient.h"

QString TKypBaseApp::SessionToken() const
{
    std::lock_guard guard(FLock);
    return FSessionToken;
}

QString TKypBaseApp::AppUrl() const
{
    std::lock_guard guard(FLock);
    return FAppUrl;
}

QString TKypBaseApp::Account() const
{
    std::lock_guard guard(FLock);
    return FAccount;
}

bool TKypBaseApp::IsAutoLogin() const
{
    std::lock_guard guard(FLock);
    return FIsAutoLogin;
}

TspRef<TKypResponse> TKypBaseApp::ExecuteRequest(TKypRequest &ARequest, const TspRef<IKypResponseChecker> &AChecker)
{
    const TspRef<TKypHttpClient> client = TKypHttpClientFactory::CreateDefaulHttpClient();
    client->SetResponseChecker(AChecker);
    return client->Execute(ARequest);
}

void TKypBaseApp::ExecuteRelogin(QObject *ACaller, const QString &AMsg, bool &IsRetryAction)
{
    QString account;
    QString password;
    TKypReloginEvent event;
    bool autoLogin = false;
    {
        std::lock_guard guard(FLock);
        account = FAccount;
        password = FPassword;
        event = FOnReloginEvent;
        autoLogin = FIsAutoLogin;
    }
    if (autoLogin) {
        if (account.isEmpty())
            RaiseKypError(QStringLiteral("没有帐号信息，无法帐号登录"));
        Login(ACaller, account, password, QString(), nullptr);
        IsRetryAction = true;
    } else if (event) {
        event(AMsg, IsRetryAction);
    } else {
        IsRetryAction = false;
    }
}

void TKypBaseApp::InitReloginProc(TKypReloginEvent AOnReloginEvent)
{
    std::lock_guard guard(FLock);
    FIsAutoLogin = bool(AOnReloginEvent);
    FOnReloginEvent = std::move(AOnReloginEvent);
}

void TKypBaseApp::SetAppUrl(const QString &AUrl, const QString &ALoginUrl)
{
    std::lock_guard guard(FLock);
    FAppUrl = AUrl.endsWith(u'/') ? AUrl : AUrl + u'/';
    FLoginUrl = ALoginUrl;
}

QString TKypBaseApp::LoginUrl() const
{
    std::lock_guard guard(FLock);
    return FLoginUrl;
}

void TKypBaseApp::SetSessionToken(const QString &AToken)
{
    std::lock_guard guard(FLock);
    FSessionToken = AToken;
}

void TKypBaseApp::SetAutoLogin(bool AValue)
{
    std::lock_guard guard(FLock);
    FIsAutoLogin = AValue;
}

void TKypBaseApp::RememberAccount(const QString &AAccount, const QString &APassword)
{
    std::lock_guard guard(FLock);
    FAccount = AAccount;
    FPassword = APassword;
}

void TKypBaseApp::ForgetPassword()
{
    std::lock_guard guard(FLock);
    FPassword.clear();
}

void TKypBaseApp::SetAccount(const QString &AAccount)
{
    std::lock_guard guard(FLock);
    FAccount = AAccount;
}

TKypReloginEvent TKypBaseApp::ReloginEvent() const
{
    std::lock_guard guard(FLock);
    return FOnReloginEvent;
}
