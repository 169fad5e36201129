#include "spCookieService.h"

#include "spDictionary.h"
#include "spString.h"
#include "spStringBuilder.h"
#include "spURL.h"

#include <CookieRules.h>
#include <CookieStore.h>
#include <JsonNode.h>

#include <QtCore/QDateTime>
#include <QtNetwork/QNetworkCookie>


namespace {

// Walks a container from its last element to its first. (clang's ranges do
// not build against this standard library, so no views::reverse.)
template <class C>
struct TReversed
{
    const C &Items;
    auto begin() const { return Items.rbegin(); }
    auto end() const { return Items.rend(); }
};

template <class C>
TReversed<C> Reversed(const C &AItems)
{
    return {AItems};
}

// A table whose nodes are all of one kind and whose removal notice does nothing.
template <class Node>
class TspNodeTable : public TspCustomHashTable
{
public:
    TspNodeTable() = default;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override
    {
        return std::make_unique<Node>(AKey, AHash);
    }
    void NodeRemoved(const QString &, TspCustomHashNode *) override {}
};

using TspCookies = TspNodeTable<TspCookieItem>;

class TspCookiePath : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;

    void Assign(const TspCustomHashNode &ASource) override
    {
        FCookies.Assign(static_cast<const TspCookiePath &>(ASource).FCookies);
    }

    TspCookies FCookies;
};

using TspCookiePaths = TspNodeTable<TspCookiePath>;

class TspCookieDomain : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;

    void Assign(const TspCustomHashNode &ASource) override
    {
        FPaths.Assign(static_cast<const TspCookieDomain &>(ASource).FPaths);
    }

    TspCookiePaths FPaths;
};

template <class Node>
void ForEachNode(const TspCustomHashTable &ATable, const std::function<void(Node &)> &AVisit)
{
    ATable.ForEach([&](TspCustomHashNode *ANode, bool &) { AVisit(static_cast<Node &>(*ANode)); });
}

using TCookieVisit = std::function<void(const QString &ADomain, const QString &APath, const TspCookieItem &)>;

void ForEachCookie(const TspCustomHashTable &ADomains, const TCookieVisit &AVisit)
{
    ForEachNode<TspCookieDomain>(ADomains, [&](TspCookieDomain &ADomain) {
        ForEachNode<TspCookiePath>(ADomain.FPaths, [&](TspCookiePath &APath) {
            ForEachNode<TspCookieItem>(APath.FCookies, [&](TspCookieItem &AItem) {
                AVisit(ADomain.Key(), APath.Key(), AItem);
            });
        });
    });
}

// "com", "d.com", "s.d.com" for "s.d.com".
QStringList DomainLevels(const QString &ADomain)
{
    QStringList levels{ADomain};
    for (qsizetype dot = ADomain.indexOf(u'.'); dot >= 0; dot = ADomain.indexOf(u'.', dot + 1))
        levels.prepend(ADomain.mid(dot + 1));
    return levels;
}

// "/", "/x/", "/x/y/" for "/x/y/".
QStringList PathLevels(const QString &APath)
{
    QStringList levels;
    for (qsizetype slash = APath.indexOf(u'/'); slash >= 0; slash = APath.indexOf(u'/', slash + 1))
        levels << APath.left(slash + 1);
    return levels;
}

bool IsExpired(const QString &ACookieText)
{
    const QList<QNetworkCookie> parsed = QNetworkCookie::parseCookies(ACookieText.toUtf8());
    return !parsed.isEmpty() && parsed.first().expirationDate().isValid()
           && parsed.first().expirationDate() <= QDateTime::currentDateTimeUtc();
}

bool IsSecureURL(const QString &AURL)
{
    return AURL.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool Sendable(const TspCookieItem &AItem, TspCookieSecure ASecure, bool AOwnHost, bool AFileLevel)
{
    return (!AItem.Secure() || ASecure == TspCookieSecure::Yes) && (!AItem.HostOnly() || AOwnHost)
           && !(AFileLevel && AItem.DirectoryPath());
}

bool IsDirectoryPath(const QString &APath)
{
    return APath.size() > 1 && APath.endsWith(u'/');
}

// The request's own path as a path level ("/app" gives "/app/"), so that a
// cookie set for "/app" matches it as well as the cookies of its parents;
// ARequestedAsFile tells that the address did not end in "/".
void RequestDomainAndPath(const QString &AURL, QString &ADomain, QString &APath, bool &ARequestedAsFile)
{
    QString url = AURL.left(AURL.indexOf(u'?'));
    url = url.left(url.indexOf(u'#'));
    ARequestedAsFile = !url.endsWith(u'/');
    TspURL::GetDomainAndPath(ARequestedAsFile ? url + u'/' : url, ADomain, APath);
    ARequestedAsFile = ARequestedAsFile && APath != u"/";
}

QString AttributeValue(const QString &AItem, const QString &AName)
{
    const qsizetype eq = AItem.indexOf(u'=');
    const QString name = (eq < 0 ? AItem : AItem.left(eq)).trimmed();
    return name.compare(AName, Qt::CaseInsensitive) == 0 ? (eq < 0 ? QStringLiteral("") : AItem.mid(eq + 1).trimmed())
                                                          : QString();
}

} // namespace

