#include "OrviHttpCookieList.h"

#include "OrviDelimitedText.h"

#include <QtCore/QStringList>

TOrviHttpCookieItem TOrviHttpCookieItem::Parse(const QString &AItem)
{
    const qsizetype eq = AItem.indexOf(u'=');
    if (eq < 0)
        return {QString(), AItem};
    return {AItem.left(eq), AItem.mid(eq + 1)};
}

void TOrviHttpCookieList::LoadCookies(const QString &ACookies)
{
    QStringList items;
    SplitDelimitedText(ACookies, u';', &items, TOrviTrim::Trim);
    for (const QString &item : std::as_const(items)) {
        if (!item.isEmpty())
            FItems.push_back(TOrviHttpCookieItem::Parse(item));
    }
}

QString TOrviHttpCookieList::ToCookesStr() const
{
    QStringList items;
    for (const TOrviHttpCookieItem &item : FItems)
        items += item.Name + u'=' + item.Value;
    return items.join(u';');
}
