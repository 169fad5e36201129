#include "OrviStoreKey.h"

#include "OrviPath.h"

#include <IniFile.h>

QByteArray TOrviStoreKey::LegacyPassword()
{
    const QString defaultPassword = QStringLiteral("qmHivePx");
    const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
    if (conf.isEmpty())
        return defaultPassword.toUtf8();
    return plat::TIniFile(conf)
        .ReadString(QStringLiteral("OrviCenter"), QStringLiteral("StorePassword"), defaultPassword)
        .toUtf8();
}

TDBKeys TOrviStoreKey::StoreKeys()
{
    return TDBKeys{{LegacyPassword()}};
}