TspCustomCookie::TspCustomCookie(const QString &AName) : TspCustomHashNode(AName, HashOf(AName)) {}

void TspCustomCookie::Assign(const TspCustomHashNode &ASource)
{
    FValue = static_cast<const TspCustomCookie &>(ASource).FValue;
}

QString TspCustomCookie::GetCookieText() const
{
    return Name() + u'=' + FValue;
}

bool TspCustomCookie::GetCookie(const QString &AURL, const QString &ACookieText, TspCookieFields &AFields)
{
    QStringList items;
    TspString::Split(ACookieText, u';', &items, true, u'"', true);
    if (items.isEmpty())
        return false;
    const QString first = items.takeFirst();
    const qsizetype eq = first.indexOf(u'=');
    AFields = TspCookieFields{};
    AFields.Name = eq < 0 ? first : first.left(eq);
    AFields.Value = eq < 0 ? QString() : first.mid(eq + 1);
    QString domain;
    for (const QString &item : items) {
        if (const QString value = AttributeValue(item, QStringLiteral("Domain")); !value.isNull())
            domain = value;
        else if (const QString value = AttributeValue(item, QStringLiteral("Path")); !value.isNull())
            AFields.Path = value;
        else if (!AttributeValue(item, QStringLiteral("Secure")).isNull())
            AFields.Secure = true;
    }
    const QString host = TspURL::GetDomain(AURL);
    // A leading "." is a leftover of older cookie rules: the domain and its sub-domains match either way.
    AFields.Domain = domain.isEmpty() ? host : TspString::ExcludePrequel(domain, u'.');
    AFields.HostOnly = domain.isEmpty();
    AFields.DirectoryPath = IsDirectoryPath(AFields.Path);
    TspURL::GetDomainAndPath(AFields.Domain, AFields.Path);
    // A Secure cookie set over plain http could be planted by anyone on the way.
    if (AFields.Name.isEmpty() || AFields.Domain.isEmpty() || !plat::CookieDomainAllowed(host, AFields.Domain)
        || (AFields.Secure && !IsSecureURL(AURL)))
        return false;
    if (IsExpired(ACookieText))
        AFields.Value.clear();
    return true;
}

QString TspCustomCookie::DateTimeToGMT(double AExpires)
{
    static const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime local = epoch.addMSecs(std::llround(AExpires * 86400000.0));
    const int offset = local.offsetFromUtc() / 60;
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7")
        .arg(QString::fromLatin1(kDays[local.date().dayOfWeek() - 1]))
        .arg(local.date().day())
        .arg(QString::fromLatin1(kMonths[local.date().month() - 1]))
        .arg(local.date().year(), 4, 10, QChar(u'0'))
        .arg(local.time().toString(QStringLiteral("HH:mm:ss")))
        .arg(QChar(offset < 0 ? u'-' : u'+'))
        .arg(std::abs(offset) / 60 * 100 + std::abs(offset) % 60, 4, 10, QChar(u'0'));
}

void TspCookieItem::Initialize(const TspCookieFields &AFields)
{
    SetValue(AFields.Value);
    FSecure = AFields.Secure;
    FHostOnly = AFields.HostOnly;
    FDirectoryPath = AFields.DirectoryPath;
}

void TspCookieItem::Assign(const TspCustomHashNode &ASource)
{
    TspCustomCookie::Assign(ASource);
    const auto &source = static_cast<const TspCookieItem &>(ASource);
    FSecure = source.FSecure;
    FHostOnly = source.FHostOnly;
    FDirectoryPath = source.FDirectoryPath;
}

TspCookie::TspCookie(const QString &ADomain, const QString &APath, const QString &AName, const QString &AValue)
    : TspCustomCookie(AName), FDomain(ADomain), FPath(APath)
{
    SetValue(AValue);
}

QString TspCookie::GetCookieText() const
{
    QString text = TspCustomCookie::GetCookieText();
    if (!FDomain.isEmpty())
        text += QStringLiteral(";Domain=") + FDomain;
    if (!FPath.isEmpty())
        text += QStringLiteral(";Path=") + FPath;
    return text;
}

