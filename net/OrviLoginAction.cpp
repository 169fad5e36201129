#include "OrviLoginAction.h"

#include "OrviCookieStore.h"
#include "OrviNetRequest.h"

void SetTokenHeader(TOrviHttpRequest &ARequest)
{
    if (ARequest.Url().isEmpty())
        return;
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    ARequest.GetCookieList().LoadCookies(store->GetCookies(ARequest.Url()));
    const QString token = store->GetCookie(ARequest.Url(), QStringLiteral("orviToken"));
    if (token.isEmpty())
        ARequest.GetHeaderList().Remove(QStringLiteral("token"));
    else
        ARequest.GetHeaderList().SetValue(QStringLiteral("token"), token);
}
