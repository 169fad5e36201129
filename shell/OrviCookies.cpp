/*
 * Keeps the process's cookies in one store of its own, copies cookies set here to the system
 * store, reports token cookies to the hook and passes changes on to a target window. The static
 * functions work on the stores alone; an object from CreateCookies adds a target, and its changes
 * go out through Post. InitCookies has to run before SetCookieValue or the one-argument SetValues,
 * which take domain and path from the object. SetValue encodes before Put, and the reading
 * GetCookie decodes what StoredValue returns.
 */
#include "OrviCookies.h"

#include "FileLog.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviMainApp.h"
#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviRoleRoutines.h"
#include "spCookieService.h"
#include "spInterfacedObject.h"
#include "spURL.h"

#include <mutex>

namespace OrviCookiesImpl {

// The process's own store; every change goes through TOrviCookies.
IOrviCookieStore &Own()
{
    static const TspRef<IOrviCookieStore> store = CreateLocalCookieStore(nullptr);
    return *store;
}

// Held around bulk changes, so that they reach the store as one.
std::recursive_mutex &StoreLock()
{
    // Recursive, because EnumCookie runs the caller's enumerator while the lock is held, and that
    // may call back into these functions on the same thread.
    static std::recursive_mutex lock;
    return lock;
}

QString EncodedName(const QString &AName)
{
    if (TOrviProtocol::IsStringEncode(AName, UrlNameSafeChars))
        return AName;
    return TOrviProtocol::StringEncode(AName, UrlNameSafeChars);
}

QString StoredValue(const QString &AUrl, const QString &ACookie)
{
    if (AUrl.isEmpty() || ACookie.isEmpty())
        return {};
    // Both parts are first brought to one form, the address by GetLookupUrl and the name by
    // EncodedName. The value comes back as it is stored, not decoded.
    return Own().GetCookie(TOrviCookies::GetLookupUrl(AUrl), EncodedName(ACookie));
}

// Sets one cookie in the own and the system store; false when the domain or
// the name is missing.
bool StoreCookie(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue)
{
    QString domain = ADomain;
    QString path = APath;
    // Works on copies, as the call may change both; the test for an empty domain must follow it.
    TspURL::GetDomainAndPath(domain, path);
    if (domain.isEmpty() || ACookie.isEmpty())
        return false;
    Own().SetCookie(domain, path, ACookie, AValue);
    TspCookieService::SetInternetCookie(domain, path, ACookie, AValue);
    // The hook hears of token cookies alone, with the value in its stored form.
    if (TOrviCookies::IsTokenCookie(ACookie))
        GetOrviCookieHook().DoCookieSet(TOrviCookies::GetCookieUrl(domain, path), ACookie + u'=' + AValue);
    return true;
}

// The system store's cookies of the domain and path, as trimmed items.
QStringList SystemItems(const QString &ADomain, const QString &APath)
{
    const QString url = TOrviCookies::GetCookieUrl(ADomain, APath);
    QStringList items;
    if (url.isEmpty())
        return items;
    for (const QString &item : TspCookieService::GetInternetCookies(url).split(u';', Qt::SkipEmptyParts))
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty())
            items << trimmed;
    return items;
}

// The process's cookie store as the rest of the client sees it: raw values
// from the own store; a set cookie handed to the owner like SetCookieValue.
class TOrviCookiesStore final : public TspInterfacedObject, public IOrviCookieStore
{
public:
    void SetCookie(const QString &ADomain, const QString &APath, const QString &AName, const QString &AValue) override
    {
        // This goes through CreateCookies and may post the change, while SetCookies below writes
        // the stores without posting.
        SetCookieValue(ADomain, APath, AName, AValue);
    }
    QString GetCookies(const QString &AURL, QChar ASeparator) override
    {
        return TOrviCookies::GetCookies(AURL, ASeparator);
    }
    QString GetCookie(const QString &AURL, const QString &AName) override { return StoredValue(AURL, AName); }
    void SetCookies(const QString &ADomain, const QString &APath, const QString &ACookies) override
    {
        TOrviCookies::SetCookies(ADomain, APath, ACookies);
    }
    QString SaveCookies() override { return TOrviCookies::SaveCookies(); }
    void LoadCookies(const QString &AJson) override { TOrviCookies::LoadCookies(AJson); }
    void EnumCookie(ICookieEnumerator *AEnumerator) override { TOrviCookies::EnumCookie(AEnumerator); }
};

} // namespace OrviCookiesImpl

