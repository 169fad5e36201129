#pragma once
// The login model of the main process: one app per platform server (its
// normalised address, its saved logins, its login state) and the manager,
// itself the app of the member account, which lists the server apps.
//
// Threads: an app's lock guards its saved logins and every call into its
// login state; the manager's list is guarded by the manager's own app lock.
// Tasks on the pool call back into apps, never while holding a state's lock.
// The manager and its apps know each other: the manager holds a reference
// on each listed app, an app only a plain pointer to its manager, which
// the manager clears when it goes.

#include "OrviLoginIntfs.h"
#include "OrviPersistentIntfs.h"
#include "spInterfacedObject.h"

#include <OrviCookieHook.h>

#include <QtCore/QStringList>

#include <mutex>
#include <vector>

class TOrviAppInfo;
class TOrviAppMgr;
class TOrviCustomLoginInfo;
class TOrviOpenAPIAppCenter;
class TOrviPlatformSettings;
class TOrviLoginNotify;

// The addresses of the platform servers the user or the installation
// configured: those of the server list, and the home address only when it
// is an http or https address with a host. The blank page
// ("quillgrid://blank"), "about:blank" or a text without a scheme is a page
// to show, not a server.
QStringList OrviConfiguredServerURLs();

class TOrviLoginUserInfo : public TspInterfacedObject, public IOrviLoginUserInfo
{
public:
    TOrviLoginUserInfo(TOrviAppInfo *AOwner, const QString &AAccount, const QString &APassword)
        : FOwner(AOwner), FAccount(AAccount), FPassword(APassword)
    {
    }

    QString GetAccount() override { return FAccount; }
    QString GetPassword() override { return FPassword; }
    bool GetRemember() override { return !FPassword.isEmpty(); }
    void Delete() override;
    void RememberPassword(const QString &APassword) override;

private:
    friend class TOrviAppInfo;
    friend class TOrviAppMgr;

    TOrviAppInfo *FOwner;
    QString FAccount;
    QString FPassword;
};

class TOrviAppInfo : public TspInterfacedObject, public IOrviAppInfoSupport, public virtual IOrviAppInfo
{
public:
    // A server app; AOwner lists it (none for a stand-alone app).
    TOrviAppInfo(const TspRef<OrviThreadIntfs::IThreadService> &APool, TOrviAppMgr *AOwner,
                 const QString &AServiceURL, const QString &AAlias, bool AIsTemp, std::uint32_t AFlags);
    // Logs out without notify and releases the saved logins.
    ~TOrviAppInfo() override;

    std::uint32_t GetFlags() override { return FFlags; }
    TspRef<IOrviAppInfo> CreateTempApp(const QString &AURL, std::uint32_t AFlags) override;
    TspRef<IOrviAppInfoSupport> GetOwner() override;
    plat::JsonPtr GetAuthCode(const QString &AOpenAppID) override;
    void Logined(const QString &AAccount, const QString &APassword, bool AIsOAuth) override;
    void LogoutOAuthApps() override {}
    void SetCookie(const QString &AName, const QString &AValue) override;
    void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) override;

    QString GetDomain() override { return FDomain; }
    QString GetPath() override { return FPath; }
    QString GetAlias() override;
    void SetAlias(const QString &AAlias) override;
    QString GetLoginURL() override { return FServiceURL + QStringLiteral("/login"); }
    QString GetServiceURL() override { return FServiceURL; }
    std::int32_t GetUserCount() override;
    TspRef<IOrviLoginInfo> GetCurrentLoginUser() override;
    TspRef<IOrviLoginUserInfo> GetUserInfo(std::int32_t AIndex) override;
    TspRef<IOrviLoginUserInfo> FindUserInfo(const QString &AAccount) override;
    void Login(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL, const QString &ALoginData,
               const QString &APassword) override;
    void OAuthLogin(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL,
                    const QString &AOpenAppID) override;
    void Relogin(const TspRef<IOrviLoginNotify> &ANotify) override;
    void Logout(const TspRef<IOrviLoginNotify> &ANotify) override;

    bool IsTemp() const { return FIsTemp; }

