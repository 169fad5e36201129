#include "OrviSvcAPPClient.h"

#include "IniFile.h"
#include "NamedObject.h"
#include "OrviAPPContext.h"
#include "OrviAPPResponse.h"
#include "OrviPaths.h"
#include "Registry.h"
#include "spRegistry.h"

#include <QtCore/QFileInfo>

namespace TCP = Orvi::Spectrane::Net::TCP::Client;

namespace {

const QString kObjectGuid = QStringLiteral("8CA03539_0726_417B_824F_FB0232723468_");

// The rules both sources share: a port is needed; a remote host is taken as
// it is; a local program must exist.
bool Accept(int APort, TAPPEndpoint &AEndpoint)
{
    if (APort <= 0 || APort > 65535)
        return false;
    AEndpoint.Port = std::uint16_t(APort);
    if (!AEndpoint.Host.isEmpty() && AEndpoint.Host != QStringLiteral("127.0.0.1") &&
        AEndpoint.Host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0)
        return true;
    AEndpoint.Host.clear();
    return !AEndpoint.Path.isEmpty() && QFileInfo(AEndpoint.Path).isFile();
}

bool FromDeviceIni(const QString &AName, TAPPEndpoint &AEndpoint)
{
    const QString fileName = TOrviPaths::GetOrviBrowserFileName(QStringLiteral("Device.ini"));
    if (fileName.isEmpty())
        return false;
    const plat::TIniFile ini(fileName);
    AEndpoint.Path = ini.ReadString(AName, QStringLiteral("Path"), QString());
    AEndpoint.Parameter = ini.ReadString(AName, QStringLiteral("Parameter"), QString());
    AEndpoint.Host = ini.ReadString(AName, QStringLiteral("Host"), QString());
    return Accept(ini.ReadInteger(AName, QStringLiteral("Port"), 0), AEndpoint);
}

bool FromRegistry(const QString &AName, TAPPEndpoint &AEndpoint)
{
    const QString key = QStringLiteral("SOFTWARE\\Orvisoft\\Quillgrid\\External\\") + AName;
    const std::uint32_t port = TspRegistry::RegGetValueAsDWord(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("Port"));
    AEndpoint.Host = TspRegistry::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("Host"));
    AEndpoint.Parameter = TspRegistry::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("Parameter"));
    AEndpoint.Path = TspRegistry::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("Path"));
    return Accept(port > 65535 ? 0 : int(port), AEndpoint);
}

} // namespace

bool TOrviSvcAPPClient::LookupAPPEndpoint(const QString &AName, TAPPEndpoint &AEndpoint)
{
    return FromDeviceIni(AName, AEndpoint) || FromRegistry(AName, AEndpoint);
}

bool TOrviSvcAPPClient::IsAPPRun(const QString &AName)
{
    return plat::TNamedObject::Exists(QStringLiteral("Global\\_") + kObjectGuid + AName) ||
           plat::TNamedObject::Exists(kObjectGuid + AName);
}

TspRef<IAPPContext> TOrviSvcAPPClient::ConnecteService(const QString &AName, int ATimeout, IInterface *ANotify)
{
    TAPPEndpoint endpoint;
    if (!LookupAPPEndpoint(AName, endpoint)) {
        HandleError(ANotify, 4, QStringLiteral("Invalid APP."), QStringLiteral("connect application."));
        return nullptr;
    }
    if (!endpoint.Host.isEmpty())
        return NewAPPContext(AName, endpoint.Host, endpoint.Port, ATimeout, ANotify);
    if (IsAPPRun(AName))
        return NewAPPContext(AName, QStringLiteral("127.0.0.1"), endpoint.Port, ATimeout, ANotify);
    if (auto *notify = Supports<IAPPNotifySupport>(ANotify))
        notify->StartApp(endpoint.Path, endpoint.Parameter);
    return nullptr;
}

TspRef<IAPPContext> TOrviSvcAPPClient::NewAPPContext(const QString &AName, const QString &AHost, std::uint16_t APort,
                                                     int ATimeout, IInterface *ANotify)
{
    if (!CheckConnect(APort, ANotify))
        return nullptr;
    const TspRef<TCP::TspTCPCustomClientContext> context = ConnectContext(
        TCP::ContextFactory<TOrviAPPContext>(),
        AHost, ANotify, ATimeout, APort);
    if (!context)
        return nullptr;
    context->SendBuffer(spNew<TOrviAPPUpgradeBuffer>(AName, ANotify).get());
    return TspRef<IAPPContext>(static_cast<TOrviAPPContext *>(context.get()));
}
