#include "OrviLoginInfo.h"

#include "OrviCookieStore.h"
#include "OrviLoginTasks.h"
#include "OrviMainAppLink.h"
#include "OrviOpenAPIAppCenter.h"
#include "spInterfacedObject.h"

#include <algorithm>

namespace OrviLoginInfo {

// Starts the member services of the shell after a member login.
class TOrviMemberServiceTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviMemberServiceTask(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp)
        : FAccount(AAccount), FApp(AApp)
    {
    }
    void Execute() override
    {
        if (const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink())
            link->StartMemberService(FAccount, FApp);
    }

private:
    QString FAccount;
    TspRef<IOrviAppInfoSupport> FApp;
};

// Ends a run with a fixed result on the thread service.
class TOrviLoginErrorTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviLoginErrorTask(const TspRef<IOrviLoginInfoSupport> &ALoginInfo, std::int32_t ACode, const QString &AText)
        : FLoginInfo(ALoginInfo), FRun(ALoginInfo->CurrentRun()), FErrorCode(ACode), FDescription(AText),
          FDetail(AText)
    {
    }
    void Execute() override { FLoginInfo->RaiseError(FRun, FErrorCode, FDescription, FDetail, {}, {}); }

private:
    TspRef<IOrviLoginInfoSupport> FLoginInfo;
    std::uint64_t FRun;
    std::int32_t FErrorCode;
    QString FDescription;
    QString FDetail;
};

} // namespace OrviLoginInfo

TOrviCustomLoginInfo::TOrviCustomLoginInfo(const QString &ALoginURL) : FLoginURL(ALoginURL) {}

std::int32_t TOrviCustomLoginInfo::GetErrorCode()
{
    return Locked(FErrorCode);
}

QString TOrviCustomLoginInfo::GetAccount()
{
    return Locked(FAccount);
}

QString TOrviCustomLoginInfo::GetLoginData()
{
    return Locked(FLoginData);
}

QString TOrviCustomLoginInfo::GetToken()
{
    return Locked(FToken);
}

QString TOrviCustomLoginInfo::GetData()
{
    return Locked(FData);
}

QString TOrviCustomLoginInfo::GetDescription()
{
    return Locked(FDescription);
}

QString TOrviCustomLoginInfo::GetDetail()
{
    return Locked(FDetail);
}

QString TOrviCustomLoginInfo::GetLoginOutURL()
{
    return Locked(FLoginOutURL);
}

bool TOrviCustomLoginInfo::IsOAuthLogin()
{
    return Locked(FOAuthLogin);
}

QString TOrviCustomLoginInfo::GetOpenAppID()
{
    return Locked(FOpenAppID);
}

std::uint64_t TOrviCustomLoginInfo::CurrentRun()
{
    return Locked(FRun);
}

bool TOrviCustomLoginInfo::IsRunning(std::uint64_t ARun)
{
    const std::lock_guard lock(FLock);
    return FErrorCode == LoginRunning && ARun == FRun;
}

void TOrviCustomLoginInfo::AddNotify(const TspRef<IOrviLoginNotify> &ANotify)
{
    if (ANotify)
        FNotifys.push_back({FRun, ANotify});
}

void TOrviCustomLoginInfo::StartErrorRun(IOrviAppInfoSupport &AApp, std::int32_t ACode, const QString &AText)
{
    AApp.PushTask(spNew<OrviLoginInfo::TOrviLoginErrorTask>(TspRef<IOrviLoginInfoSupport>(this), ACode, AText));
}

void TOrviCustomLoginInfo::Login(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp,
                                 const QString &ALoginURL, const QString &ALoginData, const QString &APassword)
{
    const std::lock_guard lock(FLock);
    if (FErrorCode == LoginRunning) {
        AddNotify(ANotify);
        return;
    }
    ++FRun;
    AddNotify(ANotify);
    if (ALoginData.isEmpty()) {
        StartErrorRun(AApp, 5106, QStringLiteral("需要用户信息"));
        return;
    }
    FErrorCode = LoginRunning;
    FToken.clear();
    FAccount.clear();
    FLoginData = ALoginData;
    FPassword = APassword;
    FOAuthLogin = false;
    AApp.PushTask(CreateLoginTask(AApp, ALoginURL, ALoginData));
}

