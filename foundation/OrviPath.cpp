#include "OrviPath.h"

#include "Folders.h"
#include "OrviFileUtils.h"
#include "OrviProtocol.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>

namespace {

const QString OlderFolder = QStringLiteral("Orvisoft/OrviBOS/");
const QString CurrentFolder = QStringLiteral("Orvisoft/Quillgrid/");

QString Created(const QString &APath)
{
    QDir().mkpath(APath);
    return APath;
}

// A name made only of dots would name the folder itself or its parent.
QString WithoutDotNames(const QString &AName)
{
    const bool onlyDots = !AName.isEmpty() && AName.count(u'.') == AName.size();
    return onlyDots ? QString(AName.size(), u'_') : AName;
}

} // namespace

TOrviPath::TOrviPath() : TOrviPath(GetAppDataFolder() + u'/') {}

TOrviPath::TOrviPath(const QString &ARoot) : FRoot(plat::IncludeTrailingPathDelimiter(ARoot))
{
    const QString older = FRoot + OlderFolder;
    const QString current = FRoot + CurrentFolder;
    FHasOrviBosDir = QDir(older).exists();
    if (FHasOrviBosDir && !QDir(current).exists()) {
        QDir().rename(older, current);
        FHasOrviBosDir = QDir(older).exists();
    }
}

TOrviPath &TOrviPath::GetPathObj()
{
    static TOrviPath instance;
    return instance;
}

QString TOrviPath::DataFolderName() const
{
    return FHasOrviBosDir ? OlderFolder : CurrentFolder;
}

QString TOrviPath::PlatformDataPath() const
{
    return FRoot + DataFolderName();
}

QString TOrviPath::GetOrviBOSPath() const
{
    return Created(PlatformDataPath());
}

QString TOrviPath::GetServiceConf() const
{
    return GetOrviBOSPath() + QStringLiteral("Service.ini");
}

QString TOrviPath::GetAllUsersServiceConf() const
{
    const QString common = plat::SpecialFolderPath(plat::CSIDL_COMMON_APPDATA);
    if (common.isEmpty())
        return QString();
    return Created(common + CurrentFolder) + QStringLiteral("Service.ini");
}

QString TOrviPath::GetFavoriteConf() const
{
    return GetOrviBOSPath() + QStringLiteral("favorite.conf");
}

QString TOrviPath::GetDeviceConf() const
{
    return GetOrviBOSPath() + QStringLiteral("Device.ini");
}

QString TOrviPath::GetVipLoginInfoConf() const
{
    return GetOrviBOSPath() + QStringLiteral("vipLoginInfo.conf");
}

QString TOrviPath::GetLoginViewConf() const
{
    return GetOrviBOSPath() + QStringLiteral("LoginView.conf");
}

QString TOrviPath::GetUnzipPath() const
{
    return Created(PlatformDataPath() + QStringLiteral("Unzip/"));
}

QString TOrviPath::GetGlobalBizPath() const
{
    return Created(PlatformDataPath() + QStringLiteral("biz/"));
}

QString TOrviPath::GetQuillgridTemporaryFilesPath() const
{
    return Created(PlatformDataPath() + QStringLiteral("TemporaryFiles/"));
}

QString TOrviPath::GetQuillgridTemporaryFilesPath(const QString &APath) const
{
    return Created(GetQuillgridTemporaryFilesPath() + plat::ToFilePath(APath));
}

QString TOrviPath::GetOrviBOSTempPath() const
{
    return Created(FRoot + CurrentFolder + QStringLiteral("Temp"));
}

QString TOrviPath::GetUserPath(const QString &AServiceUrl) const
{
    return Created(PlatformDataPath() + ServiceUrlToFolderName(AServiceUrl) + QStringLiteral("/Users/"));
}

QString TOrviPath::GetCustomConf(const QString &AServiceUrl) const
{
    return GetUserPath(AServiceUrl) + QStringLiteral("Custom.ini");
}

QString TOrviPath::GetLog()
{
    static const QString log = [] {
        const QString folder = Created(GetPathObj().PlatformDataPath() + QStringLiteral("Log/"));
        return folder + QStringLiteral("Lg") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_HHmmss"))
               + QStringLiteral(".Log");
    }();
    return log;
}

QString TOrviPath::ServiceUrlToFolderName(const QString &AServiceUrl)
{
    QString name = AServiceUrl;
    name.replace(QStringLiteral("\\\\"), QStringLiteral("//"));
    if (name.contains(QStringLiteral("//"))) {
        QString domain;
        QString path;
        TOrviProtocol::GetDomainPath(name, domain, path);
        name = domain + path;
    }
    for (QChar &c : name) {
        if (QStringView(u"*:?|\"<>/\\").contains(c))
            c = u'_';
    }
    if (name.endsWith(u'_'))
        name.chop(1);
    return WithoutDotNames(name);
}
