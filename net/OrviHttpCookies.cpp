#include "OrviHttpCookies.h"

#include "OrviCookieStore.h"
#include "OrviTextHelpers.h"

#include <QtNetwork/QHostAddress>
#include <QtCore/QSet>
#include <QtCore/QUrl>

namespace {

struct TCookieEntry
{
    QString Text;
    bool Version2 = false;
};

QList<TCookieEntry> SetCookieEntries(const plat::THttpHeaders &AHeaders)
{
    QList<TCookieEntry> entries;
    for (const auto &[name, value] : AHeaders) {
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            entries.append({QString::fromUtf8(value), false});
        else if (name.compare("Set-Cookie2", Qt::CaseInsensitive) == 0)
            entries.append({QString::fromUtf8(value), true});
    }
    return entries;
}

QString NameOf(const QString &AEntry)
{
    const QString first = AEntry.section(u';', 0, 0);
    return first.section(u'=', 0, 0).trimmed();
}

bool DomainMatches(const QString &AHost, const QString &ADomain)
{
    if (AHost == ADomain)
        return true;
    // An address literal matches only itself.
    return !QHostAddress(AHost).isNull() ? false : ADomain.contains(u'.') && AHost.endsWith(u'.' + ADomain);
}

bool ParseEntry(const QString &AHost, const QString &AEntry, TOrviSetCookie &ACookie)
{
    QStringList parts;
    SplitQuoted(AEntry, u';', &parts, TSplitTrim::Yes, u'"', TSplitClear::Yes);
    if (parts.isEmpty() || parts.first().isEmpty())
        return false;
    const auto pair = [](const QString &APart) {
        const qsizetype eq = APart.indexOf(u'=');
        return std::pair(eq < 0 ? APart.trimmed() : APart.left(eq).trimmed(),
                         eq < 0 ? QString() : APart.mid(eq + 1).trimmed());
    };
    std::tie(ACookie.Name, ACookie.Value) = pair(parts.takeFirst());
    if (ACookie.Value == u"\"\"")
        ACookie.Value.clear();
    ACookie.Domain = AHost;
    ACookie.Path = QStringLiteral("/");
    for (const QString &part : parts) {
        const auto [name, value] = pair(part);
        if (name.compare(u"domain", Qt::CaseInsensitive) == 0 && !value.isEmpty())
            ACookie.Domain = CookieDomain(value.startsWith(u'.') ? value.mid(1) : value);
        else if (name.compare(u"path", Qt::CaseInsensitive) == 0 && !value.isEmpty())
            ACookie.Path = value;
    }
    return !ACookie.Name.isEmpty() && DomainMatches(AHost, ACookie.Domain);
}

} // namespace

QList<TOrviSetCookie> ParseSetCookies(const QString &AURL, const plat::THttpHeaders &AHeaders)
{
    const QList<TCookieEntry> entries = SetCookieEntries(AHeaders);
    QSet<QString> version2Names;
    for (const TCookieEntry &entry : entries) {
        if (entry.Version2)
            version2Names.insert(NameOf(entry.Text));
    }
    const QString host = CookieDomain(QUrl(AURL).host());
    QList<TOrviSetCookie> cookies;
    for (const TCookieEntry &entry : entries) {
        TOrviSetCookie cookie;
        if ((entry.Version2 || !version2Names.contains(NameOf(entry.Text))) && ParseEntry(host, entry.Text, cookie))
            cookies.append(cookie);
    }
    return cookies;
}

void StoreAnswerCookies(const QString &AURL, const plat::THttpHeaders &AHeaders)
{
    const QList<TOrviSetCookie> cookies = ParseSetCookies(AURL, AHeaders);
    if (cookies.isEmpty())
        return;
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    for (const TOrviSetCookie &cookie : cookies)
        store->SetCookie(cookie.Domain, cookie.Path, cookie.Name, cookie.Value);
}
