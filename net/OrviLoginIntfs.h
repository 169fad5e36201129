#pragma once
// The login model as its tasks, notifies and views see it: the state of one
// login (read side and the operations that end a run) and the waiting party
// that is told once when a run ends.

#include "OrviThreadIntfs.h"
#include "spInterface.h"

#include <JsonNode.h>

#include <QtCore/QString>

#include <cstdint>

// Login state codes that the model itself gives.
inline constexpr std::int32_t LoginRunning = -1;
inline constexpr std::int32_t LoginNone = 0;
inline constexpr std::int32_t LoginDone = 200;

class IOrviLoginInfo : public virtual IInterface
{
public:
    virtual std::int32_t GetErrorCode() = 0;
    virtual QString GetAccount() = 0;
    virtual QString GetLoginData() = 0;
    virtual QString GetToken() = 0;
    virtual QString GetData() = 0;
    virtual QString GetDescription() = 0;
    virtual QString GetDetail() = 0;
    virtual QString GetLoginOutURL() = 0;
    virtual bool IsOAuthLogin() = 0;
};

class IOrviLoginNotify : public virtual IInterface
{
public:
    virtual void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) = 0;
};

class IOrviAppInfo;

// What a login state and its tasks need of the app they belong to.
class IOrviAppInfoSupport : public virtual IInterface
{
public:
    // Bit 0: the server need not tell its version at login.
    virtual std::uint32_t GetFlags() = 0;
    // The listed app of that address, or a temporary one (none for an
    // address that normalises to empty).
    virtual TspRef<IOrviAppInfo> CreateTempApp(const QString &AURL, std::uint32_t AFlags) = 0;
    // The manager that lists the app; none for the manager itself and for
    // stand-alone apps.
    virtual TspRef<IOrviAppInfoSupport> GetOwner() = 0;
    // {"code": 200, "authCode"} or a failure {"code", "msg"}; none when the
    // member is not logged in.
    virtual plat::JsonPtr GetAuthCode(const QString &AOpenAppID) = 0;
    virtual void Logined(const QString &AAccount, const QString &APassword, bool AIsOAuth) = 0;
    virtual void LogoutOAuthApps() = 0;
    // On the app's domain and path.
    virtual void SetCookie(const QString &AName, const QString &AValue) = 0;
    virtual void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) = 0;
};

// Each login, authorisation-code login or logout is a run with its own
// number; a task carries the number of the run it ends, so that a run that
// ends late (a logout still finishing) cannot end a newer one.
class IOrviLoginInfoSupport : public virtual IOrviLoginInfo
{
public:
    virtual QString GetOpenAppID() = 0;
    // The number of the newest run.
    virtual std::uint64_t CurrentRun() = 0;
    virtual void UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                             const QString &AData) = 0;
    virtual void LoginSuccess(std::uint64_t ARun, IOrviAppInfoSupport &AApp, const QString &AToken,
                              const QString &ALogoutURL, const QString &ARedirect, const QString &AData) = 0;
    virtual void RaiseError(std::uint64_t ARun, std::int32_t ACode, const QString &ADescription,
                            const QString &ADetail, const QString &ARedirect, const QString &AData) = 0;
};

// One saved login of an app; it remembers its password when that is set.
class IOrviLoginUserInfo : public virtual IInterface
{
public:
    virtual QString GetAccount() = 0;
    virtual QString GetPassword() = 0;
    virtual bool GetRemember() = 0;
    // Leaves the app's saved logins and writes them.
    virtual void Delete() = 0;
    // A changed password is kept and the app's saved logins written.
    virtual void RememberPassword(const QString &APassword) = 0;
};

// One platform server as views and the shell see it.
class IOrviAppInfo : public virtual IInterface
{
public:
    virtual QString GetDomain() = 0;
    virtual QString GetPath() = 0;
    virtual QString GetAlias() = 0;
    virtual void SetAlias(const QString &AAlias) = 0;
    virtual QString GetLoginURL() = 0;
    virtual QString GetServiceURL() = 0;
    virtual std::int32_t GetUserCount() = 0;
    virtual TspRef<IOrviLoginInfo> GetCurrentLoginUser() = 0;
    // None outside the range.
    virtual TspRef<IOrviLoginUserInfo> GetUserInfo(std::int32_t AIndex) = 0;
    virtual TspRef<IOrviLoginUserInfo> FindUserInfo(const QString &AAccount) = 0;
    virtual void Login(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL, const QString &ALoginData,
                       const QString &APassword) = 0;
    virtual void OAuthLogin(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL,
                            const QString &AOpenAppID) = 0;
    virtual void Relogin(const TspRef<IOrviLoginNotify> &ANotify) = 0;
    virtual void Logout(const TspRef<IOrviLoginNotify> &ANotify) = 0;
};

// The member account's app, which lists the server apps (index 0 the most
// recently used).
class IOrviVIPAppInfo : public virtual IOrviAppInfo
{
public:
    virtual std::int32_t GetAppCount() = 0;
    virtual TspRef<IOrviAppInfo> GetApp(std::int32_t AIndex) = 0;
    // Takes the member console's "token" cookie as the result of a login
    // made in a web page; false when there is none.
    virtual bool WebLogin(const QString &ARedirect) = 0;
    // Logs in with the first saved member login that remembers a password;
    // false when there is none.
    virtual bool AutoLogin(const TspRef<IOrviLoginNotify> &ANotify) = 0;
    virtual TspRef<IOrviAppInfo> GetAppFromURL(const QString &AURL) = 0;
    virtual TspRef<IOrviAppInfo> FindAppFromAlias(const QString &AAlias) = 0;
    virtual TspRef<IOrviAppInfo> FindAppFromOpenAppID(const QString &AOpenAppID) = 0;
};
