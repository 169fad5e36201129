#include "Folders.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace plat {

namespace {

// An absolute path from the variable, else the fallback: the XDG rules ignore
// relative paths.
QString FromEnvironment(const char *AName, const QString &AFallback)
{
    const QString value = qEnvironmentVariable(AName);
    return QDir::isAbsolutePath(value) ? value : AFallback;
}

QString FirstConfigDir()
{
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString &dir : dirs) {
        if (QDir::isAbsolutePath(dir))
            return dir;
    }
    return QStringLiteral("/etc/xdg");
}

// File dialogs start here; a documents folder that was never made is no
// place to start.
QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString RawFolderPath(TFolder AFolder)
{
    switch (AFolder) {
    case TFolder::RoamingAppData:
        return FromEnvironment("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    case TFolder::CommonAppData:
        return FirstConfigDir();
    case TFolder::ProgramFiles:
        return FromEnvironment("QUILL_PROGRAM_FILES", QStringLiteral("/opt"));
    case TFolder::ProgramDir:
        return FromEnvironment("QUILL_PROGRAM_DIR", QFileInfo(ProgramFileName()).path());
    case TFolder::Temp:
        return QDir::tempPath();
    case TFolder::Runtime:
        return FromEnvironment("XDG_RUNTIME_DIR", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    case TFolder::Home:
        return QDir::homePath();
    case TFolder::Documents:
        return DocumentsFolder();
    }
    return {};
}

} // namespace

QString FolderPath(TFolder AFolder)
{
    const QString path = RawFolderPath(AFolder);
    return path.isEmpty() ? path : IncludeTrailingPathDelimiter(QDir::cleanPath(path));
}

QString SpecialFolderPath(int ACsidl)
{
    switch (ACsidl) {
    case CSIDL_APPDATA:
        return FolderPath(TFolder::RoamingAppData);
    case CSIDL_COMMON_APPDATA:
        return FolderPath(TFolder::CommonAppData);
    case CSIDL_PROGRAM_FILES:
        return FolderPath(TFolder::ProgramFiles);
    default:
        return {};
    }
}

QString ProgramFileName()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString ToFilePath(const QString &APath)
{
    QString path = APath;
    return path.replace(u'\\', u'/');
}

QString IncludeTrailingPathDelimiter(const QString &APath)
{
    const QString path = ToFilePath(APath);
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace plat
