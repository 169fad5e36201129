#pragma once
// The process's two open-API applications of the platform's account service:
// the console application, through which a member account logs in, and the
// member application, which reads the member's own data. The member
// application takes the console's session token and cookies before each use
// and logs in again through the console application.

#include <KypApp.h>

#include <QtCore/QString>

#include <memory>

class TOrviPlatformSettings;

class TOrviOpenAPIAppCenter
{
public:
    // The console application is the process-wide TKypApp, configured here:
    // "<ConsoleSite>/console/10001/openapi/1.0/" with auto-login and reading
    // the cookies of its answers; the member application is
    // "<MemberSite>/account/openapi/1.0/" without auto-login.
    explicit TOrviOpenAPIAppCenter(const TOrviPlatformSettings &ASettings);
    TOrviOpenAPIAppCenter(const TOrviOpenAPIAppCenter &) = delete;
    TOrviOpenAPIAppCenter &operator=(const TOrviOpenAPIAppCenter &) = delete;

    // Made on first use from the settings of the installation.
    static TOrviOpenAPIAppCenter &Singleton();

    // The member application with the console's token, and the store's
    // cookies of the console's login page as one "," separated cookie text.
    TKypApp &GetVip();
    TKypApp &WebAPIApp() { return *FWebAPIApp; }
    // The cookies of a login answer into the store, and again under the
    // member application's host and directory.
    void SaveToOrviCookies(const TKypHttpDomainCookies &ACookies);

    // {"code": 200, "authCode"} or {"code": 5010, "msg"}; never raises.
    static plat::JsonPtr GetAppAuthCode(const QString &AOpenAppID);
    // As GetAppAuthCode, on this centre.
    plat::JsonPtr AppAuthCode(const QString &AOpenAppID);

private:
    void ReloginVip(const QString &AMsg, bool &IsRetryAction);

    std::unique_ptr<TKypApp> FVip;
    TKypApp *FWebAPIApp;
    QString FVipApiDomain;
    QString FVipApiPath;
    QString FCookieSourceUrl;
};
