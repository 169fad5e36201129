/*
 * Decides by exact text comparison and libpsl's suffix list which hosts a cookie domain covers and
 * may be set from.
 */
#include "CookieRules.h"

#include <QtNetwork/QHostAddress>

#include <libpsl.h>

namespace plat {

namespace {

bool IsAddress(const QString &AHost)
{
    return !QHostAddress(AHost).isNull();
}

bool IsPublicSuffix(const QString &ADomain)
{
    static const psl_ctx_t *const list = psl_builtin();
    const QByteArray domain = ADomain.toUtf8();
    // Without a list every domain counts as a suffix, leaving only the host's own allowed.
    return !list || psl_is_public_suffix2(list, domain.constData(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE);
}

} // namespace

bool CookieDomainMatches(const QString &AHost, const QString &ADomain)
{
    if (AHost == ADomain)
        return true;
    return ADomain.contains(u'.') && !IsAddress(AHost) && AHost.endsWith(u'.' + ADomain);
}

bool CookieDomainAllowed(const QString &AHost, const QString &ADomain)
{
    if (AHost == ADomain)
        return true;
    return CookieDomainMatches(AHost, ADomain) && !IsPublicSuffix(ADomain);
}

} // namespace plat