void TspCookie::Assign(const TspCustomHashNode &ASource)
{
    TspCustomCookie::Assign(ASource);
    const auto &source = static_cast<const TspCookie &>(ASource);
    FDomain = source.FDomain;
    FPath = source.FPath;
}

TspRef<ICookie> TspCookie::CreateCookie(const QString &AURL, const QString &ACookieText)
{
    TspCookieFields fields;
    if (!GetCookie(AURL, ACookieText, fields))
        return nullptr;
    return CreateCookie(fields.Domain, fields.Path, fields.Name, fields.Value);
}

TspRef<ICookie> TspCookie::CreateCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                        const QString &AValue)
{
    return spNew<TspCookie>(ADomain, APath, AName, AValue);
}

TspCookieService::~TspCookieService()
{
    std::lock_guard locked(FLock);
    TspCustomHashTable::Clear();
}

std::unique_ptr<TspCustomHashNode> TspCookieService::CreateNode(const QString &AKey, std::uint32_t AHash)
{
    return std::make_unique<TspCookieDomain>(AKey, AHash);
}

void TspCookieService::Clear()
{
    std::lock_guard locked(FLock);
    TspCustomHashTable::Clear();
}

void TspCookieService::LocatePath(const TspCookieFields &AFields)
{
    if (!AFields.Value.isEmpty()) {
        auto *domain = static_cast<TspCookieDomain *>(LocateNode(AFields.Domain, false));
        auto *path = static_cast<TspCookiePath *>(domain->FPaths.LocateNode(AFields.Path, false));
        static_cast<TspCookieItem *>(path->FCookies.LocateNode(AFields.Name, false))->Initialize(AFields);
        return;
    }
    auto *domain = static_cast<TspCookieDomain *>(Find(AFields.Domain));
    auto *path = domain ? static_cast<TspCookiePath *>(domain->FPaths.Find(AFields.Path)) : nullptr;
    if (!path)
        return;
    path->FCookies.Remove(AFields.Name);
    if (path->FCookies.IsEmpty())
        domain->FPaths.Remove(AFields.Path);
    if (domain->FPaths.IsEmpty())
        Remove(AFields.Domain);
}

void TspCookieService::SetCookie(ICookie *ACookie)
{
    if (!ACookie)
        return;
    std::lock_guard locked(FLock);
    TspCookieFields fields{ACookie->GetDomain().toLower(), ACookie->GetPath(), ACookie->GetName(), ACookie->GetValue()};
    fields.DirectoryPath = IsDirectoryPath(fields.Path);
    LocatePath(fields);
}

void TspCookieService::SetCookie(const QString &AEncodeURL, const QString &ACookieText)
{
    TspCookieFields fields;
    if (!TspCustomCookie::GetCookie(AEncodeURL, ACookieText, fields))
        return;
    std::lock_guard locked(FLock);
    if (!IsSecureURL(AEncodeURL) && HoldsSecure(fields))
        return;
    LocatePath(fields);
}

bool TspCookieService::HoldsSecure(const TspCookieFields &AFields)
{
    const auto *domain = static_cast<TspCookieDomain *>(Find(AFields.Domain));
    const auto *path = domain ? static_cast<TspCookiePath *>(domain->FPaths.Find(AFields.Path)) : nullptr;
    const auto *item = path ? static_cast<TspCookieItem *>(path->FCookies.Find(AFields.Name)) : nullptr;
    return item && item->Secure();
}

void TspCookieService::SetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                 const QString &AValue)
{
    if (AName.isEmpty())
        return;
    TspCookieFields fields{ADomain, APath, AName, AValue};
    fields.DirectoryPath = IsDirectoryPath(APath);
    TspURL::GetDomainAndPath(fields.Domain, fields.Path);
    std::lock_guard locked(FLock);
    LocatePath(fields);
}

void TspCookieService::VisitLevels(const QString &ADomain, const QString &APath, bool ARequestedAsFile,
                                   const TLevelVisit &AVisit)
{
    QString domainText = ADomain, pathText = APath;
    TspURL::GetDomainAndPath(domainText, pathText);
    const QStringList paths = PathLevels(pathText);
    for (const QString &domainLevel : DomainLevels(domainText)) {
        const auto *domain = static_cast<TspCookieDomain *>(Find(domainLevel));
        for (qsizetype i = 0; domain && i < paths.size(); ++i) {
            if (const auto *path = static_cast<TspCookiePath *>(domain->FPaths.Find(paths[i])))
                AVisit(path->FCookies, domainLevel == domainText, ARequestedAsFile && i == paths.size() - 1);
        }
    }
}

