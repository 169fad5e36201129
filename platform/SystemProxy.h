#pragma once
// The proxy that the environment names for a request: http_proxy for plain
// HTTP, https_proxy for HTTPS, all_proxy for either (lower-case names first,
// then upper case). A value is "[scheme://][user[:password]@]host[:port]";
// the scheme says what kind of proxy it is (http by default).

#include <QtCore/QString>

#include <optional>

namespace plat {

enum class TProxyTarget { Http, Https };
enum class TProxyProtocol { Http, Socks4, Socks5 };

struct TSystemProxy
{
    TProxyProtocol Protocol = TProxyProtocol::Http;
    QString Host;
    int Port = 0; // 0 when the value names none
    QString Username;
    QString Password;
};

std::optional<TSystemProxy> EnvironmentProxy(TProxyTarget ATarget);
// Reads one proxy value; none for an empty value, an unknown scheme or no host.
std::optional<TSystemProxy> ParseProxyValue(const QString &AValue);

} // namespace plat
