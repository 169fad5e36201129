#include "OrviSession.h"

#include "OrviAppInfoFiler.h"
#include "OrviCipher.h"
#include "OrviCookieStore.h"
#include "OrviPlatformSettings.h"
#include "OrviServiceAddress.h"
#include "OrviHttpCookieList.h"
#include "spFiles.h"
#include "spInterfacedObject.h"

#include <Folders.h>

#include <QtCore/QUrl>


namespace OrviSession {

QString Cookie(const QString &AUrl, const QString &AName)
{
    return GetOrviCookieStore()->GetCookie(AUrl, AName);
}

QString OrDefault(const QString &AValue, const QString &ADefault)
{
    return AValue.isEmpty() ? ADefault : AValue;
}

class TOrviSessionInfoObject : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    explicit TOrviSessionInfoObject(const QString &AUrl) : FUrl(AUrl) {}

    QString GetDomainPath() override { return OrDefault(TOrviSession::GetDomainPath(FUrl), QStringLiteral("unkown")); }
    QString GetUserName() override { return OrDefault(TOrviSession::GetUser(FUrl), QStringLiteral("anonymous")); }
    QString GetAccount() override { return OrDefault(TOrviSession::GetAccount(FUrl), QStringLiteral("anonymous")); }

private:
    QString FUrl;
};

// Whether two addresses name the same server: scheme, host and port.
bool SameServer(const QUrl &AOne, const QUrl &AOther)
{
    return AOne.scheme().compare(AOther.scheme(), Qt::CaseInsensitive) == 0
           && AOne.host().compare(AOther.host(), Qt::CaseInsensitive) == 0 && AOne.port() == AOther.port();
}

// The installation's services: those of its settings and the one of its
// home address (its own application, before a login lists it).
QStringList Services()
{
    const TspRef<IOrviAPPInfoReader> settings = GetAppInfoReader();
    QStringList services;
    for (std::int32_t i = 0; i < settings->GetCount(); ++i)
        services << settings->GetServiceURL(i);
    if (const QString home = TOrviServiceAddress::GetValidServiceURL(settings->GetHomeURL()); !home.isEmpty())
        services << home;
    return services;
}

} // namespace OrviSession

QString TOrviSession::GetAppToken(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviToken"));
}

QString TOrviSession::GetUser(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviUser"));
}

QString TOrviSession::GetAccount(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviAccount"));
}

QString TOrviSession::GetDepartCode(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviDepartCode"));
}

QString TOrviSession::GetDepartName(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviDepartName"));
}

QString TOrviSession::GetDepartFullName(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviDepartFullName"));
}

QString TOrviSession::GetOrgName(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviOrgName"));
}

QString TOrviSession::GetOrgFullName(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviOrgFullName"));
}

QString TOrviSession::GetDomainPath(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviDomainPath"));
}

QString TOrviSession::GetServerUrl(const QString &AUrl)
{
    return OrviSession::Cookie(AUrl, QStringLiteral("orviServerUrl"));
}

QString TOrviSession::SessionUrl(const QString &AUrl)
{
    if (!GetAppToken(AUrl).isEmpty())
        return AUrl;
    const QUrl page(AUrl);
    for (QString service : OrviSession::Services()) {
        if (!service.endsWith(u'/'))
            service += u'/';
        if (OrviSession::SameServer(QUrl(service), page) && !GetAppToken(service).isEmpty())
            return service;
    }
    return AUrl;
}

QString TOrviSession::GetCookiesStr(const QString &AUrl)
{
    return GetOrviCookieStore()->GetCookies(AUrl);
}

void TOrviSession::GetCookieList(const QString &AUrl, TOrviHttpCookieList &AList)
{
    AList.LoadCookies(GetCookiesStr(AUrl));
}

QString TOrviSession::GetClientVersion()
{
    return TspFiles::VersionToStr(TspFiles::GetFileVersion(plat::ProgramFileName()));
}

QString TOrviSession::BuildDomainPath(const QString &ADomain, const QString &APath)
{
    return ADomain + APath;
}

QString TOrviSession::FixedVipToken(const QString &AValue)
{
    return TOrviCipher::LocalDESEncrpt(AValue, TOrviPlatformSettings::VipTokenKey());
}

void TOrviSession::UpdateSessionInfo(const QString &ADomain, const QString &APath, const QString &AAccount)
{
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    store->SetCookie(ADomain, APath, QStringLiteral("orviAccount"), AAccount);
    store->SetCookie(ADomain, APath, QStringLiteral("orviDomainPath"), BuildDomainPath(ADomain, APath));
}

void TOrviSession::UpdateSessionInfo(const QString &ADomain, const QString &APath, const QString &AOrgFullName,
                                     const QString &AOrgName, const QString &ADepartCode,
                                     const QString &ADepartFullName, const QString &ADepartName,
                                     const QString &AAccount, const QString &AUser, const QString &AToken)
{
    const std::pair<QStringView, QString> values[] = {
        {u"orviToken", AToken},
        {u"orviUser", AUser},
        {u"orviAccount", AAccount},
        {u"orviDepartName", ADepartName},
        {u"orviDepartFullName", ADepartFullName},
        {u"orviDepartCode", ADepartCode},
        {u"orviOrgName", AOrgName},
        {u"orviOrgFullName", AOrgFullName},
        {u"orviDomainPath", BuildDomainPath(ADomain, APath)},
    };
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    for (const auto &[name, value] : values)
        store->SetCookie(ADomain, APath, name.toString(), value);
}

TspRef<IOrviSessionInfo> TOrviSessionInfo::CreateSessionInfo(const QString &AUrl)
{
    return spNew<OrviSession::TOrviSessionInfoObject>(AUrl);
}