QString TspCookieService::GetCookies(const QString &AEncodeURL, TspCookieSecure ASecure, bool)
{
    QString domain, path;
    bool asFile = false;
    RequestDomainAndPath(AEncodeURL, domain, path, asFile);
    return CookiesAt(domain, path, asFile, ASecure);
}

QString TspCookieService::GetCookies(const QString &ADomain, const QString &APath, TspCookieSecure ASecure, bool)
{
    return CookiesAt(ADomain, APath, false, ASecure);
}

QString TspCookieService::CookiesAt(const QString &ADomain, const QString &APath, bool ARequestedAsFile,
                                    TspCookieSecure ASecure)
{
    std::lock_guard locked(FLock);
    TspDictionary found;
    VisitLevels(ADomain, APath, ARequestedAsFile, [&](const TspCustomHashTable &ACookies, bool AOwnHost, bool AFileLevel) {
        ForEachNode<TspCookieItem>(ACookies, [&](TspCookieItem &AItem) {
            if (Sendable(AItem, ASecure, AOwnHost, AFileLevel))
                found.SetValue(AItem.Name(), AItem.Value());
        });
    });
    QStringList pairs;
    ForEachNode<TspDictNode>(found, [&](TspDictNode &ANode) { pairs << ANode.Key() + u'=' + ANode.Value(); });
    return pairs.join(u';');
}

QString TspCookieService::GetCookie(const QString &AEncodeURL, const QString &AName, TspCookieSecure ASecure, bool)
{
    QString domain, path;
    bool asFile = false;
    RequestDomainAndPath(AEncodeURL, domain, path, asFile);
    return CookieAt(domain, path, asFile, AName, ASecure);
}

QString TspCookieService::GetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                    TspCookieSecure ASecure, bool)
{
    return CookieAt(ADomain, APath, false, AName, ASecure);
}

QString TspCookieService::CookieAt(const QString &ADomain, const QString &APath, bool ARequestedAsFile,
                                   const QString &AName, TspCookieSecure ASecure)
{
    std::lock_guard locked(FLock);
    QString value;
    VisitLevels(ADomain, APath, ARequestedAsFile, [&](const TspCustomHashTable &ACookies, bool AOwnHost, bool AFileLevel) {
        const auto *item = static_cast<TspCookieItem *>(ACookies.Find(AName));
        if (item && Sendable(*item, ASecure, AOwnHost, AFileLevel))
            value = item->Value();
    });
    return value;
}

QString TspCookieService::GetCookiesText()
{
    std::lock_guard locked(FLock);
    QString text;
    ForEachCookie(*this, [&](const QString &, const QString &, const TspCookieItem &AItem) {
        text += QStringLiteral("Set-Cookie: ") + AItem.GetCookieText() + QStringLiteral("\r\n");
    });
    return text;
}

QString TspCookieService::SaveToJson()
{
    std::lock_guard locked(FLock);
    TspStringBuilder json;
    const auto appendMember = [&](const char *AName, const QString &AValue) {
        json.Append(QString::fromLatin1(AName));
        json.Append(u'"');
        json.AppendJsonStr(AValue);
        json.Append(u'"');
    };
    const auto appendList = [&](const TspCustomHashTable &ATable, const std::function<void(TspCustomHashNode &)> &AItem) {
        json.Append(u'[');
        bool first = true;
        ATable.ForEach([&](TspCustomHashNode *ANode, bool &) {
            if (!std::exchange(first, false))
                json.Append(u',');
            AItem(*ANode);
        });
        json.Append(u']');
    };
    appendList(*this, [&](TspCustomHashNode &ADomain) {
        appendMember("{\"domain\":", ADomain.Key());
        json.Append(QStringLiteral(",\"paths\":"));
        appendList(static_cast<TspCookieDomain &>(ADomain).FPaths, [&](TspCustomHashNode &APath) {
            appendMember("{\"path\":", APath.Key());
            json.Append(QStringLiteral(",\"cookies\":"));
            appendList(static_cast<TspCookiePath &>(APath).FCookies, [&](TspCustomHashNode &ACookie) {
                const auto &item = static_cast<TspCookieItem &>(ACookie);
                appendMember("{\"name\":", item.Name());
                appendMember(",\"value\":", item.Value());
                if (item.Secure())
                    json.Append(QStringLiteral(",\"secure\":true"));
                if (item.HostOnly())
                    json.Append(QStringLiteral(",\"hostOnly\":true"));
                if (item.DirectoryPath())
                    json.Append(QStringLiteral(",\"directoryPath\":true"));
                json.Append(u'}');
            });
            json.Append(u'}');
        });
        json.Append(u'}');
    });
    return json.GetString();
}