protected:
    // The manager's own form: its login state and its saved-login key.
    TOrviAppInfo(const TspRef<OrviThreadIntfs::IThreadService> &APool, const QString &AServiceURL,
                 const TspRef<TOrviCustomLoginInfo> &ALoginInfo, const QString &AUserInfoKey);

    // Writes the saved logins; call with the lock held.
    void SaveUserInfos();
    TspRef<IOrviWriter> GetUserInfoWriter();

    std::vector<TspRef<TOrviLoginUserInfo>> FUserInfos;
    TspRef<TOrviCustomLoginInfo> FCurrentLoginInfo;
    TspRef<OrviThreadIntfs::IThreadService> FPool;
    std::recursive_mutex FLock;
    std::int32_t FPushKind = 0;

private:
    friend class TOrviAppMgr;
    friend class TOrviLoginUserInfo;

    void SetServiceURL(const QString &AURL);
    void LoadUserInfos();
    void DeleteUserInfo(TOrviLoginUserInfo *AUserInfo);
    qsizetype IndexOfUserInfo(const QString &AAccount) const;

    TOrviAppMgr *FOwner = nullptr;
    QString FServiceURL;
    QString FDomain;
    QString FPath;
    QString FAlias;
    QString FUserInfoKey;
    bool FIsTemp = false;
    std::uint32_t FFlags = 0;
};

// The member account's app and the list of server apps (index 0 the most
// recently used), kept in step with the server list of the settings.
class TOrviAppMgr : public TOrviAppInfo,
                    public IOrviVIPAppInfo,
                    public IOrviCookieNotify,
                    public IOrviChangedNotify
{
public:
    // Reads the member's saved logins ("OrviVIP") and the server list.
    TOrviAppMgr(const TspRef<OrviThreadIntfs::IThreadService> &APool, TOrviOpenAPIAppCenter &ACenter,
                const TOrviPlatformSettings &ASettings);
    // Forgets the first remembered member password when the member is not
    // logged in, then lets go of the apps.
    ~TOrviAppMgr() override;

    static QString GetValidServiceURL(const QString &AURL);
    static QString GetCookieURL(const QString &AURL);

    TspRef<IOrviAppInfo> CreateTempApp(const QString &AURL, std::uint32_t AFlags) override;
    TspRef<IOrviAppInfoSupport> GetOwner() override;
    // Waits at most LoginWaitLimitMs for a member relogin that it starts
    // when the code could not be had.
    plat::JsonPtr GetAuthCode(const QString &AOpenAppID) override;
    void LogoutOAuthApps() override;

    std::int32_t GetAppCount() override;
    TspRef<IOrviAppInfo> GetApp(std::int32_t AIndex) override;
    bool WebLogin(const QString &ARedirect) override;
    bool AutoLogin(const TspRef<IOrviLoginNotify> &ANotify) override;
    TspRef<IOrviAppInfo> GetAppFromURL(const QString &AURL) override;
    TspRef<IOrviAppInfo> FindAppFromAlias(const QString &AAlias) override;
    TspRef<IOrviAppInfo> FindAppFromOpenAppID(const QString &AOpenAppID) override;

    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override;
    void Changed(std::int32_t AEvent) override;

    // Writes every non-temporary app as a line of the server list.
    void SaveAppList();

private:
    TspRef<TOrviAppInfo> NewApp(const QString &AURL, const QString &AAlias, bool AIsTemp, std::uint32_t AFlags);
    qsizetype IndexOfApp(const QString &AURL) const;
    plat::JsonPtr FetchAuthCode(const QString &AOpenAppID, TspRef<TOrviLoginNotify> &ARelogin);

    std::vector<TspRef<TOrviAppInfo>> FAppInfos;
    TOrviOpenAPIAppCenter &FCenter;
    QString FConsoleURL;
    QString FConsoleAPIURL;
    QString FConsoleLogoutURL;
};