void TOrviCustomLoginInfo::OAuthLogin(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp,
                                      const QString &ALoginURL, const QString &AOpenAppID)
{
    const std::lock_guard lock(FLock);
    if (FErrorCode == LoginRunning) {
        AddNotify(ANotify);
        return;
    }
    ++FRun;
    AddNotify(ANotify);
    if (!AApp.GetOwner() || AOpenAppID.isEmpty()) {
        StartErrorRun(AApp, 5010, QStringLiteral("获取授权失败"));
        return;
    }
    FErrorCode = LoginRunning;
    FLoginData.clear();
    FToken.clear();
    FAccount.clear();
    FPassword.clear();
    FOpenAppID = AOpenAppID;
    FOAuthLogin = true;
    AApp.PushTask(CreateOAuthLoginTask(AApp, ALoginURL));
}

void TOrviCustomLoginInfo::Relogin(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp)
{
    const std::lock_guard lock(FLock);
    if (FOAuthLogin && !FOpenAppID.isEmpty())
        OAuthLogin(ANotify, AApp, FLoginURL, FOpenAppID);
    else if (!FLoginData.isEmpty())
        Login(ANotify, AApp, FLoginURL, FLoginData, FPassword);
    else if (FErrorCode != LoginRunning) {
        ++FRun;
        AddNotify(ANotify);
        StartErrorRun(AApp, 5106, QStringLiteral("需要用户信息"));
    } else
        AddNotify(ANotify);
}

void TOrviCustomLoginInfo::Logout(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginNotify> &ANotify)
{
    const std::lock_guard lock(FLock);
    if (FErrorCode == LoginRunning) {
        // The cancel is a run of its own: the login task's late result no
        // longer counts, and the cancel tells everyone who waited.
        ++FRun;
        AddNotify(ANotify);
        FErrorCode = LoginNone;
        StartErrorRun(AApp, LoginNone, QStringLiteral("用户取消登录"));
        return;
    }
    if (FErrorCode != LoginDone)
        return;
    ++FRun;
    AddNotify(ANotify);
    FErrorCode = LoginNone;
    FToken.clear();
    FDescription.clear();
    FDetail.clear();
    FData.clear();
    FLoginData.clear();
    FOAuthLogin = false;
    AApp.LogoutOAuthApps();
    FAccount.clear();
    FPassword.clear();
    if (!FLoginOutURL.isEmpty())
        AApp.PushTask(CreateLogoutTask(FLoginOutURL));
}

void TOrviCustomLoginInfo::TakeToken(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken,
                                     const QString &ALogoutURL, const QString &ARedirect, const QString &AData)
{
    QString account;
    bool oauth = false;
    QString password;
    {
        const std::lock_guard lock(FLock);
        if (ARun != FRun)
            return;
        FErrorCode = AToken.isEmpty() ? LoginNone : LoginDone;
        FToken = AToken;
        FData = AData;
        FLoginOutURL = ALogoutURL;
        const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
        FAccount = store->GetCookie(ALogoutURL, QStringLiteral("orviAccount"));
        if (FAccount.isEmpty())
            FAccount = store->GetCookie(ALogoutURL, QStringLiteral("loginAccount"));
        account = FAccount;
        oauth = FOAuthLogin;
        password = FPassword;
    }
    if (oauth)
        AApp.Logined(account, {}, true);
    else
        AApp.Logined(account, password, false);
    NotifyAll(ARun, ARedirect);
}

void TOrviCustomLoginInfo::LoginSuccess(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken,
                                        const QString &ALogoutURL, const QString &ARedirect, const QString &AData)
{
    if (!IsRunning(ARun))
        return;
    TakeToken(ARun, AApp, AToken, ALogoutURL, ARedirect, AData);
}

void TOrviCustomLoginInfo::UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                                       const QString &AData)
{
    if (!AToken.isEmpty())
        TakeToken(CurrentRun(), AApp, AToken, ALogoutURL, {}, AData);
}

void TOrviCustomLoginInfo::RaiseError(std::uint64_t ARun, std::int32_t ACode, const QString &ADescription,
                                      const QString &ADetail, const QString &ARedirect, const QString &AData)
{
    {
        const std::lock_guard lock(FLock);
        if (ARun == FRun) {
            FErrorCode = ACode;
            FDescription = ADescription;
            FDetail = ADetail;
            FData = AData;
            FOAuthLogin = false;
        }
    }
    NotifyAll(ARun, ARedirect);
}

