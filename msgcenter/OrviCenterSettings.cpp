#include "OrviCenterSettings.h"

#include "OrviPath.h"

#include <IniFile.h>

QString TOrviCenterSettings::Value(const QString &AName, const QString &ADefault)
{
    const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
    if (conf.isEmpty())
        return ADefault;
    return plat::TIniFile(conf).ReadString(QStringLiteral("OrviCenter"), AName, ADefault);
}
