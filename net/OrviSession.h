#pragma once
// The session values of a platform server address as every process reads
// them from the shared cookie store: token, user, account, department,
// organisation, domain path and server address.

#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class TOrviHttpCookieList;

class TOrviSession
{
public:
    TOrviSession() = delete;

    static QString GetAppToken(const QString &AUrl);
    static QString GetUser(const QString &AUrl);
    static QString GetAccount(const QString &AUrl);
    static QString GetDepartCode(const QString &AUrl);
    static QString GetDepartName(const QString &AUrl);
    static QString GetDepartFullName(const QString &AUrl);
    static QString GetOrgName(const QString &AUrl);
    static QString GetOrgFullName(const QString &AUrl);
    static QString GetDomainPath(const QString &AUrl);
    static QString GetServerUrl(const QString &AUrl);
    // The address whose session the page at AUrl belongs to: AUrl itself
    // when its cookies carry an application token; else the first service
    // of the installation's settings (its servers, then its home address's
    // service) on the same server (scheme, host and port of AUrl) whose
    // login left its token, so that a page of that server outside its
    // application's path still names its user; AUrl when there is none.
    static QString SessionUrl(const QString &AUrl);
    // Every cookie of the address, "name=value" joined by ";".
    static QString GetCookiesStr(const QString &AUrl);
    static void GetCookieList(const QString &AUrl, TOrviHttpCookieList &AList);
    // The program file's version text.
    static QString GetClientVersion();
    static QString BuildDomainPath(const QString &ADomain, const QString &APath);
    // The member token in the form other programs of the installation read:
    // DES under the installation's VipTokenKey. Hides it from casual eyes;
    // it is no protection.
    static QString FixedVipToken(const QString &AValue);

    // Only the main process writes the session (its store is the shared one).
    static void UpdateSessionInfo(const QString &ADomain, const QString &APath, const QString &AAccount);
    static void UpdateSessionInfo(const QString &ADomain, const QString &APath, const QString &AOrgFullName,
                                  const QString &AOrgName, const QString &ADepartCode, const QString &ADepartFullName,
                                  const QString &ADepartName, const QString &AAccount, const QString &AUser,
                                  const QString &AToken);
};

class IOrviSessionInfo : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x6263CB66, 0x6413, 0x4BD3, 0x9E, 0x31, 0x41, 0x8D, 0x8C, 0x3A, 0x14, 0xDD};

    // "unkown" without a session.
    virtual QString GetDomainPath() = 0;
    // "anonymous" without a session.
    virtual QString GetUserName() = 0;
    virtual QString GetAccount() = 0;
};

class TOrviSessionInfo
{
public:
    TOrviSessionInfo() = delete;

    static TspRef<IOrviSessionInfo> CreateSessionInfo(const QString &AUrl);
};
