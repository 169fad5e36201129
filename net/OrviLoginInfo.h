#pragma once
// The state of the logins to one platform server (or to the member account):
// at most one run (login, authorisation-code login or logout) at a time,
// whose result every party that waited during it receives once. Runs go to
// the app's thread service as tasks; the app serialises the calls.

#include "OrviLoginIntfs.h"
#include "spInterfacedObject.h"

#include <mutex>
#include <vector>

class TOrviCustomLoginInfo : public TspInterfacedObject, public IOrviLoginInfoSupport
{
public:
    explicit TOrviCustomLoginInfo(const QString &ALoginURL);

    std::int32_t GetErrorCode() override;
    QString GetAccount() override;
    QString GetLoginData() override;
    QString GetToken() override;
    QString GetData() override;
    QString GetDescription() override;
    QString GetDetail() override;
    QString GetLoginOutURL() override;
    bool IsOAuthLogin() override;
    QString GetOpenAppID() override;

    std::uint64_t CurrentRun() override;
    void UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                     const QString &AData) override;
    // Taken only while run ARun is the newest and still going on.
    void LoginSuccess(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                      const QString &ARedirect, const QString &AData) override;
    // Tells the parties of ARun and of the runs before it; the state takes
    // the result only while ARun is the newest run.
    void RaiseError(std::uint64_t ARun, std::int32_t ACode, const QString &ADescription, const QString &ADetail,
                    const QString &ARedirect, const QString &AData) override;

    // Empty login data ends the run with 5106 "需要用户信息".
    void Login(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp, const QString &ALoginURL,
               const QString &ALoginData, const QString &APassword);
    // Without an owner or open app id the run ends with 5010 "获取授权失败".
    void OAuthLogin(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp, const QString &ALoginURL,
                    const QString &AOpenAppID);
    void Relogin(const TspRef<IOrviLoginNotify> &ANotify, IOrviAppInfoSupport &AApp);
    // Logged in: logs out (the run ends at 0). Running: cancels with 0
    // "用户取消登录". Otherwise nothing happens.
    void Logout(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginNotify> &ANotify);

protected:
    virtual TspRef<OrviThreadIntfs::IThreadTask> CreateLoginTask(IOrviAppInfoSupport &AApp, const QString &ALoginURL,
                                                                 const QString &ALoginData) = 0;
    virtual TspRef<OrviThreadIntfs::IThreadTask> CreateOAuthLoginTask(IOrviAppInfoSupport &AApp,
                                                                      const QString &ALoginURL) = 0;
    virtual TspRef<OrviThreadIntfs::IThreadTask> CreateLogoutTask(const QString &ALogoutURL) = 0;
    // Keeps the answer, tells the app the account and the parties of ARun.
    void TakeToken(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                   const QString &ARedirect, const QString &AData);
    // True while ARun is the newest run and a login of it goes on.
    bool IsRunning(std::uint64_t ARun);

private:
    // A party of the newest run.
    void AddNotify(const TspRef<IOrviLoginNotify> &ANotify);
    void StartErrorRun(IOrviAppInfoSupport &AApp, std::int32_t ACode, const QString &AText);
    void NotifyAll(std::uint64_t ARun, const QString &ARedirect);
    // A copy of a field taken under the state's lock.
    template <typename T>
    T Locked(const T &AField)
    {
        const std::lock_guard lock(FLock);
        return AField;
    }

    struct TRunNotify
    {
        std::uint64_t Run;
        TspRef<IOrviLoginNotify> Notify;
    };

    std::recursive_mutex FLock;
    std::vector<TRunNotify> FNotifys;
    std::uint64_t FRun = 0;
    std::int32_t FErrorCode = LoginNone;
    QString FLoginData;
    QString FAccount;
    QString FPassword;
    QString FOpenAppID;
    QString FToken;
    QString FData;
    QString FDescription;
    QString FDetail;
    QString FLoginURL;
    QString FLoginOutURL;
    bool FOAuthLogin = false;
};

// The login state of a platform server's own application.
class TOrviAPPLoginInfo : public TOrviCustomLoginInfo
{
public:
    using TOrviCustomLoginInfo::TOrviCustomLoginInfo;

protected:
    TspRef<OrviThreadIntfs::IThreadTask> CreateLoginTask(IOrviAppInfoSupport &AApp, const QString &ALoginURL,
                                                         const QString &ALoginData) override;
    TspRef<OrviThreadIntfs::IThreadTask> CreateOAuthLoginTask(IOrviAppInfoSupport &AApp,
                                                              const QString &ALoginURL) override;
    TspRef<OrviThreadIntfs::IThreadTask> CreateLogoutTask(const QString &ALogoutURL) override;
};

class TOrviOpenAPIAppCenter;

// The member account's login state: its session is the console
// application's, and a login starts the member services.
class TOrviVIPLoginInfo : public TOrviCustomLoginInfo
{
public:
    // A login ends at the member account's logout page, a logout goes to the
    // member console's.
    TOrviVIPLoginInfo(const QString &ALoginURL, TOrviOpenAPIAppCenter &ACenter, const QString &AMemberLogoutURL,
                      const QString &AConsoleLogoutURL);

    void UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                     const QString &AData) override;
    void LoginSuccess(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                      const QString &ARedirect, const QString &AData) override;

protected:
    TspRef<OrviThreadIntfs::IThreadTask> CreateLoginTask(IOrviAppInfoSupport &AApp, const QString &ALoginURL,
                                                         const QString &ALoginData) override;
    TspRef<OrviThreadIntfs::IThreadTask> CreateOAuthLoginTask(IOrviAppInfoSupport &AApp,
                                                              const QString &ALoginURL) override;
    TspRef<OrviThreadIntfs::IThreadTask> CreateLogoutTask(const QString &ALogoutURL) override;

private:
    void StartMemberService(IOrviAppInfoSupport &AApp);

    TOrviOpenAPIAppCenter &FCenter;
    QString FMemberLogoutURL;
    QString FConsoleLogoutURL;
};
