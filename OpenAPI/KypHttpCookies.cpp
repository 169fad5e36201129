#include "KypHttpCookies.h"

void TKypHttpCookieList::LoadCookies(const QString &ACookies)
{
    Clear();
    TOrviHttpCookieList::LoadCookies(ACookies);
}

const TKypHttpCookieItem *TKypHttpCookieList::Find(const QString &AName) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Name == AName)
            return &Items(i);
    }
    return nullptr;
}
