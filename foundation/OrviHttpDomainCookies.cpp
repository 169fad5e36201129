#include "OrviHttpDomainCookies.h"

#include "OrviDelimitedText.h"
#include "OrviText_p.h"

#include <algorithm>

namespace {

const QString SetCookiePrefix = QStringLiteral("Set-Cookie:");

// Takes the first Path attribute out of the attributes (the items after the
// cookie itself, so a cookie that is named "path" stays a cookie); "/" when
// there is none or it is empty.
QString TakePath(QStringList &AItems)
{
    for (qsizetype i = 1; i < AItems.size(); ++i) {
        const TOrviHttpCookieItem attribute = TOrviHttpCookieItem::Parse(AItems[i]);
        if (TrimBlanks(attribute.Name).compare(u"Path", Qt::CaseInsensitive) != 0)
            continue;
        AItems.removeAt(i);
        const QString path = TrimBlanks(attribute.Value);
        return path.isEmpty() ? QStringLiteral("/") : path;
    }
    return QStringLiteral("/");
}

} // namespace

TOrviHttpCookieItem &TOrviHttpDomainCookie::AddItem(const QString &AName, const QString &AValue)
{
    return FItemList.emplace_back(TOrviHttpCookieItem{AName, AValue});
}

void TOrviHttpDomainCookies::LoadFromHeaders(const QStringList &AHeaders)
{
    FCookieList.clear();
    for (const QString &line : AHeaders) {
        if (line.startsWith(SetCookiePrefix))
            LoadLine(line);
    }
}

void TOrviHttpDomainCookies::LoadLine(const QString &ALine)
{
    QStringList items;
    SplitDelimitedText(TrimBlanks(ALine.mid(SetCookiePrefix.size())), u';', &items, TOrviTrim::Trim);
    items.removeAll(QString());
    if (items.isEmpty())
        return;
    const QString path = TakePath(items);
    const TOrviHttpCookieItem cookie = TOrviHttpCookieItem::Parse(items.first());
    FindOrAdd(FDefaultDomain, path).AddItem(cookie.Name, cookie.Value);
}

TOrviHttpDomainCookie &TOrviHttpDomainCookies::FindOrAdd(const QString &ADomain, const QString &APath)
{
    const auto found = std::find_if(FCookieList.begin(), FCookieList.end(), [&](const auto &AEntry) {
        return AEntry->Domain().compare(ADomain, Qt::CaseInsensitive) == 0
               && AEntry->Path().compare(APath, Qt::CaseInsensitive) == 0;
    });
    if (found != FCookieList.end())
        return **found;
    return *FCookieList.emplace_back(std::make_unique<TOrviHttpDomainCookie>(ADomain, APath));
}