TOrviCookies::TOrviCookies(plat::HWND ATarget, const TspRef<OrviThreadIntfs::IThreadService> &APool)
    : FTarget(ATarget), FPool(APool)
{
}

QString TOrviCookies::GetDomain(const QString &ADomain)
{
    const QString domain = ADomain.section(u':', 0, 0);
    // The port is cut off first, so "localhost:8080" also becomes the loopback number and shares
    // its cookies.
    return domain.compare(u"localhost", Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1") : domain;
}

QString TOrviCookies::GetCookieUrl(const QString &ADomain, const QString &APath)
{
    const QString domain = GetDomain(ADomain);
    if (domain.isEmpty())
        return {};
    // A domain with a leading dot gets "www" before it to form a host. A path gets its missing
    // slashes, so "a" becomes "/a/", while an empty path adds nothing.
    QString url = QStringLiteral("http://") + (domain.startsWith(u'.') ? QStringLiteral("www") : QString()) + domain;
    if (APath.isEmpty())
        return url;
    if (!APath.startsWith(u'/'))
        url += u'/';
    url += APath;
    if (!APath.endsWith(u'/'))
        url += u'/';
    return url;
}

void TOrviCookies::GetDomainPath(const QString &ACookieUrl, QString &ADomain, QString &APath)
{
    const QString text = TOrviProtocol::DeleteProtocol(ACookieUrl);
    const qsizetype slash = text.indexOf(u'/');
    ADomain = GetDomain(TOrviProtocol::WithoutUserInfo(slash < 0 ? text : text.left(slash)));
    APath = slash < 0 ? QString() : text.mid(slash);
    // A lone "/" counts as no path, the same form InitCookies keeps, so both ways of writing the
    // root compare equal.
    if (APath == u"/")
        APath.clear();
}

QString TOrviCookies::GetLookupUrl(const QString &AUrl)
{
    static const QString local = QStringLiteral("http://localhost");
    QString url = AUrl;
    // Makes the same swap as GetDomain, but on a whole address, so that lookups meet cookies
    // stored under the numeric host. A port after the host name is kept.
    if (url.startsWith(local, Qt::CaseInsensitive))
        url = QStringLiteral("http://127.0.0.1") + url.mid(local.size());
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}

bool TOrviCookies::IsTokenCookie(const QString &AName)
{
    return AName == u"orviToken" || AName == u"token";
}

QString TOrviCookies::GetCookie(const QString &AUrl, const QString &ACookie)
{
    return TOrviProtocol::QueryStringDecode(OrviCookiesImpl::StoredValue(AUrl, ACookie));
}

QString TOrviCookies::GetCookie(const QString &ADomain, const QString &APath, const QString &ACookie)
{
    return GetCookie(GetCookieUrl(ADomain, APath), ACookie);
}

QString TOrviCookies::GetCookies(const QString &AUrl, QChar ADelimiter)
{
    return AUrl.isEmpty() ? QString() : OrviCookiesImpl::Own().GetCookies(GetLookupUrl(AUrl), ADelimiter);
}

void TOrviCookies::SetCookie(const QString &ADomain, const QString &APath, const QString &ACookie,
                             const QString &AValue, QString &ARstCookies)
{
    // Cookie values are session secrets: the log names the cookie only.
    LogInfoFmt(QStringLiteral("SetCookie Domain:%1, Path:%2, Cookie:%3 value:%4"),
               {ADomain, APath, ACookie, QStringLiteral("***")});
    // Cleared first, so a non-empty text tells the caller that the cookie was stored; Put relies
    // on this.
    ARstCookies.clear();
    if (OrviCookiesImpl::StoreCookie(ADomain, APath, ACookie, AValue))
        ARstCookies = ACookie + u'=' + AValue;
}

void TOrviCookies::SetCookie(const QString &ADomain, const QString &APath, const QString &ACookie,
                             const QString &AValue)
{
    QString cookies;
    SetCookie(ADomain, APath, ACookie, AValue, cookies);
}

void TOrviCookies::SetCookie(const QString &AURL, const QString &ACookie)
{
    QString domain, path, name, value;
    if (GetCookie(AURL, ACookie, domain, path, name, value))
        SetCookie(domain, path, name, value);
}

bool TOrviCookies::GetCookie(const QString &AURL, const QString &ASetCookie, QString &ADomain, QString &APath,
                             QString &ACookie, QString &AValue)
{
    TspCookieFields fields;
    // On false none of the output arguments has been touched; on success name and value come out
    // decoded.
    if (!TspCustomCookie::GetCookie(AURL, ASetCookie, fields) || fields.Name.isEmpty())
        return false;
    ADomain = fields.Domain;
    APath = fields.Path;
    ACookie = TOrviProtocol::UrlDecode(fields.Name);
    AValue = TOrviProtocol::QueryStringDecode(fields.Value);
    return true;
}

void TOrviCookies::SetCookies(const QString &ACookieUrl, const QString &ACookies)
{
    QString domain, path;
    GetDomainPath(ACookieUrl, domain, path);
    SetCookies(domain, path, ACookies);
}

void TOrviCookies::SetCookies(const QString &ADomain, const QString &APath, const QString &ACookies)
{
    const std::lock_guard guard(OrviCookiesImpl::StoreLock());
    const QStringList items = ACookies.split(u';');
    // Goes from last to first, so of two items with one name the first is written last: "a=1; a=2"
    // writes a=2 and then a=1.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const QString cookie = item->trimmed();
        const QString name = cookie.section(u'=', 0, 0).trimmed();
        // The value is what follows the first "=", further ones included: "t=x=y" stores "x=y"
        // under t. An item without a name is skipped.
        if (!name.isEmpty())
            OrviCookiesImpl::StoreCookie(ADomain, APath, name, cookie.section(u'=', 1));
    }
}

