/*
 * Keeps the user's cookies in one JSON file and answers which of them an address may be sent.
 * SetCookie parses and checks the text first, then takes the lock, reads the whole list, changes
 * it and replaces the file; the lock spans the read and the write, so that two processes do not
 * lose each other's changes. GetCookies reads the file afresh at each call and filters it by host,
 * path, scheme and flags. Nothing is cached between calls.
 */
#include "CookieStore.h"

#include "CookieRules.h"
#include "Folders.h"
#include "LockFile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkCookie>

#include <algorithm>
#include <vector>

namespace plat {

namespace {

struct TStoredCookie
{
    QString Domain; // lower case, without a leading "."
    QString Path;
    QString Name;
    QString Value;
    qint64 Expiry = 0; // ms since 1970 (UTC); 0 for a session cookie
    bool Secure = false;
    bool HttpOnly = false;
    // Set without a Domain: sent to that host alone, never to its sub-domains.
    bool HostOnly = false;

    // Compares all the fields, value and expiry included; SetCookie uses it to recognise a cookie
    // that is already stored unchanged.
    bool operator==(const TStoredCookie &) const = default;
    bool IsExpired(qint64 ANow) const { return Expiry != 0 && Expiry <= ANow; }
    // Domain, path and name identify a cookie. The flags do not count, so a new cookie replaces
    // one in the same place even if only HostOnly differs.
    bool SamePlace(const TStoredCookie &AOther) const
    {
        return Domain == AOther.Domain && Path == AOther.Path && Name == AOther.Name;
    }
    bool IsFor(const QString &AHost) const { return HostOnly ? AHost == Domain : CookieDomainMatches(AHost, Domain); }
};

std::vector<TStoredCookie> ReadStore()
{
    QFile file(TCookieStore::FileName());
    std::vector<TStoredCookie> cookies;
    if (!file.open(QIODevice::ReadOnly))
        return cookies;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Text that does not parse gives an empty array and so no cookies; an item that is no object
    // gives an empty name and is dropped below.
    for (const QJsonValue &item : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = item.toObject();
        TStoredCookie cookie{o.value("domain").toString(), o.value("path").toString(), o.value("name").toString(),
                             o.value("value").toString(), qint64(o.value("expiry").toDouble()),
                             o.value("secure").toBool(), o.value("httpOnly").toBool(), o.value("hostOnly").toBool()};
        if (!cookie.Name.isEmpty() && !cookie.IsExpired(now))
            cookies.push_back(cookie);
    }
    return cookies;
}

bool WriteStore(const std::vector<TStoredCookie> &ACookies)
{
    QJsonArray items;
    for (const TStoredCookie &c : ACookies)
        items.append(QJsonObject{{"domain", c.Domain}, {"path", c.Path}, {"name", c.Name}, {"value", c.Value},
                                 {"expiry", double(c.Expiry)}, {"secure", c.Secure}, {"httpOnly", c.HttpOnly},
                                 {"hostOnly", c.HostOnly}});
    // The data goes to a temporary file that commit() renames over the store; commit() also
    // returns false when an earlier write failed. The permissions are narrowed before any cookie
    // is written.
    QSaveFile file(TCookieStore::FileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(items).toJson(QJsonDocument::Compact));
    return file.commit();
}

bool IsSecure(const QUrl &AURL)
{
    return AURL.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

bool PathMatches(const QString &APath, const QString &ACookiePath)
{
    // Cookie path "/docs" covers "/docs" and "/docs/a" but not "/docsx". The index is in range:
    // APath starts with the cookie path and is not equal to it, so it is longer.
    return APath == ACookiePath
           || (APath.startsWith(ACookiePath) && (ACookiePath.endsWith(u'/') || APath[ACookiePath.size()] == u'/'));
}

// The folder of the address's path, the default cookie path.
QString DefaultPath(const QUrl &AURL)
{
    const QString path = AURL.path();
    const qsizetype slash = path.lastIndexOf(u'/');
    // "/a/b" gives "/a"; "/a" and an empty path both give "/".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool ParseCookie(const QUrl &AURL, const QString &ACookieText, TStoredCookie &ACookie)
{
    const QList<QNetworkCookie> parsed = QNetworkCookie::parseCookies(ACookieText.toUtf8());
    if (parsed.isEmpty() || parsed.first().name().isEmpty())
        return false;
    const QNetworkCookie &c = parsed.first();
    const QString host = AURL.host().toLower();
    // The bool serves as the count of characters to remove: 1 for a leading dot, otherwise 0.
    const QString domain = c.domain().isEmpty() ? host : c.domain().toLower().remove(0, c.domain().startsWith(u'.'));
    // A Secure cookie set over plain http could be planted by anyone on the way.
    if (host.isEmpty() || !CookieDomainAllowed(host, domain) || (c.isSecure() && !IsSecure(AURL)))
        return false;
    ACookie = TStoredCookie{domain,
                           c.path().startsWith(u'/') ? c.path() : DefaultPath(AURL),
                           QString::fromUtf8(c.name()),
                           QString::fromUtf8(c.value()),
                           c.expirationDate().isValid() ? c.expirationDate().toMSecsSinceEpoch() : 0,
                           c.isSecure(),
                           c.isHttpOnly(),
                           c.domain().isEmpty()};
    // A past expiry must not read as a session cookie.
    if (c.expirationDate().isValid() && ACookie.Expiry <= 0)
        ACookie.Expiry = 1;
    return true;
}

// A plain-http answer must not replace or shadow a Secure cookie of the same
// name whose domain and path overlap the new one's (RFC 6265bis).
bool OverridesSecureCookie(const std::vector<TStoredCookie> &ACookies, const TStoredCookie &ACookie)
{
    return std::any_of(ACookies.begin(), ACookies.end(), [&](const TStoredCookie &AOld) {
        // Domains are tried both ways, as either may lie below the other, but paths only one way:
        // a Secure cookie at "/login" blocks a new one at "/login/en", not one at "/".
        return AOld.Secure && AOld.Name == ACookie.Name
               && (CookieDomainMatches(AOld.Domain, ACookie.Domain) || CookieDomainMatches(ACookie.Domain, AOld.Domain))
               && PathMatches(ACookie.Path, AOld.Path);
    });
}

} // namespace

QString TCookieStore::FileName()
{
    return FolderPath(TFolder::RoamingAppData) + QStringLiteral("quill-cookies.json");
}

QString TCookieStore::GetCookies(const QString &AURL, TCookieHttpOnly AHttpOnly, const QString &AName)
{
    const QUrl url(AURL);
    const QString host = url.host().toLower();
    const bool secure = IsSecure(url);
    // An address without a path counts as "/", since an empty path would not match a cookie stored
    // for "/".
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    // Whether the lock was obtained is not checked here; as WriteStore replaces the file whole, a
    // read finds either the old list or the new one.
    TLockFile lock(FileName() + QStringLiteral(".lock"));
    QStringList pairs;
    for (const TStoredCookie &c : ReadStore()) {
        if (!c.IsFor(host) || !PathMatches(path, c.Path) || (c.Secure && !secure)
            || (c.HttpOnly && AHttpOnly == TCookieHttpOnly::Exclude) || (!AName.isEmpty() && c.Name != AName))
            continue;
        pairs << c.Name + u'=' + c.Value;
    }
    return pairs.join(QStringLiteral("; "));
}

bool TCookieStore::SetCookie(const QString &AURL, const QString &ACookieText)
{
    const QUrl url(AURL);
    TStoredCookie cookie;
    if (!ParseCookie(url, ACookieText, cookie))
        return false;
    // The lock file lies in this folder too, so the folder is made before locking.
    QDir().mkpath(FolderPath(TFolder::RoamingAppData));
    const TLockFile lock(FileName() + QStringLiteral(".lock"));
    if (!lock.IsLocked()) {
        qWarning("%s", qPrintable(lock.ErrorText()));
        return false;
    }
    std::vector<TStoredCookie> cookies = ReadStore();
    if (!IsSecure(url) && OverridesSecureCookie(cookies, cookie))
        return false;
    // Each process of the client stores the cookies the others hand on to
    // it: the same cookie again keeps its place (its creation, RFC 6265) and
    // the file is not written, which costs a flush to the disk.
    if (std::find(cookies.begin(), cookies.end(), cookie) != cookies.end())
        return true;
    // The old cookie goes in either case and the new one is added only if still valid; this is how
    // a past expiry deletes a cookie.
    std::erase_if(cookies, [&](const TStoredCookie &AOld) { return AOld.SamePlace(cookie); });
    if (!cookie.IsExpired(QDateTime::currentMSecsSinceEpoch()))
        cookies.push_back(cookie);
    return WriteStore(cookies);
}

} // namespace plat
