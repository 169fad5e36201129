#include "OrviCookieStore.h"

#include "OrviCookieHook.h"
#include "spCookieService.h"
#include "spInterfacedObject.h"

#include <QtCore/QUrl>

#include <mutex>

namespace {

class TOrviLocalCookieStore : public TspInterfacedObject, public IOrviCookieStore
{
public:
    explicit TOrviLocalCookieStore(TOrviCookieHook *AHook) : FService(spNew<TspCookieService>()), FHook(AHook) {}

    void SetCookie(const QString &ADomain, const QString &APath, const QString &AName, const QString &AValue) override
    {
        const QString domain = CookieDomain(ADomain);
        const QString path = APath.isEmpty() ? QStringLiteral("/") : APath;
        const QString url = QStringLiteral("http://") + domain + path;
        {
            std::lock_guard guard(FLock);
            if (FService->GetCookie(domain, path, AName, TspCookieSecure::Yes, true) == AValue
                && HasCookie(domain, path, AName))
                return;
            FService->SetCookie(domain, path, AName, AValue);
        }
        if (FHook)
            FHook->DoCookieSet(url, AName + u'=' + AValue);
    }

    QString GetCookies(const QString &AURL, QChar ASeparator) override
    {
        const QUrl url(AURL);
        const QString cookies = FService->GetCookies(CookieDomain(url.host()), PathOf(url), Secure(url), true);
        return ASeparator == u';' ? cookies : cookies.split(u';', Qt::SkipEmptyParts).join(ASeparator);
    }

    QString GetCookie(const QString &AURL, const QString &AName) override
    {
        const QUrl url(AURL);
        return FService->GetCookie(CookieDomain(url.host()), PathOf(url), AName, Secure(url), true);
    }

    void SetCookies(const QString &ADomain, const QString &APath, const QString &ACookies) override
    {
        for (const QString &pair : ACookies.split(u';', Qt::SkipEmptyParts)) {
            const QString cookie = pair.trimmed();
            if (!cookie.isEmpty())
                SetCookie(ADomain, APath, cookie.section(u'=', 0, 0), cookie.section(u'=', 1));
        }
    }

    QString SaveCookies() override
    {
        std::lock_guard guard(FLock);
        return FService->SaveToJson();
    }

    void LoadCookies(const QString &AJson) override
    {
        std::lock_guard guard(FLock);
        FService->LoadFromJson(AJson);
    }

    void EnumCookie(ICookieEnumerator *AEnumerator) override
    {
        std::lock_guard guard(FLock);
        FService->EnumCookie(AEnumerator);
    }

private:
    static QString PathOf(const QUrl &AURL) { return AURL.path().isEmpty() ? QStringLiteral("/") : AURL.path(); }
    static TspCookieSecure Secure(const QUrl &AURL)
    {
        return AURL.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? TspCookieSecure::Yes : TspCookieSecure::No;
    }
    bool HasCookie(const QString &ADomain, const QString &APath, const QString &AName)
    {
        for (const QString &pair : FService->GetCookies(ADomain, APath, TspCookieSecure::Yes, true).split(u';')) {
            if (pair.section(u'=', 0, 0) == AName)
                return true;
        }
        return false;
    }

    TspRef<TspCookieService> FService;
    TOrviCookieHook *FHook;
    std::mutex FLock;
};

std::mutex GStoreLock;

TspRef<IOrviCookieStore> &StoreSlot()
{
    static TspRef<IOrviCookieStore> store = CreateLocalCookieStore(&GetOrviCookieHook());
    return store;
}

} // namespace

QString CookieDomain(const QString &AHost)
{
    QString domain = AHost.toLower();
    if (const qsizetype colon = domain.indexOf(u':'); colon >= 0 && !domain.startsWith(u'['))
        domain.truncate(colon);
    return domain == u"localhost" ? QStringLiteral("127.0.0.1") : domain;
}

TspRef<IOrviCookieStore> CreateLocalCookieStore(TOrviCookieHook *AHook)
{
    return spNew<TOrviLocalCookieStore>(AHook);
}

TspRef<IOrviCookieStore> GetOrviCookieStore()
{
    std::lock_guard guard(GStoreLock);
    return StoreSlot();
}

void SetOrviCookieStore(const TspRef<IOrviCookieStore> &AStore)
{
    std::lock_guard guard(GStoreLock);
    StoreSlot() = AStore;
}

TOrviCookieHook &GetOrviCookieHook()
{
    static TOrviCookieHook hook;
    return hook;
}