void TOrviCookies::AddMonitor(const TspRef<IOrviCookieNotify> &AMonitor)
{
    GetOrviCookieHook().AddMonitor(AMonitor);
}

QString TOrviCookies::SaveCookies()
{
    const std::lock_guard guard(OrviCookiesImpl::StoreLock());
    return OrviCookiesImpl::Own().SaveCookies();
}

void TOrviCookies::LoadCookies(const QString &ACookies)
{
    const std::lock_guard guard(OrviCookiesImpl::StoreLock());
    OrviCookiesImpl::Own().LoadCookies(ACookies);
}

void TOrviCookies::EnumCookie(ICookieEnumerator *AEnumerator)
{
    const std::lock_guard guard(OrviCookiesImpl::StoreLock());
    OrviCookiesImpl::Own().EnumCookie(AEnumerator);
}

void TOrviCookies::InitCookies(const QString &ADomain, const QString &APath)
{
    FDomain = GetDomain(ADomain);
    FPath = APath == u"/" ? QString() : APath;
    // An address already set is kept while it still lies under the new domain and path; an empty
    // one stays empty.
    if (!ADomain.isEmpty() && !FUrl.isEmpty() && !CanHas(FUrl))
        FUrl = GetCookieUrl(FDomain, FPath);
}

bool TOrviCookies::CanHas(const QString &AUrl) const
{
    QString host = AUrl;
    // host goes in as the full address and is read as the host afterwards, so this call must come
    // before GetDomain.
    const QString path = TOrviProtocol::UrlDecodeCookie(host);
    // A plain prefix test; with domain and path both empty it holds for every address.
    return (GetDomain(host) + path).startsWith(FDomain + FPath, Qt::CaseInsensitive);
}

void TOrviCookies::SetValue(const QString &ADomain, const QString &APath, const QString &ACookie,
                            const QString &AValue)
{
    // Encoded here, so that Put compares and stores the same form a lookup returns.
    Put(ADomain, APath, OrviCookiesImpl::EncodedName(ACookie),
        TOrviProtocol::QueryStringEncode(AValue, UrlValueSafeChars));
}

void TOrviCookies::SetCookieValue(const QString &ACookie, const QString &AValue)
{
    Put(FDomain, FPath, ACookie, AValue);
}

