#include "spProxyService.h"

#include "spLocked_p.h"

#include <Registry.h>
#include <SystemProxy.h>

#include <algorithm>
#include <optional>

namespace {

const QString kInternetSettings = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

std::int32_t KindOf(plat::TProxyProtocol AProtocol, std::int32_t AKind)
{
    switch (AProtocol) {
    case plat::TProxyProtocol::Socks4:
        return pkSOCKS;
    case plat::TProxyProtocol::Socks5:
        return pkSOCKS5;
    case plat::TProxyProtocol::Http:
        break;
    }
    return AKind;
}

TspRef<IHTTPProxyInfo> EnvironmentProxyInfo(std::int32_t AKind)
{
    const auto proxy = plat::EnvironmentProxy(AKind == pkHTTP ? plat::TProxyTarget::Http : plat::TProxyTarget::Https);
    if (!proxy)
        return nullptr;
    return spNew<TspProxyInfo>(KindOf(proxy->Protocol, AKind), proxy->Port > 0 ? proxy->Port : 80, proxy->Host,
                               proxy->Username, proxy->Password);
}

std::optional<QString> EnabledProxyServer()
{
    plat::TRegistry registry(plat::KEY_READ | plat::KEY_WOW64_32KEY);
    registry.SetRootKey(plat::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(kInternetSettings))
        return std::nullopt;
    const auto enable = registry.ReadValue(QStringLiteral("ProxyEnable"));
    const auto server = registry.ReadValue(QStringLiteral("ProxyServer"));
    const bool enabled = enable
                         && (enable->DataType() == plat::REG_DWORD || enable->DataType() == plat::REG_DWORD_BIG_ENDIAN)
                         && enable->Number() != 0;
    if (!enabled || !server || (server->DataType() != plat::REG_SZ && server->DataType() != plat::REG_EXPAND_SZ))
        return std::nullopt;
    return server->Text();
}

QString ListItem(const QString &AList, const QString &AScheme)
{
    for (const QString &item : AList.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq >= 0 && item.left(eq).trimmed().compare(AScheme, Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1).trimmed();
    }
    return QString();
}

// The list item for a kind; HTTP and HTTPS fall back to a SOCKS item,
// which changes the kind of the answer.
QString ListValue(const QString &AList, std::int32_t &AKind)
{
    static const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("socks"),
                                       QStringLiteral("socks5")};
    if (AKind < pkHTTP || AKind > pkSOCKS5)
        return QString();
    const QString own = ListItem(AList, kSchemes[AKind - pkHTTP]);
    if (!own.isEmpty() || AKind >= pkSOCKS)
        return own;
    for (std::int32_t socks : {pkSOCKS, pkSOCKS5}) {
        const QString value = ListItem(AList, kSchemes[socks - pkHTTP]);
        if (!value.isEmpty()) {
            AKind = socks;
            return value;
        }
    }
    return QString();
}

TspRef<IHTTPProxyInfo> RegistryProxyInfo(std::int32_t AKind)
{
    const std::optional<QString> server = EnabledProxyServer();
    if (!server)
        return nullptr;
    std::int32_t kind = AKind;
    const QString value = server->contains(u'=') ? ListValue(*server, kind) : server->trimmed();
    const qsizetype colon = value.indexOf(u':');
    const QString host = value.left(colon);
    bool ok = false;
    const int port = colon < 0 ? 80 : value.mid(colon + 1).toInt(&ok);
    if (host.isEmpty())
        return nullptr;
    return spNew<TspProxyInfo>(kind, colon < 0 || ok ? port : 80, host, QString(), QString());
}

} // namespace

TspProxyInfo::TspProxyInfo(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                           const QString &APassword)
{
    FType = AKind;
    SetProxy(APort, AHost, AUsername, APassword);
}

void TspProxyInfo::SetProxy(std::int32_t APort, const QString &AHost, const QString &AUsername,
                            const QString &APassword)
{
    FPort = APort;
    FHost = AHost;
    FUsername = AUsername;
    FPassword = APassword;
}

TspRef<IHTTPProxyInfo> TspProxyInfo::GetIEProxyInfo(std::int32_t AKind)
{
    if (AKind == pkHTTP || AKind == pkHTTPS) {
        if (TspRef<IHTTPProxyInfo> info = EnvironmentProxyInfo(AKind))
            return info;
    }
    return RegistryProxyInfo(AKind);
}

TspProxyService::TspProxyService(std::int32_t AMode) : FProxyType(AMode) {}

TspRef<IHTTPProxyInfo> TspProxyService::GetProxyInfo(std::int32_t AKind)
{
    switch (FProxyType.load()) {
    case pmSystem:
        return TspProxyInfo::GetIEProxyInfo(AKind);
    case pmNone:
        return nullptr;
    default: {
        TspLocked locked(*this);
        return FindProxyEntry(FProxys, AKind);
    }
    }
}

TspRef<IHTTPProxyInfo> FindProxyEntry(const std::vector<TspRef<IHTTPProxyInfo>> &AList, std::int32_t AKind)
{
    TspRef<IHTTPProxyInfo> answer;
    for (auto it = AList.rbegin(); it != AList.rend(); ++it) {
        const std::int32_t type = (*it)->GetProxyType();
        if (type == AKind && (AKind == pkHTTP || AKind == pkHTTPS))
            return *it;
        if (type == pkSOCKS5) {
            answer = *it;
            if (AKind == pkSOCKS5)
                break;
        } else if (type == pkSOCKS) {
            if (!answer)
                answer = *it;
            if (AKind == pkSOCKS)
                break;
        }
    }
    return answer;
}

void TspProxyService::SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost,
                               const QString &AUsername, const QString &APassword)
{
    TspLocked locked(*this);
    const auto found = std::find_if(FProxys.rbegin(), FProxys.rend(),
                                    [&](const TspRef<IHTTPProxyInfo> &AInfo) { return AInfo->GetProxyType() == AKind; });
    if (found != FProxys.rend())
        FProxys.erase(std::next(found).base());
    if (APort != 0 && !AHost.isEmpty())
        FProxys.push_back(spNew<TspProxyInfo>(AKind, APort, AHost, AUsername, APassword));
}
