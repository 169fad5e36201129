#include "OrviPaths.h"

#include "Folders.h"

#include <QtCore/QFileInfo>

namespace {

// AFolder (ending with "/"), created when missing; empty when it cannot be.
QString Provided(const QString &AFolder)
{
    return TspPaths::CreatePath(AFolder) ? AFolder : QString();
}

// Names from settings or servers must not lead out of the data folder.
bool ClimbsOut(const QString &APath)
{
    return plat::ToFilePath(APath).split(u'/').contains(QStringLiteral(".."));
}

QString GlobalFolder(const QString &ASubFolder)
{
    const QString common = TspPaths::GetSystemPath(plat::CSIDL_COMMON_APPDATA);
    return common.isEmpty() ? QString() : Provided(common + ASubFolder);
}

QString ExistingFile(const QString &AFolder, const QString &AFileName)
{
    const QString fileName = AFolder + plat::ToFilePath(AFileName);
    return !AFolder.isEmpty() && QFileInfo::exists(fileName) ? fileName : QString();
}

} // namespace

QString TOrviPaths::GetOrviSysPath()
{
    const QString appData = GetSystemPath(plat::CSIDL_APPDATA);
    return appData.isEmpty() ? QString() : appData + QStringLiteral("Orvisoft/");
}

QString TOrviPaths::GetOrviBrowserPath()
{
    const QString older = GetOrviSysPath() + QStringLiteral("OrviBOS/");
    return QFileInfo(older).isDir() ? older : GetOrviSysPath() + QStringLiteral("Quillgrid/");
}

QString TOrviPaths::GetOrviGlobalPath()
{
    return GlobalFolder(QStringLiteral("Orvisoft/"));
}

QString TOrviPaths::GetOrviGlobalBrowserPath()
{
    return GlobalFolder(QStringLiteral("Orvisoft/Quillgrid/"));
}

QString TOrviPaths::CreateOrviSysPath(const QString &ARelativePath)
{
    if (ClimbsOut(ARelativePath))
        return {};
    return Provided(plat::IncludeTrailingPathDelimiter(GetOrviSysPath() + plat::ToFilePath(ARelativePath)));
}

QString TOrviPaths::GetOrviSysFileName(const QString &AFileName)
{
    return ExistingFile(GetOrviSysPath(), AFileName);
}

QString TOrviPaths::GetOrviBrowserFileName(const QString &AFileName)
{
    return ExistingFile(GetOrviBrowserPath(), AFileName);
}

QString TOrviPaths::GetOrviUserPath(const QString &AUser, const QString &AServiceURL)
{
    if (ClimbsOut(AUser) || ClimbsOut(AServiceURL))
        return {};
    return Provided(GetOrviSysPath() + plat::ToFilePath(AServiceURL) + QStringLiteral("/Users/") + plat::ToFilePath(AUser) + u'/');
}
