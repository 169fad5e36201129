#include "OrviPlatformSettings.h"

#include "OrviPath.h"

#include <IniFile.h>

namespace {

const QString kPlatformSection = QStringLiteral("Platform");

std::vector<TOrviCertificatePin> ParsePins(const QString &AText)
{
    std::vector<TOrviCertificatePin> pins;
    for (const QString &record : AText.split(u';', Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(u',');
        if (fields.size() >= 3)
            pins.push_back({fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed()});
    }
    return pins;
}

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
    FCertificatePins = ParsePins(read("CertificatePins"));
    FLegacyPasswordKey = read("LegacyPasswordKey");
}

TOrviPlatformSettings TOrviPlatformSettings::Current()
{
    return TOrviPlatformSettings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
}
