#include "OrviPlatformSettings.h"

#include "OrviPath.h"

#include "FileLog.h"

#include <IniFile.h>
#include <LockFile.h>

#include <QtCore/QRandomGenerator>

namespace {

const QString kPlatformSection = QStringLiteral("Platform");

} // namespace

TOrviPlatformSettings::TOrviPlatformSettings(const QString &AFileName)
{
    const plat::TIniFile ini(AFileName);
    const auto read = [&ini](const char *AKey, const QString &ADefault = QString()) {
        return ini.ReadString(kPlatformSection, QString::fromLatin1(AKey), ADefault);
    };
    FUserCipherKey = read("UserCipherKey", QStringLiteral("7E1F4A39"));
    FAppName = read("AppName");
    FAppKey = read("AppKey");
    FConsoleSite = read("ConsoleSite");
    FMemberSite = read("MemberSite");
    FStatisticsSite = read("StatisticsSite");
    FCertificatePins = ParseOrviCertificatePins(read("CertificatePins"));
    FLegacyPasswordKey = read("LegacyPasswordKey");
    FSearchURL = read("SearchURL");
}

TOrviPlatformSettings TOrviPlatformSettings::Current()
{
    return TOrviPlatformSettings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
}

QString TOrviPlatformSettings::VipTokenKey(const QString &AFileName)
{
    const QString fileName = AFileName.isEmpty() ? TOrviPath::GetPathObj().GetAllUsersServiceConf() : AFileName;
    const QString key = QStringLiteral("VipTokenKey");
    const QString known = plat::TIniFile(fileName).ReadString(kPlatformSection, key, QString());
    if (!known.isEmpty())
        return known;
    const plat::TLockFile lock(fileName + QStringLiteral(".lock"));
    plat::TIniFile ini(fileName);
    QString value = ini.ReadString(kPlatformSection, key, QString());
    if (value.isEmpty()) {
        value = QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0')).toUpper();
        if (!lock.IsLocked() || !ini.WriteString(kPlatformSection, key, value))
            WriteLog(QStringLiteral("Service.ini: [Platform] VipTokenKey cannot be stored"), TLogLevel::Warn);
    }
    return value;
}