// The parties of ARun and of older runs that never heard, last added first.
void TOrviCustomLoginInfo::NotifyAll(std::uint64_t ARun, const QString &ARedirect)
{
    std::vector<TspRef<IOrviLoginNotify>> notifys;
    {
        const std::lock_guard lock(FLock);
        const auto ended = std::stable_partition(FNotifys.begin(), FNotifys.end(),
                                                 [ARun](const TRunNotify &AEntry) { return AEntry.Run <= ARun; });
        for (auto it = FNotifys.begin(); it != ended; ++it)
            notifys.push_back(it->Notify);
        FNotifys.erase(FNotifys.begin(), ended);
    }
    const TspRef<IOrviLoginInfo> self(this);
    for (auto it = notifys.rbegin(); it != notifys.rend(); ++it)
        (*it)->OnLoginResult(self, ARedirect);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviAPPLoginInfo::CreateLoginTask(IOrviAppInfoSupport &AApp,
                                                                        const QString &ALoginURL,
                                                                        const QString &ALoginData)
{
    return spNew<TOrviAppLoginTask>(AApp, TspRef<IOrviLoginInfoSupport>(this), ALoginURL, ALoginData);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviAPPLoginInfo::CreateOAuthLoginTask(IOrviAppInfoSupport &AApp,
                                                                             const QString &ALoginURL)
{
    return spNew<TOrviAppOAuthLoginTask>(AApp, TspRef<IOrviLoginInfoSupport>(this), ALoginURL);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviAPPLoginInfo::CreateLogoutTask(const QString &ALogoutURL)
{
    return spNew<TOrviAppLogoutTask>(ALogoutURL, TspRef<IOrviLoginInfoSupport>(this));
}

TOrviVIPLoginInfo::TOrviVIPLoginInfo(const QString &ALoginURL, TOrviOpenAPIAppCenter &ACenter,
                                     const QString &AMemberLogoutURL, const QString &AConsoleLogoutURL)
    : TOrviCustomLoginInfo(ALoginURL), FCenter(ACenter), FMemberLogoutURL(AMemberLogoutURL),
      FConsoleLogoutURL(AConsoleLogoutURL)
{
}

void TOrviVIPLoginInfo::UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                                    const QString &AData)
{
    if (AToken.isEmpty())
        return;
    FCenter.GetVip().UpdateAppSessionToken(AToken);
    TakeToken(CurrentRun(), AApp, AToken, ALogoutURL, {}, AData);
    StartMemberService(AApp);
}

void TOrviVIPLoginInfo::LoginSuccess(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken,
                                     const QString &ALogoutURL, const QString &ARedirect, const QString &AData)
{
    if (!IsRunning(ARun))
        return;
    FCenter.WebAPIApp().UpdateAppSessionToken(AToken);
    TakeToken(ARun, AApp, AToken, ALogoutURL, ARedirect, AData);
    StartMemberService(AApp);
}

void TOrviVIPLoginInfo::StartMemberService(IOrviAppInfoSupport &AApp)
{
    AApp.PushTask(spNew<OrviLoginInfo::TOrviMemberServiceTask>(GetAccount(), TspRef<IOrviAppInfoSupport>(&AApp)));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviVIPLoginInfo::CreateLoginTask(IOrviAppInfoSupport &AApp, const QString &,
                                                                        const QString &ALoginData)
{
    return spNew<TOrviVipLoginTask>(AApp, TspRef<IOrviLoginInfoSupport>(this), FCenter, ALoginData,
                                    FMemberLogoutURL);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviVIPLoginInfo::CreateOAuthLoginTask(IOrviAppInfoSupport &AApp,
                                                                             const QString &)
{
    return spNew<TOrviVipOAuthLoginTask>(AApp, TspRef<IOrviLoginInfoSupport>(this));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviVIPLoginInfo::CreateLogoutTask(const QString &)
{
    return spNew<TOrviVipLogoutTask>(FConsoleLogoutURL, TspRef<IOrviLoginInfoSupport>(this), FCenter);
}