void TOrviCookies::Put(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue)
{
    // An unchanged value is neither written nor posted, which spares the target a needless
    // message. Setting an empty value on a cookie that reads back empty also ends here.
    if (ADomain.isEmpty() || ACookie.isEmpty()
        || OrviCookiesImpl::StoredValue(GetCookieUrl(ADomain, APath), ACookie) == AValue)
        return;
    QString cookies;
    SetCookie(ADomain, APath, ACookie, AValue, cookies);
    if (!cookies.isEmpty())
        Post(orviMsg::SetCookie, {ADomain, APath, ACookie, AValue});
}

void TOrviCookies::SetValues(const QString &ADomain, const QString &APath)
{
    const QStringList items = OrviCookiesImpl::SystemItems(ADomain, APath);
    if (!items.isEmpty())
        Post(orviMsg::SetCookies, {ADomain, APath, items.join(u';')});
}

void TOrviCookies::SetValues(const QString &ACookies)
{
    Post(orviMsg::SetCookies, {FDomain, FPath, ACookies});
}

void TOrviCookies::SetAllValues(const QString &AUrl, const QString &ADomain)
{
    if (ADomain.isEmpty())
        return;
    QString path = TOrviProtocol::GetPath(AUrl);
    QStringList items = OrviCookiesImpl::SystemItems(ADomain, path);
    // Climbs from the address's path towards the root. Items also found one level up are left to
    // that level: with x=1 and y=2 at the lower path and y=2 above, x=1 is posted for the lower
    // path and y=2 for a higher one. Whole items are compared, so the same name with another value
    // counts as the lower level's own. GetUpperPath must reach an empty path in the end, or the
    // loop would not finish.
    while (!path.isEmpty()) {
        const QString upper = TOrviProtocol::GetUpperPath(path);
        const QStringList upperItems = OrviCookiesImpl::SystemItems(ADomain, upper);
        QStringList own;
        for (const QString &item : items)
            if (!upperItems.contains(item))
                own << item;
        if (!own.isEmpty())
            Post(orviMsg::SetCookies, {ADomain, path, own.join(u';')});
        path = upper;
        items = upperItems;
    }
    // The path is empty by now; what is left applies to the whole domain.
    if (!items.isEmpty())
        Post(orviMsg::SetCookies, {ADomain, path, items.join(u';')});
}

void TOrviCookies::Post(plat::UINT ACode, const QStringList &ALines)
{
    // An object without a target changes the stores of its own process alone.
    if (FTarget == 0)
        return;
    // Copied to a local, so the task holds handle and lines by value and no pointer to this
    // object, which may be gone before the pool runs it, as with the temporary in the free
    // SetCookieValue.
    const plat::HWND target = FTarget;
    const auto send = [=] { SendCopyDataLines(target, ACode, 0, ALines); };
    if (FPool)
        FPool->PushTask(MakeSendTask(send), 0);
    else
        send();
}

std::unique_ptr<TOrviCookies> CreateCookies(const QString &ADomain, const QString &APath)
{
    // Three cases in order: with a main application, changes are posted to its own handle through
    // its thread pool; with a page application, that one supplies remote cookies; with neither,
    // the object has no target.
    if (const TOrviMainApp *main = TOrviMainApp::MainApp()) {
        auto cookies = std::make_unique<TOrviCookies>(main->Handle(), main->ThreadPool());
        cookies->InitCookies(ADomain, APath);
        return cookies;
    }
    if (TOrviPageApp *page = ProcessPageApp())
        return page->CreateRemoteCookies(ADomain, APath);
    auto cookies = std::make_unique<TOrviCookies>(0, nullptr);
    cookies->InitCookies(ADomain, APath);
    return cookies;
}

QString GetCookieValue(const QString &AUrl, const QString &ACookie)
{
    return TOrviCookies::GetCookie(AUrl, ACookie);
}

QString GetCookiesText(const QString &AUrl)
{
    return TOrviCookies::GetCookies(AUrl);
}

void SetCookieValue(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue)
{
    CreateCookies(ADomain, APath)->SetCookieValue(ACookie, AValue);
}

void InstallOrviCookies()
{
    // The rest of the client then reaches the cookies through the wrapper, so a single cookie set
    // there can also be posted.
    SetOrviCookieStore(spNew<OrviCookiesImpl::TOrviCookiesStore>());
}
