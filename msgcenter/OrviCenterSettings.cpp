#include "OrviCenterSettings.h"

#include "OrviCertificatePins.h"
#include "OrviPath.h"

#include <IniFile.h>

namespace {

QString ReadServiceConf(const QString &ASection, const QString &AName, const QString &ADefault)
{
    const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
    if (conf.isEmpty())
        return ADefault;
    return plat::TIniFile(conf).ReadString(ASection, AName, ADefault);
}

} // namespace

QString TOrviCenterSettings::Value(const QString &AName, const QString &ADefault)
{
    return ReadServiceConf(QStringLiteral("OrviCenter"), AName, ADefault);
}

plat::TCertificatePins TOrviCenterSettings::CertificatePins()
{
    return TrustedCertificatePins(
        ParseOrviCertificatePins(ReadServiceConf(QStringLiteral("Platform"), QStringLiteral("CertificatePins"), {})));
}