void TspCookieService::LoadFromJson(const QString &AJson)
{
    const plat::JsonPtr root = plat::TJsonNode::Parse(AJson);
    if (!root)
        return;
    std::lock_guard locked(FLock);
    TspCustomHashTable::Clear();
    if (!root->IsKind(plat::TJsonKind::Array))
        return;
    // Read from the last element to the first, so that of a name given
    // twice the first one in the text is the one kept.
    for (const plat::JsonPtr &domainObj : Reversed(root->Elements())) {
        QString domain, path = QStringLiteral("/");
        const plat::JsonPtr paths = domainObj->IsKind(plat::TJsonKind::Object) ? domainObj->Get("paths") : nullptr;
        if (!paths || !paths->IsKind(plat::TJsonKind::Array) || !domainObj->ReadString("domain", domain))
            continue;
        TspURL::GetDomainAndPath(domain, path);
        for (const plat::JsonPtr &pathObj : Reversed(paths->Elements())) {
            const plat::JsonPtr cookies = pathObj->IsKind(plat::TJsonKind::Object) ? pathObj->Get("cookies") : nullptr;
            if (!cookies || !cookies->IsKind(plat::TJsonKind::Array) || !pathObj->ReadString("path", path))
                continue;
            path = TspString::IncludeTrailing(path, u'/');
            for (const plat::JsonPtr &cookie : Reversed(cookies->Elements())) {
                TspCookieFields fields{domain, path, QString(), QString()};
                if (!cookie->IsKind(plat::TJsonKind::Object) || !cookie->ReadString("name", fields.Name)
                    || !cookie->ReadString("value", fields.Value) || fields.Name.isEmpty() || domain.isEmpty())
                    continue;
                cookie->ReadBoolean("secure", fields.Secure);
                cookie->ReadBoolean("hostOnly", fields.HostOnly);
                cookie->ReadBoolean("directoryPath", fields.DirectoryPath);
                LocatePath(fields);
            }
        }
    }
}

void TspCookieService::EnumCookie(ICookieEnumerator *AEnumerator)
{
    if (!AEnumerator)
        return;
    std::lock_guard locked(FLock);
    ForEachCookie(*this, [&](const QString &ADomain, const QString &APath, const TspCookieItem &AItem) {
        AEnumerator->OnCookie(ADomain, APath,
                              AItem.GetCookieText() + QStringLiteral(";Domain=") + ADomain + QStringLiteral(";Path=") + APath);
    });
}

QString TspCookieService::GetInternetCookies(const QString &AEncodeURL)
{
    return plat::TCookieStore::GetCookies(AEncodeURL, plat::TCookieHttpOnly::Include);
}

QString TspCookieService::GetInternetCookies(const QString &ADomain, const QString &APath)
{
    const QString url = TspURL::GetCookieURL(ADomain, APath);
    return url.isEmpty() ? QString() : GetInternetCookies(url);
}

QString TspCookieService::GetInternetCookie(const QString &AEncodeURL, const QString &AName)
{
    return plat::TCookieStore::GetCookies(AEncodeURL, plat::TCookieHttpOnly::Include, AName);
}

QString TspCookieService::GetInternetCookie(const QString &ADomain, const QString &APath, const QString &AName)
{
    const QString url = TspURL::GetCookieURL(ADomain, APath);
    return url.isEmpty() ? QString() : GetInternetCookie(url, AName);
}

bool TspCookieService::SetInternetCookie(const QString &AEncodeURL, const QString &ACookieText)
{
    return plat::TCookieStore::SetCookie(AEncodeURL, ACookieText);
}

bool TspCookieService::SetInternetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                         const QString &AValue)
{
    const QString text = AName + u'=' + AValue + QStringLiteral(";Domain=") + ADomain + QStringLiteral(";Path=")
                         + (APath.isEmpty() ? QStringLiteral("/") : APath);
    return SetInternetCookie(TspURL::GetCookieURL(ADomain, APath), text);
}

bool TspCookieService::SetInternetCookie(ICookie *ACookie)
{
    return ACookie
           && SetInternetCookie(TspURL::GetCookieURL(ACookie->GetDomain(), ACookie->GetPath()), ACookie->GetCookieText());
}

plat::LRESULT TspCookieService::LockedDispatch(plat::UINT, plat::WPARAM, plat::LPARAM)
{
    // The jar handles no window messages; the call only waits for the lock.
    std::lock_guard locked(FLock);
    return 0;
}
