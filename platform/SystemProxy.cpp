/*
 * Chooses a proxy setting from the environment, reading it anew on each call, and parses it as a
 * URL; a value that cannot be used ends as nullopt.
 */
#include "SystemProxy.h"

#include <QtCore/QUrl>

namespace plat {

namespace {

QString Variable(const char *ALowerName)
{
    QString value = qEnvironmentVariable(ALowerName).trimmed();
    // A value of blanks alone counts as unset, so the upper-case name still gets its turn.
    if (value.isEmpty())
        value = qEnvironmentVariable(QByteArray(ALowerName).toUpper().constData()).trimmed();
    return value;
}

std::optional<TProxyProtocol> ProtocolOf(const QString &AScheme)
{
    if (AScheme == u"http" || AScheme == u"https")
        return TProxyProtocol::Http;
    if (AScheme == u"socks4" || AScheme == u"socks4a" || AScheme == u"socks")
        return TProxyProtocol::Socks4;
    if (AScheme == u"socks5" || AScheme == u"socks5h")
        return TProxyProtocol::Socks5;
    return std::nullopt;
}

} // namespace

std::optional<TSystemProxy> ParseProxyValue(const QString &AValue)
{
    const QString value = AValue.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    const QUrl url(value.contains(u"://") ? value : QStringLiteral("http://") + value);
    const std::optional<TProxyProtocol> protocol = ProtocolOf(url.scheme().toLower());
    if (!url.isValid() || !protocol || url.host().isEmpty())
        return std::nullopt;
    // port() is -1 when the value names none; max turns that into 0.
    return TSystemProxy{*protocol, url.host(), std::max(url.port(), 0), url.userName(QUrl::FullyDecoded),
                        url.password(QUrl::FullyDecoded)};
}

std::optional<TSystemProxy> EnvironmentProxy(TProxyTarget ATarget)
{
    const QString own = Variable(ATarget == TProxyTarget::Http ? "http_proxy" : "https_proxy");
    return ParseProxyValue(own.isEmpty() ? Variable("all_proxy") : own);
}

} // namespace plat
